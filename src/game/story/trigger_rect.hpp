#pragma once

#include "engine/math/vector.hpp"

namespace headlong {

/// The rectangle that a story trigger waits for the player in. Its edges belong to the outside, so a
/// player standing exactly on one is not in it.
struct TriggerRect {
    float left = 0;
    float right = 0;
    float bottom = 0;
    float top = 0;

    /// Around a centre, by half sizes.
    static TriggerRect Around(Vec2 centre, Vec2 halfSize) {
        return {centre.x - halfSize.x, centre.x + halfSize.x, centre.y - halfSize.y, centre.y + halfSize.y};
    }
    /// Around a centre, by full sizes.
    static TriggerRect OfSize(Vec2 centre, Vec2 size) { return Around(centre, size / 2.0f); }

    bool Contains(Vec2 point) const {
        return left < point.x && point.x < right && bottom < point.y && point.y < top;
    }
};

}  // namespace headlong
