/*
 * Simulates a solid block that slides, falls, carries riders and answers pushes and blows. Each
 * tick State_Default takes blows first, lets the block move by its own speed and records that move
 * in deltaPos. Then it deals with each active player: a rider is carried by deltaPos, a solid
 * block gets its box response, and a pusher moves the block a further step. The block's speed is
 * kept in groundVel on the ground and in velocity in the air. A derived block can replace single
 * steps, but they rely on this order.
 */
#include "game/gimmicks/blocks/hx_push_block.hpp"

#include <algorithm>
#include <cmath>

#include "engine/content/description.hpp"
#include "engine/physics/collider.hpp"
#include "game/gimmicks/riders.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/collision/hx_collision.hpp"
#include "game/runtime/hx_resources.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr float kPushInset =
    8;  ///< `hbPush` reaches this far past the sides, and this much short of the ends.
constexpr float kStill = 0.001f;  ///< Slower than this counts as at rest.
constexpr float kPushSoundTicks = 8;
constexpr float kPushLead = 1.001f;  ///< How much faster than the block the pusher goes, to keep touching it.
constexpr float kPushingPose = 2;    ///< Of the player's `pushTimer`.

}  // namespace

DESCRIBE_CLASS(HXPushBlockBase, HXBaseEnemy) {
    FIELDS(groundDeceleration, gravityStrength, terminalVelocityY, pushVelocity, canSlideOffSlopes,
           slideOffAngle, slidingVelocity, kickVelocityX, kickVelocityY, kickPrevVelocityXMultiplier,
           kickPrevVelocityYMultiplier, kickTerminalVelocityX, kickTerminalVelocityY, isPushable,
           isPushableFromTopSide, losesXVelocityWhenPushedOff, isKickable, extraWeakpointOffsetX,
           extraWeakpointOffsetY, wallReboundDirectionLockDuration, sfxPush, sfxSlam);
}

REGISTER_CLASS(HXPushBlock, HXPushBlockBase);

void HXPushBlockBase::Begin() {
    SetupProperties();
    HXBaseEnemy::Begin();
}

void HXPushBlockBase::Tick() {
    if (HXStage::objectsRegistered && state) state.Run(*this);
}

void HXPushBlockBase::SetupProperties() {
    colliderBlock = object->Get<BoxCollider>();
    if (colliderBlock) {
        const Vec2 half = colliderBlock->Size() / 2.0f;
        const Vec2 at = colliderBlock->Offset();
        // Edges are given as left, top, right, bottom, with y upward. A centred 64 by 64 collider
        // gives hbSolid -32, 32, 32, -32 and hbPush -40, 24, 40, -24, which reaches a player
        // beside the block but leaves out the strips along its top and bottom.
        hbSolid = {at.x - half.x, at.y + half.y, at.x + half.x, at.y - half.y, true};
        hbPush = {at.x - half.x - kPushInset, at.y + half.y - kPushInset, at.x + half.x + kPushInset,
                  at.y - half.y + kPushInset, true};
        hbWeakpoint = {at.x - half.x - extraWeakpointOffsetX, at.y + half.y + extraWeakpointOffsetY,
                       at.x + half.x + extraWeakpointOffsetX, at.y - half.y - extraWeakpointOffsetY, true};
    } else {
        hbSolid.enabled = hbPush.enabled = hbWeakpoint.enabled = false;
    }
    enablePhysics = true;
    // PlaySfxOnLanding sounds on a change from false to true, so a block that starts at rest
    // begins with both set.
    onGround = onGroundLastFrame = true;
    isHarmless = cannotBeFrozen = noLifesteal = cannotBeKilled = true;
    wallReboundDirectionLock = 0;
    wallReboundDirectionLockTimer = 0;
    state = &HXPushBlockBase::State_Default;
}

void HXPushBlockBase::State_Default() {
    UpdateInvincibilityTimer();
    if (isKickable) InteractWithObjects();
    UpdateWallReboundDirectionLockTimer();
    // Taken after any blow and before the block moves, so deltaPos holds its own motion only.
    // PushStep moves it later in the tick, and riders are not carried by that step.
    prevPos = position;
    UpdateOwnMovement();
    deltaPos = position - prevPos;
    InteractWithPlayer();
    PlaySfxOnLanding();
}

void HXPushBlockBase::UpdateInvincibilityTimer() {
    if (invincibility > 0) invincibility -= HXStage::deltaTime;
}

void HXPushBlockBase::UpdateWallReboundDirectionLockTimer() {
    if (wallReboundDirectionLockTimer > 0) wallReboundDirectionLockTimer -= HXStage::deltaTime;
}

void HXPushBlockBase::InteractWithObjects() {
    const DamageResult result = DamageCheck();
    if (result != DAMAGED && result != KILLED) return;
    Kick();
    onGround = false;
    health = 1;
}

void HXPushBlockBase::Kick() {
    int d = 0;
    // While the lock runs, a blow from either side sends the block away from the wall it bounced
    // off. With neither lock nor source, d stays 0 and the kick adds no sideways speed.
    if (wallReboundDirectionLockTimer > 0) {
        d = wallReboundDirectionLock;
    } else if (damageSource) {
        d = damageSource->position.x > position.x ? -1 : 1;
    }
    velocity.x = velocity.x * kickPrevVelocityXMultiplier + kickVelocityX * static_cast<float>(d);
    velocity.y = velocity.y * kickPrevVelocityYMultiplier + kickVelocityY;
    // With the default values, blows from the left take velocity.x from 0 to 3 and then to 6,
    // where the limit holds it. std::clamp needs kickTerminalVelocityX to be zero or more.
    velocity.x = std::clamp(velocity.x, -kickTerminalVelocityX, kickTerminalVelocityX);
    velocity.y = std::min(velocity.y, kickTerminalVelocityY);
    ReboundOffWall();
}

void HXPushBlockBase::ReboundOffWall() {
    if (!colliderWall || velocity.x == 0 || wallReboundDirectionLockTimer > 0) return;
    // The first row serves a move to the left, the second a move to the right. One of those
    // sensors must touch colliderWall itself, so a wall on the trailing side does not turn the
    // block back.
    const int sensors[2][3] = {{5, 7, 9}, {6, 8, 10}};
    for (const int i : sensors[velocity.x > 0 ? 1 : 0]) {
        const HXSensor& sensor = collisionSensors[i];
        if (!sensor.collision || sensor.result.collider != colliderWall) continue;
        // Read before the sign is flipped: a kick to the left at -3 gives lock 1 and speed 3, so
        // blows during the lock also drive it right.
        wallReboundDirectionLock = velocity.x < 0 ? 1 : -1;
        velocity.x = -velocity.x;
        wallReboundDirectionLockTimer = wallReboundDirectionLockDuration;
        return;
    }
}

void HXPushBlockBase::UpdateOwnMovement() {
    const float dt = HXStage::deltaTime;
    if (onGround && groundAngle >= 80 && groundAngle <= 280) {
        // On a wall or a ceiling it falls off.
        onGround = false;
    } else if (onGround) {
        if (canSlideOffSlopes && groundAngle >= slideOffAngle && groundAngle <= 360 - slideOffAngle) {
            // At 45 degrees the default slidingVelocity adds about -0.265 per tick, and at 315
            // degrees about 0.265, so the block gains speed downhill either way.
            groundVel += SinDeg(groundAngle) * -slidingVelocity * dt;
        } else {
            groundVel = MoveTowards(groundVel, 0, groundDeceleration);
        }
    } else {
        velocity.y = std::max(velocity.y + gravityStrength * dt, terminalVelocityY);
        WhileAirborne();
    }
    Process360Movement();
    if (onGround) angle = groundAngle;
}

bool HXPushBlockBase::Stands(const HXPlayer& player) const {
    return colliderBlock && player.colliderGround == colliderBlock;
}

bool HXPushBlockBase::IsMoving() const {
    return onGround ? std::abs(groundVel) >= kStill : velocity != Vec2(0);
}

void HXPushBlockBase::InteractWithPlayer() {
    for (HXPlayer& player : HXPlayer::Active()) {
        if (Stands(player)) player.platformVelocity = deltaPos * 0.5f;
        CollisionInteraction(player);
        if (onGround && object->tag == HXResources::STR_TAG_TERRAINSOLID && isPushable)
            PushingInteraction(player);
    }
}

void HXPushBlockBase::CollisionInteraction(HXPlayer& player) {
    UpdateTransform();
    // Done before the checks below, so a rider who is knocked out, or stands on a block whose tag
    // is not solid, is still carried.
    if (Stands(player)) player.position += deltaPos;
    if (object->tag != HXResources::STR_TAG_TERRAINSOLID || player.IsKOd()) return;
    // A moving block pushes a resting or airborne player out of its way; a running one is only stopped.
    const bool playerAtRest = !player.onGround || (std::abs(player.groundVel) < kStill && !Stands(player));
    Riders::SolidBoxResponse(
        *this, hbSolid, player,
        {.pushOut = IsMoving() && playerAtRest, .landingAngle = useRotation ? angle : 0});
}

void HXPushBlockBase::PushingInteraction(HXPlayer& player) {
    if (!player.onGround || player.pushTimer < kPushingPose || player.currentAnimation != "Pushing") return;
    const float held = player.input.right ? 1.0f : player.input.left ? -1.0f : 0.0f;
    const bool againstOtherWall = player.colliderWall && player.colliderWall != colliderBlock;
    if (isPushableFromTopSide && Stands(player) && againstOtherWall) {
        // When both ground angles are equal the cosine is -1: holding right against the wall with
        // pushVelocity 1.75 moves the block at -1.75, to the left under the player's feet.
        if (held != 0) PushStep(held * pushVelocity * CosDeg(player.groundAngle - 180 - groundAngle));
        return;
    }
    if (player.colliderWall != colliderBlock ||
        !HXCollision::CheckOOBB(*this, hbPush, player, player.hbTouch))
        return;
    const bool fromLeft = player.input.right && player.position.x < position.x;
    const bool fromRight = player.input.left && player.position.x > position.x;
    if (!fromLeft && !fromRight) return;
    const float sign = fromLeft ? 1.0f : -1.0f;
    PushStep(sign * pushVelocity);
    // The block has already stepped ahead, which leaves the player room to follow. At deltaTime 1
    // the default speed is 1.75 + 1.001 = 2.751.
    player.groundVel = sign * (pushVelocity + kPushLead / HXStage::deltaTime);
    player.Process360Movement();
    player.pushTimer += 2;
}

void HXPushBlockBase::PushStep(float speed) {
    // The push speed is only borrowed. Putting groundVel back keeps the block from gliding on
    // after the push and preserves any slide it already had.
    const float before = groundVel;
    groundVel = speed;
    Process360Movement();
    UpdateTransform();
    groundVel = before;
    if (losesXVelocityWhenPushedOff && !onGround) velocity.x = 0;
    sfxTimer += HXStage::deltaTime;
    if (sfxTimer < kPushSoundTicks) return;
    // The remainder carries over, 8.5 leaving 0.5, so uneven tick lengths do not slow the rhythm
    // of the sound.
    sfxTimer = std::fmod(sfxTimer, kPushSoundTicks);
    HXAudio::PlaySfx(sfxPush);
}

void HXPushBlockBase::PlaySfxOnLanding() {
    if (!onGroundLastFrame && onGround) HXAudio::PlaySfx(sfxSlam);
}

}  // namespace headlong
