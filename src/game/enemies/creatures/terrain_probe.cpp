/*
 * Moves the body to the point just for the terrain check, then puts it back, so callers find its
 * position unchanged.
 */
#include "game/enemies/creatures/terrain_probe.hpp"

#include "game/runtime/collision/hx_collision.hpp"
#include "game/runtime/hx_base_object.hpp"

namespace headlong {

bool TerrainProbe(HXBaseObject& body, Vec2 point, float radius) {
    const Vec2 at = body.position;
    body.position = point;
    const bool met = HXCollision::CheckTerrainCircle(body, radius);
    body.position = at;
    return met;
}

}  // namespace headlong
