/*
 * Passes one platform displacement on to its riders, leaving out players knocked out beyond
 * recovery.
 */
#include "game/gimmicks/platforms/platform_riders.hpp"

#include "engine/physics/collider.hpp"
#include "game/gimmicks/riders.hpp"
#include "game/player/hx_player.hpp"

namespace headlong {

bool CarryGroundRiders(const Ref<Collider>& collider, Vec2 displacement) {
    bool rode = false;
    // Without this, a player with no ground collider could match a null one and be carried.
    if (!collider) return rode;
    for (HXPlayer& player : HXPlayer::Active()) {
        if (player.colliderGround != collider || player.IsKOdUnrecoverably()) continue;
        Riders::CarryRider(player, displacement);
        rode = true;
    }
    return rode;
}

}  // namespace headlong
