/*
 * Sleeps until each frame is due and measures the time between frame starts.
 */
#include "engine/platform/frame_pacer.hpp"

#include <thread>
#include <utility>

#include "engine/math/scalar.hpp"

namespace headlong {
namespace {

constexpr float kJitter = 0.15f;  ///< As a share of the period.

}  // namespace

float FramePacer::NextFrame(int rate) {
    if (rate > 0) {
        const auto period = Clock::duration(std::chrono::seconds(1)) / rate;
        // After a late frame the schedule restarts from now, so lost time isn't made up with a
        // burst of short frames.
        due = std::max(due + period, Clock::now());
        std::this_thread::sleep_until(due);
    }
    const Clock::time_point previous = std::exchange(frameStart, Clock::now());
    return Steadied(std::chrono::duration<float>(frameStart - previous).count(), rate);
}

float FramePacer::Steadied(float seconds, int rate) {
    const float framesPerSecond = static_cast<float>(rate);
    // At a rate of 60, 0.017 s gives 1.02 and counts as 1/60, while 0.02 s gives 1.2 and is
    // returned unchanged.
    return rate > 0 && Abs(seconds * framesPerSecond - 1) < kJitter ? 1 / framesPerSecond : seconds;
}

}  // namespace headlong
