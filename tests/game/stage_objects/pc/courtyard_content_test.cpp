#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gmock/gmock.h>

#include "support/engine_test.hpp"

namespace headlong {
namespace {

using testing::HasSubstr;

class CourtyardContentTest : public EngineTest {};

// A serpent or a head that would stall, index past its lists or pass on less than its health is reported at
// the line that writes it.
TEST_F(CourtyardContentTest, SerpentsAndHeadsThatCouldNeverFightAreReportedWhereTheyAreWritten) {
    const std::vector<std::string> mistakes = MistakesIn(
        "templates:\n"
        "  Headless: {template: Duality, Duality: {segments: [{template: Duality Ring}, {template: Duality "
        "Ring}], "
        "segmentRotation: [true, true], segmentWeakpoint: [true, true]}}\n"
        "  Short Lists: {template: Duality, Duality: {segmentWeakpoint: [true]}}\n"
        "  Still: {template: Duality, Duality: {segmentSpacing: 0}}\n"
        "  Frail Plates: {template: Duality, Duality: {health: 1000}}\n"
        "  One Look: {template: Duality, Duality: {spinSprite: [Duality Wheel Fire]}}\n"
        "  Buried Head: {template: Water Fountain Head, PCDualityMischief: {startOffset: [0, 0]}}\n"
        "  Tunnel: {PCSubwayTunnel: {spriteScrollers: [], spriteScrollSpeed: [1]}}\n");
    for (const int line : {2, 3, 4, 5, 6, 7, 8})
        EXPECT_THAT(mistakes, testing::Contains(HasSubstr(fmt::format("test:{}:", line)))) << line;
    EXPECT_THAT(mistakes, testing::Contains(HasSubstr("needs an animator with \"Open\" and \"Close\"")));
    EXPECT_THAT(mistakes, testing::Contains(HasSubstr("less than its own 1000")));
    EXPECT_THAT(mistakes, testing::Contains(HasSubstr("`arenaSpawner`")));
}

}  // namespace
}  // namespace headlong
