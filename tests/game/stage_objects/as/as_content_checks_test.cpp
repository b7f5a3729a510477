/*
 * Feeds the content check a dozen lines of YAML, ten of them with one bad airship value, and
 * expects one report for each bad line and none for the good one.
 */
#include <fmt/ranges.h>
#include <gmock/gmock.h>

#include "support/player_test.hpp"

namespace headlong {
namespace {

using testing::HasSubstr;

/// Airship objects whose values would stall them or index past a list are reported where they are written.
class AirshipContentTest : public PlayerTest {};

TEST_F(AirshipContentTest, ValuesThatWouldStallOrOverrunAreReportedWhereTheyAreWritten) {
    // The "templates:" line counts as 1, so the bad entries sit on 2 to 11. The last entry, on 12,
    // is valid: its distance and moveSpeed are both negative, unlike the pair on 7.
    const std::vector<std::string> mistakes = MistakesIn(
        "templates:\n"
        "  Still Beam: {template: ASCannonLaser, ASCannonLaser: {speed: 0}}\n"
        "  Backward Missile: {template: ASMissileRideStraight, ASMissileRideStraight: {end: [-10, 0]}}\n"
        "  Sinking Missile: {template: ASMissileRideStraight, ASMissileRideStraight: {end: [900, -5]}}\n"
        "  Stuck Cannon: {template: ASPlayerCannon, ASPlayerCannon: {turnSpeed: 0}}\n"
        "  Endless Burner: {template: ASFlameCannon, ASFlameCannon: {distance: 0}}\n"
        "  Wrong Way Burner: {template: ASFlameCannon, ASFlameCannon: {distance: -100, moveSpeed: 2}}\n"
        "  Short Switch: {template: ASColumnSwitch, ASColumnSwitch: {newColumnOffset: [], columns: [~]}}\n"
        "  Few Frames: {template: ASColumnSwitch, ASColumnSwitch: {switchSprites: [AS Switch 0]}}\n"
        "  Blank Screw: {template: ASScrewPlatform, ASScrewPlatform: {frames: []}}\n"
        "  One Look Key: {template: ASBlockDoorKey, ASBlockDoorKey: {sprites: [AS Key Block]}}\n"
        "  Leftward Burner: {template: ASFlameCannon, ASFlameCannon: {distance: -100, moveSpeed: -2}}\n");
    // The colon after the number keeps a short line number from matching the start of a longer
    // one.
    for (int line = 2; line <= 11; ++line)
        EXPECT_THAT(mistakes, testing::Contains(HasSubstr(fmt::format("test:{}:", line))));
    EXPECT_EQ(mistakes.size(), 10u) << fmt::format("{}", fmt::join(mistakes, "\n"));
}

}  // namespace
}  // namespace headlong
