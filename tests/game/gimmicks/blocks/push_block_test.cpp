/*
 * Pushes, kicks and rides a block with a real hero, by held keys or by setting positions, and
 * reads the result from the block's speed and place. Each test puts a single block in its stage,
 * which is why `First` is sure to find the right one.
 */
#include "game/gimmicks/blocks/hx_push_block.hpp"

#include "support/player_test.hpp"

namespace headlong {
namespace {

class PushBlockTest : public PlayerTest {};

TEST_F(PushBlockTest, HoldingAgainstABlockPushesItAtItsSpeedWithASoundEveryEightTicks) {
    Play(HXCharacterID::DADAZ, "- {template: Push Block, at: [1100, -776]}");
    const auto block = HXPushBlock::Active().First();
    Hold(kRight);
    StepUntil([&] { return block->position.x > 1100; }, 120);
    const float x = block->position.x;
    // Cleared once the block is moving, so the counts cover 32 ticks of steady pushing: 32 times
    // 1.75 is 56 pixels, and 32 / 8 is 4 sounds.
    soundsPlayed.clear();
    Step(32);
    EXPECT_NEAR(block->position.x - x, 32 * 1.75f, 1);
    EXPECT_EQ(std::ranges::count(soundsPlayed, "Block Scrape"), 4);
    EXPECT_EQ(player->currentAnimation, "Pushing");
    EXPECT_LT(player->position.x, block->position.x);
}

TEST_F(PushBlockTest, AKickFromTheRightSendsItLeftAndUp) {
    Play(HXCharacterID::DADAZ, "- {template: Kickable Block, at: [1100, -776]}");
    const auto block = HXPushBlock::Active().First();
    EXPECT_FALSE(block->CanBeTargeted());
    player->position.x = 1160;
    player->direction = FACING_LEFT;
    Step(2);
    Tap(kAttack);
    StepUntil([&] { return block->velocity.x != 0; }, 30);
    EXPECT_EQ(block->velocity.x, -3);
    EXPECT_GT(block->velocity.y, 2);
    EXPECT_EQ(block->health, 1);
}

TEST_F(PushBlockTest, APlayerStandingOnAMovingBlockRidesIt) {
    Play(HXCharacterID::DADAZ, "- {template: Kickable Block, at: [1100, -776]}");
    const auto block = HXPushBlock::Active().First();
    player->position = block->position + Vec2(0, 60);
    // Marked as airborne 60 pixels above the block, the hero has to land on it by itself.
    player->onGround = false;
    StepUntil([&] { return player->onGround; });
    block->groundVel = 4;
    const float gap = player->position.x - block->position.x;
    Step(3);
    EXPECT_NEAR(player->position.x - block->position.x, gap, 1);
    // The rider is handed half of the block's movement: a `deltaPos` of 4 gives 2.
    EXPECT_NEAR(player->platformVelocity.x, block->deltaPos.x * 0.5f, 0.01);
}

}  // namespace
}  // namespace headlong
