/*
 * Tests platforms that answer to a rider's weight: a seesaw that tilts to a stop, a plate that
 * turns over once it is left, and a lift that sinks and may throw its rider. The hero is set down
 * on the platform's own collider and taken off with StepOff where the test needs it gone. Progress
 * is read from the platform's angle, height and current state function, and sounds are counted to
 * show that an effect happens once and does not repeat.
 */
#include <fmt/format.h>

#include "engine/content/listener.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/gimmicks/platforms/flip_platform.hpp"
#include "game/gimmicks/platforms/girder_seesaw.hpp"
#include "game/gimmicks/platforms/weighted_platform.hpp"
#include "game/runtime/hx_resources.hpp"
#include "support/player_test.hpp"

namespace headlong {
namespace {

class WeighingPlatformTest : public PlayerTest {
protected:
    // Lifts the hero 300 clear and also drops both records of contact, since a new position alone
    // would leave them claiming it still stands there.
    void StepOff() {
        player->position += Vec2(0, 300);
        player->onGround = false;
        player->colliderGround = nullptr;
    }
};

TEST_F(WeighingPlatformTest, ASeesawTiltsUnderARiderOnOneSideUpToItsStopAndClanksOnce) {
    Play(HXCharacterID::ZERIV, "- {template: Stopped Girder Seesaw, at: [1100, -700]}");
    const auto seesaw = GirderSeesaw::Active().First();
    Step();
    soundsPlayed.clear();
    // The pivot is at x 1100, so the hero weighs on the right arm, 80 out.
    StandOn({1180, -690}, seesaw->colliderSeesaw);
    float fastest = 0;
    StepUntil(
        [&] {
            fastest = std::max(fastest, Abs(seesaw->rotationSpeed));
            // Angles run from 0 to 360, so the right end 20 degrees down reads 360 - 20 = 340. The
            // exact match works because the stop holds the angle on that value.
            return seesaw->angle == 340;
        },
        300);
    EXPECT_EQ(seesaw->angle, 340) << "the right end went down as far as its stop";
    EXPECT_LE(fastest, GirderSeesaw::kMaxSpin);
    // Resting against the stop for 30 more ticks must not clank again.
    Step(30);
    EXPECT_EQ(std::ranges::count(soundsPlayed, "Girder Clank"), 1);
}

TEST_F(WeighingPlatformTest, ALeftSeesawCoastsToRestByAPercentAndAHalfAFrame) {
    Play(HXCharacterID::ZERIV, "- {template: Girder Seesaw, at: [1100, -500]}");
    const auto seesaw = GirderSeesaw::Active().First();
    Step();
    seesaw->rotationSpeed = 2;
    Step();
    EXPECT_FLOAT_EQ(seesaw->rotationSpeed, 2 * 0.985f);
    seesaw->rotationSpeed = -9;
    Step();
    // Slowing comes before the limit: -9 * 0.985 is -8.865, which is then cut to -3. In the other
    // order the result would be -2.955.
    EXPECT_FLOAT_EQ(seesaw->rotationSpeed, -3 * 1.0f);
}

TEST_F(WeighingPlatformTest, AFlipPlatformLightsUnderFootAndTurnsOverOnlyOnceLeft) {
    Play(HXCharacterID::ZERIV, "- {template: Flip Platform, at: [1100, -680]}");
    const auto flip = FlipPlatform::Active().First();
    Step();
    soundsPlayed.clear();
    StandOn({1100, -680}, flip->colliderFlipPlatform);
    Step(5);
    EXPECT_TRUE(flip->weightAdded);
    EXPECT_EQ(flip->spriteRenderer->sprite, flip->activeSprite);
    EXPECT_EQ(flip->angle, 0) << "it does not turn under a rider";

    StepOff();
    Step();
    // While it turns it is neither tagged as a platform nor solid, so nothing can stand on it
    // until it has come to rest.
    EXPECT_EQ(flip->object->tag, HXResources::STR_TAG_TERRAINNONE);
    EXPECT_FALSE(flip->colliderFlipPlatform->IsEnabled());
    const int ticks = StepUntil([&] { return flip->object->tag == HXResources::STR_TAG_TERRAINPLATFORM; });
    EXPECT_EQ(flip->angle, 180);
    // Half a turn of 180 degrees at 5 a tick takes 36 ticks.
    EXPECT_EQ(ticks, 36);
    EXPECT_TRUE(flip->colliderFlipPlatform->IsEnabled());
    EXPECT_EQ(std::ranges::count(soundsPlayed, "Flip Press"), 1);
    EXPECT_EQ(std::ranges::count(soundsPlayed, "Flip Turn"), 1);
    EXPECT_EQ(std::ranges::count(soundsPlayed, "Flip Stop"), 1);

    // The next flip goes back.
    StandOn({1100, -680}, flip->colliderFlipPlatform);
    Step(2);
    StepOff();
    // The platform tag is still set when this wait begins, because no tick has passed since
    // StepOff. The angle must be back at 0 as well, or the wait could end before the turn.
    StepUntil([&] { return flip->angle == 0 && flip->object->tag == HXResources::STR_TAG_TERRAINPLATFORM; });
    EXPECT_EQ(flip->rotationSpeed, -5);
}

TEST_F(WeighingPlatformTest, ATelescopicPlatformWakesWhenItsBaseIsStruckAndSinksUnderItsRider) {
    Play(HXCharacterID::ZERIV, "- {template: Telescopic Platform, at: [1050, -784]}");
    const auto lift = WeightedPlatform::Active().First();
    Step(5);
    // Nothing happens by itself in the first ticks, so the rise further down is the work of the
    // blow.
    EXPECT_EQ(lift->height, 0);
    soundsPlayed.clear();
    Tap(kAttack);
    StepUntil([&] { return lift->height > 0; }, 60);
    EXPECT_EQ(std::ranges::count(soundsPlayed, "Lift Wake"), 1);
    StepUntil([&] { return lift->height >= lift->platformMaxHeight; }, 400);
    EXPECT_EQ(lift->state, HXObjectState(&WeightedPlatform::State_Active));
    EXPECT_EQ(lift->sprite->sprite, lift->baseSpriteActive);

    StandOn(Vec2(lift->platform->Position()), lift->platformCollider);
    const float high = lift->height;
    Step(30);
    // More than 30 in 30 ticks, so it sinks by over 1 a tick on average.
    EXPECT_LT(lift->height, high - 30);
    EXPECT_EQ(player->colliderGround, lift->platformCollider) << "the rider goes down with it";
    StepUntil([&] { return lift->height == 0; }, 600);
    Step(30);
    EXPECT_EQ(lift->height, 0) << "without a launch it stays down while ridden";
}

TEST_F(WeighingPlatformTest, ALaunchingPlatformThrowsItsRiderAndDoesNotCatchItAgainAtOnce) {
    Play(HXCharacterID::ZERIV, "- {template: Launching Telescopic Platform, at: [1090, -784]}");
    const auto lift = WeightedPlatform::Active().First();
    Step(3);
    // No blow is needed here: standing on the launching kind is enough to bring it to its launch.
    StandOn(Vec2(lift->platform->Position()), lift->platformCollider);
    StepUntil([&] { return lift->state == HXObjectState(&WeightedPlatform::State_Launch); }, 600);
    StepUntil([&] { return lift->dismountTimer > 0; }, 200);
    EXPECT_FALSE(player->onGround);
    EXPECT_GT(player->velocity.y, 5);
    EXPECT_EQ(lift->state, HXObjectState(&WeightedPlatform::State_Active));
    Step(9);
    // Nine ticks after the throw the lift still has not taken the hero as its rider again.
    EXPECT_EQ(lift->targetPlayer, nullptr);
}

TEST_F(WeighingPlatformTest, JumpingDuringTheLaunchDelayThrowsTheRiderFromTheBottom) {
    Play(
        HXCharacterID::ZERIV,
        "- {template: Launching Telescopic Platform, at: [1090, -784], WeightedPlatform: {launchTimer: 60}}");
    const auto lift = WeightedPlatform::Active().First();
    Step(3);
    StandOn(Vec2(lift->platform->Position()), lift->platformCollider);
    StepUntil([&] { return lift->state == HXObjectState(&WeightedPlatform::State_Launch); }, 600);
    Step(5);
    Tap(kJump);
    // Five ticks are far fewer than what remains of the launch delay of 60, so the throw must come
    // from the jump and not from the delay running out.
    StepUntil([&] { return lift->dismountTimer > 0; }, 5);
    EXPECT_EQ(lift->height, 0);
    EXPECT_FALSE(player->onGround);
    EXPECT_GE(player->velocity.y, 14);
}

TEST_F(WeighingPlatformTest, AResetBindingPutsAnIdlePlatformDown) {
    Play(HXCharacterID::ZERIV, "- {template: Telescopic Platform, at: [1050, -784]}");
    const auto lift = WeightedPlatform::Active().First();
    Step();
    Tap(kAttack);
    Step(40);
    // A reset of a lift that had never risen would pass the checks below without doing anything.
    ASSERT_GT(lift->height, 0);
    // The method is found by its name as text, so renaming Reset would not fail to compile but
    // would break this call at run time.
    Listener reset{.target = lift->object, .method = "Reset"};
    reset.Call();
    EXPECT_EQ(lift->height, 0);
    EXPECT_EQ(lift->state, HXObjectState(&WeightedPlatform::State_Idle));
}

}  // namespace
}  // namespace headlong
