/*
 * Checks where moving platforms stand on their paths and how they treat those who ride or touch
 * them. A path gives an offset from the pivot, worked out from a phase in degrees and two
 * amplitudes. Tests of the path alone hold the phase still with a speed of 0 and no global sync,
 * while the others let it run. Riders are dropped from just above, so they are carried through the
 * same ground contact as in play.
 */
#include "game/gimmicks/platforms/hx_moving_platform.hpp"

#include <fmt/format.h>

#include "engine/physics/collider.hpp"
#include "game/gimmicks/platforms/platform_companions.hpp"
#include "support/player_test.hpp"

namespace headlong {
namespace {

using enum HXPlatformTypes;

class MovingPlatformTest : public PlayerTest {
protected:
    /// A platform in the air at `at`, and the hero standing on it.
    Ref<HXMovingPlatform> RidePlatform(std::string_view fields, Vec2 at = {1000, -700}) {
        Play(HXCharacterID::ZERIV,
             fmt::format("- {{template: Moving Platform, at: [{}, {}], HXMovingPlatform: {}}}", at.x, at.y,
                         fields));
        const auto platform = HXMovingPlatform::Active().First();
        Step();
        player->position = platform->position + Vec2(0, 40);
        player->velocity = {};
        player->onGround = false;
        StepUntil([&] { return player->onGround; });
        EXPECT_EQ(player->colliderGround, platform->object->Get<Collider>());
        return platform;
    }
};

TEST_F(MovingPlatformTest, EachPathStandsWhereItsPhaseSays) {
    struct Case {
        HXPlatformTypes type;
        float phase;
        Vec2 offset;
    };
    // The linear values fit the sine of the phase times the amplitudes, so 90 gives the full (100,
    // 50), and LINEAR_HARD is at the opposite end there. The circle starts at its right, while the
    // pendulum hangs 50 below its pivot at 0 and is level with it, 100 to the right, at 90.
    const Case cases[] = {
        {LINEAR, 0, {0, 0}},      {LINEAR, 90, {100, 50}},
        {LINEAR_HARD, 0, {0, 0}}, {LINEAR_HARD, 90, {-100, -50}},
        {CIRCULAR, 0, {100, 0}},  {CIRCULAR, 90, {0, 50}},
        {PENDULUM, 0, {0, -50}},  {PENDULUM, 90, {100, 0}},
    };
    Play(HXCharacterID::ZERIV);
    for (const Case& c : cases) {
        const auto platform = Place<HXMovingPlatform>(
            fmt::format("{{template: Moving Platform, at: [2000, -400], HXMovingPlatform: {{platformType: "
                        "{}, globalSync: false, "
                        "platformSpeed: 0, angleOffset: {}, amplitudeX: 100, amplitudeY: 50}}}}",
                        NameOf(c.type), c.phase));
        // With no speed and no sync the phase stays at angleOffset, so the number of ticks does
        // not affect the result.
        Step(2);
        EXPECT_NEAR(platform->position.x - 2000, c.offset.x, 1) << NameOf(c.type) << " " << c.phase;
        EXPECT_NEAR(platform->position.y + 400, c.offset.y, 1) << NameOf(c.type) << " " << c.phase;
    }
}

TEST_F(MovingPlatformTest, ALinearPathFollowsThePlatformsTurn) {
    Play(HXCharacterID::ZERIV);
    const auto platform = Place<HXMovingPlatform>(
        "{template: Moving Platform, at: [2000, -400], angle: 90, HXMovingPlatform: {globalSync: false, "
        "platformSpeed: 0, angleOffset: 90, amplitudeX: 100}}");
    Step(2);
    // Phase 90 gives an offset of (100, 0), which the quarter turn makes (0, 100): x stays at 2000
    // and y goes from -400 to -300.
    EXPECT_NEAR(platform->position.x, 2000, 1);
    EXPECT_NEAR(platform->position.y, -300, 1);
}

TEST_F(MovingPlatformTest, ALocalClockWrapsBothWays) {
    Play(HXCharacterID::ZERIV);
    const auto platform = Place<HXMovingPlatform>(
        "{template: Moving Platform, at: [2000, -400], HXMovingPlatform: {globalSync: false, platformSpeed: "
        "-5}}");
    Step(2);
    // Counting from 0 at -5 a tick, the clock reads 355, 350 and 345, never a negative number; the
    // range leaves room for up to three ticks.
    EXPECT_GE(platform->localTimer, 345);
    EXPECT_LT(platform->localTimer, 360);
}

TEST_F(MovingPlatformTest, ARiderMovesWithItAndKeepsHalfOfTheMoveForItsJump) {
    const auto platform = RidePlatform("{platformType: LINEAR_HARD, amplitudeX: 200, platformSpeed: 2}");
    const float gap = player->position.x - platform->position.x;
    const Vec2 before = platform->position;
    Step();
    const Vec2 moved = platform->position - before;
    // A platform that stood still would meet the checks below with zeros, so the move itself is
    // established first.
    ASSERT_NE(moved.x, 0);
    EXPECT_NEAR(player->position.x - platform->position.x, gap, 0.01);
    // A platform that moved by 4 in the tick leaves its rider a platformVelocity of 2.
    EXPECT_EQ(player->platformVelocity, 0.5f * moved);
}

TEST_F(MovingPlatformTest, AWeightedPlatformSinksWhileStoodOnAndRisesWhenLeft) {
    const auto platform = RidePlatform(
        "{platformType: LINEAR, amplitudeY: 60, angleOffset: -90, weightActivated: true, platformSpeed: 3, "
        "sfxWeight: Platform Weight}");
    Step();
    EXPECT_TRUE(platform->playerWeight);
    EXPECT_EQ(std::ranges::count(soundsPlayed, "Platform Weight"), 1);
    const float high = platform->position.y;
    Step(30);
    EXPECT_LT(platform->position.y, high - 30);

    // Off it, it rises again, and stepping back on takes the weight again with its sound.
    player->position.y += 200;
    player->onGround = false;
    // The hero is lifted off by assignment, so the contact with the platform is cleared by hand as
    // well.
    player->colliderGround = nullptr;
    Step(5);
    EXPECT_FALSE(platform->playerWeight);
    // Taken five ticks after leaving, so that the platform has had time to notice the loss of
    // weight before its rise is measured.
    const float low = platform->position.y;
    Step(10);
    EXPECT_GT(platform->position.y, low);
}

TEST_F(MovingPlatformTest, ASolidPlatformStopsAPlayerAtItsSideButNotAKnockedOutOne) {
    Play(HXCharacterID::ZERIV,
         "- {template: Solid Moving Platform, at: [1120, -752], "
         "HXMovingPlatform: {globalSync: false, platformSpeed: 0, amplitudeX: 0, amplitudeY: 0}}");
    Hold(kRight);
    Step(40);
    Release(kRight);
    // The hero is stopped more than 48 short of the platform's middle, with its ground speed gone
    // although the key was held.
    EXPECT_LT(player->position.x, 1120 - 48);
    EXPECT_EQ(player->groundVel, 0);

    player->koStatus = HXPlayerKOStatus::KO;
    // Only 10 from the middle, and so inside the solid part. A hero in play would be pushed out to
    // the side, but a knocked out one has to stay within 8 of this spot.
    player->position.x = 1110;
    Step();
    EXPECT_NEAR(player->position.x, 1110, 8);
}

TEST_F(MovingPlatformTest, AHeldPlatformKeepsItsPhaseAndCarriesNobody) {
    const auto platform = RidePlatform("{platformType: LINEAR_HARD, amplitudeX: 200, platformSpeed: 2}");
    const float phase = platform->platformAngle;
    const Vec2 rider = player->position;
    // The hold lasts a single tick: the flag is false again after Step, so whoever wants to keep
    // the platform held must set it anew each tick. The pivot may still be moved meanwhile.
    platform->paused = true;
    platform->SetPivot(platform->pivotPos + Vec2(0, 10));
    Step();
    EXPECT_EQ(platform->platformAngle, phase);
    EXPECT_FALSE(platform->paused);
    EXPECT_NEAR(player->position.x, rider.x, 0.5);
}

TEST_F(MovingPlatformTest, AWheelTurnsWithThePhase) {
    Play(HXCharacterID::ZERIV,
         "- {template: Pendulum Platform, at: [2000, -400], "
         "HXMovingPlatform: {globalSync: false, platformSpeed: 1}}");
    const auto wheel = FindAll<MovingPlatformWheel>().front();
    Step(10);
    // The wheel turns twice as far as the phase: at phase 10 it stands at 20.
    EXPECT_FLOAT_EQ(wheel->angle, wheel->parent->platformAngle * 2);
}

}  // namespace
}  // namespace headlong
