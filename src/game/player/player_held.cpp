/*
 * Runs the player while something else governs its movement, such as a ladder, a bar, a rail,
 * water or being curled into a ball. Hold stores a handler in state, and that handler sets speed,
 * pose and timers. Some handlers leave by themselves through a jump, a fall or
 * ReturnToGeneralState, while the ball that is ridden or caught stays until another call changes
 * state. genericTimer and barTimer are shared between handlers, so a value left by one is seen by
 * the next.
 */
#include <utility>
#include "engine/animation/animator.hpp"
#include "engine/math/random.hpp"
#include "engine/physics/collider.hpp"
#include "game/items/effects/spark.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/character_body.hpp"
#include "game/runtime/hx_player_input.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_character_id.hpp"

namespace headlong {
namespace {

using enum HXCharacterID;

constexpr float kRegrabTicks = 10;
constexpr float kBallInvincibility = 5;

/// -1, 0 or 1. Left wins.
float HeldSign(const HXPlayerInput& input) {
    return input.left ? -1 : input.right ? 1 : 0;
}

}  // namespace

// Only the handler changes. Speed, genericTimer and targetGimmick keep their values and have to
// suit the new state: a throw whose genericTimer is already 0 ends on its first tick.
void HXPlayer::Hold(HoldFor why) {
    switch (why) {
        case HoldFor::Ride: state = &HXPlayer::State_Ball; return;
        case HoldFor::Catch: state = &HXPlayer::State_Ball_Vulnerable; return;
        case HoldFor::Throw: state = &HXPlayer::State_Ball_Inert; return;
        case HoldFor::Roll: state = &HXPlayer::State_Ball_Physics; return;
        case HoldFor::Bar: state = &HXPlayer::State_Hanging; return;
        case HoldFor::Ladder: state = &HXPlayer::State_LadderClimb; return;
        case HoldFor::LadderTop: state = &HXPlayer::State_LadderTop; return;
        case HoldFor::Rail: state = &HXPlayer::State_GrindRail; return;
        case HoldFor::Guard: state = &HXPlayer::State_Guard; return;
        case HoldFor::Victory: state = &HXPlayer::State_Victory; return;
        case HoldFor::Defeat: state = &HXPlayer::State_Defeat; return;
        case HoldFor::ItemGet: state = &HXPlayer::State_ItemGet; return;
    }
}

void HXPlayer::Release() {
    state = &HXPlayer::State_Ground;
}

void HXPlayer::ReleaseIntoAir() {
    state = &HXPlayer::State_InAir;
}

void HXPlayer::Fling(Vec2 launch) {
    ReleaseIntoAir();
    velocity = launch;
}

void HXPlayer::RefillFloat() {
    if (Is(DADAZ)) energy = kFullEnergy;
}

void HXPlayer::LetGo() {
    targetGimmick = nullptr;
    gimmickOffset = {};
}

void HXPlayer::State_LadderClimb() {
    airDrag = true;
    velocity.x = allowLadderXMovement ? HeldSign(input) * climbingSpeed : 0;
    angle = groundVel = groundAngle = 0;
    platformVelocity = {};
    RefillFloat();

    // Remembers the last climbing direction, so the camera keeps looking up while the player
    // pauses after a climb up.
    if (input.up || input.down) specialAttackDirection = input.up;
    // Tested before onGround is cleared further down, otherwise climbing down could not step off
    // onto the floor.
    if (!input.up && input.down && onGround) {
        state = &HXPlayer::State_Ground;
        targetGimmick = nullptr;
        return;
    }
    velocity.y = input.up ? climbingSpeed : input.down ? -climbingSpeed : 0;
    if (specialAttackDirection == 1) LookUpWithCamera();
    onGround = false;

    if (!input.jumpPress && !input.attackPress) return;
    velocity = {4 * HeldSign(input), 0};
    jumpAbilityFlag = false;
    // Down lets go into a fall and leaves barTimer alone. Otherwise attack leaves by a jump just
    // as the jump button does, and barTimer starts.
    if (input.down) {
        StartFalling();
    } else {
        Action_Jump();
        barTimer = kRegrabTicks;
    }
    targetGimmick = nullptr;
    if (input.attackPress) RunAirMoves();
}

// genericTimer counts up from a negative start, with terrain collision off until it passes 0. From
// -10 at a deltaTime of 1, ten ticks reach 0 and the eleventh lifts the player by halfHeight.
void HXPlayer::State_LadderTop() {
    velocity = {};
    groundVel = angle = 0;
    onGround = true;
    SetPlayerAnimation("ClimbingTop");
    genericTimer += HXStage::deltaTime;
    terrainCollision = genericTimer > 0;
    if (!terrainCollision) return;
    genericTimer = 0;
    position.y += halfHeight;
    HXCamera::stageCamera->AddSlack(0, halfHeight);
    state = &HXPlayer::State_Ground;
}

void HXPlayer::State_Hanging() {
    airDrag = true;
    velocity = {};
    RefillFloat();
    // Taken from the gimmick each tick, so the player follows one that moves. A step by Shimmy
    // shows up here on the next tick.
    if (targetGimmick) position = targetGimmick->position + gimmickOffset;
    Shimmy();
    onGround = false;

    if (!input.jumpPress && !input.guardPress && !input.attackPress) return;
    LetGo();
    groundVel = 2 * HeldSign(input);
    if (input.down || input.guardPress) {
        velocity.y = -2;
        StartFalling();
    } else {
        Action_Jump();
    }
    if (input.attackPress) RunAirMoves();
    barTimer = kRegrabTicks;
}

void HXPlayer::Shimmy() {
    constexpr float kSpeed = 5;
    FaceHeldDirection();
    // With both directions held right wins, unless its edge is reached, and then left is tried.
    // Moving one way clears the flag of the opposite edge.
    const bool goesRight = input.right && !hangingRightEdge;
    if (goesRight || (input.left && !hangingLeftEdge)) {
        SetPlayerAnimation("Shimmy");
        gimmickOffset.x += (goesRight ? kSpeed : -kSpeed) * HXStage::deltaTime;
        (goesRight ? hangingLeftEdge : hangingRightEdge) = false;
        return;
    }
    SetPlayerAnimation("Hanging");
    if (childAnimator && childAnimator->IsPlaying("Hanging_Loop"))
        childAnimator->Play("Hanging_Loop", animator->NormalizedTime() + 0.365f);
}

void HXPlayer::State_Swimming() {
    if (!targetWaterSurface) {
        state = &HXPlayer::State_InAir;
        return;
    }
    ApplyAirForces(Steering::Obeyed);
    ApplyWaterForces();
    RotatePlayerUpright();
    airDrag = true;
    SetPlayerAnimation(IsOnBike() ? "Jumping" : "Swimming");
    animator->speed = Abs(0.25f * velocity.y) + 0.75f;
    if (onGround) {
        state = &HXPlayer::State_Ground;
    } else {
        RefillFloat();
        RunAirMoves();
    }
}

void HXPlayer::State_Ball() {
    // This zeroes velocity first, so StrikeAsBall works out its minimum: power 3 and knockback
    // 4.5.
    State_Ball_Vulnerable();
    invincibilityTime = Max(invincibilityTime, kBallInvincibility);
    StrikeAsBall();
}

void HXPlayer::State_Ball_Vulnerable() {
    airDrag = true;
    velocity = {};
}

// Leaves velocity alone, so a throw keeps its speed while genericTimer counts down. The strike is
// chosen per throw, as its flag is dropped at the end.
void HXPlayer::State_Ball_Inert() {
    airDrag = false;
    invincibilityTime = Max(invincibilityTime, kBallInvincibility);
    attackPower = 0;
    if (inertBallDealsDamage) {
        StrikeAsBall();
        hbAttack.enabled = true;
    }
    genericTimer -= HXStage::deltaTime;
    if (genericTimer > 0) return;
    inertBallDealsDamage = false;
    ReturnToGeneralState();
    airDrag = hbTouch.enabled = true;
}

void HXPlayer::State_Ball_Physics() {
    airDrag = true;
    if (onGround) {
        angle = groundAngle;
        groundVel -= kFullSlopePull * SinDeg(groundAngle) * HXStage::deltaTime;
        groundVel = Clamp(groundVel, -kSpeedLimit, kSpeedLimit);
    } else {
        MoveInAir(Steering::Obeyed);
    }
    invincibilityTime = Max(invincibilityTime, kBallInvincibility);
    StrikeAsBall();
}

// A velocity.x of 15 gives power 15 / 7.5 + 3 = 5 and knockback 22.5. Up to a speed of 3 the
// knockback stays at 4.5.
void HXPlayer::StrikeAsBall() {
    attackPower = Abs(velocity.x / 7.5f) + 3;
    attackEnemyInvTime = 5;
    attackKnockback.x = Facing() * Max(Abs(1.5f * velocity.x), 4.5f);
}

void HXPlayer::State_GrindRail() {
    // The exchange makes the choice of animation once and keeps it until wasGrinding is cleared.
    if (Is(RERIR) && !std::exchange(wasGrinding, true)) {
        const bool mayShowOff = health == 0 || health == healthMax;
        altGrindAnimation = mayShowOff && (Random::Int(0, 1000) == 999 || (input.guardHold && input.down));
    }
    SetPlayerAnimation(Is(RERIR) && altGrindAnimation ? "GrindRail2" : "GrindRail");
    RideRail();

    const bool attacks = input.attackPress || input.specialPress;
    if (attacks || input.jumpPress || input.guardPress) {
        LetGo();
        // RERIR can attack without jumping off. Adding special to the press turns it into a jump
        // and starts the cooldown.
        const bool staysOn = Is(RERIR) && input.attackPress && !input.specialPress;
        if (!staysOn) {
            if (Is(RERIR) && input.specialPress) grindrailCooldownTimer = SINGLE_GrindrailCooldownTime;
            FaceHeldDirection();
            Action_Jump();
        }
        if (attacks) RunAirMoves();
    }
    onGrindRail = false;
}

void HXPlayer::PseudoGrindRail() {
    constexpr float kTicksPerSpark = 2;
    RideRail();
    // Subtracting instead of resetting carries the rest over: a tick of 5 from 0 throws two sparks
    // and leaves 1.
    for (genericTimer += HXStage::deltaTime; genericTimer >= kTicksPerSpark; genericTimer -= kTicksPerSpark) {
        const Vec2 heel = Rotated({-Facing() * Random::Float(8, 12), -28}, angle);
        const float speed = Random::Float(5, 10);
        // At angle 0 this is 130 to 170 facing right and 10 to 50 facing left, the mirror image.
        const float heading = angle + Random::Float(130, 170) - (direction == FACING_LEFT ? 120 : 0);
        Spark::Launch(position + heel, Direction(heading) * speed, Spark::kGrinding);
    }
    if (input.jumpPress || input.guardPress || input.specialPress) {
        LetGo();
        FaceHeldDirection();
        Action_Jump();
    }
    onGrindRail = false;
}

void HXPlayer::RideRail() {
    constexpr float kCruisingSpeed = 10;
    airDrag = true;
    RefillFloat();
    if (!onGround) {
        // Each grounded tick renews barTimer, so a short loss of contact does not end the ride
        // until that timer runs out.
        if (barTimer <= 0) StartFalling();
        return;
    }
    barTimer = 2;
    angle = groundAngle;
    // Below 10 along the facing direction the player is pushed forward at full strength. From 10
    // on only the slope acts, so on the flat a speed of 12 is kept.
    const float push = groundVel * Facing() < kCruisingSpeed ? Facing() : -SinDeg(groundAngle);
    groundVel = Clamp(groundVel + push * kFullSlopePull * HXStage::deltaTime, -kSpeedLimit, kSpeedLimit);
    if (colliderGround && !StandsOnRail()) state = &HXPlayer::State_Ground;
}

}  // namespace headlong
