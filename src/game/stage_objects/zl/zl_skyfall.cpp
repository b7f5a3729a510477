#include "game/stage_objects/zl/zl_skyfall.hpp"

#include <algorithm>
#include <cmath>

#include "engine/content/description.hpp"
#include "engine/math/scalar.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/collision/hx_collision.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr float kPhasePerTick = 2;  ///< Degrees: a cycle takes about 258 ticks.
constexpr float kShakeFree = 4;     ///< Pixels per tick of the seat that shake nothing.
constexpr float kShakePerPixel = 0.25f;
constexpr float kRiseKept = 0.5f;  ///< Of the seat's last move, given to a rider who leaves.
constexpr float kLeap = 4;
constexpr float kSideStep = 2;  ///< Ground speed of a rider who leaves holding a side.
constexpr float kNoBarTicks = 10;
constexpr float kHalfWay = 0.5f;

float Sinc(float t) {
    return Abs(t) < 0.001f ? 1 : std::sin(t) / t;
}

}  // namespace

DESCRIBE_CLASS(ZLSkyfall, HXBaseObject) {
    FIELDS(maxHeight, hbTouch, sfxRise);
}

void ZLSkyfall::Begin() {
    startY = object->Position().y;
    state = &ZLSkyfall::State_Default;
    StageObject::Begin();
}

void ZLSkyfall::Tick() {
    if (HXStage::objectsRegistered && state) state.Run(*this);
}

bool ZLSkyfall::Catches(const HXPlayer& player) const {
    return !player.IsKOdUnrecoverably() && player.velocity.y < 0 && !player.IsKOdOrRecovering() &&
           HXCollision::CheckOOBB(*this, hbTouch, player, player.hbTouch);
}

void ZLSkyfall::State_Default() {
    for (HXPlayer& player : HXPlayer::Active()) {
        if (!Catches(player)) continue;
        player.angle = 0;
        hold.Take(player);
        activationMode = ALWAYS_ACTIVE;
        step = kCycleStart;
        HXAudio::PlaySfx(sfxRise);
        state = &ZLSkyfall::State_Launch;
    }
}

void ZLSkyfall::State_Launch() {
    const float y0 = object->Position().y;
    step += HXStage::deltaTime * kPhasePerTick;
    position.y = startY + 2 * maxHeight * (1 - std::cos(Sinc(step * kDegToRad)));
    // Pixels per tick, so that the shake and a leap off are the same at any frame rate.
    const float rise = (position.y - y0) / HXStage::deltaTime;

    if (HXPlayer* const rider = hold.Rider()) {
        Seat(*rider, rise);
    } else {
        // One who lands on it on the way is carried from the next tick; no knocked-out hero is.
        for (HXPlayer& player : HXPlayer::Active()) {
            if (Catches(player)) hold.Take(player);
        }
    }

    if (step > kCycleEnd) {
        step = kCycleStart;
        if (hold) {
            HXAudio::PlaySfx(sfxRise);
        } else {
            state = &ZLSkyfall::State_Default;
        }
    }
}

void ZLSkyfall::Seat(HXPlayer& rider, float rise) {
    rider.Hold(HXPlayer::HoldFor::Ride);
    rider.SetPlayerAnimation("ClimbingIdle");
    hold.Place(position, rider.angle);
    if (HXCamera::stageCamera) HXCamera::Shake(std::max(0.0f, Abs(rise) - kShakeFree) * kShakePerPixel);
    const bool wants = rider.input.jumpPress || rider.input.guardPress || rider.IsKOdOrRecovering();
    const bool free = !rider.colliderGround && !rider.colliderWall && !rider.colliderRoof;
    if (wants && free) LetOff(rider, rise);
}

void ZLSkyfall::LetOff(HXPlayer& rider, float rise) {
    rider.groundVel = rider.input.left ? -kSideStep : rider.input.right ? kSideStep : 0;
    const bool drops = rider.input.down || rider.input.guardPress || rider.IsKOdOrRecovering();
    hold.Release({.onGround = false});
    if (drops) {
        rider.SetPlayerAnimation("Jumping", {.aniPos = kHalfWay, .aniChildPos = kHalfWay});
    } else {
        rider.Action_Jump();
    }
    rider.velocity.y += rise * kRiseKept + kLeap;
    rider.barTimer = kNoBarTicks;
}

// Best left at once, rather than be dropped from the top.
RideHint ZLSkyfall::RideFor(const HXPlayer& hero, int /*heldTicks*/) {
    if (TargetPlayer() != &hero) return {};
    return {.holds = true, .leap = true};
}

}  // namespace headlong
