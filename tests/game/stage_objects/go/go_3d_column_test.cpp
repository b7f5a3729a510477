/*
 * Takes one hero through a whole ride on a turning drum, from standing below it to being thrown
 * off, each step starting where the last one left off.
 */
#include "game/stage_objects/go/go_3d_column.hpp"

#include "game/player/hx_player.hpp"
#include "support/player_test.hpp"

namespace headlong {
namespace {

using TurningDrumTest = PlayerTest;

TEST_F(TurningDrumTest, AHeroWhoJumpsInHangsFromABarSlidesWithinItAndIsPushedOffByTheDrum) {
    Play(HXCharacterID::ZERIV, "- {template: GO3DColumn, at: [1000, -640]}");
    GO3DColumn& drum = *FindFirst<GO3DColumn>();
    Step(20);
    EXPECT_EQ(drum.Rider(), nullptr) << "not from the ground";

    Hold(kJump);
    StepUntil([&] { return drum.Rider() != nullptr; }, 60);
    ReleaseAll();
    EXPECT_TRUE(player->IsIn(&HXPlayer::State_Ball_Vulnerable));
    Hold(kRight);
    Step(120);
    EXPECT_EQ(player->position.x, 1000 + drum.hbTouch.right) << "it stays at the end of its bar";
    EXPECT_EQ(player->position.y, drum.bars[drum.targetBar]->Position().y);
    ReleaseAll();

    Press(kJump);
    EXPECT_EQ(drum.Rider(), nullptr);
    // The push points 45 degrees on from the bar's angle: a bar at 45 gives the full `launchSpeed`
    // upward, one at 135 nothing, and one at 225 the full speed downward.
    const float push = SinDeg(drum.BarAngle(drum.targetBar) + 45) * drum.launchSpeed;
    EXPECT_EQ(player->velocity.x, 0) << "a lying drum pushes only up or down";
    EXPECT_NEAR(player->velocity.y, push, 1);
    Step(5);
    EXPECT_EQ(drum.Rider(), nullptr) << "not again before its cool-down";
}

}  // namespace
}  // namespace headlong
