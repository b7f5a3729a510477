/*
 * Puts a hero on eight kinds of platform in turn, then pauses the stage, hurts the hero and checks
 * that it can still jump and walk. The danger covered is a ride that keeps hold of its passenger
 * after an interruption. Waits that stand for a length of time are given in seconds, so that they
 * last equally long at the three frame rates.
 */
#include <fmt/format.h>

#include "engine/physics/collider.hpp"
#include "engine/scene/world.hpp"
#include "game/gimmicks/platforms/bendy_platform.hpp"
#include "game/gimmicks/platforms/snake_platform.hpp"
#include "game/gimmicks/platforms/weighted_platform.hpp"
#include "game/player/pending_hurt.hpp"
#include "game/runtime/hx_stage.hpp"
#include "support/player_test.hpp"

namespace headlong {
namespace {

class PlatformRideTest : public PlayerTest, public testing::WithParamInterface<int> {};

TEST_P(PlatformRideTest, EveryRideGivesItsRiderBackAfterAPauseAndAHurt) {
    // Where a player stands: the named object, or a part that the platform has made.
    const std::pair<std::string_view, std::function<Ref<Object>()>> rides[] = {
        {"{template: Metronome Platform, at: [1300, -560]}", [] { return FindObject("Metronome Platform"); }},
        {"{template: Pulley Platform, at: [1300, -560]}", [] { return FindObject("Pulley Platform"); }},
        {"{template: Bendy Platform, at: [1300, -800]}",
         [] { return BendyPlatform::Active().First()->platform; }},
        {"{template: Girder Seesaw, at: [1300, -700]}", [] { return FindObject("Girder Seesaw"); }},
        {"{template: Telescopic Platform, at: [1300, -784], WeightedPlatform: {startActive: true}}",
         [] { return WeightedPlatform::Active().First()->platform; }},
        {"{template: Snake Platform, at: [1300, -776], SnakePlatform: {dismountTime: 9999}}",
         [] { return SnakePlatform::Active().First()->blocks[1].block; }},
        {"{template: Descending Platform, at: [1300, -600]}",
         [] { return FindObject("Descending Platform"); }},
        {"{template: Flip Platform, at: [1300, -680]}", [] { return FindObject("Flip Platform"); }},
    };
    framesPerSecond = static_cast<float>(GetParam());
    for (const auto& [yaml, deck] : rides) {
        Play(HXCharacterID::ZERIV, fmt::format("- {}", yaml));
        Step();
        // Looked up only now, because the object belongs to the stage just loaded, and some
        // platforms make the part to stand on themselves.
        const Ref<Object> root = deck();
        ASSERT_TRUE(root) << yaml;
        const Ref<Collider> collider = root->Get<Collider>();
        // Slightly off the middle and 60 above the deck, so the hero lands on it by falling.
        player->position = Vec2(root->Position()) + Vec2(8, 60);
        player->velocity = {};
        player->onGround = false;
        StepUntil([&] { return player->colliderGround == collider; }, 240);
        ASSERT_EQ(player->colliderGround, collider) << yaml;
        StepSeconds(0.5f);

        // The stage stands still for ten steps with the rider aboard, and the hurt follows
        // directly on its restart, before the ride has had a step to recover.
        HXStage::SetStageRunning(false, false);
        Step(10);
        HXStage::SetStageRunning(true, false);
        PendingHurt{.damage = 1}.On(*player, Reaching());
        StepSeconds(1);
        EXPECT_FALSE(player->IsKOd()) << yaml;

        // The player is its own again: it walks and jumps as on the floor.
        StepUntil([&] { return player->onGround; }, 240);
        Tap(kJump);
        // A tenth of a second is 3 frames at 30 and 6 at 60, soon enough to catch the hero still
        // rising.
        StepSeconds(0.1f);
        EXPECT_FALSE(player->onGround) << yaml;
        EXPECT_GT(player->velocity.y, 0) << yaml;
        StepUntil([&] { return player->onGround; }, 600);
        const float x = player->position.x;
        Hold(kLeft);
        StepSeconds(0.3f);
        Release(kLeft);
        // Covering more than 10 to the left shows that input moves the hero again; the ride's text
        // in the message names the platform that failed.
        EXPECT_LT(player->position.x, x - 10) << yaml;
    }
}
INSTANTIATE_TEST_SUITE_P(, PlatformRideTest, testing::Values(30, 60, 144));

}  // namespace
}  // namespace headlong
