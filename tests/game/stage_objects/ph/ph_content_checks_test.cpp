#include <fmt/ranges.h>
#include <gmock/gmock.h>

#include "support/player_test.hpp"

namespace headlong {
namespace {

using testing::HasSubstr;

/// The highway's objects and machines whose values would stall them or index past a list are reported where
/// they are written.
class HighwayContentTest : public PlayerTest {};

TEST_F(HighwayContentTest, ValuesThatWouldStallOrOverrunAreReportedWhereTheyAreWritten) {
    const std::vector<std::string> mistakes = MistakesIn(
        "templates:\n"
        "  Silent Drill: {template: Drill Ride, PHDrillRide: {sfxBreakTerrain: []}}\n"
        "  Still Bit: {template: Drill Bit, PHDrillbit: {frames: []}}\n"
        "  Stuck Barrier: {template: Rotating Barrier, PHRotatingBarrier: {acceleration: 0}}\n"
        "  Parked Door: {template: DiravidDoor, DiravidDoor: {moveRange: 0}}\n"
        "  Shattering Train: {template: Diravid, Animator: {controller: Overthrown Train}}\n"
        "animators:\n"
        "  Overthrown Train: {states: {Crash: {length: 10, events: [[2, Action_Debris, 4]]}}}\n");
    for (const int line : {2, 3, 4, 5, 8})
        EXPECT_THAT(mistakes, testing::Contains(HasSubstr(fmt::format("test:{}:", line)))) << line;
    EXPECT_EQ(mistakes.size(), 5u) << fmt::format("{}", fmt::join(mistakes, "\n"));
}

}  // namespace
}  // namespace headlong
