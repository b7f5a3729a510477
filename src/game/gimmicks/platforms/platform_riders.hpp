#pragma once

#include "engine/base/ref.hpp"
#include "engine/math/vector.hpp"

namespace headlong {

class Collider;

/// Carries each player whose ground is `collider` by `displacement`, whether or not its ground flag is set,
/// as the platforms that move by a path of their own do. Returns whether anybody rode.
bool CarryGroundRiders(const Ref<Collider>& collider, Vec2 displacement);

}  // namespace headlong
