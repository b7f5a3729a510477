/*
 * Follows a ball that shuts a hero in, bounces round a room with it, and bursts or is stopped by
 * what it hits. PlayWithBall sets up the room, the ball and any extra objects in one stage, then
 * most tests hold right until the hero walks in. From there the ball's state function is the
 * clock: waiting, closing, bouncing, then inactive for a moment before a fresh ball waits at the
 * start. The tests read the rider, the ball's remaining bounces and the effects at these changes.
 */
#include "game/gimmicks/rides/hamster_ball.hpp"

#include <fmt/format.h>

#include "game/gimmicks/breakables/hx_breakable.hpp"
#include "game/items/effects/debris.hpp"
#include "game/items/effects/dust.hpp"
#include "support/player_test.hpp"
#include "support/test_enemy.hpp"

namespace headlong {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

/// A room with a low roof and a wall to the right of the hero's start.
constexpr std::string_view kRoom = R"(
- {template: Rock Terrain, at: [900, -500], PathTerrain: {path: "by 0 64, by 900 0, by 0 -64, close"}}
- {template: Rock Terrain, at: [1700, -800], PathTerrain: {path: "by 0 300, by 64 0, by 0 -300, close"}}
)";

class HamsterBallTest : public PlayerTest {
protected:
    /// The room with a ball, and what else is given, from the start: the stage lists only what it starts
    /// with.
    Ref<HamsterBall> PlayWithBall(HXCharacterID hero, Vec2 at, std::string_view fields = "{}",
                                  std::string_view more = "") {
        Play(hero,
             fmt::format("{}- {{template: Hamster Ball, name: Ball, at: [{}, {}], HamsterBall: {}}}\n{}",
                         kRoom, at.x, at.y, fields, more));
        return FindObject<HamsterBall>("Ball");
    }
};

TEST_F(HamsterBallTest, ARunnerIsShutInAndThrownOutWhenTheBallBurstsOnItsFourthRebound) {
    const auto ball = PlayWithBall(HXCharacterID::ZERIV, {1150, -770});
    Hold(kRight);
    StepUntil([&] { return ball->state == &HamsterBall::State_Closing; }, 60);
    Release(kRight);
    EXPECT_TRUE(player->IsIn(&HXPlayer::State_Ball));
    EXPECT_EQ(std::ranges::count(soundsPlayed, "Ball Shut"), 1);
    // The lid takes 36 ticks to shut, counted from the tick on which the hero was caught.
    EXPECT_EQ(StepUntil([&] { return ball->state == &HamsterBall::State_Bouncing; }, 60), 36);
    EXPECT_EQ(player->position.x, ball->position.x);
    EXPECT_NEAR(player->position.y, ball->position.y, 2) << "the floor holds up its feet";

    int rebounds = 0;
    int before = ball->bounceNum;
    while (ball->state == &HamsterBall::State_Bouncing && rebounds < 10) {
        Step();
        // Checked after every tick: the hero is in its ball state exactly as long as the ball is
        // bouncing, with no tick of delay when it bursts.
        EXPECT_EQ(player->IsIn(&HXPlayer::State_Ball), ball->state == &HamsterBall::State_Bouncing);
        // bounceNum counts down from 4, so the sum of its drops is the number of rebounds. A fall
        // from 4 to 3 adds 1.
        rebounds += before - ball->bounceNum;
        before = ball->bounceNum;
    }
    EXPECT_GE(rebounds, 4);
    EXPECT_FALSE(ball->TargetPlayer());
    EXPECT_FALSE(player->IsIn(&HXPlayer::State_Ball));
    // The rider is thrown to the side the ball was heading, so the expected sign is taken from its
    // last direction rather than fixed.
    const float side = ball->moveVector.x < 0 ? -1.0f : 1.0f;
    EXPECT_NEAR(player->velocity.x, 4 * side, 0.5);
    EXPECT_GE(player->invincibilityTime, 9);
    EXPECT_EQ(CountActive<Debris>(), 4);
    EXPECT_EQ(std::ranges::count(soundsPlayed, "Ball Burst"), 1);

    // The next tick a fresh one stands at the start.
    Step();
    EXPECT_EQ(ball->state, &HamsterBall::State_Waiting);
    EXPECT_EQ(ball->position, Vec2(1150, -770));
    EXPECT_EQ(ball->bounceNum, 4);
}

TEST_F(HamsterBallTest, AtTheBurstItThrowsItsRiderWhateverHasTakenItAndLeavesNothingOfTheFlight) {
    const auto ball = PlayWithBall(HXCharacterID::ZERIV, {1150, -770});
    // Every puff of the pool has been a small one of another's, and is over by the time the lid shuts.
    for (int i = 0; i < Dust::kPoolSize; ++i) Dust::Blow({.at = {900, -700}, .scale = 0.5f});
    Hold(kRight);
    StepUntil([&] { return ball->state == &HamsterBall::State_Bouncing; }, 120);
    Release(kRight);
    EXPECT_EQ(CountActive<Dust>(), 6 + 13);
    for (const Dust& dust : Dust::Active()) EXPECT_EQ(dust.scale, Vec3(1));

    // Takes the hero out of its ball state in mid flight, as another object might. The burst must
    // still throw it.
    player->ReturnToGeneralState(false);
    const auto bursts = [&] {
        // Tested before the flag is set, so that on the tick of the burst the flag is left as the
        // ball left it and the check after the wait means something.
        if (ball->state == &HamsterBall::State_Inactive) return true;
        ball->enemyCollision = true;  // As if it had just flattened an enemy.
        return false;
    };
    StepUntil(bursts, 300);
    EXPECT_FALSE(ball->enemyCollision);
    EXPECT_FALSE(ball->TargetPlayer());
    const float side = ball->moveVector.x < 0 ? -1.0f : 1.0f;
    EXPECT_NEAR(player->velocity.x, 4 * side, 0.5);
    EXPECT_GE(player->invincibilityTime, 9);
    EXPECT_EQ(player->barTimer, 0);
}

TEST_F(HamsterBallTest, ItFlattensAnEnemyAndStandsStillAfterAnyBlow) {
    // Launched flat to the right, so that it meets the target without bouncing off floor or roof
    // first.
    const auto ball = PlayWithBall(HXCharacterID::DADAZ, {1150, -770}, "{LaunchVector: [1, 0]}");
    const auto target = PlaceTarget({400, 0});
    Hold(kRight);
    StepUntil([&] { return ball->state == &HamsterBall::State_Bouncing; }, 120);
    Release(kRight);
    EXPECT_EQ(player->energy, 100);
    // Stops as soon as the enemy is beaten, so the checks below see the ball right after the blow,
    // before its hitstun has run down.
    for (int tick = 0; tick < 60 && target->health > 0; ++tick) StepWith(*target, 1);
    EXPECT_LE(target->health, 0);
    EXPECT_TRUE(ball->enemyCollision);
    EXPECT_NEAR(ball->hitstun, 4, 1);
    const Vec2 stopped = ball->position;
    // Two ticks fit inside a hitstun of at least 3, so the ball must not have moved at all.
    Step(2);
    EXPECT_EQ(ball->position, stopped);
}

TEST_F(HamsterBallTest, ARoofOfBreakablesIsSmashedAndTheRoundStillCounts) {
    // Launched straight up, with the block directly over the ball at the same x of 1150.
    const auto ball = PlayWithBall(HXCharacterID::ZERIV, {1150, -770}, "{LaunchVector: [0, 1]}",
                                   "- {template: Breakable Block, name: Block, at: [1150, -580]}");
    const auto block = FindObject<HXBreakable>("Block");
    Hold(kRight);
    StepUntil([&] { return ball->state == &HamsterBall::State_Bouncing; }, 120);
    Release(kRight);
    StepUntil([&] { return block->broken; }, 60);
    // One of the 4 bounces is used up, just as on a solid roof, and the ball turns back down
    // although the block is gone.
    EXPECT_EQ(ball->bounceNum, 3);
    EXPECT_NEAR(ball->hitstun, 3, 1);
    EXPECT_LT(ball->moveVector.y, 0);
    EXPECT_EQ(std::ranges::count(soundsPlayed, "Rock Break"), 2) << "the ball's own and the block's";
}

TEST_F(HamsterBallTest, NoOneInABallOrCelebratingGetsIn) {
    const auto ball = PlayWithBall(HXCharacterID::ZERIV, {1300, -770});
    // Standing at the ball's own x, the hero is kept out by its state and not by distance.
    player->position.x = 1300;
    for (const HXObjectState state :
         {HXObjectState(&HXPlayer::State_Ball), HXObjectState(&HXPlayer::State_Victory)}) {
        player->state = state;
        Step(3);
        EXPECT_EQ(ball->state, &HamsterBall::State_Waiting);
    }
}

TEST_F(HamsterBallTest, OneOnACarrierFollowsItAndOneWithoutSpeedIsRefused) {
    Play(HXCharacterID::ZERIV, kRoom);
    const Ref<Object> carrier =
        Place("{name: Carrier, at: [1400, -700], children: [{template: Hamster Ball, at: [0, 30]}]}");
    Step();
    const auto ball = FindObject<HamsterBall>("Hamster Ball");
    carrier->SetPosition(Vec2(1450, -690));
    Step();
    // The ball keeps its offset of (0, 30) from the carrier: -690 + 30 is -660.
    EXPECT_EQ(ball->position, Vec2(1450, -660));

    Place("{template: Hamster Ball, HamsterBall: {speed: 0}}");
    // Exactly one fault is expected, so the ball is refused with a message and the test goes on
    // running.
    EXPECT_THAT(TakeFaults(), ElementsAre(HasSubstr("needs a speed")));
}

}  // namespace
}  // namespace headlong
