/*
 * Rolls a hero up in a snowball and checks how the ball follows him, grows, strikes and ends. The
 * maker's drift starts the roll but needs a ball already in the scene to hold him, so most scenes
 * park one far away. From then on the hero's State_Ball_Physics and the ball's targetPlayer belong
 * together: when he leaves that state, the ball lets go of him and bursts into chunks.
 */
#include <fmt/format.h>

#include "game/stage_objects/rg/rg_snowball.hpp"

#include "engine/scene/world.hpp"
#include "game/items/effects/debris.hpp"
#include "game/player/hx_player.hpp"
#include "game/stage_objects/rg/rg_snowball_maker.hpp"
#include "support/player_test.hpp"
#include "support/test_enemy.hpp"

namespace headlong {
namespace {

using SnowballTest = PlayerTest;

// The ball at -3000 is far from the hero and waits there for the drift to take it.
constexpr std::string_view kDriftUnderfoot = R"(
- {template: Snowball Maker, at: [1400, -800]}
- {template: RGSnowball, at: [-3000, 0]}
)";

// Finds the ball that holds a hero; null means that none is rolling, so a test has to wait for one
// before it dereferences the result.
RGSnowball* RollingBall() {
    for (RGSnowball& ball : RGSnowball::Active())
        if (ball.targetPlayer) return &ball;
    return nullptr;
}

TEST_F(SnowballTest, AHeroAtRestInTheDriftRollsRightAtTwelveInsideABall) {
    Play(HXCharacterID::DADAZ, kDriftUnderfoot);
    player->position.x = 1400;
    StepUntil([&] { return RollingBall() != nullptr; }, 10);
    EXPECT_EQ(player->state, &HXPlayer::State_Ball_Physics);
    EXPECT_EQ(player->groundVel, 12);
    Step(10);
    RGSnowball& ball = *RollingBall();
    EXPECT_EQ(ball.targetPlayer, player);
    // At 12 a tick, one tick of lag is 12 pixels, and 13 leaves one to spare.
    EXPECT_NEAR(ball.position.x, player->position.x, 13) << "it follows its hero, a tick behind";
    EXPECT_EQ(ball.position.y, player->position.y);
    EXPECT_GT(ball.weight, 0) << "and grows as he rolls";
    EXPECT_GT(ball.scale.x, 0.4f);
}

TEST_F(SnowballTest, AHeroWhoLandsInTheDriftRollsOnAtTwelveNotAtHisLandingSpeed) {
    Play(HXCharacterID::ZERIV, kDriftUnderfoot);
    // He drops 80 pixels with a speed of 3, so a roll that took over the landing's speed would
    // show about 3 instead of 12.
    player->position = {1380, player->position.y + 80};
    player->onGround = false;
    player->velocity = {3, 0};
    StepUntil([&] { return RollingBall() != nullptr; }, 60);
    ASSERT_EQ(player->state, &HXPlayer::State_Ball_Physics);
    Step(4);
    EXPECT_GE(player->groundVel, 11.5f) << "the landing's own speed must not take over the roll";
}

TEST_F(SnowballTest, WithoutABallToHoldHimTheDriftLeavesAHeroOnHisFeet) {
    Play(HXCharacterID::ZERIV, R"(
- {template: Snowball Maker, at: [1400, -800]}
)");
    Step(20);
    EXPECT_NE(player->state, &HXPlayer::State_Ball_Physics) << "the rolling state has no way out of its own";
}

TEST_F(SnowballTest, ABurstRingsThirtySixChunksOfWhichItsWeightMakesTheLargeOnes) {
    for (const float weight : {0.0f, 1.0f}) {
        Play(HXCharacterID::RERIR, kDriftUnderfoot);
        player->position.x = 1400;
        StepUntil([&] { return RollingBall() != nullptr; }, 10);
        RGSnowball& ball = *RollingBall();
        // Set by hand just before the burst, because the ball has already begun to gain weight by
        // rolling.
        ball.weight = weight;
        // Splits the chunks by whether they bear this ball's large sprite, so a chunk falls into
        // exactly one of the two counts.
        const auto count = [&](bool large) {
            int n = 0;
            for (Glass& chunk : Glass::Active())
                n += (chunk.debrisSprite == ball.snowDebrisLarge) == large ? 1 : 0;
            return n;
        };
        // Small chunks may already be about before the burst, so they are subtracted afterwards.
        const int smallBefore = count(false);
        // Taking the hero out of the rolling state is enough; the ball notices on the next tick
        // and bursts.
        player->ReturnToGeneralState();
        Step();
        EXPECT_FALSE(ball.targetPlayer);
        EXPECT_EQ(count(true), weight == 1 ? 30 : 0) << "weight " << weight;
        // Both weights give 36 chunks: 0 + 36 for a weight of 0 and 30 + 6 for a weight of 1.
        EXPECT_EQ(count(false) - smallBefore, weight == 1 ? 6 : 36) << "weight " << weight;
    }
}

TEST_F(SnowballTest, AnEnemyInTheWayLosesFifty) {
    Play(HXCharacterID::VADOD, kDriftUnderfoot);
    player->position.x = 1400;
    TestEnemy& enemy = *PlaceTarget({260, 20});
    enemy.health = 80;
    enemy.immuneTo = DamageSlot::HXPlayer;  // the hero's own rolling strike is not the ball's
    for (int i = 0; i < 60 && enemy.health == 80; ++i) StepWith(enemy, 1);
    // One blow of 50 from 80 leaves 30. The loop ends at the first loss, so a second blow could
    // not hide in the result.
    EXPECT_EQ(enemy.health, 30);
}

TEST_F(SnowballTest, AFallEndsTheBallOnLandingButAJumpInsideItIsASoftOne) {
    Play(HXCharacterID::ZERIV, kDriftUnderfoot);
    player->position.x = 1400;
    StepUntil([&] { return RollingBall() != nullptr; }, 10);
    Press(kJump);
    EXPECT_EQ(player->state, &HXPlayer::State_Ball_Physics) << "the jump keeps the ball";
    EXPECT_FALSE(player->onGround);
    StepUntil([&] { return player->onGround; }, 120);
    // The landing is seen first and the ball is given two ticks to come apart.
    Step(2);
    EXPECT_NE(player->state, &HXPlayer::State_Ball_Physics) << "it fell, so the landing smashes it";
    EXPECT_EQ(RollingBall(), nullptr);
}

// A wall ends the ball: rolling into one on the ground, at once; jumping into one, before the hero lands.
TEST_F(SnowballTest, AWallEndsTheBallOnTheGroundAndInTheAir) {
    for (const bool jump : {false, true}) {
        SCOPED_TRACE(jump ? "in the air" : "on the ground");
        // The drift's YAML goes in as an argument, so its single braces are left alone, while
        // those in the format text are doubled.
        Play(HXCharacterID::ZERIV, fmt::format("{}- {{template: Rock Terrain, at: [{}, -200], PathTerrain: "
                                               "{{path: 'by 200 0, fill -620'}}}}\n",
                                               kDriftUnderfoot, jump ? 1520 : 1600));
        player->position.x = 1400;
        StepUntil([&] { return RollingBall() != nullptr; }, 10);
        // Without a ball at this point, the wait for its end would succeed at once and prove
        // nothing.
        ASSERT_NE(RollingBall(), nullptr);
        if (jump) Press(kJump);
        bool landed = false;
        StepUntil(
            [&] {
                // Latched before the ball is looked at, so a ball that breaks on the very tick of
                // the landing counts as landed and fails the test.
                landed = landed || (jump && player->onGround);
                return RollingBall() == nullptr;
            },
            60);
        EXPECT_EQ(RollingBall(), nullptr) << "the ball held on at the wall";
        EXPECT_NE(player->state, &HXPlayer::State_Ball_Physics);
        EXPECT_FALSE(landed) << "it came apart only on landing";
        EXPECT_LT(player->position.x, jump ? 1520 : 1600) << "short of the wall";
    }
}

}  // namespace
}  // namespace headlong
