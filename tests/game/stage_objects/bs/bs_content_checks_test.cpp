/*
 * Feeds one text of badly authored templates to MistakesIn and looks for each report, by its line
 * in that text or by its wording. No stage is played.
 */
#include <fmt/ranges.h>
#include <gmock/gmock.h>

#include "support/player_test.hpp"

namespace headlong {
namespace {

using testing::HasSubstr;

/// Zuvuv, his race, the pillar and the show, authored so that they would stall, are reported where they are
/// written.
class ArenaCaptainContentTest : public PlayerTest {};

TEST_F(ArenaCaptainContentTest, WhatWouldStallTheCaptainOrHisShowIsReportedWhereItIsWritten) {
    const std::vector<std::string> mistakes = MistakesIn(
        "templates:\n"
        "  Floorless Zuvuv: {template: PlayerBossZuvuv, PlayerBossZuvuv: {doSecondPhase: true}}\n"
        "  Narrow Zuvuv: {template: PlayerBossZuvuv, PlayerBossZuvuv: {walkRange: {left: 10, right: -10}}}\n"
        "  Silent Zuvuv: {template: PlayerBossZuvuv, Animator: {controller: Hero Animator, sharesController: "
        "true}}\n"
        "  Dashless Racer: {template: RacerZuvuv, RacerZuvuv: {jumpDashLocations: [400], jumpDashLength: "
        "0}}\n"
        "  Bare Pillar: {template: Arena Pillar, BSRotatingPillar: {spriteRotationFrames: []}}\n"
        "  Empty Show: {BSZuvuvCutscene: {}}\n");
    for (const int line : {2, 3, 5, 6, 7})
        EXPECT_THAT(mistakes, testing::Contains(HasSubstr(fmt::format("test:{}:", line)))) << line;
    EXPECT_THAT(mistakes, testing::Contains(HasSubstr("the two `secondPhasePlatform`s")));
    EXPECT_THAT(mistakes, testing::Contains(HasSubstr("the three `arenaGeysers`")));
    EXPECT_THAT(mistakes, testing::Contains(
                              HasSubstr("needs the clip \"Dash_End\", which calls `Action_AnimationFlag`")));
    EXPECT_THAT(mistakes, testing::Contains(HasSubstr("`eventSequence` needs one sequence")));
}

}  // namespace
}  // namespace headlong
