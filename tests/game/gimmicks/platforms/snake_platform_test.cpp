/*
 * Puts a hero on or beside a chain of blocks that travels along waypoints and checks when it sets
 * off, how the blocks queue at corners and rest, and how it shrinks and grows back. PlaceSnake
 * starts a stage with one snake built from a field string, and StandOn or plain walking brings the
 * hero to it. The tests then step the game until the snake's own flags show the wanted state, so
 * what they read is always the outcome of whole ticks.
 */
#include "game/gimmicks/platforms/snake_platform.hpp"

#include <cmath>

#include <fmt/format.h>

#include "support/player_test.hpp"

namespace headlong {
namespace {

class SnakePlatformTest : public PlayerTest {
protected:
    /// A snake whose first block lies on the floor just right of the hero.
    Ref<SnakePlatform> PlaceSnake(std::string_view fields) {
        Play(HXCharacterID::ZERIV,
             fmt::format("- {{template: Snake Platform, at: [1200, -776], SnakePlatform: {}}}", fields));
        const auto snake = SnakePlatform::Active().First();
        Step();
        return snake;
    }

    /// Stands the hero on block `index`.
    void StandOn(const SnakePlatform& snake, int index) {
        const Vec2 block = snake.blocks[index].GetPos();
        // The block's top is 24 above its centre, so 40 lets the hero fall the last 16, well
        // inside the 32 that count as standing.
        player->position = block + Vec2(0, 40);
        player->velocity = {};
        // Cleared so that the wait below ends on a new landing and not on the ground the hero
        // stood on before.
        player->onGround = false;
        StepUntil([&] { return player->onGround; });
    }
};

TEST_F(SnakePlatformTest, ARiderSetsItOffAndItRestsLinedUpOnTheLastWaypointInWholePixels) {
    const auto snake = PlaceSnake(
        "{localWaypoints: [[0, 0], [96, 0], [96, 96], [288, 96]], speed: 3, dismountTime: 9999, "
        "blocks: [{}, {}, {}]}");
    EXPECT_FALSE(snake->moving);
    StandOn(*snake, 1);
    EXPECT_TRUE(snake->moving);

    bool headWaitedForTail = false;
    StepUntil([&] {
        for (const SnakePlatformBlock& block : snake->blocks) {
            const Vec2 at = block.GetPos();
            EXPECT_EQ(at.x, std::round(at.x));
            EXPECT_EQ(at.y, std::round(at.y));
        }
        // The head holds at the first corner until the tail has come up to it.
        if (snake->blocks[2].waiting && snake->blocks[0].waiting && snake->blocks[0].currentWaypoint == 1)
            headWaitedForTail = true;
        return snake->blocks[0].finalWaypoint && snake->blocks[0].progress == snake->blocks[0].finalProgress;
    });
    EXPECT_TRUE(headWaitedForTail);
    Step(60);
    const Vec2 last(1200 + 288, -776 + 96);
    // Block 2 leads and block 0 is the tail: the last waypoint is (1488, -680), so the blocks must
    // rest at x 1392, 1440 and 1488, one block width of 48 apart.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(snake->blocks[i].GetPos(), last - Vec2(48 * (2 - i), 0)) << "block " << i;
    // The rider has come along up the step.
    EXPECT_GT(player->position.y, -776 + 96);
    EXPECT_TRUE(player->onGround);
}

TEST_F(SnakePlatformTest, StandingCountsOnlyUpTo32PixelsOverABlock) {
    const auto snake = PlaceSnake("{blocks: [{}, {}]}");
    const Vec2 top = snake->blocks[0].GetPos() + Vec2(0, 24);
    // Both ends of the range miss: 0 is not over the block and 33 is too far. They come before the
    // hit at 32, because that one sets the snake moving.
    for (const float above : {0.0f, 33.0f}) {
        player->position = top + Vec2(0, above);
        Step();
        EXPECT_EQ(snake->currentSegment, -1) << above;
        EXPECT_FALSE(snake->moving) << above;
    }
    player->position = top + Vec2(0, 32);
    Step();
    EXPECT_EQ(snake->currentSegment, 0);
    EXPECT_TRUE(snake->moving);
}

TEST_F(SnakePlatformTest, LeftAloneItShrinksAwayAndGrowsBackAtItsStart) {
    const auto snake = PlaceSnake("{speed: 4, dismountTime: 10, blocks: [{}, {}]}");
    const Vec2 start = snake->blocks[1].GetPos();
    StandOn(*snake, 0);
    Step(20);
    // Without this, finding the block at its start later on would prove nothing.
    ASSERT_NE(snake->blocks[1].GetPos(), start);

    player->position += Vec2(0, 200);
    player->onGround = false;
    StepUntil([&] { return snake->shrinking; });
    StepUntil([&] { return snake->growing; });
    EXPECT_EQ(snake->blocks[1].GetPos(), start);
    EXPECT_FALSE(snake->moving);
    StepUntil([&] { return !snake->growing; });
    EXPECT_FLOAT_EQ(snake->blocks[1].block->LocalScale().x, 1);
}

TEST_F(SnakePlatformTest, WithoutContactItCirclesForEverAndNeverShrinks) {
    const auto snake = PlaceSnake(
        "{localWaypoints: [[0, 200], [200, 200], [200, 400]], requirePlayerContact: false, speed: 4, "
        "dismountTime: 1, blocks: [{}, {}]}");
    EXPECT_TRUE(snake->cyclic);
    Step(600);
    EXPECT_TRUE(snake->moving);
    EXPECT_FALSE(snake->shrinking);
    EXPECT_FALSE(snake->blocks[1].finalWaypoint);
}

TEST_F(SnakePlatformTest, OneBlockSetOffFromItsSidePushesAPlayerOnlyTheWayItGoes) {
    for (const float way : {-1.0f, 1.0f}) {
        // The doubled braces leave this call as single ones. PlaceSnake inserts the result as an
        // argument, so they are not read as placeholders again.
        const auto snake = PlaceSnake(
            fmt::format("{{localWaypoints: [[0, 0], [{}, 0]], speed: 2, dismountTime: 9999, blocks: [{{}}]}}",
                        300 * way));
        Hold(kRight);
        StepUntil([&] { return snake->moving; }, 240);
        ASSERT_TRUE(snake->moveXOnly) << way;
        const float pressed = player->position.x;
        Step(30);
        Release(kRight);
        // The hero holds right in both rounds. A block coming left must carry it back more than 20
        // in 30 ticks, while one going right must not drag it back at all.
        if (way < 0) {
            EXPECT_LT(player->position.x, pressed - 20) << "pushed back by the block coming at it";
        } else {
            EXPECT_GE(player->position.x, pressed) << "left alone by the block going away";
        }
    }
}

}  // namespace
}  // namespace headlong
