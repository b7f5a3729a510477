#include <fmt/ranges.h>
#include <gmock/gmock.h>

#include "support/player_test.hpp"

namespace headlong {
namespace {

using testing::HasSubstr;
using CannonContentTest = PlayerTest;

// A starfield whose range is 0 would divide by it, and a lift that never moves or never arrives stalls its
// stage: the content check refuses them where they are written.
TEST_F(CannonContentTest, StarfieldsAndLiftsThatCouldNeverDoTheirJobAreReported) {
    TakeFaults();
    Define(
        "templates:\n"
        "  Still Stars: {template: Starfield, BFStarfieldGenerator: {travelRange: 0}}\n"
        "  No Stars: {template: Starfield, BFStarfieldGenerator: {maxStars: 0}}\n"
        "  Flat Lift: {template: Lift Section, BFVerticalDrop: {riseDistance: 0}}\n"
        "  Stuck Lift: {template: Lift Section, BFVerticalDrop: {dropSpeed: 0}}\n"
        "  Unset Layers: {template: Lift Section, BFVerticalDrop: {parallax: [., .], parallaxYDepth: "
        "[0.5]}}\n");
    engine.CheckContent({.everyClassPlaced = false});
    const std::vector<std::string> mistakes = TakeFaults();
    for (const int line : {2, 3, 4, 5, 6})
        EXPECT_THAT(mistakes, testing::Contains(HasSubstr(fmt::format("test:{}:", line))));
    EXPECT_EQ(mistakes.size(), 5u) << fmt::format("{}", fmt::join(mistakes, "\n"));
}

}  // namespace
}  // namespace headlong
