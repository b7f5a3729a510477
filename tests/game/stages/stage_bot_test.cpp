/*
 * Lets the bot play two scenes, a small course written out below and a boss stage, and checks the
 * StageRun that PlayStage hands back. The course exists only as text, so Define must take it
 * before PlayStage asks for it by name.
 */
#include "support/stage_bot.hpp"

namespace headlong {
namespace {

/// A short run with one of each thing that the bot must see for itself: a wall, a pit, a loop and a beetle,
/// then a goal line.
constexpr std::string_view kObstacleRun = R"(
scenes:
  BotCourse:
    - template: Stage Kit
      edit:
        Stage Camera: {HXCamera: {xBoundaryR: 5200, yBoundaryB: -1200}}
        Stage: {HXStage: {stageName: Bot Course}}
    - {template: Spawn Point, at: [200, -768]}
    - template: Earth Terrain
      at: [-64, -800]
      PathTerrain: {path: "by 1064 0, by 0 56, by 600 0, by 0 -56, by 800 0, fill -400"}
    - template: Earth Terrain
      at: [2580, -800]
      PathTerrain: {path: "by 2600 0, fill -400"}
    - {template: Loop, at: [3300, -800]}
    - {template: Beartle, at: [3900, -772]}
    - {template: ItemGoalLine, at: [4600, -800], ItemGoalLine: {stageHud: Stage HUD}}
)";

class StageBotTest : public StageBot {};

TEST_F(StageBotTest, EveryHeroClimbsAWallJumpsAPitRunsALoopAndReachesTheGoal) {
    Define(kObstacleRun);
    for (const HXCharacterID hero :
         {HXCharacterID::ZERIV, HXCharacterID::VADOD, HXCharacterID::DADAZ, HXCharacterID::RERIR}) {
        // Names the hero by number in a failure, since the four passes share the same checks.
        SCOPED_TRACE(static_cast<int>(hero));
        const StageRun run = PlayStage("BotCourse", hero, 60 * 60);
        // Expectations, not assertions, so one hero's failure still lets the rest run.
        EXPECT_TRUE(run.results) << "stuck by x " << run.furthestX;
        EXPECT_EQ(run.knockOuts, 0);
        // The course places one Loop, at x 3300, so missing it or counting it twice fails.
        EXPECT_EQ(run.loops, 1);
        EXPECT_THAT(Keys(), testing::HasSubstr("down Z"));
    }
}

TEST_F(StageBotTest, BeatsTheBeastAndTakesItsCardWithItsOwnHealth) {
    const StageRun run = PlayStage("Boss_BeastTwo", HXCharacterID::ZERIV, 60 * 60 * 4);
    EXPECT_TRUE(run.bossBeaten);
    EXPECT_TRUE(run.results);
    // A win recorded with no frames of fighting fails here.
    EXPECT_GT(run.bossFrames, 0);
}

}  // namespace
}  // namespace headlong
