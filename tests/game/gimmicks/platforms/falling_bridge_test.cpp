/*
 * Tests a bridge that tilts and falls with its rider, and a rope bridge whose planks sag under a
 * player. The falling bridge moves through member-function states from idle over two crunches to
 * fallen, and the tests read the state, angle and position on the way. The rope bridge has no such
 * sequence: it is judged by the vertical offsets of its planks, which are 0 at rest and negative
 * when they sag.
 */
#include <fmt/format.h>

#include "engine/content/listener.hpp"
#include "engine/physics/collider.hpp"
#include "game/gimmicks/breakables/hx_breakable.hpp"
#include "game/gimmicks/platforms/bridge_spawner.hpp"
#include "game/gimmicks/platforms/falling_bridge.hpp"
#include "game/runtime/hx_child_sprite.hpp"
#include "support/player_test.hpp"

namespace headlong {
namespace {

class FallingBridgeTest : public PlayerTest {
protected:
    // The bridge is a child within the site template, so its fields go in through the edit map
    // under the child's name. The tick after loading lets it build its columns before a test looks
    // at them.
    Ref<FallingBridge> PlaceBridge(std::string_view fields = "{}") {
        Play(HXCharacterID::ZERIV,
             fmt::format("- {{template: Falling Bridge Site, at: [1100, -600], edit: {{Falling Bridge: "
                         "{{FallingBridge: {}}}}}}}",
                         fields));
        const auto bridge = FallingBridge::Active().First();
        Step();
        return bridge;
    }
    // Drops the hero from 50 above the bridge's position and waits for the deck to become its
    // ground. A failed ASSERT leaves only this helper, not the test that called it.
    void StandOnDeck(const FallingBridge& bridge) {
        player->position = {1300, -550};
        player->velocity = {};
        player->onGround = false;
        StepUntil([&] { return player->colliderGround == bridge.col; }, 120);
        ASSERT_EQ(player->colliderGround, bridge.col);
    }
    bool Is(const FallingBridge& bridge, void (FallingBridge::*state)()) const {
        return bridge.state == state;
    }
};

TEST_F(FallingBridgeTest, ItBuildsItsColumnsAndWaitsForACallWhenNotSetOffByPlayers) {
    const auto bridge = PlaceBridge("{proximityActivated: false}");
    ASSERT_EQ(bridge->spawnedSegments.size(), 6u);
    EXPECT_TRUE(bridge->spawnedSegmentsValidatedInObjectList);
    EXPECT_GT(bridge->spawnedSegments[1]->object->Position().x,
              bridge->spawnedSegments[0]->object->Position().x);
    EXPECT_LT(bridge->spawnedSegments[1]->object->LocalScale().x, 0) << "the right column is mirrored";
    StandOnDeck(*bridge);
    Step(30);
    // A rider alone must not start it with proximityActivated off, even after thirty ticks on the
    // deck.
    EXPECT_TRUE(Is(*bridge, &FallingBridge::State_Idle));

    Listener{.target = bridge->object, .method = "Activate"}.Call();
    Step();
    EXPECT_TRUE(Is(*bridge, &FallingBridge::State_Crunch1));
}

TEST_F(FallingBridgeTest, ItTiltsInStepsOfFiveTwentyThreeAndFifteenTicks) {
    const auto bridge =
        PlaceBridge("{proximityActivated: false, angle3: -45, fallDist1: 400, fallDist2: 500}");
    bridge->Activate();
    Step();
    ASSERT_TRUE(Is(*bridge, &FallingBridge::State_Crunch1));
    // The crunches take 5 ticks to -10 and 23 more to -15. The last 30 degrees, down to the angle3
    // set above, take 15 ticks, on average 2 a tick.
    EXPECT_EQ(StepUntil([&] { return !Is(*bridge, &FallingBridge::State_Crunch1); }), 5);
    EXPECT_EQ(bridge->angle, -10);
    EXPECT_EQ(StepUntil([&] { return !Is(*bridge, &FallingBridge::State_Crunch2); }), 23);
    EXPECT_EQ(bridge->angle, -15);
    EXPECT_EQ(StepUntil([&] { return bridge->angle == -45; }), 15);
}

// The parameter is the frame rate, so the same fall with a rider is run at several rates.
class FallingBridgeAtFrameRate : public FallingBridgeTest, public testing::WithParamInterface<int> {};

TEST_P(FallingBridgeAtFrameRate, ItComesDownWithItsRiderAndCrunchesItsColumns) {
    // Set before the stage is loaded, so the whole run, landing included, uses this rate.
    framesPerSecond = static_cast<float>(GetParam());
    const auto bridge = PlaceBridge();
    StandOnDeck(*bridge);
    StepUntil([&] { return Is(*bridge, &FallingBridge::State_Fallen); }, 600);
    EXPECT_EQ(bridge->angle, bridge->angle3);
    // The distance fallDist2 is the whole way from the starting height; fallDist1 is not added to
    // it.
    EXPECT_EQ(bridge->position.y, -600 - bridge->fallDist2);
    EXPECT_EQ(player->colliderGround, bridge->col) << "the rider came down on the deck";
    EXPECT_TRUE(bridge->spawnedSegments[1]->broken) << "the right column is crunched";

    // And the rider walks off it as before.
    const float before = player->position.x;
    Hold(kLeft);
    StepSeconds(0.5f);
    Release(kLeft);
    EXPECT_LT(player->position.x, before - 20);
}
// The rates are half of 60, 60 itself, and 144, which is not a whole multiple of 60.
INSTANTIATE_TEST_SUITE_P(, FallingBridgeAtFrameRate, testing::Values(30, 60, 144));

TEST_F(FallingBridgeTest, AnAlreadyBrokenKeystoneIsNotBrokenAgain) {
    const auto bridge = PlaceBridge("{proximityActivated: false}");
    soundsPlayed.clear();
    // Breaks one keystone beforehand. The log is not cleared again, so the total of 2 below means
    // one more break; 3 would mean that the broken one was broken again.
    bridge->initialBreak[0]->Hit(0);
    Step(5);
    ASSERT_EQ(std::ranges::count(soundsPlayed, "Rock Break"), 1);
    bridge->Activate();
    Step(5);
    EXPECT_EQ(std::ranges::count(soundsPlayed, "Rock Break"), 2) << "only the other keystone breaks";
}

class RopeBridgeTest : public PlayerTest {
protected:
    Ref<BridgeSpawner> PlaceRopeBridge() {
        Play(HXCharacterID::ZERIV, "- {template: Rope Bridge, at: [1300, -790]}");
        const auto bridge = BridgeSpawner::Active().First();
        Step();
        return bridge;
    }
    // Sagging is negative, so the deepest plank has the smallest offset. Starting from 0 gives 0
    // for a level bridge.
    float Deepest(const BridgeSpawner& bridge) const {
        float deepest = 0;
        for (const Ref<HXChildSprite>& plank : bridge.segments) deepest = std::min(deepest, plank->yOffset);
        return deepest;
    }
};

TEST_F(RopeBridgeTest, ItSagsDeepestUnderAPlayerAtItsMiddleAndNotAtAllAtItsEnds) {
    const auto bridge = PlaceRopeBridge();
    Step(30);
    EXPECT_EQ(Deepest(*bridge), 0) << "nobody on it";
    ASSERT_EQ(bridge->segments.size(), 11u);
    EXPECT_EQ(bridge->segments.front()->xOffset, -132);
    EXPECT_EQ(bridge->segments.back()->xOffset, 132);

    player->position = {1300, -760};
    player->velocity = {};
    Step(60);
    ASSERT_TRUE(player->onGround);
    EXPECT_NEAR(Deepest(*bridge), -bridge->maxTension, 2);
    // Index 5 is the middle one of the eleven planks, and the hero stands at the bridge's own x.
    EXPECT_NEAR(bridge->segments[5]->yOffset, -bridge->maxTension, 3) << "the plank under the player";
    EXPECT_EQ(bridge->animFrame[5], 2) << "strained most where the weight is";
    EXPECT_LT(bridge->animFrame[0], 2);

    // The last plank sits at +132, so 300 to the right is well off the bridge and the planks must
    // come level again.
    player->position = {1300 + 300, -768};
    Step(60);
    EXPECT_NEAR(Deepest(*bridge), 0, 0.5);
}

TEST_F(RopeBridgeTest, EachPlankClosesAFifthOfItsWayEachFrame) {
    const auto bridge = PlaceRopeBridge();
    player->position = {1300, -760};
    player->velocity = {};
    // Stops on landing, while the plank still has some way to go.
    StepUntil([&] { return player->onGround; }, 60);
    const float before = bridge->segments[5]->yOffset;
    Step();
    // The target is read after the step, since that is the one the step moved towards. With a
    // target of -10, a plank at 0 would go to -2 and then to -3.6.
    const float target = bridge->height[5];
    EXPECT_NEAR(bridge->segments[5]->yOffset, before + (target - before) * 0.2f, 0.01);
}

}  // namespace
}  // namespace headlong
