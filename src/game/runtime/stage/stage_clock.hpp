#pragma once

#include <cstdint>

namespace headlong {

/// The clock that a run is graded by. It follows the game's speed. Part of `HXStage`.
struct StageClock {
    static inline bool timeEnabled = false;

    std::uint8_t milliSeconds = 0;  ///< Hundredths, despite the name.
    std::uint8_t seconds = 0;
    std::uint8_t minutes = 0;
    float timeCounter = 0;  ///< Seconds towards the next whole one.

    /// In hundredths of a second, as records are kept.
    int ClockTime() const { return (minutes * 60 + seconds) * 100 + milliSeconds; }

protected:
    void UpdateTime();
};

}  // namespace headlong
