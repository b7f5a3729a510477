/*
 * Lets players hang from bars and run along ceilings. The bar tests the active players each tick:
 * a falling one goes through Catch to Riders::GrabBar, and on a sliding bar a hanging one is kept
 * between two end strips that Begin cuts from the bar's box. The ceiling zone turns upward speed
 * into ground speed in StickToCeiling, then Tick rewrites that speed for a few ticks from
 * targetPlayer, grabTimer and grabVelocity, which hold one player at a time.
 */
#include "game/gimmicks/climbing/hx_bar_trigger.hpp"

#include <algorithm>

#include "engine/content/description.hpp"
#include "game/gimmicks/riders.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/collision/hx_collision.hpp"
#include "game/runtime/hx_common.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr float kDadazReach = 12;       ///< She catches a bar this much higher.
constexpr float kCeilingGrabSpeed = 1;  ///< The least upward speed that sticks.
constexpr float kCeilingHoldTicks = 3;

}  // namespace

DESCRIBE_CLASS(HXBarTrigger, HXBaseObject) {
    FIELDS(barDimensions, allowSliding, sfxBar);
}

DESCRIBE_CLASS(HXCeilingRunZone, HXBaseObject) {
    FIELDS(hbTouch, cornerDirection);
}

void HXBarTrigger::Begin() {
    barDimensions.enabled = true;
    const HXHitBox& bar = barDimensions;
    // A bar from -64 to 64 gets strips from -64 to -44 and from 44 to 64. They also reach 20
    // further up and down than the bar's own box.
    barEdgeLeft = {.left = bar.left,
                   .top = bar.top + kEdgeWidth,
                   .right = bar.left + kEdgeWidth,
                   .bottom = bar.bottom - kEdgeWidth,
                   .enabled = true};
    barEdgeRight = {.left = bar.right - kEdgeWidth,
                    .top = bar.top + kEdgeWidth,
                    .right = bar.right,
                    .bottom = bar.bottom - kEdgeWidth,
                    .enabled = true};
    StageObject::Begin();
}

void HXBarTrigger::Tick() {
    for (HXPlayer& player : HXPlayer::Active()) {
        // Holding down keeps a player from being caught, so one can drop through the bar on
        // purpose.
        if (!player.input.down && !player.IsKOdOrRecovering() &&
            HXCollision::CheckAABB(*this, barDimensions, player, player.hbTouch)) {
            if (player.IsIn(&HXPlayer::State_Hurt) || player.barTimer > 0) {
                // One that hangs past the ends starts hanging afresh.
                const bool beyond = player.position.x > position.x + barDimensions.right ||
                                    player.position.x < position.x + barDimensions.left;
                if (player.IsIn(&HXPlayer::State_Hanging) && beyond) {
                    player.Hold(HXPlayer::HoldFor::Bar);
                    player.genericTimer = 0;
                }
            } else {
                Catch(player);
            }
        }
        if (allowSliding && player.IsIn(&HXPlayer::State_Hanging)) KeepWithinEdges(player);
        // Only a link to this very bar is cut; a player held by another gimmick keeps its own.
        if (player.targetGimmick.Get() == this &&
            (player.IsIn(&HXPlayer::State_Hurt) || player.IsKOdOrRecovering()))
            player.targetGimmick = nullptr;
    }
}

void HXBarTrigger::Catch(HXPlayer& player) {
    const float reach = player.characterID == HXCharacterID::DADAZ ? kDadazReach : 0;
    // For a bar at y 100, a falling player is caught once its middle is at 68 or lower, and DADAZ
    // already at 80. An earlier catch would pull the player down to the hanging place.
    if (player.velocity.y >= 0 || player.position.y - reach > position.y - kHangDepth) return;
    Riders::GrabBar(player, *this, {.hang = {0, -kHangDepth}, .slides = allowSliding, .sound = sfxBar});
}

void HXBarTrigger::KeepWithinEdges(HXPlayer& player) const {
    // Offsets and strips are both measured from the bar. With the strip starting at 44, an offset
    // of 50 goes back to 44 and sets the edge flag; exactly 44 leaves the flag alone.
    if (HXCollision::CheckAABB(*this, barEdgeRight, player, player.hbTouch)) {
        if (player.gimmickOffset.x > barEdgeRight.left) player.hangingRightEdge = true;
        player.gimmickOffset.x = std::min(player.gimmickOffset.x, barEdgeRight.left);
    } else if (HXCollision::CheckAABB(*this, barEdgeLeft, player, player.hbTouch)) {
        if (player.gimmickOffset.x < barEdgeLeft.right) player.hangingLeftEdge = true;
        player.gimmickOffset.x = std::max(player.gimmickOffset.x, barEdgeLeft.right);
    }
}

void HXCeilingRunZone::Tick() {
    for (HXPlayer& player : HXPlayer::Active()) {
        if (!HXCollision::CheckAABB(*this, hbTouch, player, player.hbTouch)) continue;
        // Held below zero, the player neither pushes nor clings to walls here.
        player.pushTimer = -2;
        if (!player.onGround && player.prevVelocity.y > kCeilingGrabSpeed && player.colliderRoof)
            StickToCeiling(player);
    }
    // This stands outside the loop, so the speed is held even if the player has already left the
    // zone. At one per tick it is written three times, the tick of the grab included.
    if (grabTimer <= 0) return;
    grabTimer -= HXStage::deltaTime;
    if (targetPlayer) targetPlayer->groundVel = grabVelocity;
    if (grabTimer <= 0) targetPlayer = nullptr;
}

void HXCeilingRunZone::StickToCeiling(HXPlayer& player) {
    // Kept before colliderRoof is cleared below, because the roof becomes the ground that the
    // player runs on.
    const Ref<Collider> roof = player.colliderRoof;
    const float ceiling = player.ceilingAngle;
    player.colliderWall = player.colliderRoof = nullptr;
    player.onGround = true;
    player.angle = player.groundAngle = ceiling;
    player.colliderGround = roof;
    // An upward speed of 8 becomes a ground speed of 8, or -8 when the run goes left; the velocity
    // is then laid along the ceiling's angle.
    player.groundVel = cornerDirection == FACING_LEFT ? -player.prevVelocity.y : player.prevVelocity.y;
    player.direction = cornerDirection;
    player.velocity = player.groundVel * HXCommon::CleanDirection(ceiling);
    grabTimer = kCeilingHoldTicks;
    targetPlayer = &player;
    grabVelocity = player.groundVel;
}

}  // namespace headlong
