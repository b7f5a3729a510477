#include "game/items/boxes/item_crystal_striker.hpp"

#include "engine/audio/audio_clip.hpp"
#include "engine/content/description.hpp"
#include "engine/render/sprite.hpp"
#include "game/items/boxes/container_helpers.hpp"
#include "game/items/effects/debris.hpp"
#include "game/items/effects/scatter.hpp"
#include "game/items/effects/white_burst.hpp"
#include "game/items/pickups/item_crystal.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/damage/boss_weakpoint.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr float kHeadroom = 100;       ///< Health over the meter's top, so that no blow can break the gong.
constexpr float kLiftPerPoint = 0.2f;  ///< Upward speed per point of health that a blow takes.
constexpr float kGravity = 0.04f;
constexpr float kCaseSwing = 24;  ///< Pixels that each case moves aside.
constexpr float kSwingTicks = 10;
constexpr float kSwingDegrees = 12;  ///< Per tick: they open wide and settle back a little.
constexpr float kFirstBurstAt = 10;  ///< Ticks of `accel`.
constexpr float kBurstSpacing = 15;
constexpr int kBursts = 5;
constexpr float kBurstAngles[] = {45, 67.5f, 90, 112.5f, 135};
constexpr float kCrystalStart = 6;
constexpr float kCrystalSpeed = 6;
constexpr float kShardSpeed = 3;
constexpr float kShardScatter = 3;
constexpr float kFootReach = 100;  ///< Either way, and up, from its foot: where the camera looks up.

}  // namespace

DESCRIBE_CLASS(ItemCrystalStriker, HXBaseObject) {
    FIELDS(gong, meter, leftCase, rightCase, sfxHitTop, sfxPrize, debrisSprites);
}

void ItemCrystalStriker::Begin() {
    state = &ItemCrystalStriker::State_Idle;
    gongOffset = Vec2(gong->object->LocalPosition());
    gongStartHealth = gong->health;
    gong->health += kHeadroom;
    gong->isHarmless = true;
    gong->cannotBeKilled = true;
    StageObject::Begin();
    object->SetActive(false);
}

void ItemCrystalStriker::Tick() {
    state.Run(*this);
    LookUpForPlayersAtItsFoot();
}

void ItemCrystalStriker::LookUpForPlayersAtItsFoot() const {
    HXCamera& camera = *HXCamera::stageCamera;
    for (const HXPlayer& player : HXPlayer::Active()) {
        if (camera.targetPlayer != &player || !player.onGround) continue;
        const Vec2 apart = player.position - position;
        if (Abs(apart.x) < kFootReach && apart.y > 0 && apart.y < kFootReach)
            camera.lookOffsetY = camera.lookUpSize;
    }
}

void ItemCrystalStriker::State_Idle() {
    TakeBlows();
    if (timer > 0) {
        accel += kGravity * HXStage::deltaTime;
    } else if (accel > 0) {
        accel = 0;
    }
    timer -= accel * HXStage::deltaTime;
    // It comes to rest at the bottom, so that a fall never costs the next blow any height.
    if (timer < 0) timer = accel = 0;
    ShowMeter(Clamp(timer / gongStartHealth, 0, 1));
    if (timer < gongStartHealth) return;
    state = &ItemCrystalStriker::State_Open;
    timer = 0;
    HXAudio::PlaySfx(sfxHitTop);
    HXAudio::PlaySfx(sfxPrize);
}

// The gong takes its blows as health, which goes straight back: the meter keeps what was lost. A weaker
// blow does not slow a faster rise.
void ItemCrystalStriker::TakeBlows() {
    const float top = gongStartHealth + kHeadroom;
    if (gong->health >= top) return;
    const float blow = top - gong->health;
    gong->health = top;
    accel = Min(accel, -kLiftPerPoint * blow);
}

void ItemCrystalStriker::ShowMeter(float fill) const {
    meter->SetLocalScale(1, fill, 1);
}

void ItemCrystalStriker::State_Open() {
    ShowMeter(1);
    timer += HXStage::deltaTime;
    accel += HXStage::deltaTime;
    SwingCasesOpen();
    if (accel <= kFirstBurstAt || crystalsReleased >= kBursts) return;
    accel = kFirstBurstAt - kBurstSpacing;
    Burst();
    ++crystalsReleased;
    WhiteBurst::Spawn(position + Vec2(0, kCaseHeight));
}

void ItemCrystalStriker::SwingCasesOpen() const {
    const float opened = SinDeg(Min(timer, kSwingTicks) * kSwingDegrees) * kCaseSwing;
    leftCase->SetLocalPosition(-opened, kCaseHeight, -1);
    rightCase->SetLocalPosition(opened, kCaseHeight, -1);
}

void ItemCrystalStriker::Burst() {
    const Vec2 prize = position + Vec2(0, kCaseHeight);
    const float turn = object->Angle();
    for (const float burstAngle : kBurstAngles) {
        const float degrees = burstAngle + turn;
        ReleasePickup<ItemCrystal>(
            {.at = prize, .angle = degrees, .outward = kCrystalStart, .speed = Vec2(kCrystalSpeed)});
        if (debrisSprites)
            Glass::Throw(prize + Direction(degrees) * kCrystalStart,
                         Direction(degrees) * kShardSpeed + Scatter(kShardScatter), debrisSprites);
    }
}

}  // namespace headlong
