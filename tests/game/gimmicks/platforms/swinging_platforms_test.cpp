/*
 * Checks platforms that swing from a pivot, run round a belt or lean on a stalk, with and without
 * a rider. Most tests place one platform near the hero, step the game and compare positions,
 * angles and the list of played sounds with values worked out from the placed fields. The weight
 * test instead sets a pulley's fields by hand and calls its method directly, and a later one shows
 * the same effect arising from a real ride.
 */
#include <fmt/format.h>

#include "engine/physics/collider.hpp"
#include "game/gimmicks/platforms/bendy_platform.hpp"
#include "game/gimmicks/platforms/metronome_platform.hpp"
#include "game/gimmicks/platforms/pulley_platform.hpp"
#include "game/runtime/hx_stage.hpp"
#include "support/player_test.hpp"

namespace headlong {
namespace {

using SwingingPlatformTest = PlayerTest;

TEST_F(SwingingPlatformTest, AOneSidedMetronomeSwingsAQuarterAsFarOneWayAndTicksOncePerSwing) {
    Play(HXCharacterID::ZERIV,
         "- {template: Left Metronome Platform, at: [1100, -500], MetronomePlatform: {swingAngle: 45, "
         "amplitude: 100, platformSpeed: 3}}");
    const auto metronome = MetronomePlatform::Active().First();
    float least = 0, most = 0;
    // Emptied after the stage has started, so that the count below covers the 240 ticks of the
    // loop alone.
    soundsPlayed.clear();
    for (int frame = 0; frame < 240; ++frame) {  // two full swings
        Step();
        // Measures from straight down, with right positive: hanging at (1100, -600) gives 0, and
        // 70.7 left of and 70.7 below the pivot gives -45.
        const float swing = Atan2Deg(metronome->position.x - 1100, -(metronome->position.y + 500));
        least = std::min(least, swing);
        most = std::max(most, swing);
    }
    EXPECT_NEAR(least, -45, 1.5);
    // A quarter of the swingAngle of 45, the weaker side of the one-sided swing.
    EXPECT_NEAR(most, 11.25, 1.5);
    EXPECT_EQ(std::ranges::count(soundsPlayed, "Metronome Tick"), 2);
}

TEST_F(SwingingPlatformTest, AMetronomeOutOfViewStaysSilent) {
    Play(HXCharacterID::ZERIV,
         "- {template: Right Metronome Platform, at: [3000, -500], MetronomePlatform: {platformSpeed: 3}}");
    soundsPlayed.clear();
    // As long and as fast as the test above, which hears two ticks in this time, so silence here
    // comes from the distance.
    Step(240);
    EXPECT_EQ(std::ranges::count(soundsPlayed, "Metronome Tick"), 0);
}

TEST_F(SwingingPlatformTest, AMetronomeCarriesItsRider) {
    Play(HXCharacterID::ZERIV, "- {template: Metronome Platform, at: [1100, -560]}");
    const auto metronome = MetronomePlatform::Active().First();
    Step();
    StandOn(metronome->position, metronome->object->Get<Collider>());
    // Measured after the landing, since only the change over the next 30 ticks tells whether the
    // rider is carried.
    const float gap = player->position.x - metronome->position.x;
    Step(30);
    EXPECT_NEAR(player->position.x - metronome->position.x, gap, 1);
    EXPECT_EQ(player->colliderGround, metronome->object->Get<Collider>());
}

TEST_F(SwingingPlatformTest, APulleyGoesRoundItsBeltEitherWay) {
    struct Case {
        float speed;
        int half;
        float offset;
        Vec2 start;  ///< From the pivot.
    };
    const Case cases[] = {
        {2, 0, 0, {64, 96}},    // the right end of the top half circle
        {-2, 0, 0, {-64, 96}},  // mirrored
        {2, 0, 100, {-64, 2}},  // half way down the left side
        {2, 1, 0, {-64, -96}},  // the left end of the bottom half circle
    };
    Play(HXCharacterID::ZERIV);
    for (const Case& c : cases) {
        const auto pulley = Place<PulleyPlatform>(fmt::format(
            "{{template: Pulley Platform, at: [2000, -400], PulleyPlatform: {{platformSpeed: {}, "
            "pulleyHalf: {}, pulleyYOffset: {}, amplitudeX: 64, amplitudeY: 96, pulleySpeed: 2}}}}",
            c.speed, c.half, c.offset));
        // This one tick already moves the platform, about 2.2 along the circle for 2 degrees at
        // radius 64, which is why the start is only matched to within 3.
        Step();
        EXPECT_NEAR(pulley->position.x - 2000, c.start.x, 3) << c.speed << " " << c.half << " " << c.offset;
        EXPECT_NEAR(pulley->position.y + 400, c.start.y, 3) << c.speed << " " << c.half << " " << c.offset;
    }
}

// From the right end of the top half circle the platform goes over to the left, down the left run,
// round below and up the right run.
TEST_F(SwingingPlatformTest, APulleyLoopsBackToItsStartInOneRound) {
    Play(HXCharacterID::ZERIV,
         "- {template: Pulley Platform, at: [2000, -400], PulleyPlatform: {platformSpeed: 2, pulleySpeed: 2, "
         "amplitudeX: 64, amplitudeY: 96}}");
    const auto pulley = PulleyPlatform::Active().First();
    Step();
    const Vec2 start = pulley->position;
    bool wentDownLeft = false, cameUpRight = false;
    // Two half circles of 90 ticks and two runs of 96.
    for (int tick = 0; tick < 372; ++tick) {
        Step();
        // The x alone would also match the ends of the half circles, which reach 1936 and 2064, so
        // the timer has to be running too.
        if (pulley->pulleyTimer > 0 && pulley->position.x < 1950) wentDownLeft = true;
        if (pulley->pulleyTimer > 0 && pulley->position.x > 2050) cameUpRight = true;
    }
    EXPECT_TRUE(wentDownLeft);
    EXPECT_TRUE(cameUpRight);
    EXPECT_NEAR(Distance(pulley->position, start), 0, 6);  // within a tick's move
}

TEST_F(SwingingPlatformTest, AWeightShiftSpeedsAPulleyUpOrHoldsItBack) {
    Play(HXCharacterID::ZERIV,
         "- {template: Pulley Platform, at: [2000, -400], PulleyPlatform: {weightForce: 1.2}}");
    const auto pulley = PulleyPlatform::Active().First();
    Step();
    // No tick passes from here on, so nothing but WeightShift changes the speed. At 45 degrees the
    // weight helps, up to weightForce; at 200 it works against the pulley, down to the negative of
    // it; without a rider the speed returns to 1.
    pulley->playerWeight = true;
    pulley->platformAngle = 45;
    for (int i = 0; i < 10; ++i) pulley->WeightShift();
    EXPECT_FLOAT_EQ(pulley->weightSpeed, 1.2f);
    pulley->platformAngle = 200;
    for (int i = 0; i < 100; ++i) pulley->WeightShift();
    EXPECT_FLOAT_EQ(pulley->weightSpeed, -1.2f);
    pulley->playerWeight = false;
    for (int i = 0; i < 100; ++i) pulley->WeightShift();
    EXPECT_FLOAT_EQ(pulley->weightSpeed, 1);
}

TEST_F(SwingingPlatformTest, ItsAnimationShiftsAPulleysWeightWhileItIsRidden) {
    Play(HXCharacterID::ZERIV,
         "- {template: Pulley Platform, at: [1300, -640], PulleyPlatform: {platformSpeed: 0.5}}");
    const auto pulley = PulleyPlatform::Active().First();
    Step();
    StandOn(pulley->position, pulley->object->Get<Collider>());
    Step(20);
    EXPECT_TRUE(pulley->playerWeight);
    // The speed is 1 without a rider, so anything above 1.1 must come from the weight, here with
    // no direct call to WeightShift.
    EXPECT_GT(pulley->weightSpeed, 1.1f);
}

TEST_F(SwingingPlatformTest, ABendyStalkLeansUnderItsRiderCreaksOnceAndStraightensWhenLeft) {
    Play(HXCharacterID::ZERIV,
         "- {template: Bendy Platform, at: [1100, -800], BendyPlatform: {maxAngle: 15, maxSpeed: 5}}");
    const auto bendy = BendyPlatform::Active().First();
    Step();
    soundsPlayed.clear();
    // Landing 24 right of the middle gives the stalk a side to lean to.
    StandOn(Vec2(bendy->platform->Position()) + Vec2(24, 0), bendy->platformCollider);
    StepUntil([&] { return bendy->angle >= 14.9f; }, 300);
    EXPECT_NEAR(bendy->angle, 15, 0.1);
    EXPECT_GT(bendy->platform->Position().x, 1100);
    // The platform moves sideways with the leaning stalk but stays level itself, so the rider
    // keeps flat ground.
    EXPECT_EQ(bendy->platform->Angle(), 0);
    EXPECT_EQ(std::ranges::count(soundsPlayed, "Stalk Creak"), 1);

    player->position += Vec2(300, 0);
    // Moving the hero does not change this field by itself, and it would go on naming the platform
    // as the hero's ground.
    player->colliderGround = nullptr;
    StepUntil([&] { return bendy->angle < 1; }, 600);
    EXPECT_FALSE(bendy->creaked);
}

TEST_F(SwingingPlatformTest, ALeftBendyStalkNeverLeansLeft) {
    Play(HXCharacterID::ZERIV, "- {template: Left Bendy Platform, at: [1100, -800]}");
    const auto bendy = BendyPlatform::Active().First();
    Step();
    StandOn(Vec2(bendy->platform->Position()) - Vec2(24, 0), bendy->platformCollider);
    Step(60);
    // A lean to the right is a positive angle, so a weight on the left must leave it at exactly 0
    // and not take it below.
    EXPECT_EQ(bendy->angle, 0);
}

}  // namespace
}  // namespace headlong
