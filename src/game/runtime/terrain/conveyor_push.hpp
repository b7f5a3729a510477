#pragma once

#include "game/runtime/collision/hx_hit_box.hpp"

namespace headlong {

class HXBaseObject;

/// Set by the conveyor. It is called for each body that ends its move on the ground, before the terrain
/// check, with the box of its sensors.
inline void (*pushByConveyors)(HXBaseObject& body, const HXHitBox& box) = nullptr;

}  // namespace headlong
