#include "game/gimmicks/riders.hpp"

#include "game/player/hx_player.hpp"

namespace headlong {

void Riders::RefreshAirMoves(HXPlayer& player) {
    player.jumpReleaseFlag = false;
    player.jumpAbilityFlag = false;
    player.boostCount = 0;
}

void Riders::CarryRider(HXBaseObject& rider, Vec2 displacement) {
    rider.position += displacement;
    rider.platformVelocity = 0.5f * displacement;
}

HXCollision::Side Riders::SolidBoxResponse(const HXBaseObject& solid, const HXHitBox& box, HXPlayer& player,
                                           SolidBoxOptions options) {
    using enum HXCollision::Side;
    if (player.IsKOd()) return SIDE_NONE;

    const bool alterVelocity =
        !(options.boostKeepsVelocity && player.state == &HXPlayer::State_Zeriv_DragonBoostPt2);
    const HXCollision::Side side = HXCollision::SolidAABB(
        solid, box, player, player.hbTouch, {.allowAlteringPosition = true, .allowAlteringVelocity = false});
    if (!alterVelocity) return side;

    Vec2& velocity = player.velocity;
    switch (side) {
        case SIDE_TOP:
            if (velocity.y > 0) break;
            player.groundAngle = 0;
            player.mustRotate = true;
            player.onGround = true;
            velocity.y = 0;
            break;
        case SIDE_LEFT:
        case SIDE_RIGHT:
            if (side == SIDE_LEFT ? velocity.x <= 0 : velocity.x >= 0) break;
            velocity.x = 0;
            if (player.onGround) player.groundVel = 0;
            break;
        case SIDE_BOTTOM:
            if (velocity.y > 0) velocity.y = 0;
            break;
        case SIDE_NONE: break;
    }
    return side;
}

}  // namespace headlong
