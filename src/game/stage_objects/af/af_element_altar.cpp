/*
 * Works an altar that takes a hero who touches it, charges, throws him upward and sets him down at
 * `targetLocation` behind a wipe. The usual round is `State_Default`, `State_Transport`,
 * `State_Transition` and back. An altar with `summonOnKO` first waits for that enemy and rises
 * from the floor, and one with a creature spends its first charge on driving the creature off.
 * `genericTimer` serves the watching, the charge, the launch and the wipe in turn, so it has to be
 * at zero when a charge begins. The door flag set at the end lights the beam on later visits.
 */
#include "game/stage_objects/af/af_element_altar.hpp"

#include <algorithm>

#include "engine/animation/animator.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/math/scalar.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/object.hpp"
#include "game/hub/exits/hx_exit_zone.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/audio_check.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/collision/hx_collision.hpp"
#include "game/runtime/damage/hx_base_enemy.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"
#include "game/stage_objects/af/af_key_fish.hpp"

namespace headlong {

DESCRIBE_CLASS(AFElementAltar, HXBaseObject) {
    FIELDS(doorID, hbTouch, chargeGlow, beam, travelDistance, targetLocation, summonOnKO, stickyGuy,
           stickyGuyAnimator, sfxActivate, sfxMove);
}

void AFElementAltar::CheckContent(const Node& where) const {
    // `Begin` and `State_Transition` index the stage's door flags with this number without a
    // further test.
    if (doorID < 0 || doorID >= kDoorFlags)
        where.ReportAt("doorID", "an altar's `doorID` is a door flag from 0 to 9");
    if (!targetLocation)
        where.ReportAt("targetLocation", "an altar needs a `targetLocation` to send the hero to");
    if (!hbTouch.enabled) where.ReportAt("hbTouch", "an altar needs `hbTouch`, where it takes the hero");
    if (!object->Get<Animator>()) where.Report("an altar needs an animator with its \"Open\" and \"Close\"");
    if (stickyGuy && !stickyGuyAnimator)
        where.ReportAt("stickyGuyAnimator",
                       "an altar's creature needs its animator, with \"Sad\", "
                       "\"Raspberry\" and \"Flee\"");
}

void AFElementAltar::Begin() {
    a = object->Get<Animator>();
    state = summonOnKO ? &AFElementAltar::State_WaitForKO : &AFElementAltar::State_Default;
    // Its beam is lit only once it has been used, here or on an earlier visit.
    if (HXSaveManager::stageDoorFlags[doorID]) {
        if (a) a->Play("Open", 1);
        WakeBeams();
    } else {
        for (const Ref<HXBaseObject>& part : beam) {
            if (part) part->object->SetActive(false);
        }
    }
    if (sfxMove) {
        audioChannel = AudioCheck::CreateSource("DrillSwarmAudioSource", object);
        audioChannel->clip = sfxMove;
        audioChannel->loop = true;
        // Silent at first, since it is set to play as soon as it is enabled; `Rise` brings up the
        // volume.
        audioChannel->volume = 0;
        audioChannel->playOnEnable = true;
    }
    StageObject::Begin();
    object->SetActive(false);
}

void AFElementAltar::Tick() {
    if (HXStage::objectsRegistered) state.Run(*this);
}

void AFElementAltar::State_WaitForKO() {
    if (stickyGuyAnimator) {
        stickyGuyAnimator->Play("Sad");
        stickyGuyAnimator->speed = 0;
    }
    if (!enemyKO) {
        // An enemy that no longer exists counts as beaten. The rise begins on the next tick.
        enemyKO = !summonOnKO || summonOnKO->activationMode == NEVER_ACTIVE;
        return;
    }
    Rise();
}

// Out of the floor once its top is clear of the ground.
void AFElementAltar::Rise() {
    if (audioChannel) {
        audioChannel->volume = HXSaveManager::volumeSfx;
        if (!audioChannel->IsPlaying()) audioChannel->Play();
    }
    position.y += kRiseSpeed * HXStage::deltaTime;
    if (stickyGuy) {
        stickyGuy->position.y = position.y;
        stickyGuyAnimator->Play("Sad");
        stickyGuyAnimator->speed = 0;
    }
    if (a) a->Play("Open");
    if (HXCamera::stageCamera) HXCamera::Shake(kRiseShake);
    // The terrain test is given the altar itself, so the altar is moved up 16 pixels for the test
    // and put back whatever the result.
    const Vec2 was = position;
    position.y += 16;
    const bool buried = HXCollision::CheckTerrainCircle(*this, kClearRadius);
    position = was;
    if (buried) return;
    if (audioChannel) audioChannel->Stop();
    state = &AFElementAltar::State_Default;
}

WaitHint AFElementAltar::WaitFor(const HXPlayer& hero) {
    constexpr float kWaitsFrom = 240;  ///< Pixels before the altar.
    constexpr float kSameLevel = 120;
    // Busy while the creature is there, while the altar rises and while it charges under the
    // creature. Waiting for the enemy does not count, so nobody is told to wait for an altar that
    // is still buried.
    const bool busy = stickyGuy || (state == &AFElementAltar::State_WaitForKO && enemyKO) ||
                      state == &AFElementAltar::State_Transport_Stickyguy;
    if (!busy) return {};
    const Vec2 d = position - hero.position;
    // An altar 100 pixels to the right of the hero on his level gives a wait; one he has passed
    // gives a negative x and none.
    return {.waits = d.x > 0 && d.x < kWaitsFrom && Abs(d.y) < kSameLevel};
}

void AFElementAltar::State_Default() {
    if (stickyGuy) return Watch();
    for (HXPlayer& player : HXPlayer::Active()) {
        if (player.IsKOdOrRecovering(false)) continue;
        if (!HXCollision::CheckOOBB(*this, hbTouch, player, player.hbTouch)) continue;
        Take(player);
        // One hero at a time: with two in the box, the first in the active list goes.
        return;
    }
}

// The creature mocks once the altar has been in sight a moment, and the altar charges as it finishes.
void AFElementAltar::Watch() {
    if (!genericFlag) {
        stickyGuyAnimator->Play("Sad");
        // Counts time on screen and keeps it when the altar leaves the view, so separate glimpses
        // add up.
        if (OnScreen(0, 0, 0, 0)) genericTimer += HXStage::deltaTime;
        if (genericTimer < kMockAfter) return;
        genericFlag = true;
        stickyGuyAnimator->Play("Raspberry");
        stickyGuyAnimator->speed = 1;
        return;
    }
    if (stickyGuyAnimator->IsPlaying("Raspberry") && stickyGuyAnimator->NormalizedTime() > kMockDone) {
        // The charge reads the same timer and must start from zero.
        genericTimer = 0;
        state = &AFElementAltar::State_Transport_Stickyguy;
    }
}

void AFElementAltar::Take(HXPlayer& player) {
    player.onGround = false;
    player.jumpAbilityFlag = false;
    player.velocity = {0, 0};
    player.Hold(HXPlayer::HoldFor::Ride);
    player.Action_StopSound();
    player.angle = 0;
    if (a) a->Play("Open");
    state = &AFElementAltar::State_Transport;
    targetPlayer = &player;
    // Keeps the altar running while the launch and the warp carry the hero away from it.
    activationMode = ALWAYS_ACTIVE;
    for (AFKeyFish& fish : AFKeyFish::Active()) {
        if (fish.IsCarriedBy(player)) fish.LetGo();
    }
}

void AFElementAltar::State_Transport() {
    // If the hero is gone in the middle of the charge or the launch, the altar closes and can take
    // another.
    if (!targetPlayer) {
        if (a) a->Play("Close");
        state = &AFElementAltar::State_Default;
        return;
    }
    if (genericTimer < kChargeTicks)
        Charge();
    else
        Launch();
}

// Each tick draws the hero a fifth of the way into the glow, which shrinks onto him.
void AFElementAltar::Charge() {
    HXPlayer& player = *targetPlayer;
    player.onGround = false;
    const Vec2 glow = chargeGlow ? Vec2(chargeGlow->object->Position()) : position;
    const float k = kGlowEase * HXStage::frameScale;
    // With `k` at 5, a hero at x 100 and a glow at 50 goes to 90, then 82. The 8 in the next line
    // makes him settle that far above the glow's middle.
    player.position.x = ((k - 1) * player.position.x + glow.x) / k;
    player.position.y = ((k - 1) * player.position.y + glow.y + 8) / k;
    player.SetPlayerAnimation("Rolling");
    ChargeGlow();
}

// Shared by the hero's charge and the creature's. The finishing steps run once a charge, because
// both callers stop calling when the timer reaches `kChargeTicks`.
bool AFElementAltar::ChargeGlow() {
    genericTimer += HXStage::deltaTime;
    if (chargeGlow) {
        chargeGlow->color = Color(1, 1, 1, genericTimer / 80);
        // At 40 ticks the glow is half opaque and 1.2 in size.
        const float size = 2.2f - genericTimer / 40;
        chargeGlow->object->SetLocalScale(Vec3(size, size, 1));
    }
    if (genericTimer < kChargeTicks) return false;
    WakeBeams();
    if (chargeGlow) chargeGlow->object->SetLocalScale(Vec3(0, 0, 0));
    HXAudio::PlaySfx(sfxActivate);
    return true;
}

void AFElementAltar::WakeBeams() {
    for (const Ref<HXBaseObject>& part : beam) {
        if (!part) continue;
        part->activationMode = XY_RANGE;
        part->object->SetActive(true);
    }
}

void AFElementAltar::Launch() {
    HXPlayer& player = *targetPlayer;
    genericTimer += HXStage::deltaTime;
    player.SetPlayerAnimation("Spring");
    player.SetAnimatorSpeeds(3);
    player.position.y =
        std::min(player.position.y + kLaunchSpeed * HXStage::deltaTime, position.y + travelDistance);
    // The timer has run on since the start of the charge, so `kLaunchEnd` counts the charge too.
    if (genericTimer <= kLaunchEnd) return;
    genericTimer = 0;
    state = &AFElementAltar::State_Transition;
    LocalWarp::Start(*this);
}

// Behind the wipe, on the real clock: a slowed game does not hold the hero up in the dark.
void AFElementAltar::State_Transition() {
    genericTimer += HXStage::frame;
    if (genericTimer < HXExitZone::kWarpTicks) return;
    const Vec2 at(targetLocation->Position());
    if (HXPlayer* player = targetPlayer.Get()) {
        player->position = at;
        player->velocity.y = kLaunchSpeed;
        player->targetGimmick = nullptr;
        player->ReturnToGeneralState(false);
        player->angle = 0;
        LocalWarp::Arrive(*player, at, *this);
    } else {
        // With no hero to hand to `LocalWarp::Arrive`, the event and the block on pausing are
        // ended here, or they would outlast the warp.
        HXStage::eventIsActive = false;
        if (HXStage::currentStage) HXStage::currentStage->ResetRequestDisablePausing(this);
    }
    genericTimer = 0;
    HXSaveManager::stageDoorFlags[doorID] = true;
    targetPlayer = nullptr;
    state = &AFElementAltar::State_Default;
}

void AFElementAltar::State_Transport_Stickyguy() {
    if (!stickyGuy) {
        state = &AFElementAltar::State_Default;
        return;
    }
    if (genericTimer < kChargeTicks) {
        if (stickyGuyAnimator->NormalizedTime() > kMockOver) stickyGuyAnimator->Play("Sad");
        ChargeGlow();
        return;
    }
    stickyGuy->position.y += 16;
    stickyGuy->velocity.y = kFleeSpeed;
    stickyGuyAnimator->Play("Flee");
    genericTimer = 0;
    stickyGuy = nullptr;
    stickyGuyAnimator = nullptr;
    // Run at once, so a hero already in the box can be taken on this tick. If none is, the state
    // stays as it is, and the test at the top moves it to `State_Default` on the next tick.
    State_Default();
}

}  // namespace headlong
