#include "game/stage_objects/sa/sa_water_wheel.hpp"

#include <cmath>

#include "engine/content/description.hpp"
#include "game/lighting/water/splashes.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/collision/hx_collision.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr float kFlingSpeed = 16;
constexpr float kUnderwaterLift = 24;  ///< The upward part of a fling under water.
constexpr float kFullEnergy = 100;

}  // namespace

DESCRIBE_CLASS(SAWaterWheel, HXBaseObject) {
    FIELDS(rotationSpeed, radius, waterCenter, isUnderwater, zoomOut, sfxSplash);
}

void SAWaterWheel::Begin() {
    StageObject::Begin();
    // It runs only while the stage's range activation has it on.
    object->SetActive(false);
}

void SAWaterWheel::Tick() {
    for (HXPlayer& player : HXPlayer::Active()) {
        if (&player != targetPlayer.Get()) {
            // One rider at a time: a second one caught would leave the first rolled up for good.
            if (!targetPlayer && Reaches(player)) Catch(player);
        } else if (!hold || !hold.InHeldState()) {
            hold.LetGoIfTaken();
            LetGoOnceOutOfReach(player);
        } else {
            Carry(player);
        }
    }
}

bool SAWaterWheel::Reaches(const HXPlayer& player) const {
    return HXCollision::CheckCircle(*this, radius, player, player.halfHeight);
}

void SAWaterWheel::Catch(HXPlayer& player) {
    hold.Take(player, HXPlayer::HoldFor::Ride);
    targetPlayer = &player;
    const Vec2 offset = player.position - position;
    const float at = std::atan2(offset.y, offset.x) * kRadToDeg;
    player.gimmickOffset = {Length(offset), at};
    if (!isUnderwater) {
        player.Action_SetWaterFlag(this, false);
        CreateSplash(at);
    }
    HXAudio::PlaySfx(sfxSplash);
}

// A flung rider is not caught again until it has left the wheel's reach.
void SAWaterWheel::LetGoOnceOutOfReach(HXPlayer& player) {
    if (Reaches(player)) return;
    if (player.targetWaterSurface == this) player.Action_SetWaterFlag(nullptr, false);
    targetPlayer = nullptr;
}

void SAWaterWheel::Carry(HXPlayer& player) {
    if (player.Is(HXCharacterID::DADAZ)) player.energy = kFullEnergy;
    if (zoomOut && HXCamera::stageCamera) {
        HXCamera::stageCamera->RequestZoom(HXCamera::GetStandardZoomIncrementedValue(),
                                           HXCamera::ZoomPriority_Medium);
    }
    player.SetPlayerAnimation("Rolling");
    // The rider is placed by last tick's turn, and so lags the wheel by one.
    Vec2& place = player.gimmickOffset;
    hold.Place(position + place.x * Direction(place.y));
    place.x = MoveTowards(place.x, waterCenter, Abs(rotationSpeed) * HXStage::deltaTime);
    place.y += rotationSpeed * HXStage::deltaTime;
    if (place.y >= 360) place.y -= 360;
    if (place.y < 0) place.y += 360;
    if (WantsOff(player)) Fling(player);
}

bool SAWaterWheel::WantsOff(const HXPlayer& player) {
    const HXPlayerInput& in = player.input;
    return in.jumpPress || in.attackPress || in.specialPress || in.guardPress || player.oxygenLevel <= 0 ||
           player.IsKOdOrRecovering();
}

void SAWaterWheel::Fling(HXPlayer& player) {
    const float at = player.gimmickOffset.y;
    if (!isUnderwater) CreateSplash(at);
    const float lift = isUnderwater ? kUnderwaterLift : kFlingSpeed;
    hold.Release({.velocity = Vec2(kFlingSpeed * CosDeg(at), lift * SinDeg(at)),
                  .onGround = isUnderwater ? std::optional<bool>() : std::optional<bool>(false)});
    player.jumpReleaseFlag = player.jumpAbilityFlag = false;
    player.boostCount = 0;
    HXAudio::PlaySfx(sfxSplash);
}

void SAWaterWheel::CreateSplash(float splashAngle) {
    if (!Splash::IsRegistered()) return;
    const Ref<Splash> splash = Splash::Spawn(position + radius * Direction(splashAngle));
    if (splash) splash->angle = splashAngle - 90;
}

RideHint SAWaterWheel::RideFor(const HXPlayer& hero, int /*heldTicks*/) {
    constexpr float kLeaveLow = 20;   ///< Degrees round the hub, between which the rider is best off leaping,
    constexpr float kLeaveHigh = 70;  ///< as the wheel carries it up and ahead.
    if (targetPlayer != &hero) return {};
    const float at = hero.gimmickOffset.y;
    return {.holds = true, .leap = at > kLeaveLow && at < kLeaveHigh};
}

}  // namespace headlong
