#include <fmt/ranges.h>
#include <gmock/gmock.h>

#include "support/player_test.hpp"

namespace headlong {
namespace {

using testing::HasSubstr;

/// The scrapyard's machines and its saboteur, authored so that they would never move, are reported where
/// they are written.
class ScrapyardContentTest : public PlayerTest {};

TEST_F(ScrapyardContentTest, MachinesThatCouldNeverMoveAreReportedWhereTheyAreWritten) {
    const std::vector<std::string> mistakes = MistakesIn(
        "templates:\n"
        "  Parked Magnet: {template: Magnet Crane, RGMagnet: {pathWaypoints: [[0, 0]]}}\n"
        "  Still Pillar: {template: Spike Pillar, RGSpikePillar: {amplitudeX: 0, amplitudeY: 0}}\n"
        "  Bare Pillar: {template: Spike Pillar, RGSpikePillar: {debrisSprites: []}}\n"
        "  Stiff Ledge: {template: Cliff Platform, RGCliffPlatform: {acceleration: 0}}\n"
        "  Idle Imp: {template: DoveduMischief, DoveduMischief: {targetObject: {template: Moving "
        "Platform}}}\n"
        "  Busy Imp: {template: DoveduMischief, DoveduMischief: {targetObject: {template: Weighted "
        "Platform}}}\n"
        "  Bodiless Imp: {template: DoveduMischief, DoveduMischief: {body: ~}}\n"
        "  Fixed Imp: {template: DoveduMischief, DoveduMischief: {allowFloatPositions: false}}\n"
        "  Hollow Ledge: {template: Cliff Platform, tag: Terrain Solid}\n");
    for (const int line : {2, 3, 4, 5, 6, 8, 9})
        EXPECT_THAT(mistakes, testing::Contains(HasSubstr(fmt::format("test:{}:", line)))) << line;
    EXPECT_THAT(mistakes, testing::Contains(HasSubstr("a solid cliff platform needs a box collider")));
    EXPECT_EQ(mistakes.size(), 8u) << fmt::format("{}", fmt::join(mistakes, "\n"));
}

}  // namespace
}  // namespace headlong
