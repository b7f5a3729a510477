#pragma once

#include "engine/base/ref.hpp"
#include "engine/math/vector.hpp"

namespace headlong {

class Collider;

/// What a cast met. A miss is all zeros. A cast that starts in the collider has no distance and no normal.
struct CastHit {
    Ref<Collider> collider;
    Vec2 point;
    Vec2 normal;
    float distance = 0;
    float fraction = 0;  ///< Of the cast's length.

    explicit operator bool() const { return static_cast<bool>(collider); }
};

}  // namespace headlong
