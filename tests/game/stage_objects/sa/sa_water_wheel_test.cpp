/*
 * Runs a hero into a water wheel and checks how it holds him and lets him go. While he is caught,
 * gimmickOffset holds his place: x is his distance from the centre, y his angle round it. The
 * tests write that field to put him where they need him, then wait, press jump or empty his
 * oxygen.
 */
#include "game/stage_objects/sa/sa_water_wheel.hpp"

#include <fmt/format.h>

#include "engine/scene/world.hpp"
#include "support/player_test.hpp"

namespace headlong {
namespace {

class WaterWheelTest : public PlayerTest {
protected:
    SAWaterWheel& Wheel() { return *FindObject<SAWaterWheel>("Wheel", Inactive::Include); }
    /// Runs the hero into the wheel until it is caught.
    void RunIn() {
        Hold(kRight);
        StepUntil([&] { return Wheel().targetPlayer == player; }, 120);
        // With the keys let go, a later Tap is the only input the wheel sees.
        ReleaseAll();
        ASSERT_TRUE(player->IsIn(&HXPlayer::State_Ball));
    }
};

TEST_F(WaterWheelTest, ItRollsUpARunnerAndDrawsItInToItsBucketsAtItsOwnSpeed) {
    Play(HXCharacterID::DADAZ,
         "- {template: SAWaterWheel, name: Wheel, at: [1300, -760], SAWaterWheel: {rotationSpeed: 4}}");
    RunIn();
    player->gimmickOffset.x = 128;
    // From 128 to 80 is 48 pixels, and 12 ticks make that 4 a tick, the same as rotationSpeed.
    EXPECT_EQ(StepUntil([&] { return player->gimmickOffset.x == 80; }, 30), 12);
    EXPECT_EQ(player->currentAnimation, "Rolling");
    EXPECT_EQ(player->energy, 100) << "the wheel keeps her energy full";
    EXPECT_TRUE(player->IsIn(&HXPlayer::State_Ball));
}

// One place on the wheel, as an angle in degrees, and the velocity a jump from there must give.
struct Fling {
    float at;
    bool underwater;
    Vec2 velocity;
};

class WheelFling : public WaterWheelTest, public testing::WithParamInterface<Fling> {};

TEST_P(WheelFling, APressFlingsTheRiderAlongWhereItIsOnTheWheel) {
    const Fling& c = GetParam();
    // With rotationSpeed 0 the rider stays at the angle given to him. The doubled braces come out
    // of fmt::format as single ones.
    Play(HXCharacterID::ZERIV, fmt::format("- {{template: SAWaterWheel, name: Wheel, at: [1300, -640], "
                                           "SAWaterWheel: {{rotationSpeed: 0, isUnderwater: {}}}}}",
                                           c.underwater));
    RunIn();
    player->gimmickOffset = {80, c.at};
    Step(2);
    Tap(kJump);
    Step();
    EXPECT_FALSE(player->IsIn(&HXPlayer::State_Ball));
    EXPECT_NEAR(player->velocity.x, c.velocity.x, 0.01f);
    EXPECT_NEAR(player->velocity.y, c.velocity.y, 1) << "one tick of its own fall";
}

// The fling points outward from the centre: 90 gives straight up, 180 straight left, both at 16.
// Under water it is half as strong again, 24.
INSTANTIATE_TEST_SUITE_P(Places, WheelFling,
                         testing::Values(Fling{90, false, {0, 16}}, Fling{180, false, {-16, 0}},
                                         Fling{90, true, {0, 24}}));

TEST_F(WaterWheelTest, AFlungRiderIsNotCaughtAgainUntilItHasLeftTheWheelAndRunningOutOfAirFlingsToo) {
    Play(HXCharacterID::RERIR,
         "- {template: SAWaterWheel, name: Wheel, at: [1300, -760], SAWaterWheel: {rotationSpeed: 0}}");
    RunIn();
    player->gimmickOffset = {80, 0};
    Step();
    player->oxygenLevel = 0;
    Step();
    EXPECT_FALSE(player->IsIn(&HXPlayer::State_Ball)) << "out of air";
    // Air is given back so that the lack of it cannot be what keeps him free in the next steps.
    player->oxygenLevel = 1;
    player->position = Wheel().position + Vec2(60, 0);
    player->velocity = {};
    Step(3);
    EXPECT_FALSE(player->IsIn(&HXPlayer::State_Ball)) << "still within reach, and free";
    // 400 is out of the wheel's reach; only after he has been there does the same spot, 60 from
    // the centre, catch him again.
    player->position = Wheel().position + Vec2(400, 0);
    Step(2);
    EXPECT_FALSE(Wheel().targetPlayer);
    player->position = Wheel().position + Vec2(60, 0);
    Step(2);
    EXPECT_TRUE(player->IsIn(&HXPlayer::State_Ball)) << "back again, caught again";
}

}  // namespace
}  // namespace headlong
