#pragma once

#include "engine/math/vector.hpp"

namespace headlong {

class HXBaseObject;

/// Whether a circle of `radius` at `point`, swept along `body`'s velocity there, meets the terrain of its
/// plane: how a walker feels for a step, a wall or a drop ahead of it.
bool TerrainProbe(HXBaseObject& body, Vec2 point, float radius);

}  // namespace headlong
