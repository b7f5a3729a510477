/*
 * Turns or swings an arm about its hub, catches a hero at the seat and throws the hero off along
 * the arm. A tick moves the arm first, then runs the state, then the smoke, so the rider sits at
 * the arm's present end and the first puff appears on the tick of the launch. The two states
 * alternate, with a cooldown after each launch, and Launch() also sets up the smoke that
 * TrailSmoke() works off later.
 */
#include "game/stage_objects/zl/zl_enterprise.hpp"

#include <algorithm>

#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/math/scalar.hpp"
#include "game/items/effects/explosion.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/collision/hx_collision.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr float kSeatRise = 4;  ///< The rider sits this far above the end of the arm.
constexpr float kFlashTicks = 15;
constexpr float kGuardTicks = 30;
constexpr float kLaunchGuardTicks = 15;
constexpr float kPuffTicks = 2;      ///< Between two puffs, after the first.
constexpr float kPuffShare = 0.25f;  ///< Of the arm, between two puffs.
// 450 is a full turn and a quarter: with the arm straight up at 90 the rider gets -360, which is
// upright.
constexpr float kRiderTurn = 450;    ///< The rider's feet point back at the hub.

}  // namespace

DESCRIBE_CLASS(ZLEnterprise, HXBaseObject) {
    FIELDS(type, rotationSpeed, hbTouch, launchSpeed, sfxCannon);
}

void ZLEnterprise::CheckContent(const Node& where) const {
    if (!hbTouch.enabled) where.Report("a wheel arm needs its seat, `hbTouch`, or it never catches anyone");
}

void ZLEnterprise::Begin() {
    state = &ZLEnterprise::State_Default;
    startAngle = object->LocalAngle();
    angle = object->Angle();
    useRotation = true;
    StageObject::Begin();
}

void ZLEnterprise::Tick() {
    TurnArm();
    if (HXStage::objectsRegistered && state) state.Run(*this);
    TrailSmoke();
}

void ZLEnterprise::TurnArm() {
    const float t = HXStage::deltaTime;
    if (type == ZLEnterpriseType::CIRCULAR) {
        // Left to grow without wrapping, which is why RideFor() wraps it before comparing.
        angle += rotationSpeed * t;
        return;
    }
    // For a swinging arm `rotationSpeed` moves the phase and not the arm: at 3, a full swing there
    // and back takes 120 ticks, about the angle it was placed at.
    angle = startAngle + SinDeg(angleOffset) * kSwing;
    angleOffset += rotationSpeed * t;
    if (angleOffset >= 360) angleOffset -= 360;
}

void ZLEnterprise::TrailSmoke() {
    if (smokeCount < 1) {
        smokeTimer = 0;
        return;
    }
    smokeTimer += HXStage::deltaTime;
    if (smokeTimer <= 0) return;
    // The timer starts at 0, so the first puff is immediate. After that, at a `deltaTime` of 1, it
    // runs -1, 0, 1 and puffs on the third tick.
    smokeTimer = -kPuffTicks;
    SmokeBlast::Spawn(smokeSpawnpoint);
    --smokeCount;
    smokeSpawnpoint += smokeOffset;
}

void ZLEnterprise::State_Default() {
    // Keeps the arm from catching the hero it has just thrown, who may still overlap the seat. It
    // shuts out other heroes as well.
    if (cooldown > 0) {
        cooldown -= HXStage::deltaTime;
        return;
    }
    // Of several caught in one tick, the last rides.
    HXPlayer* caught = nullptr;
    for (HXPlayer& player : HXPlayer::Active()) {
        if (player.IsKOdUnrecoverably() || player.IsKOdOrRecovering()) continue;
        if (HXCollision::CheckOOBB(*this, hbTouch, player, player.hbTouch)) caught = &player;
    }
    if (!caught) return;
    caught->Action_StopSound();
    hold.Take(*caught);
    state = &ZLEnterprise::State_Occupied;
}

void ZLEnterprise::State_Occupied() {
    HXPlayer* const rider = hold.Rider();
    // A rider lost without a launch leaves no cooldown, so the seat can catch again on the next
    // tick.
    if (!rider) {
        state = &ZLEnterprise::State_Default;
        return;
    }
    rider->Hold(HXPlayer::HoldFor::Ride);
    rider->SetPlayerAnimation("Rolling");
    if (type == ZLEnterpriseType::CIRCULAR && HXCamera::stageCamera) {
        HXCamera::stageCamera->RequestZoom(HXCamera::GetStandardZoomIncrementedValue(),
                                           HXCamera::ZoomPriority_Medium);
    }
    rider->jumpReleaseFlag = rider->jumpAbilityFlag = false;
    // The rise is added straight up, whatever the arm's angle, and not along the arm.
    hold.Place(position + kArmLength * Direction(angle) + Vec2(0, kSeatRise), rider->angle);
    // A rider who is knocked out is thrown off in the same way as one who presses a key.
    if (rider->input.jumpPress || rider->input.attackPress || rider->IsKOdOrRecovering()) Launch(*rider);
}

void ZLEnterprise::Launch(HXPlayer& rider) {
    rider.SetPlayerAnimation("Rolling");
    hold.Release({.velocity = launchSpeed * Direction(angle), .invincibility = kLaunchGuardTicks});
    Riders::RefreshAirMoves(rider);
    rider.onGround = false;
    rider.flash.AtLeast(kFlashTicks);
    // Raises the guard without shortening a longer one: 10 becomes 30, 50 stays 50.
    rider.guardTime = std::max(rider.guardTime, kGuardTicks);
    rider.angle = angle - kRiderTurn;
    HXAudio::PlaySfx(sfxCannon);
    state = &ZLEnterprise::State_Default;
    cooldown = kRecatchTicks;
    smokeCount = kPuffs;
    smokeSpawnpoint = rider.position;
    // The trail leads on outwards from the rider: one thrown 100 pixels to the right of the hub
    // leaves puffs at 100, 125, 150 and so on.
    smokeOffset = (rider.position - position) * kPuffShare;
}

RideHint ZLEnterprise::RideFor(const HXPlayer& hero, int /*heldTicks*/) {
    constexpr float kLaunchLow = 30;   ///< Degrees above the level between which a turning arm is left,
    constexpr float kLaunchHigh = 60;  ///< to throw the hero forward and up.
    if (TargetPlayer() != &hero) return {};
    // A swinging arm throws forward whenever it rises; a turning one only while it points ahead.
    const float up = type == ZLEnterpriseType::PENDULUM ? angle - startAngle : WrapAngle(angle);
    return {.holds = true,
            .leap = type == ZLEnterpriseType::PENDULUM ? up > 0 : up > kLaunchLow && up < kLaunchHigh};
}

}  // namespace headlong
