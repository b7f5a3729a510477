/*
 * Takes the hero onto ladders, bars and a ceiling and off again, and checks what is kept while
 * holding on and what is given back on leaving. `DropAt` puts the hero in the air at a chosen
 * point, after which a test may set a speed and play a few ticks until something is caught. While
 * the hero holds on, `targetGimmick` and `gimmickOffset` tie it to the thing it hangs from.
 */
#include "game/gimmicks/climbing/hx_bar_trigger.hpp"
#include "game/gimmicks/climbing/hx_ladder_trigger.hpp"
#include "game/gimmicks/platforms/hx_moving_platform.hpp"
#include "support/player_test.hpp"

namespace headlong {
namespace {

class ClimbingTest : public PlayerTest {
protected:
    /// Drops the hero from `height` above a point.
    void DropAt(Vec2 at, float height) {
        // A negative height puts the hero below the point, as the bars need: -30 is close to the
        // 32 pixels at which it hangs beneath one.
        player->position = at + Vec2(0, height);
        player->velocity = {};
        player->onGround = false;
        player->state = &HXPlayer::State_InAir;
    }
};

TEST_F(ClimbingTest, HoldingUpAtALadderClimbsItToTheTop) {
    Play(HXCharacterID::ZERIV,
         "- {template: Ladder, at: [1040, -800]}\n"
         "- {template: One-Way Platform, at: [990, -608]}");
    Hold(kRight);
    Step(10);
    Release(kRight);
    Hold(kUp);
    StepUntil([&] { return player->IsIn(&HXPlayer::State_LadderClimb); }, 60);
    // Taking hold moves the hero onto the ladder's own x, wherever the run had ended.
    EXPECT_EQ(player->position.x, 1040);
    EXPECT_TRUE(player->targetGimmick);
    // At the top it steps off onto the floor above.
    StepUntil([&] { return !player->IsIn(&HXPlayer::State_LadderClimb); }, 300);
    EXPECT_FALSE(player->targetGimmick);
    EXPECT_GT(player->barTimer, 8);
    Release(kUp);
    Step(10);
    EXPECT_TRUE(player->onGround);
    // The platform lies at -608 and the hero's centre stands 32 above it.
    EXPECT_NEAR(player->position.y, -576, 1);
}

TEST_F(ClimbingTest, AClimberLeavesThroughTheBottomWithItsAirMovesBack) {
    Play(HXCharacterID::ZERIV, "- {template: Ladder, at: [1000, -600]}");
    DropAt({1000, -500}, 0);
    Hold(kUp);
    StepUntil([&] { return player->IsIn(&HXPlayer::State_LadderClimb); }, 30);
    Release(kUp);
    // Set as if the air move had been spent; leaving the ladder has to clear it, and that is what
    // gives the move back.
    player->jumpAbilityFlag = true;
    Hold(kDown);
    StepUntil([&] { return player->IsIn(&HXPlayer::State_InAir); }, 300);
    EXPECT_EQ(player->currentAnimation, "Jumping");
    EXPECT_FALSE(player->jumpAbilityFlag);
    EXPECT_GT(player->barTimer, 8);  // Ten, less the tick that has passed.
}

TEST_F(ClimbingTest, AFallingPlayerCatchesABarButNotWhenHoldingDownOrRising) {
    Play(HXCharacterID::ZERIV, "- {template: Hang Bar, at: [1000, -600]}");
    struct Case {
        bool holdDown;
        float speedY;
        bool catches;
    };
    // Just the slow fall without a key catches. The second case differs from it by the down key,
    // the third by rising.
    for (const Case c : {Case{false, -1, true}, Case{true, -1, false}, Case{false, 9, false}}) {
        ReleaseAll();
        DropAt({1000, -600}, -30);
        player->velocity.y = c.speedY;
        // A time left over from letting go in an earlier case must not decide this one.
        player->barTimer = 0;
        if (c.holdDown) Hold(kDown);
        Step(4);
        EXPECT_EQ(player->IsIn(&HXPlayer::State_Hanging), c.catches) << c.holdDown << " " << c.speedY;
        if (!c.catches) continue;
        EXPECT_EQ(player->gimmickOffset, Vec2(0, -32));
        // A plain bar leaves no room to slide, so the hanger is at both ends at once.
        EXPECT_TRUE(player->hangingLeftEdge && player->hangingRightEdge);
        EXPECT_EQ(std::ranges::count(soundsPlayed, "Bar Grab"), 1);
        Tap(kJump);
        Step();
        EXPECT_FALSE(player->IsIn(&HXPlayer::State_Hanging));
    }
}

TEST_F(ClimbingTest, ASlidingBarKeepsTheHangerTwentyPixelsFromItsEnds) {
    Play(HXCharacterID::ZERIV, "- {template: Sliding Bar, at: [1000, -600]}");
    DropAt({1090, -600}, -30);
    player->velocity.y = -1;
    Step(3);
    ASSERT_TRUE(player->IsIn(&HXPlayer::State_Hanging));
    EXPECT_FALSE(player->hangingLeftEdge);
    // The hero arrives 90 pixels right of the middle and is drawn in to 76. With the twenty kept
    // free, the bar reaches 96 to either side.
    EXPECT_EQ(player->gimmickOffset.x, 76);
    EXPECT_TRUE(player->hangingRightEdge);
    Hold(kLeft);
    Step(60);
    EXPECT_EQ(player->gimmickOffset.x, -76);
    EXPECT_TRUE(player->hangingLeftEdge);
}

TEST_F(ClimbingTest, APlatformCarriesWhoeverHangsFromItsBar) {
    Play(HXCharacterID::ZERIV, "- {template: Bar Platform, at: [1000, -560]}");
    const auto platform = HXMovingPlatform::Active().First();
    const auto bar = HXBarTrigger::Active().First();
    Step();
    DropAt(bar->position, -30);
    player->velocity.y = -1;
    Step(3);
    ASSERT_TRUE(player->IsIn(&HXPlayer::State_Hanging));
    Step(30);
    EXPECT_NEAR(player->position.x, bar->position.x, 6);
    // Without this the check before it would also pass on a platform that never moved.
    EXPECT_NE(platform->position.x, 1000);
}

TEST_F(ClimbingTest, AFastJumpIntoTheCeilingOfARunZoneSticksToIt) {
    // The rock is a box 64 high from x 800 to 1200 with its underside at -640; the hero rises
    // against it from -700.
    Play(HXCharacterID::ZERIV,
         "- {template: Rock Terrain, at: [800, -640], PathTerrain: {path: 'by 0 64, by 400 0, by 0 -64, "
         "close'}}\n"
         "- {template: Ceiling Run Zone, at: [1000, -660]}");
    DropAt({1000, -700}, 0);
    player->velocity.y = 8;
    StepUntil([&] { return player->velocity.y <= 0; }, 30);
    Step();
    ASSERT_TRUE(player->onGround);
    EXPECT_NEAR(player->groundAngle, 180, 1);
    // The hero rose straight up with no speed across, yet gets one along the ceiling, where right
    // is still right although the ground angle is 180.
    EXPECT_GT(player->groundVel, 0);
    EXPECT_EQ(player->direction, FACING_RIGHT);
}

}  // namespace
}  // namespace headlong
