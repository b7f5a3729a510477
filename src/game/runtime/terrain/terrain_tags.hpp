#pragma once

#include "engine/physics/cast_hit.hpp"
#include "engine/physics/collider.hpp"
#include "game/runtime/hx_resources.hpp"

namespace headlong {

/// Whether a cast met a one-way platform.
inline bool IsPlatform(const CastHit& hit) {
    return hit && hit.collider->HasTag(HXResources::STR_TAG_TERRAINPLATFORM);
}

/// Whether a cast met the ground proper, rather than a platform or an obstacle such as a crate.
inline bool IsSolidTerrain(const CastHit& hit) {
    return hit && hit.collider->HasTag(HXResources::STR_TAG_TERRAINSOLID);
}

}  // namespace headlong
