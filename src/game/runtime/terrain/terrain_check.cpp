#include <array>

#include "engine/physics/casts.hpp"
#include "game/runtime/hx_base_object.hpp"
#include "game/runtime/terrain/terrain_passes.hpp"
#include "game/runtime/terrain/terrain_tags.hpp"

namespace headlong {
namespace {

/// Terrain may reach this far into a body unnoticed, and a push leaves the body this far clear of it.
constexpr float kLeeway = 6;

/// Returns whether there was terrain on that side.
bool PushAwayFrom(HXBaseObject& body, Vec2 side, float halfSize) {
    std::array<CastHit, 3> hits;
    Physics::RayCast(body.position, side, halfSize - kLeeway, body.collisionLayer, hits);
    bool isBlocked = false;
    for (const CastHit& hit : hits) {
        if (!hit || IsPlatform(hit)) continue;
        body.position -= side * (halfSize - hit.distance + kLeeway);
        isBlocked = true;
    }
    return isBlocked;
}

}  // namespace

void TerrainCheck(HXBaseObject& body) {
    const Vec2 right = Direction(body.object->Angle());
    const Vec2 up(-right.y, right.x);
    const bool above = PushAwayFrom(body, up, body.halfHeight);
    const bool below = PushAwayFrom(body, -up, body.halfHeight);
    const bool onLeft = PushAwayFrom(body, -right, body.halfWidth);
    const bool onRight = PushAwayFrom(body, right, body.halfWidth);

    if (!onLeft && !onRight) body.lastSafePosition.x = body.position.x;
    if (!above && !below) body.lastSafePosition.y = body.position.y;
    if ((above && below) || (onLeft && onRight)) body.ProcessTerrainCheckSquish();
    if (above && below && onLeft && onRight) body.position = body.lastSafePosition;
}

}  // namespace headlong
