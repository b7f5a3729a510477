#include "game/stage_objects/af/af_keyfish_lock.hpp"

#include <algorithm>

#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/scene/object.hpp"
#include "game/gimmicks/rotating/rotating_terrain.hpp"
#include "game/items/effects/white_burst.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/collision/hx_collision.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"
#include "game/stage_objects/af/af_key_fish.hpp"
#include "game/stage_objects/af/af_keyfish_moveable.hpp"
#include "game/stage_objects/af/af_lava_falls.hpp"

namespace headlong {

DESCRIBE_CLASS(AFKeyfishLock, HXBaseObject) {
    FIELDS(hbTouch, hbCallback, lockOffsetY, promptOffsetY, keySprite, lockSprite, sideLSprite, sideRSprite,
           timeUntilCallback, storedKey, activateAtStart, doorID, objectToMove, moveAmount, activateOnUnlock,
           rotatingTerrain, lavaTerrain, sfxStart, needNotice, fishToCall, setsAfter);
}

void AFKeyfishLock::CheckContent(const Node& where) const {
    if (doorID < -1 || doorID >= kDoorFlags)
        where.ReportAt("doorID", "a lock's `doorID` is -1 for none or a door flag from 0 to 9");
    if (!hbTouch.enabled) where.ReportAt("hbTouch", "a lock needs `hbTouch`, where a hero sets a fish in");
    if (!object->FindChild("lock") && !lockSprite)
        where.Report("a lock needs its picture: a child \"lock\" or a `lockSprite`");
    if (!object->FindChild("key") && !keySprite && !(lockSprite && lockSprite->FindChild("key")) &&
        !(object->FindChild("lock") && object->FindChild("lock")->FindChild("key")))
        where.Report("a lock needs the picture of its fish: a child \"key\" or a `keySprite`");
    if (!object->FindChild("sideL") && !sideLSprite) where.Report("a lock needs a child \"sideL\"");
    if (!object->FindChild("sideR") && !sideRSprite) where.Report("a lock needs a child \"sideR\"");
    if (objectToMove && moveAmount == Vec2(0, 0))
        where.ReportAt("moveAmount", "a lock that moves a block needs a `moveAmount`");
}

void AFKeyfishLock::Begin() {
    FindParts();
    if (needNotice) needNotice->SetActive(false);
    if (storedKey)
        StartFilled();
    else
        callTimer = timeUntilCallback - 1;
    customCallbackTime = 0;
    StageObject::Begin();
}

void AFKeyfishLock::FindParts() {
    if (const Ref<Object> key = object->FindChild("key")) keySprite = key;
    if (keySprite) keySprite->SetActive(false);
    if (const Ref<Object> lock = object->FindChild("lock")) lockSprite = lock;
    if (lockSprite) {
        lockStartY = lockSprite->LocalPosition().y;
        if (!keySprite) {
            keySprite = lockSprite->FindChild("key");
            if (keySprite) keySprite->SetActive(false);
        }
    }
    if (const Ref<Object> side = object->FindChild("sideL")) sideLSprite = side;
    if (const Ref<Object> side = object->FindChild("sideR")) sideRSprite = side;
    if (sideLSprite) {
        const Vec3 at = sideLSprite->LocalPosition();
        sideLStart = at.x;
        sideLSprite->SetLocalPosition(at.x - kSideTravel, at.y, at.z);
    }
    if (sideRSprite) {
        const Vec3 at = sideRSprite->LocalPosition();
        sideRStart = at.x;
        sideRSprite->SetLocalPosition(at.x + kSideTravel, at.y, at.z);
    }
}

// Filled in the scene: the block already stands where the lock sends it.
void AFKeyfishLock::StartFilled() {
    Seat(*storedKey);
    unlocked = true;
    if (AFKeyfishMoveable* block = objectToMove.Get()) {
        block->targetPos += moveAmount;
        block->position += moveAmount;
        block->object->SetPosition(Vec2(block->object->Position()) + moveAmount);
    }
    for (const Ref<HXBaseObject>& sleeper : activateOnUnlock) {
        if (sleeper) sleeper->activationMode = XY_RANGE;
    }
    callTimer = timeUntilCallback;
}

void AFKeyfishLock::Seat(AFKeyFish& fish) {
    if (keySprite) {
        keySprite->SetActive(true);
        fish.position = Vec2(keySprite->Position());
    } else {
        fish.position = Vec2(object->Position());
    }
    fish.object->SetPosition(fish.position);
    fish.activationMode = NEVER_ACTIVE;
    fish.object->SetActive(false);
}

void AFKeyfishLock::Tick() {
    if (unlocked)
        TickFilled();
    else
        TickEmpty();
    ShowFill();
    aa += HXStage::deltaTime;
    if (activateAtStart && aa > kStartAfter && aa < kStartBefore) {
        aa = kStartBefore + 1;
        FillEffects();
    }
}

void AFKeyfishLock::TickFilled() {
    lockTimer = std::min(lockTimer + HXStage::deltaTime, kFillTicks);
    if (customCallbackTime <= 0 && timeUntilCallback <= 0) return;
    if (GateOpen()) OfferCall();
}

// A lock whose flag is already set (kept across a restart at a checkpoint) shows as filled. Only while it
// holds no fish of its own: one that was called out of it is not to be handed out a second time.
void AFKeyfishLock::TickEmpty() {
    if (doorID >= 0 && HXSaveManager::stageDoorFlags[doorID] && !storedKey) {
        if (keySprite) keySprite->SetActive(true);
        unlocked = true;
    }
    lockTimer = std::max(lockTimer - HXStage::deltaTime, 0.0f);
    bool heroAtIt = false;
    for (const HXPlayer& player : HXPlayer::Active())
        heroAtIt = heroAtIt || HXCollision::CheckOOBB(*this, hbTouch, player, player.hbTouch);
    heroWaited = heroAtIt ? heroWaited + HXStage::deltaTime : 0;
    if (GateOpen()) OfferOpen();
    AskForTheFish();
}

void AFKeyfishLock::AskForTheFish() {
    HXPlayer* waiting = nullptr;
    for (HXPlayer& player : HXPlayer::Active()) {
        if (player.IsKOdOrRecovering(false) || AFKeyFish::GetKeyFishOnPlayer(player)) continue;
        if (HXCollision::CheckOOBB(*this, hbTouch, player, player.hbTouch)) waiting = &player;
    }
    const bool asks = waiting && !unlocked;
    if (needNotice) needNotice->SetActive(asks);
    if (!asks || !fishToCall || fishToCall->parentObject) return;
    if (heroWaited < kCallAfter) return;
    fishToCall->parentObject = waiting;
    fishToCall->activationMode = ALWAYS_ACTIVE;
    heroWaited = 0;
    fishToCall->object->SetActive(true);
    HXAudio::PlaySfx(fishToCall->sfxCollect);
}

bool AFKeyfishLock::GateOpen() {
    const bool custom = customCallbackTime > 0;
    const float gate = custom ? customCallbackTime : timeUntilCallback;
    callTimer = std::min(callTimer + HXStage::deltaTime, gate);
    if (callTimer < gate) return false;
    if (custom) customCallbackTime = 0;
    return true;
}

void AFKeyfishLock::OfferCall() {
    for (HXPlayer& player : HXPlayer::Active()) {
        if (player.IsKOdOrRecovering(false)) continue;
        if (!HXCollision::CheckOOBB(*this, hbCallback, player, player.hbTouch)) continue;
        if (AFKeyFish::GetKeyFishOnPlayer(player)) continue;
        player.buttonPromptAction = "Call";
        player.buttonPromptLocation = Vec3(player.position.x, player.position.y + kPromptHeight, 0);
        player.buttonPromptTimer = 0;
        if (player.input.upPress && TransmitKey(&player, 0)) EmptyEffects();
        return;
    }
}

// One who brings a fish to it stops there and sets it in with up.
WaitHint AFKeyfishLock::WaitFor(const HXPlayer& hero) {
    if (unlocked || !AFKeyFish::GetKeyFishOnPlayer(hero) ||
        !HXCollision::CheckOOBB(*this, hbTouch, hero, hero.hbTouch))
        return {};
    return {.waits = true, .pressesUp = true};
}

void AFKeyfishLock::OfferOpen() {
    for (HXPlayer& player : HXPlayer::Active()) {
        if (player.IsKOdOrRecovering(false)) continue;
        if (!HXCollision::CheckOOBB(*this, hbTouch, player, player.hbTouch)) continue;
        const Ref<AFKeyFish> fish = AFKeyFish::GetKeyFishOnPlayer(player);
        if (!fish) continue;
        player.buttonPromptAction = "Open";
        player.buttonPromptLocation = object->Position() + Vec3(0, promptOffsetY + kPromptHeight, 0);
        player.buttonPromptTimer = 0;
        const bool waitedLongEnough = setsAfter > 0 && heroWaited >= setsAfter;
        if (!player.input.upPress && !waitedLongEnough) return;
        ReceiveKey(fish.Get(), 0);
        player.input.upPress = false;
        FillEffects();
        return;
    }
}

void AFKeyfishLock::ShowFill() {
    const float p = lockTimer / kFillTicks;
    if (lockSprite) {
        const Vec3 at = lockSprite->LocalPosition();
        lockSprite->SetLocalPosition(at.x, lockStartY - lockOffsetY + lockOffsetY * p, at.z);
    }
    if (sideLSprite) {
        const Vec3 at = sideLSprite->LocalPosition();
        sideLSprite->SetLocalPosition(sideLStart - kSideTravel + kSideTravel * p, at.y, at.z);
    }
    if (sideRSprite) {
        const Vec3 at = sideRSprite->LocalPosition();
        sideRSprite->SetLocalPosition(sideRStart + kSideTravel - kSideTravel * p, at.y, at.z);
    }
}

// With seven or more of the first eight flags set, no further one is marked.
bool AFKeyfishLock::ReceiveKey(AFKeyFish* targetKey, float customTime) {
    if (unlocked || !targetKey) return false;
    if (WhiteBurst::IsRegistered()) WhiteBurst::Spawn(Vec2(targetKey->object->Position()));
    storedKey = targetKey;
    Seat(*targetKey);
    unlocked = true;
    if (doorID >= 0) {
        const auto& flags = HXSaveManager::stageDoorFlags;
        const int set = static_cast<int>(std::count(flags.begin(), flags.begin() + 8, true));
        if (set < kMostFlagsCounted) HXSaveManager::stageDoorFlags[doorID] = true;
    }
    customCallbackTime = std::max(customTime, 0.0f);
    return true;
}

bool AFKeyfishLock::TransmitKey(HXPlayer* player, float customTime) {
    if (!unlocked || !storedKey) return false;
    if (player) {
        for (AFKeyFish& fish : AFKeyFish::Active()) {
            if (fish.parentObject.Get() == player) fish.parentObject = nullptr;
        }
    }
    storedKey->activationMode = ALWAYS_ACTIVE;
    storedKey->parentObject = player;
    storedKey->object->SetActive(true);
    if (keySprite) keySprite->SetActive(false);
    unlocked = false;
    customCallbackTime = std::max(customTime, 0.0f);
    return true;
}

void AFKeyfishLock::SetCustomCallbackTime(float time) {
    customCallbackTime = time;
}

void AFKeyfishLock::MoveStart() {
    callTimer = 0;
    HXAudio::PlaySfx(sfxStart);
}

void AFKeyfishLock::FillEffects() {
    if (objectToMove) objectToMove->targetPos += moveAmount;
    MoveStart();
    for (const Ref<HXBaseObject>& sleeper : activateOnUnlock) {
        if (sleeper) sleeper->activationMode = XY_RANGE;
    }
    if (rotatingTerrain) rotatingTerrain->Rotate();
    if (lavaTerrain) lavaTerrain->waterAbsorbed = true;
}

void AFKeyfishLock::EmptyEffects() {
    if (objectToMove) objectToMove->targetPos -= moveAmount;
    MoveStart();
    for (const Ref<HXBaseObject>& sleeper : activateOnUnlock) {
        if (sleeper) sleeper->activationMode = NEVER_ACTIVE;
    }
    if (rotatingTerrain) rotatingTerrain->Rotate();
    if (lavaTerrain) lavaTerrain->waterAbsorbed = false;
}

}  // namespace headlong
