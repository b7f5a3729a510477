#include "game/enemies/riders/bouncy_ball.hpp"

#include "engine/content/description.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr float kPush = 0.5f;          ///< Pixels per tick per tick, from its rider.
constexpr float kSlopePull = 0.1875f;  ///< Pixels per tick per tick, down a wall.
constexpr float kRollingKeep = 0.96f;  ///< Of its roll, each tick whatever its length.
constexpr float kDragBelow = 6;        ///< Pixels per tick of rise, near the top of a bounce,
constexpr float kDragAbove = 3;        ///< for a flight faster than this across,
constexpr float kDrag = 0.03125f;      ///< which loses this share of it each tick.
constexpr float kFastestFall = 24;
constexpr float kTurnPerPixel = 1.5f;  ///< Degrees of its picture.

}  // namespace

DESCRIBE_CLASS(BouncyBall, EnemyBase) {
    FIELDS(ballGraphic, gravityStrength, sfxHit, sfxBounce);
}

void BouncyBall::Begin() {
    parentObject = nullptr;
    RegularEnemy::Begin();
}

void BouncyBall::State_Default() {
    const bool ridden = static_cast<bool>(parentObject);
    InteractWithObjects();
    if (ridden && parentObject) TakeTheRidersPush();
    float turn = ballGraphic ? ballGraphic->LocalAngle() : 0;
    if (onGround) {
        ApplyGroundForces();
        turn -= kTurnPerPixel * groundVel * HXStage::deltaTime;
        dismount = false;
    } else {
        ApplyAirForces();
        ApplyGravityForce();
        turn -= kTurnPerPixel * velocity.x * HXStage::deltaTime;
    }
    if (ballGraphic) ballGraphic->SetLocalAngle(turn);
    TurnAtWalls();
    Process360Movement();
}

// The rider drives it the way that it is drawn facing, whichever way the ball rolled.
void BouncyBall::TakeTheRidersPush() {
    const float facing = parentObject->object->LocalScale().x;
    if (facing > 0) {
        groundVel = Min(groundVel + kPush * HXStage::deltaTime, kTopPush);
    } else if (facing < 0) {
        groundVel = Max(groundVel - kPush * HXStage::deltaTime, -kTopPush);
    }
}

void BouncyBall::ApplyGroundForces() {
    groundVel = (groundVel - kSlopePull * SinDeg(groundAngle) * HXStage::deltaTime) * kRollingKeep;
}

void BouncyBall::ApplyAirForces() {
    if (velocity.y > 0 && velocity.y < kDragBelow && Abs(velocity.x) > kDragAbove)
        velocity.x -= kDrag * velocity.x * HXStage::deltaTime;
}

void BouncyBall::ApplyGravityForce() {
    quadrant = QUADRANT_FLOOR;
    velocity.y = Max(velocity.y + gravityStrength * HXStage::deltaTime, -kFastestFall);
}

void BouncyBall::TurnAtWalls() {
    if (!colliderWall) return;
    groundVel = -prevGroundVel;
    direction = Opposite(direction);
    if (parentObject) parentObject->direction = Opposite(parentObject->direction);
}

// A blow that would beat it knocks it up, whole, and throws its rider off.
void BouncyBall::OnHit(DamageResult result) {
    flash.time = 0;
    if (result != KILLED) return;
    HXAudio::PlaySfx(sfxHit);
    health = 1;
    activationMode = XY_RANGE;
    if (parentObject) {
        parentObject = nullptr;
        dismount = true;
    }
    EndTickIn(&BouncyBall::State_Default);
}

}  // namespace headlong
