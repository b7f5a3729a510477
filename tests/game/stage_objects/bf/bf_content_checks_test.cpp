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

// The lift shows each plate's charge by the clips it plays on it: plain spikes, or plating short of a clip,
// would never warn of the strike.
TEST_F(CannonContentTest, ALiftsPlatingNeedsTheFiveClipsOfItsCharge) {
    const std::vector<std::string> mistakes = MistakesIn(R"(
scenes:
  Bare Plating:
    - {template: Lift Section, name: Lift, children: [{template: Spike Terrain, name: Bare}, {template: Lightning Terrain, name: Short, Animator: {controller: Short Charge}}, {template: Lightning Terrain, name: Whole}]}
animators:
  Short Charge:
    states:
      None: {keys: {MeshRenderer.color: "#8d97b3ff"}}
      Start: {keys: {MeshRenderer.color: "#ffffffff"}}
      Active: {keys: {MeshRenderer.color: "#fff3a0ff"}}
)");
    EXPECT_THAT(mistakes, testing::Contains(HasSubstr("'Bare' needs the animator of its charge")));
    EXPECT_THAT(mistakes, testing::Contains(HasSubstr("'Short' needs the clip \"Wall\"")));
    EXPECT_THAT(mistakes, testing::Contains(HasSubstr("'Short' needs the clip \"Floor\"")));
    EXPECT_THAT(mistakes, testing::Not(testing::Contains(HasSubstr("'Short' needs the clip \"None\""))));
    EXPECT_THAT(mistakes, testing::Not(testing::Contains(HasSubstr("'Whole'"))));
}

}  // namespace
}  // namespace headlong
