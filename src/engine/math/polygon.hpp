#pragma once

#include <span>

#include "engine/base/array.hpp"
#include "engine/math/vector.hpp"

namespace headlong {

/// The unit vector to the left of a step. Zero for a step of no length.
inline Vec2 LeftNormal(Vec2 from, Vec2 to) {
    return Normalized({from.y - to.y, to.x - from.x});
}

/// To the left at a bend, and lengthened so that a band along the path keeps its width.
Vec2 MitreNormal(Vec2 previous, Vec2 corner, Vec2 next);

/// Positive when the outline runs counter-clockwise.
double SignedArea(std::span<const Vec2> outline);

/// Three indexes for each triangle of an outline that may be concave but does not cross itself.
Array<int> Triangulate(std::span<const Vec2> outline);

}  // namespace headlong
