/*
 * Defines six armoury templates, each with one setting that defeats its purpose, runs the content
 * check and expects one report for each. The faults are gathered in a list that TakeFaults hands
 * over, so the order is to take the old ones, define, check and take again.
 */
#include <fmt/ranges.h>
#include <gmock/gmock.h>

#include "support/player_test.hpp"

namespace headlong {
namespace {

using testing::HasSubstr;
using ArmouryContentTest = PlayerTest;

TEST_F(ArmouryContentTest, ArmouryObjectsThatCouldNeverDoTheirJobAreReported) {
    // Faults gathered while the test was being set up are dropped here, so the count at the end
    // covers these templates alone.
    TakeFaults();
    Define(
        "templates:\n"
        "  No Track: {template: SASwitch, SASwitch: {switchMoveDistance: 0}}\n"
        "  Leftward Track: {template: SASwitch, SASwitch: {switchMoveDistance: -64}}\n"
        "  Loose Switch: {template: SASwitch, tag: Untagged, SASwitch: {isCrusher: false}}\n"
        "  Stiff Panel: {template: SAFlipPlatform, Animator: {controller: ~}, SAFlipPlatform: {retractSpeed: "
        "3}}\n"
        "  Loose Cube: {template: SAJunkCube, tag: Untagged, SAJunkCube: {destroyOnStop: true}}\n"
        "  Slippery Debris: {template: SAJunkCubeDebris, SAJunkCubeDebris: {hbTouch: {enabled: false}}}\n");
    engine.CheckContent({.everyClassPlaced = false});
    const std::vector<std::string> mistakes = TakeFaults();
    EXPECT_THAT(mistakes, testing::Contains(HasSubstr("test:2:")));
    EXPECT_THAT(mistakes, testing::Contains(HasSubstr("test:3:")));
    EXPECT_THAT(mistakes, testing::Contains(HasSubstr("test:4:")));
    EXPECT_THAT(mistakes, testing::Contains(HasSubstr("test:5:")));
    EXPECT_THAT(mistakes, testing::Contains(HasSubstr("test:6:")));
    EXPECT_THAT(mistakes, testing::Contains(HasSubstr("test:7:")));
    EXPECT_EQ(mistakes.size(), 6u) << fmt::format("{}", fmt::join(mistakes, "\n"));
}

}  // namespace
}  // namespace headlong
