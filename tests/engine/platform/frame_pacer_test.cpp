/*
 * Checks how a measured frame time is snapped to the display's period, and that the pacer waits
 * between frames even after a long stall.
 */
#include "engine/platform/frame_pacer.hpp"

#include <gtest/gtest.h>

#include <thread>

namespace headlong {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

TEST(FramePacer, OnlyATimeWithinJitterCountsAsThePeriod) {
    // 0.0155 and 0.0182 lie within about 0.0015 of 1/60 and snap to it; 0.0333 and 0.0100 are too
    // far off. A rate of 0 has no period, so the time passes unchanged.
    EXPECT_EQ(FramePacer::Steadied(0.0155f, 60), 1.0f / 60);
    EXPECT_EQ(FramePacer::Steadied(0.0182f, 60), 1.0f / 60);
    EXPECT_EQ(FramePacer::Steadied(0.0071f, 144), 1.0f / 144);
    EXPECT_EQ(FramePacer::Steadied(0.0333f, 60), 0.0333f);
    EXPECT_EQ(FramePacer::Steadied(0.0100f, 60), 0.0100f);
    EXPECT_EQ(FramePacer::Steadied(0.0170f, 0), 0.0170f);
}

// Only lower bounds are checked, since a busy machine can make any frame late.
TEST(FramePacer, HoldsTheRateAndDoesNotHurryAfterAStall) {
    FramePacer pacer;
    std::this_thread::sleep_for(60ms);
    const Clock::time_point start = Clock::now();
    EXPECT_GE(pacer.NextFrame(200), 0.06f);
    // Eight more frames of 5 ms take 40 ms. Catching up on the stall would let them through
    // without waiting.
    for (int frame = 0; frame < 8; ++frame) pacer.NextFrame(200);
    EXPECT_GE(Clock::now() - start, 40ms);
}

}  // namespace
}  // namespace headlong
