#pragma once

#include "engine/math/vector.hpp"
#include "game/runtime/stage/stage_time.hpp"

namespace headlong {

/// Covers a share 1/k of the way left to `target`. Applied once a frame, it slows to a stop.
constexpr float EaseToward(float value, float target, float k) {
    return (target + (k - 1) * value) / k;
}
inline Vec2 EaseToward(Vec2 value, Vec2 target, float k) {
    return {EaseToward(value.x, target.x, k), EaseToward(value.y, target.y, k)};
}

/// The values of k that the menus and the HUD use.
struct Easing {
    /// A fifth of the way every 1/60 s, at any frame rate.
    static float PerFrameRate() { return 5 * StageTime::frameScale; }
    /// A tenth of the way every 1/60 s, at any frame rate.
    static float SlowPerFrameRate() { return 10 * StageTime::frameScale; }
    /// A fifth of the way every rendered frame, as the results and victory screens move.
    static constexpr float kPerFrame = 5;
};

}  // namespace headlong
