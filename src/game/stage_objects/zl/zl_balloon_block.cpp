/*
 * Moves a block that hangs from balloons, sinks a little at each pop and falls once too few are
 * left. Popped balloons report through BalloonPopped, which only adds to a count and to a dip that
 * UpdateOwnMovement spends on later ticks. State_Balloons lasts until the block is on the ground
 * and no longer held; State_Ground then adds kicks. Both go through Move, which moves the block
 * before it deals with the heroes, since carrying a rider needs this tick's `deltaPos`. Enemies
 * under a falling block are struck through a damage slot.
 */
#include "game/stage_objects/zl/zl_balloon_block.hpp"

#include <algorithm>

#include "engine/content/description.hpp"
#include "engine/math/scalar.hpp"
#include "engine/physics/collider.hpp"
#include "game/gimmicks/riders.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/collision/hx_collision.hpp"
#include "game/runtime/damage/damage_slots.hpp"
#include "game/runtime/hx_resources.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr float kPushReach =
    8;  ///< `hbPush` reaches this far past the sides, and this much short of the ends.
constexpr float kFallPerPop = 1.0f / 40;  ///< Pixels per tick per tick, for the deciding pop and each after.
constexpr float kStill = 0.001f;          ///< Slower than this, a falling block crushes nobody.
constexpr float kInnermost = 1;           ///< The crush box keeps at least this much of the block.
constexpr float kStrikeDamage = 5;
constexpr float kStrikeInvincibility = 10;

DamageResult DamageCheck_ZLBalloonBlock(HXBaseEnemy& enemy, ZLBalloonBlock& block) {
    // Strikes only while falling, and only an enemy whose position is below the block's own.
    if (block.onGround || block.velocity.y >= 0 || block.position.y <= enemy.position.y) return NO_DAMAGE;
    const Contact contact = enemy.ContactWith(block, block.hbSolid);
    if (!contact) return NO_DAMAGE;
    const DamageResult result = enemy.TakeHit(contact, {.from = block.position,
                                                        .damage = kStrikeDamage,
                                                        .invincibility = kStrikeInvincibility,
                                                        .knockback = {0, block.velocity.y},
                                                        .hitSfx = HXAudio::SFX_HIT_MEDIUM});
    // Cleared after the hit, whose knockback uses the falling speed. At 0 the block cannot strike
    // again until it has begun to fall anew.
    block.velocity.y = 0;
    // It rides on down with the enemy it has knocked out.
    if (result == KILLED) block.velocity.x = enemy.velocity.x;
    return result;
}

const FillsDamageSlot<ZLBalloonBlock> check(DamageSlot::ZLBalloonBlock, DamageCheck_ZLBalloonBlock);

}  // namespace

DESCRIBE_CLASS(ZLBalloonBlock, HXPushBlockBase) {
    FIELDS(balloonsToFall, weightOffsetRate, crushHitboxOffsetTop, crushHitboxOffsetBottom,
           crushHitboxOffsetLeft, crushHitboxOffsetRight);
}

void ZLBalloonBlock::SetupProperties() {
    colliderBlock = object->Get<BoxCollider>();
    if (colliderBlock) {
        const Vec2 half = colliderBlock->Size() / 2.0f;
        const Vec2 at = colliderBlock->Offset();
        if (object->tag == HXResources::STR_TAG_TERRAINSOLID) {
            hbSolid = {at.x - half.x, at.y + half.y, at.x + half.x, at.y - half.y, true};
            // For a block 64 pixels square about its middle, the solid box runs from -32 to 32
            // both ways, while the push box is 40 to each side but only 24 up and down. It so
            // meets a hero beside the block before the solid box does, without reaching its top or
            // underside.
            hbPush = {at.x - half.x - kPushReach, at.y + half.y - kPushReach, at.x + half.x + kPushReach,
                      at.y - half.y + kPushReach, true};
            const auto inset = [](float offset) { return std::max(offset, 0.0f); };
            // Each edge is drawn in by its offset but stays a pixel off the middle, so the box
            // cannot turn inside out. With a half width of 32, a left offset of 4 gives -28, one
            // of 40 gives -1, and a negative one counts as 0 and gives -32.
            hbCrush = {
                at.x + std::min(inset(crushHitboxOffsetLeft) - half.x, std::max(-half.x, -kInnermost)),
                at.y + std::max(half.y - inset(crushHitboxOffsetTop), std::min(half.y, kInnermost)),
                at.x + std::max(half.x - inset(crushHitboxOffsetRight), std::min(half.x, kInnermost)),
                at.y + std::min(inset(crushHitboxOffsetBottom) - half.y, std::max(-half.y, -kInnermost)),
                true};
        } else {
            hbSolid.enabled = hbPush.enabled = hbCrush.enabled = false;
        }
        // Set whatever the tag, so a block that is not solid still has its weak point.
        hbWeakpoint = {at.x - half.x - extraWeakpointOffsetX, at.y + half.y + extraWeakpointOffsetY,
                       at.x + half.x + extraWeakpointOffsetX, at.y - half.y - extraWeakpointOffsetY, true};
    } else {
        hbSolid.enabled = hbPush.enabled = hbCrush.enabled = hbWeakpoint.enabled = false;
    }
    enablePhysics = true;
    onGround = onGroundLastFrame = true;
    isHarmless = cannotBeFrozen = noLifesteal = cannotBeKilled = true;
    wallReboundDirectionLock = 0;
    wallReboundDirectionLockTimer = 0;
    mustRotate = true;
    state = &ZLBalloonBlock::State_Balloons;
}

void ZLBalloonBlock::State_Balloons() {
    UpdateInvincibilityTimer();
    Move();
    // A block that touches the ground while balloons still hold it stays in this state.
    if (onGround && !Held()) state = &ZLBalloonBlock::State_Ground;
}

void ZLBalloonBlock::State_Ground() {
    UpdateInvincibilityTimer();
    if (isKickable) InteractWithObjects();
    UpdateWallReboundDirectionLockTimer();
    Move();
}

void ZLBalloonBlock::Move() {
    prevPos = position;
    UpdateOwnMovement();
    deltaPos = position - prevPos;
    InteractWithPlayer();
    PlaySfxOnLanding();
}

void ZLBalloonBlock::BalloonPopped() {
    ++balloonsPopped;
    // Added rather than set, so pops in quick succession sink the block by their sum.
    weightOffset += kDipPerPop;
}

void ZLBalloonBlock::UpdateOwnMovement() {
    const float dt = HXStage::deltaTime;
    if (onGround) {
        weightOffset = 0;
        // Ground this steep, a wall or a ceiling, cannot bear the block, which comes loose and
        // moves as in the air from the next tick.
        if (groundAngle >= 80 && groundAngle <= 280) {
            onGround = false;
        } else if (canSlideOffSlopes && groundAngle >= slideOffAngle && groundAngle <= 360 - slideOffAngle) {
            groundVel += SinDeg(groundAngle) * -slidingVelocity * dt;
        } else {
            groundVel = MoveTowards(groundVel, 0, groundDeceleration * dt);
        }
    } else {
        if (weightOffset > 0) {
            // The dip is spent at no more than `weightOffsetRate` a tick. At a `deltaTime` of 1, a
            // dip of 8 with a rate of 3 goes as 3, 3 and 2, and then the held block hangs still.
            weightOffsetExtraSpeed = std::min(weightOffset, weightOffsetRate);
            weightOffset -= weightOffsetExtraSpeed * dt;
        } else {
            weightOffsetExtraSpeed = 0;
        }
        if (Held()) {
            // A speed, which the move takes by the frame's length: each pop sinks it as far at any rate.
            velocity.y = -weightOffsetExtraSpeed;
        } else {
            // With `balloonsToFall` 3, the third pop gives 1 and a pull of 0.025, the fourth 2 and
            // 0.05. `gravityStrength` is negative, and its size caps the pull; any dip still left
            // adds to it.
            const float beyond = static_cast<float>(std::max(0, balloonsPopped - balloonsToFall + 1));
            velocity.y -= (std::min(beyond * kFallPerPop, -gravityStrength) + weightOffsetExtraSpeed) * dt;
        }
        // Downward speeds are negative, so the larger of the two is the slower fall.
        velocity.y = std::max(velocity.y, terminalVelocityY);
    }
    Process360Movement();
    if (onGround) angle = groundAngle;
}

bool ZLBalloonBlock::Stands(const HXPlayer& player) const {
    // Without the first test, a block with no collider would match a hero who has no ground under
    // them, both being null.
    return colliderBlock && player.colliderGround == colliderBlock;
}

void ZLBalloonBlock::InteractWithPlayer() {
    for (HXPlayer& player : HXPlayer::Active()) {
        if (player.IsKOdUnrecoverably()) continue;
        const Ref<HXCamera>& camera = HXCamera::stageCamera;
        // Riding a hanging block, the view looks up to what it hangs from.
        if (Stands(player) && camera && camera->targetPlayer == &player && !onGround && Held())
            camera->lookOffsetY = camera->lookUpSize;
        CollisionInteraction(player);
        if (onGround && object->tag == HXResources::STR_TAG_TERRAINSOLID && isPushable)
            PushingInteraction(player);
    }
}

void ZLBalloonBlock::CollisionInteraction(HXPlayer& player) {
    UpdateTransform();
    // The rider is carried before the solid box is tested, so the test sees them where the block
    // has taken them. A block that is not solid carries riders too, but goes no further.
    if (Stands(player)) Riders::CarryRider(player, deltaPos);
    if (object->tag != HXResources::STR_TAG_TERRAINSOLID) return;
    // Never pushed out: a hero inside it, knocked out too, is only stopped, or crushed from above.
    const HXCollision::Side side = Riders::SolidBoxResponse(
        *this, hbSolid, player, {.pushOut = false, .landingAngle = useRotation ? angle : 0});
    if (side != HXCollision::SIDE_BOTTOM) return;
    const bool falling = !onGround && velocity.y < -kStill;
    // A hero is crushed only against ground they stand on; one caught in the air is merely
    // stopped. The drawn-in crush box spares those whom only the block's edge touches.
    if (falling && player.onGround && player.colliderGround &&
        HXCollision::CheckAABB(*this, hbCrush, player, player.hbTouch, {.checkLayers = true}))
        player.Action_Crush();
}

}  // namespace headlong
