#include "game/stage_objects/bf/bf_wall_run_zone.hpp"

#include <algorithm>

#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/math/scalar.hpp"
#include "game/gimmicks/zones/hx_conveyor.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/collision/hx_collision.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr float kRightWall = 90;  ///< Degrees, of the ground of a hero on a wall to its right,
constexpr float kLeftWall = 270;  ///< and on one to its left.
constexpr float kOverTheTop = 4;  ///< Px per tick towards the wall, of a rider that runs off its top,
constexpr float kHopOver = 8;     ///< and at most this upward: a hop onto the ledge, not a flight.

bool OnAWall(float groundAngle) {
    return (groundAngle > 45 && groundAngle < 135) || (groundAngle > 225 && groundAngle < 315);
}

}  // namespace

DESCRIBE_CLASS(BFWallRunZone, HXBaseObject) {
    FIELDS(hbTouch, cornerDirection, haltMomentum, pusher);
}

void BFWallRunZone::CheckContent(const Node& where) const {
    if (!hbTouch.enabled || hbTouch.right <= hbTouch.left || hbTouch.top <= hbTouch.bottom)
        where.ReportAt("hbTouch", "a wall-run zone needs an enabled area of some width and height");
}

void BFWallRunZone::Tick() {
    if (pusher && pusher->pusherActivated && !haltMomentum) haltMomentum = true;
    if (!HXPlayer::IsRegistered()) return;
    if (targetPlayer && targetPlayer->IsKOdOrRecovering(false)) {
        targetPlayer = nullptr;
        hold = {};
    }
    if (!targetPlayer) {
        LookForARider();
        return;
    }
    Run(*targetPlayer);
}

// Every hero it touches is kept from pushing; the first in the air against the wall is caught.
void BFWallRunZone::LookForARider() {
    for (HXPlayer& player : HXPlayer::Active()) {
        if (player.IsKOdUnrecoverably(false) ||
            !HXCollision::CheckAABB(*this, hbTouch, player, player.hbTouch))
            continue;
        player.pushTimer = kPushHold;
        if (!targetPlayer && Catches(player)) Catch(player);
    }
}

bool BFWallRunZone::Catches(const HXPlayer& player) const {
    return !player.onGround && player.colliderWall &&
           !player.IsIn(&HXPlayer::State_Zeriv_DragonBoostPt2, &HXPlayer::State_Hurt) &&
           !player.IsKOdOrRecovering(false);
}

void BFWallRunZone::Catch(HXPlayer& player) {
    const float speed = player.groundVel;
    hold.Take(player, HXPlayer::HoldFor::Catch);
    const bool rightWall = cornerDirection == FACING_RIGHT;
    const float wall = rightWall ? kRightWall : kLeftWall;
    // Turned onto the wall, its body stands out from it by its height rather than its width.
    const float turn = player.halfHeight - player.halfWidth;
    player.position.x += rightWall ? -turn : turn;
    player.angle = player.groundAngle = player.sensorAngle = wall;
    player.colliderGround = player.colliderWall;
    player.colliderWall = nullptr;
    player.colliderRoof = nullptr;
    player.onGround = true;
    player.direction = rightWall ? FACING_LEFT : FACING_RIGHT;
    player.groundVel = speed;
    player.velocity = {speed * CosDeg(wall), speed * SinDeg(wall)};
    targetPlayer = &player;
}

void BFWallRunZone::Run(HXPlayer& player) {
    player.SetPlayerAnimation("TopSpeed");
    if (haltMomentum) {
        const float up = player.input.up == player.input.down ? 0 : player.input.up ? kRunSpeed : -kRunSpeed;
        Climb(player, up);
    } else {
        Climb(player, kShotSpeed);
    }
    player.Process360Movement();
    if (!player.onGround || !OnAWall(player.groundAngle)) return RunOff(player);
    if (player.input.jumpPress) LeapOff(player);
    player.RunGroundMoves();
    // Its own step has moved the rider: the hero's movement, which comes after, leaves it where it is.
    if (hold.InHeldState()) {
        player.groundVel = 0;
        return;
    }
    hold.LetGoIfTaken();
    targetPlayer = nullptr;
}

// Along the wall, its ground speed is what moves it: up a right wall is forward, up a left one backward.
void BFWallRunZone::Climb(HXPlayer& player, float up) const {
    player.groundVel = up * SinDeg(player.groundAngle);
    player.EqualizeAirVelocityToGroundVelocity();
}

// Off the top of the wall it goes on up and over onto the ledge; at its foot it stands on the floor. A ball
// held on past the wall's end would hang there, stopped, for good.
void BFWallRunZone::RunOff(HXPlayer& player) {
    const float over = cornerDirection == FACING_RIGHT ? kOverTheTop : -kOverTheTop;
    const bool standing = player.onGround;
    hold.Release(
        {.velocity = standing ? player.velocity : Vec2(over, Clamp(player.velocity.y, 0.0f, kHopOver)),
         .onGround = standing});
    targetPlayer = nullptr;
}

RideHint BFWallRunZone::RideFor(const HXPlayer& hero, int /*heldTicks*/) {
    if (targetPlayer.Get() != &hero) return {};
    return {.holds = true, .climbs = haltMomentum};
}

void BFWallRunZone::LeapOff(HXPlayer& player) const {
    player.Action_Jump();
    player.velocity.y = haltMomentum ? 0 : kShotSpeed;
    player.velocity.x = cornerDirection == FACING_RIGHT ? -kLeapOff : kLeapOff;
}

}  // namespace headlong
