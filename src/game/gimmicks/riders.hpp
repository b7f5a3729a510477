#pragma once

#include "engine/math/vector.hpp"
#include "game/runtime/collision/hx_collision.hpp"

namespace headlong {

class HXBaseObject;
class HXPlayer;

/// What gimmicks do to the players and the mech that they carry, launch and block.
struct Riders {
    /// A launch gives back the air moves of the jump in progress.
    static void RefreshAirMoves(HXPlayer& player);

    /// Moves a rider with what carries it, and hands it half of the move for its next jump.
    static void CarryRider(HXBaseObject& rider, Vec2 displacement);

    /// How a solid box meets a player.
    struct SolidBoxOptions {
        /// A player in the second half of the dragon boost is pushed out but keeps its speed.
        bool boostKeepsVelocity = true;
    };

    /// Pushes a player out of a solid box by the shorter way and stops it against the side it meets: on the
    /// top it lands. A knocked-out player passes through. Returns the side, for the gimmick's own response.
    static HXCollision::Side SolidBoxResponse(const HXBaseObject& solid, const HXHitBox& box,
                                              HXPlayer& player, SolidBoxOptions options);
    static HXCollision::Side SolidBoxResponse(const HXBaseObject& solid, const HXHitBox& box,
                                              HXPlayer& player) {
        return SolidBoxResponse(solid, box, player, {});
    }
};

}  // namespace headlong
