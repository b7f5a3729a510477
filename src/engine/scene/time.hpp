#pragma once

#include <cstdint>

namespace headlong {

/// The engine's clock, in seconds. Game code counts in ticks instead: see `HXStage::deltaTime`.
struct Time {
    static constexpr float kLongestFrame = 1.0f / 15;

    static inline float deltaTime = 1.0f / 60;  ///< Of this frame, scaled.
    static inline float unscaledDeltaTime = 1.0f / 60;
    static inline double time = 0;  ///< Since the start, scaled.
    static inline double unscaledTime = 0;
    static inline std::int64_t frameCount = 0;  ///< 1 during the first frame.

    static inline float timeScale = 1;               ///< Takes effect with the next frame.
    static inline float fixedDeltaTime = 1.0f / 60;  ///< Scaled time between two `FixedTick`s.

    /// Starts a frame, and returns how many fixed steps fall into it.
    static int Advance(float seconds);
};

}  // namespace headlong
