#pragma once

#include <chrono>

namespace headlong {

/// Holds the frame loop to a rate, and says how long each frame counts as.
class FramePacer {
public:
    /// Waits until the next frame is due, and returns its length in seconds. A rate of 0 or less is no limit.
    float NextFrame(int rate);

    /// A time within jitter of the period counts as exactly that.
    static float Steadied(float seconds, int rate);

private:
    using Clock = std::chrono::steady_clock;

    Clock::time_point frameStart = Clock::now();
    Clock::time_point due = frameStart;
};

}  // namespace headlong
