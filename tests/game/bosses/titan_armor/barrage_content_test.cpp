/*
 * Feeds deliberately faulty templates to the content checker and matches its reports against the
 * lines they stand on. One sound walker is among them, to show that good content is not reported.
 */
#include <fmt/ranges.h>
#include <gmock/gmock.h>

#include "support/player_test.hpp"

namespace headlong {
namespace {

using testing::HasSubstr;

/// The barrage, its walker and the ruins' objects, authored so that they could not do their work, are
/// reported where they are written.
class BarrageContentTest : public PlayerTest {};

TEST_F(BarrageContentTest, PiecesThatCouldNotDoTheirWorkAreReportedWhereTheyAreWritten) {
    const std::vector<std::string> mistakes = MistakesIn(
        "templates:\n"
        "  Still Missile: {template: TitanHomingMissile, TitanHomingMissile: {speed: 0}}\n"
        "  Turned Missile: {template: TitanHomingMissile, TitanHomingMissile: {useRotation: true}}\n"
        "  Odd Volley: {template: Titan Barrage, MissileRain: {missileNum: 2.5}}\n"
        "  Near Walker: {template: Background Titan Walker, BackgroundDezurOriru: {currentLayer: FG_PLANE}}\n"
        "  Loose Obelisk: {template: ZJSandObelisk, ZJSandObelisk: {descendingPlatform: ~}}\n"
        "  One Tree: {template: ZJTreeBar, ZJTreeBar: {treeCenter: [Left Tree/Middle]}}\n"
        "  Good Walker: {template: Background Titan Walker}\n"
        "  Silent Walker: {template: Background Titan Walker, Animator: {controller: Silent Walker}}\n"
        "animators:\n"
        "  Silent Walker:\n"
        "    states: {Walk: {length: 8}, Default: {length: 8}, FireHand: {length: 8}, Cannon: {length: 8},\n"
        "             Punch: {length: 8}, Uppercut: {length: 8}}\n");
    for (const int line : {2, 3, 4, 5, 6, 7})
        EXPECT_THAT(mistakes, testing::Contains(HasSubstr(fmt::format("test:{}:", line)))) << line;
    // The silent walker has its clips but no events in them; its report is found by wording, not
    // by line.
    EXPECT_THAT(mistakes, testing::Contains(HasSubstr("must call `FireMissiles`")));
    // Six faulty lines and the silent walker make seven, so a second report for one fault, or one
    // for the good walker, fails here.
    EXPECT_EQ(mistakes.size(), 7u) << fmt::format("{}", fmt::join(mistakes, "\n"));
}

}  // namespace
}  // namespace headlong
