/*
 * Exercises two platforms that give way: one that sinks as a block to a set distance, and one that
 * drops in pieces and later returns. Blocks are set off by a rider, by an activation box, at the
 * start or by a call, and the tests follow them through descending to finished. Sounds are counted
 * from soundsPlayed, which is cleared first where earlier ones could spoil the count. Speeds and
 * distances are signed, with negative values going down.
 */
#include <fmt/format.h>

#include "engine/audio/audio_source.hpp"
#include "engine/content/listener.hpp"
#include "engine/physics/collider.hpp"
#include "game/gimmicks/platforms/descending_platform.hpp"
#include "game/gimmicks/platforms/hx_collapsing_platform.hpp"
#include "game/items/effects/explosion.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "support/player_test.hpp"

namespace headlong {
namespace {

class DescendingPlatformTest : public PlayerTest {
protected:
    // Fields override the DescendingPlatform component. The block has already run a tick on
    // return, so one that starts by itself is under way.
    Ref<DescendingPlatform> PlaceBlock(std::string_view fields, Vec2 at = {1300, -680}) {
        Play(HXCharacterID::ZERIV,
             fmt::format("- {{template: Descending Platform, at: [{}, {}], DescendingPlatform: {}}}", at.x,
                         at.y, fields));
        const auto block = DescendingPlatform::Active().First();
        Step();
        return block;
    }
};

TEST_F(DescendingPlatformTest, StoodOnItSinksItsDistanceCarryingTheRiderThenSettlesOnce) {
    const auto block = PlaceBlock("{}", {1300, -500});
    soundsPlayed.clear();
    StandOn(block->position, block->object->Get<Collider>(), 60);
    Step(2);
    EXPECT_TRUE(block->descending);
    EXPECT_GT(HXCamera::stageCamera->screenShake, 0);
    StepUntil([&] { return block->finished; }, 400);
    EXPECT_EQ(block->position.y, -500 - 144);
    EXPECT_EQ(player->colliderGround, block->object->Get<Collider>()) << "the rider came down with it";
    // The rider's middle rests 24 + 32 = 56 above the block's, so near -588 once the block has
    // stopped at -644.
    EXPECT_NEAR(player->position.y, block->position.y + 24 + 32, 2);
    // Thirty more ticks show that a finished block neither sinks further nor plays its settling
    // sound again.
    Step(30);
    EXPECT_EQ(std::ranges::count(soundsPlayed, "Platform Settle"), 1);
    EXPECT_EQ(block->position.y, -500 - 144);
}

TEST_F(DescendingPlatformTest, WithoutSpeedItNeverMovesOrFinishesAndAtItsTargetItFinishesAtOnce) {
    const auto still = PlaceBlock("{descendSpeed: 0, activateAtStart: true}");
    Step(30);
    EXPECT_TRUE(still->descending);
    EXPECT_FALSE(still->finished);
    EXPECT_EQ(still->position.y, -680);

    // The log is cleared before the block is placed, because the sound comes during the tick
    // inside PlaceBlock.
    soundsPlayed.clear();
    // The speed points up but the target lies 20 below, which counts as already reached: the block
    // finishes without descending.
    const auto there = PlaceBlock("{descendSpeed: 1, descendDistance: -20}");
    EXPECT_TRUE(there->finished);
    EXPECT_FALSE(there->descending);
    EXPECT_EQ(std::ranges::count(soundsPlayed, "Platform Settle"), 1);
}

// As a crater's floor: set off by a hero over it, it waits while she has turned back out of its span, so that
// it never closes over a fight without her, and goes on once she is back over it.
TEST_F(DescendingPlatformTest, OneThatWaitsForAHeroInsideStopsWhileSheIsOutsideItsSpan) {
    const auto block =
        PlaceBlock("{waitsForAHeroInside: true, hbActivate: [-100, 200, 100, -100]}", {1300, -500});
    player->position = {1300, -420};
    Step(5);
    ASSERT_TRUE(block->descending);
    // That is 300 to the left of the block, while the box reaches only 100 to that side.
    player->position = {1000, -768};
    Step(2);
    // Measured after two ticks outside, so the height compared below is that of a block already
    // waiting.
    const float waited = block->position.y;
    Step(60);
    EXPECT_EQ(block->position.y, waited);
    player->position = {1300, -300};
    Step(10);
    EXPECT_LT(block->position.y, waited);
}

TEST_F(DescendingPlatformTest, AnEnabledActivationBoxReplacesTheStandingTest) {
    // The box lists left, top, right and bottom from the block's position. It spans 200 to 300 to
    // the right, so a hero on the middle is outside it and one at +250 is inside.
    const auto block = PlaceBlock("{hbActivate: [200, 100, 300, -100]}");
    StandOn(block->position, block->object->Get<Collider>(), 60);
    Step(5);
    EXPECT_FALSE(block->descending) << "standing on it outside the box does nothing";
    player->position = block->position + Vec2(250, 0);
    Step();
    EXPECT_TRUE(block->descending);
}

TEST_F(DescendingPlatformTest, ASceneCanStartAndRestartIt) {
    const auto block =
        PlaceBlock("{noPlayerDependentActivation: true, descendSpeed: -4, descendDistance: -40}");
    // Calls the method by its name, the way a scene's listener does. The block then goes from -680
    // by -40 to -720.
    Listener{.target = block->object, .method = "Activate"}.Call();
    StepUntil([&] { return block->finished; }, 60);
    EXPECT_EQ(block->position.y, -720);

    // The new distance counts from where the block came to rest: -720 + 60 = -660. The speed is
    // turned upwards to agree with it before the block is activated again.
    block->Restart(60);
    EXPECT_FALSE(block->finished);
    block->descendSpeed = 4;
    block->Activate();
    StepUntil([&] { return block->finished; }, 60);
    EXPECT_EQ(block->position.y, -660);
}

TEST_F(DescendingPlatformTest, ForcedQuakeKeepsRumblingAndNeverWakesItsFollower) {
    const auto block = PlaceBlock("{forceQuake: true, activateAtStart: true, descendSpeed: -8}");
    const auto follower = Place<HXBaseObject>(
        "{template: Descending Platform, at: [2000, -500], "
        "DescendingPlatform: {activationMode: NEVER_ACTIVE}}");
    // The follower can be linked only after both exist. The block is already moving by then, but
    // at 8 a tick its 144 takes 18 ticks, so the end is still ahead.
    block->activateAtEnd = follower;
    Step(60);
    EXPECT_EQ(block->position.y, -680 - 144);
    EXPECT_FALSE(block->finished);
    EXPECT_TRUE(block->quakeChannel->IsPlaying());
    EXPECT_EQ(follower->activationMode, NEVER_ACTIVE);
}

class CollapsingPlatformTest : public PlayerTest {};

TEST_F(CollapsingPlatformTest, TouchedItDropsPieceByPieceAndComesBackOnlyOutOfView) {
    Play(HXCharacterID::ZERIV, "- {template: Collapsing Platform, at: [1300, -700]}");
    const auto platform = HXCollapsingPlatform::Active().First();
    Step();
    soundsPlayed.clear();
    player->position = {1300, -690};
    Step();
    ASSERT_EQ(platform->state, HXObjectState(&HXCollapsingPlatform::State_Collapse));
    EXPECT_EQ(std::ranges::count(soundsPlayed, "Platform Collapse"), 1);
    // Steps clear of the platform, yet stays near enough to keep it in view, which must hold off
    // its return.
    player->position = {1000, -768};

    // A piece starts every 3 ticks; the platform gives way when the fifth starts.
    Step(14);
    EXPECT_EQ(platform->currentSegment, 4);
    EXPECT_TRUE(platform->colliderPlatform->IsEnabled());
    Step();
    // The fifth piece starts on tick 5 * 3 = 15 of the collapse, so the collider is still on after
    // 14 ticks and off one later.
    EXPECT_EQ(platform->currentSegment, 5);
    EXPECT_FALSE(platform->colliderPlatform->IsEnabled());

    // Each piece is gone in a puff once it has fallen 600 pixels.
    const int smoke = CountActive<SmokeBlast>();
    Step(45);
    EXPECT_FALSE(platform->segments[0]->IsActive());
    EXPECT_TRUE(platform->segments[5]->IsActive());
    EXPECT_GT(CountActive<SmokeBlast>(), smoke);
    Step(30);
    EXPECT_EQ(platform->state, HXObjectState(&HXCollapsingPlatform::State_Collapse)) << "still in view";

    player->position = {3000, -768};
    StepUntil([&] { return platform->state == HXObjectState(&HXCollapsingPlatform::State_Default); }, 300);
    EXPECT_TRUE(platform->segments[0]->IsActive());
    // A piece that fell 600 must be back at its own place and not merely switched on again.
    EXPECT_EQ(platform->segments[0]->LocalPosition().y, 0);
    EXPECT_TRUE(platform->colliderPlatform->IsEnabled());
}

}  // namespace
}  // namespace headlong
