/*
 * Puts players on a ladder, limits them while they climb and lets them go at its ends. Tick sorts
 * living players by state: a free one inside the box may grab, a climbing one goes through Climb,
 * and one on the strip above may start down. Getting on sets targetGimmick; getting off clears it
 * and starts barTimer, and while that is above zero Tick passes the player over, so the ladder
 * can't take it back at once. The climbing speed is not made here, only stopped at the limits.
 */
#include "game/gimmicks/climbing/hx_ladder_trigger.hpp"

#include "engine/content/description.hpp"
#include "game/gimmicks/riders.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/collision/hx_collision.hpp"

namespace headlong {
namespace {

constexpr float kTopStrip = 8;
constexpr float kLeaveTicks = 10;

}  // namespace

DESCRIBE_CLASS(HXLadderTrigger, HXBaseObject) {
    FIELDS(ladderDimensions, allowXMovement);
}

void HXLadderTrigger::Begin() {
    ladderDimensions.enabled = true;
    // For a ladder whose top is at 64 the strip runs from 64 to 72, and 8 to either side of the
    // middle however wide the ladder is.
    ladderTop = {.left = -kTopStrip,
                 .top = ladderDimensions.top + kTopStrip,
                 .right = kTopStrip,
                 .bottom = ladderDimensions.top,
                 .enabled = true};
    StageObject::Begin();
}

void HXLadderTrigger::Tick() {
    for (HXPlayer& player : HXPlayer::Active()) {
        if (player.koStatus != HXPlayerKOStatus::ALIVE || player.barTimer > 0) continue;
        if (HXCollision::CheckAABB(*this, ladderDimensions, player, player.hbTouch)) {
            if (player.IsIn(&HXPlayer::State_Ground, &HXPlayer::State_LookUp, &HXPlayer::State_InAir,
                            &HXPlayer::State_Zeriv_DragonBoostPt2, &HXPlayer::State_Zeriv_Cyclone,
                            &HXPlayer::State_Zeriv_DivekickPt2, &HXPlayer::State_Rerir_AttackForward)) {
                // At or above the top, holding up must not grab, or a player who has just climbed
                // off would be taken again.
                if (player.input.up && player.position.y < Top()) Grab(player);
            } else if (player.IsIn(&HXPlayer::State_LadderClimb)) {
                Climb(player);
            }
        } else if (HXCollision::CheckAABB(*this, ladderTop, player, player.hbTouch) &&
                   player.IsIn(&HXPlayer::State_Ground, &HXPlayer::State_Crouching) && player.input.down) {
            ClimbDownFromTop(player);
        }
    }
}

void HXLadderTrigger::Grab(HXPlayer& player) {
    if (!allowXMovement) player.position.x = position.x;
    player.Hold(HXPlayer::HoldFor::Ladder);
    player.targetGimmick = this;
    player.onGround = false;
    player.allowLadderXMovement = allowXMovement;
    player.Action_StopSound();
    HoldCamera(player);
}

void HXLadderTrigger::Climb(HXPlayer& player) {
    if (allowXMovement) {
        const float left = position.x + ladderDimensions.left;
        const float right = position.x + ladderDimensions.right;
        if (player.position.x < left || player.position.x > right) {
            player.position.x = player.position.x < left ? left : right;
            player.velocity.x = 0;
        }
    } else if (player.targetGimmick.Get() == this) {
        // Where two ladders overlap, only the one that holds the climber pulls it to its line.
        player.position.x = position.x;
    }

    // With the ladder at y 100 and its top at 64, a climber at 165 is past 164: it climbs off onto
    // the top, or is set back to 164 if sideways movement is allowed.
    if (player.position.y > Top()) {
        if (!allowXMovement) {
            player.Hold(HXPlayer::HoldFor::LadderTop);
            player.genericTimer = 0;
            player.targetGimmick = nullptr;
            player.barTimer = kLeaveTicks;
            return;
        }
        player.position.y = Top();
        player.velocity.y = 0;
    } else if (player.input.down && player.position.y < Bottom()) {
        // Reaching the bottom counts only while down is held, so a player who grabs the ladder low
        // and holds up is not dropped.
        if (!allowXMovement) return LetOff(player, true);
        player.position.y = Bottom();
        player.velocity.y = 0;
    } else if (player.colliderWall) {
        // Tested after both ends, so a wall beside the top or bottom doesn't replace the way off
        // there.
        return LetOff(player, false);
    } else if (player.velocity.y > 0) {
        return player.SetPlayerAnimation("ClimbingUp");
    }
    ShowClimbing(player);
}

void HXLadderTrigger::ClimbDownFromTop(HXPlayer& player) {
    player.position.x = position.x;
    HXCamera::stageCamera->AddSlack(0, std::abs(Top() - player.position.y));
    player.groundVel = 0;
    player.onGround = false;
    // Exactly at the top is not above it, so Climb doesn't send the player straight off again on
    // the next tick.
    player.position.y = Top();
    player.SetPlayerAnimation("ClimbingDown");
    player.Hold(HXPlayer::HoldFor::Ladder);
    player.targetGimmick = this;
    HoldCamera(player);
}

void HXLadderTrigger::LetOff(HXPlayer& player, bool dropping) const {
    player.genericTimer = 0;
    player.ReleaseIntoAir();
    // Stopped after the release, so no climbing speed or lift from it carries into the fall.
    player.velocity.y = 0;
    player.SetPlayerAnimation("Jumping", {.aniPos = 0.5f, .aniChildPos = 0.5f});
    player.targetGimmick = nullptr;
    player.barTimer = kLeaveTicks;
    // Dropping off the bottom gives back the air moves; a wall's push does not.
    if (dropping) Riders::RefreshAirMoves(player);
}

// Rising never gets this far, as Climb returns before it; sideways movement borrows the picture
// for climbing up.
void HXLadderTrigger::ShowClimbing(HXPlayer& player) {
    if (player.velocity.x != 0) {
        player.SetPlayerAnimation("ClimbingUp");
    } else if (player.velocity.y < 0) {
        player.SetPlayerAnimation("ClimbingDown");
    } else {
        player.SetPlayerAnimation("ClimbingIdle");
    }
}

void HXLadderTrigger::HoldCamera(const HXPlayer& player) {
    HXCamera& camera = *HXCamera::stageCamera;
    // With several players, only the climb of the one that the camera follows may reset its
    // offsets.
    if (camera.targetPlayer.Get() != &player) return;
    camera.lookOffsetX = 0;
    camera.ySlack = 0;
}

}  // namespace headlong
