/*
 * Sums a landing's push, a standing player's weight and a pull back to level into `rotationSpeed`,
 * less damping, and turns the board by it. Each tick first lets the players on the board act on
 * the spin and then turns the board once, so the throw test sees the tilt left by the previous
 * tick. The landing speed is caught on first contact and used up over the ticks that follow.
 */
#include "game/gimmicks/launchers/spring_board.hpp"

#include <algorithm>
#include <cmath>

#include "engine/content/description.hpp"
#include "engine/physics/collider.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr float kThrowSpin = 2;       ///< Degrees per tick that a swing back must pass.
constexpr float kLeastThrow = 5;      ///< At the middle.
constexpr float kThrowGain = 12;      ///< More at 50 pixels out or beyond.
constexpr float kThrowReach = 0.02f;  ///< Per pixel out.
constexpr float kSinkRate = 0.01f;
constexpr float kDamping = 0.05f;
constexpr float kReturnForce = 0.05f;

}  // namespace

DESCRIBE_CLASS(SpringBoard, HXBaseObject) {
    FIELDS(velocityScale, playerVelToRotSpeedFactor, playerVelToRotSpeedLimit, playerXPosToRotSpeedFactor,
           playerXPosToRotSpeedLimit, playerXPosToVelDecFactor, playerXPosToVelDecLimit, velDecDeltaFactor,
           playerXPosToWeightFactor, playerXPosToWeightLimit, weightFactor);
}

void SpringBoard::Begin() {
    colliderSeesaw = object->Get<Collider>();
    actualRotation = angle;
    playerIsOnTheBoard = false;
    StageObject::Begin();
}

void SpringBoard::Tick() {
    for (HXPlayer& player : HXPlayer::Active()) {
        if (player.IsKOdUnrecoverably()) continue;
        if (player.colliderGround == colliderSeesaw) {
            Rock(player);
        } else {
            playerIsOnTheBoard = false;
        }
    }
    Turn();
}

void SpringBoard::Rock(HXPlayer& player) {
    const float dt = HXStage::deltaTime;
    const float d = std::abs(position.x - player.position.x);
    const float s = SignOf(direction);
    // `prevVelocity` is read only on the first tick of contact, even if `onGround` is not set yet;
    // the stored speed then decays here on its own.
    if (!playerIsOnTheBoard) {
        playerIsOnTheBoard = true;
        playerLandingVelocity = player.prevVelocity.y;
    }
    if (!player.onGround) return;

    if (playerLandingVelocity < 0) {
        // The landing presses the board down, and the player sinks with it.
        player.position.y += d * kSinkRate * playerLandingVelocity * dt;
        // Both values are negative, so max picks the gentler: a landing at -20 with a limit of -12
        // counts as -12.
        rotationSpeed += s * std::max(playerLandingVelocity, playerVelToRotSpeedLimit) *
                         playerVelToRotSpeedFactor *
                         std::min(playerXPosToRotSpeedFactor * d, playerXPosToRotSpeedLimit) * dt;
        const float used =
            std::min(d * playerXPosToVelDecFactor, playerXPosToVelDecLimit) * velDecDeltaFactor;
        // At a `dt` of 1 this leaves the fraction `used` of the speed: -10 with `used` at 0.2
        // becomes -2.
        playerLandingVelocity += playerLandingVelocity * (used - 1) * dt;
    }
    rotationSpeed -= s * std::min(d * playerXPosToWeightFactor, playerXPosToWeightLimit) * weightFactor * dt;

    if (!SwingsToThrow()) return;
    // Standing 25 pixels out gives 0.5 * 12 + 5 = 11 before scaling; from 50 pixels on it stays at
    // 17.
    player.velocity.y = (std::min(d * kThrowReach, 1.0f) * kThrowGain + kLeastThrow) * velocityScale;
    player.onGround = false;
    player.groundAngle = 0;
    player.skidTimer = player.pushTimer = 0;
    if (!player.IsKOdOrRecovering()) player.SetPlayerAnimation("Spring");
    // Cleared so that the next landing stores its own speed.
    playerIsOnTheBoard = false;
}

bool SpringBoard::SwingsToThrow() const {
    return direction == FACING_RIGHT ? actualRotation > 0 && rotationSpeed > kThrowSpin
                                     : actualRotation < 0 && rotationSpeed < -kThrowSpin;
}

void SpringBoard::Turn() {
    const float dt = HXStage::deltaTime;
    actualRotation += rotationSpeed * dt;
    if (allowFloatPositions) {
        object->SetAngle(actualRotation);
    } else {
        angle = actualRotation;
    }
    const bool towardsThrow = direction == FACING_RIGHT ? actualRotation > 0 : actualRotation < 0;
    rotationSpeed += rotationSpeed * -kDamping * dt;
    // The throwing side is damped a second time: at a `dt` of 1 a speed of 10 falls to 9.5, then
    // 9.025, before the return force.
    if (towardsThrow) rotationSpeed += rotationSpeed * -kDamping * dt;
    if (actualRotation < 0) {
        rotationSpeed += std::max(0.0f, -kReturnForce * actualRotation) * dt;
    } else if (actualRotation > 0) {
        rotationSpeed -= std::max(0.0f, kReturnForce * actualRotation) * dt;
    }
}

}  // namespace headlong
