#pragma once

#include "engine/math/random.hpp"
#include "engine/math/vector.hpp"

namespace headlong {

/// A random offset of up to `reach` either way on each axis.
inline Vec2 Scatter(Vec2 reach) {
    return Vec2{Random::Float(-reach.x, reach.x), Random::Float(-reach.y, reach.y)};
}
inline Vec2 Scatter(float reach) {
    return Scatter({reach, reach});
}

}  // namespace headlong
