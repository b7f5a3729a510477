#include <fmt/ranges.h>
#include <gmock/gmock.h>

#include "support/player_test.hpp"

namespace headlong {
namespace {

using testing::HasSubstr;

/// The opera's objects and its water machine, with values that would stall them, divide by nothing or index
/// past a list, are reported where they are written.
class OperaContentTest : public PlayerTest {};

TEST_F(OperaContentTest, ValuesThatWouldStallOrOverrunAreReportedWhereTheyAreWritten) {
    const std::vector<std::string> mistakes = MistakesIn(
        "templates:\n"
        "  Still Plate: {template: GOPlateLauncher, GOPlateLauncher: {launchFrequency: 0}}\n"
        "  Dry Trap: {template: GOZidarAvaTrap, GOZidarAvaTrap: {waterLanding: true}}\n"
        "  Zoneless Trap: {template: GOZidarAvaTrap, GOZidarAvaTrap: {attackRange: 0}}\n"
        "  Barless Drum: {template: GO3DColumn, GO3DColumn: {numberOfBars: 0}}\n"
        "  Slow Mirror: {template: GOMirror, GOMirror: {moveSpeed: 0}}\n"
        "  Lost Pivot: {template: ZidarAva, ZidarAva: {startPivot: 3}}\n"
        "  One Hull: {template: ZidarAva, ZidarAva: {parts: [Top View]}}\n"
        "  Bunched Pivots: {template: ZidarAva, ZidarAva: {pivotPoints: [Pivot 1, Pivot 1]}}\n");
    for (int line = 2; line <= 9; ++line)
        EXPECT_THAT(mistakes, testing::Contains(HasSubstr(fmt::format("test:{}:", line))));
    EXPECT_EQ(mistakes.size(), 8u) << fmt::format("{}", fmt::join(mistakes, "\n"));
}

}  // namespace
}  // namespace headlong
