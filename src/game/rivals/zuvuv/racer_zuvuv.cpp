#include "game/rivals/zuvuv/racer_zuvuv.hpp"

#include "engine/animation/animator.hpp"
#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/scene/object.hpp"
#include "game/gimmicks/zones/plane_switcher.hpp"
#include "game/hud/elements/easing.hpp"
#include "game/player/hx_player.hpp"
#include "game/rivals/zuvuv/zuvuv_air_step.hpp"
#include "game/rivals/zuvuv/zuvuv_clips.hpp"
#include "game/rivals/zuvuv/zuvuv_wind.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr float kTargetRange = 100000;
constexpr float kDashSpeed = 21;
constexpr float kDashEase = 20;
constexpr float kDashTicks = 30;
constexpr float kDashExit = 5;  ///< Pixels a tick forward, as a dash lets go.
constexpr float kGustAfter = 40;
constexpr float kGustEvery = 48;
constexpr float kGustAbove = 12;
constexpr float kGustShake = 2;
constexpr float kWallJumpAfter = 5;   ///< Ticks against a wall before he leaps it.
constexpr float kNewLapWithin = 100;  ///< Right of his start: back there, his markers fire again.

}  // namespace

DESCRIBE_CLASS(RacerZuvuv, PlayerBoss) {
    FIELDS(dashProjectileAnimator, jumpLocations, jumpDashLocations, jumpDashLength, sfxDash);
    EVENTS(Action_AnimationFlag, Action_AnimationFlag2, Action_Slam, Action_FaceCenter,
           AddVelocityToKnockback, Action_DashWind);
}

void RacerZuvuv::CheckContent(const Node& where) const {
    PlayerBoss::CheckContent(where);
    if (!jumpDashLocations.empty() && jumpDashLength <= 0)
        where.Report("`jumpDashLocations` need a `jumpDashLength` above 0");
    if (!dashProjectileAnimator) where.Report("`dashProjectileAnimator` is the look of his gusts");
    CheckClipsRaise(*object, where, "Action_AnimationFlag", {"Dash", "Dash_End"});
}

// He waits switched off until the stage wakes him in range of the view.
void RacerZuvuv::Begin() {
    Rival::Begin();
    object->SetActive(false);
}

// His only choice, as the race is set up: he stands on the track and waits for the start.
HXObjectState RacerZuvuv::Waiting() {
    onGround = true;
    return &RacerZuvuv::State_Default;
}

// He races whoever is nearest now, and strikes no one himself.
void RacerZuvuv::FinishFrame() {
    targetPlayer = HXStage::FindNearestPlayer(*this, kTargetRange);
}

// As the hero does, he takes the plane of the switcher's quarter that his body is in; the last one wins.
void RacerZuvuv::FinishLateStep() {
    if (!PlaneSwitcher::IsRegistered()) return;
    for (PlaneSwitcher& switcher : PlaneSwitcher::Active()) switcher.Switch(*this, hbWeakpoint);
}

void RacerZuvuv::Leap(bool dashesAfter) {
    onGround = false;
    velocity.y = jumpStrength;
    prepareToJump = dashesAfter;
}

void RacerZuvuv::UseMarkers() {
    for (const float marker : jumpLocations) {
        if (lastJumpLocation < marker && position.x >= marker) {
            Leap(false);
            lastJumpLocation = marker;
        }
    }
    for (const float marker : jumpDashLocations) {
        if (lastJumpLocation < marker && position.x >= marker) {
            Leap(true);
            lastJumpLocation = marker;
        }
    }
}

void RacerZuvuv::State_Default() {
    if (HXStage::timeEnabled) go = true;
    input.right = go;
    input.left = false;

    if (!onGround) {
        SetPlayerAnimation("Jumping");
        animator->speed = 1;
    } else if (groundVel != 0) {
        SetPlayerAnimation("Running");
        animator->speed = Abs(groundVel) / topSpeed;
    } else {
        SetPlayerAnimation("Idle");
        animator->speed = 1;
    }

    UseMarkers();
    if (position.x <= start.x + kNewLapWithin) lastJumpLocation = 0;

    Process360Movement();
    angle = groundAngle;
    StepInTheAir(*this);
    if (onGround) {
        ApplyGroundForces(Steering::Obeyed);
        if (colliderWall) {
            wallJumpTimer += HXStage::deltaTime;
            if (wallJumpTimer > kWallJumpAfter) {
                wallJumpTimer = 0;
                Leap(false);
            }
        } else {
            wallJumpTimer = 0;
        }
    } else {
        ApplyGravityForce();
        ApplyAirForces(Steering::Obeyed);
        if (prepareToJump && velocity.y <= 0) BeginDash();
    }
}

void RacerZuvuv::BeginDash() {
    prepareToJump = false;
    dashTarget = position + Vec2(jumpDashLength, 0);
    dashLeftAt = position;
    angle = groundAngle = 0;
    statePhase = 0;
    animationFlag = false;
    state = &RacerZuvuv::State_Dash;
}

void RacerZuvuv::State_Dash() {
    const float dt = HXStage::deltaTime;
    // A seam of the looping track may have stepped him a lap back since his last step: his goal lies on
    // this lap, as far ahead as before.
    dashTarget += position - dashLeftAt;
    if (statePhase == 0) {
        velocity = {};
        onGround = false;
        genericTimer2 = 0;
        SetPlayerAnimation("Dash");
        if (position.x < dashTarget.x) direction = FACING_RIGHT;
        if (position.x > dashTarget.x) direction = FACING_LEFT;
        if (animationFlag) {
            animationFlag = false;
            velocity = {kDashSpeed * Facing(), 0};
            Action_PlaySound(sfxDash);
            statePhase = 1;
        }
    } else if (statePhase == 1) {
        const float wasX = position.x;
        position = EaseToward(position, dashTarget, kDashEase * HXStage::frameScale);
        dashOffset += Abs(position.x - wasX);
        if (dashOffset > kGustAfter) {
            dashOffset -= kGustEvery;
            Action_DashWind(0, kGustAbove, angle);
        }
        genericTimer2 += dt;
        if (genericTimer2 > kDashTicks) {
            animationFlag = false;
            SetPlayerAnimation("Dash_End");
            velocity.x = kDashExit;
            statePhase = 2;
        }
    } else if (animationFlag) {
        genericTimer2 = 0;
        Process360Movement();
        angle = 0;
        if (onGround) {
            animationFlag = false;
            SetPlayerAnimation("Guard");
            statePhase = 0;
            state = &RacerZuvuv::State_Default;
            lastJumpLocation = position.x;
        } else {
            input.right = true;
            MoveInAir(Steering::Obeyed);
        }
    }
    StepInTheAir(*this);
    dashLeftAt = position;
}

void RacerZuvuv::Action_DashWind(float xOffset, float yOffset, float projectileAngle) {
    ZuvuvWind{.offset = {xOffset, yOffset},
              .angle = projectileAngle,
              .look = dashProjectileAnimator,
              .destroyOnHit = false,
              .shake = kGustShake}
        .Blow(*this, faction);
}

}  // namespace headlong
