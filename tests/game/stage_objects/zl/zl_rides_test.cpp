/*
 * Boards a hero onto the coaster train, the wheel arm and the drop tower, then checks how each
 * carries its rider and how it lets go. Boarding is done by Throw, which puts the hero in the air
 * by a seat with a chosen velocity; the following Step is where the ride may catch the hero.
 * Coaster riders are recognised by the hero's state and targetGimmick, those of the arm and the
 * tower by TargetPlayer(). The tower fixtures build on the same helper, and one of their tests is
 * repeated at several frame rates.
 */
#include <algorithm>

#include "game/stage_objects/zl/zl_coaster.hpp"
#include "game/stage_objects/zl/zl_enterprise.hpp"
#include "game/stage_objects/zl/zl_skyfall.hpp"
#include "support/player_test.hpp"

namespace headlong {
namespace {

class ZLRidesTest : public PlayerTest {
protected:
    /// Puts the hero in the air at `at`, moving at `velocity`.
    void Throw(Vec2 at, Vec2 velocity) {
        player->position = at;
        player->velocity = velocity;
        player->onGround = false;
        // Overwrites whatever state the last ride or tick left, so that a repeated throw starts
        // from the same conditions.
        player->state = &HXPlayer::State_InAir;
    }
};

TEST_F(ZLRidesTest, AHeroDroppingIntoACarRidesItTiltedWithItWhileTheDriveSpeedsTheTrainUntilTheJumpKey) {
    Play(HXCharacterID::ZERIV, "- {template: Coaster Train, name: Train, at: [1400, -784]}");
    const auto head = FindObject<ZLCoaster>("Coaster Head");
    StepUntil([&] { return head->object->IsActive() && head->onGround; });
    // The wait above can also end by running out of ticks, so the condition is asserted before the
    // test relies on it.
    ASSERT_TRUE(head->onGround);
    EXPECT_FALSE(head->moving);
    // The hero boards a car, while the drive, its speed and the passenger offset are read from the
    // head.
    const Ref<HXBaseObject> car = head->coasterCars[1];

    // Rising through the car takes nobody aboard; falling onto it does.
    Throw(Vec2(car->object->Position()) + Vec2(0, -20), {0, 3});
    Step();
    EXPECT_FALSE(player->IsIn(&HXPlayer::State_Ball));
    Throw(Vec2(car->object->Position()) + Vec2(0, 20), {0, -3});
    Step();
    ASSERT_TRUE(player->IsIn(&HXPlayer::State_Ball));
    EXPECT_EQ(player->targetGimmick, car);
    EXPECT_EQ(player->currentAnimation, "Sit");
    // The train stood still until now; the first boarding is what starts its drive.
    EXPECT_TRUE(head->moving);

    // On level ground the drive adds its acceleration every tick.
    const float before = head->groundVel;
    Step(10);
    EXPECT_NEAR(head->groundVel - before, 10 * head->acceleration, 1e-3f);
    const float tilt = car->object->Angle();
    // The passenger offset turns with the car, so on a slope the hero leans and shifts with the
    // seat instead of staying straight above it.
    const Vec2 seat = Vec2(car->object->Position()) + Rotated(head->passengerOffset, tilt);
    EXPECT_NEAR(player->position.x, seat.x, 1);
    EXPECT_NEAR(player->position.y, seat.y, 1);
    EXPECT_EQ(player->direction, head->direction);

    // The ride reads the press that the hero took in the frame before.
    Tap(kJump);
    Step();
    EXPECT_FALSE(player->IsIn(&HXPlayer::State_Ball));
    EXPECT_FALSE(player->targetGimmick);
    EXPECT_GT(player->velocity.y, 0);
    Step(20);
    // At least 20 more ticks have passed since the ten measured ones, with nobody aboard, and the
    // speed must have kept growing.
    EXPECT_GT(head->groundVel, before + 10 * head->acceleration) << "the drive, once on, stays on";
}

TEST_F(ZLRidesTest, AKnockedOutHeroNeverBoardsTheTrain) {
    Play(HXCharacterID::VADOD, "- {template: Coaster Train, name: Train, at: [1400, -784]}");
    const auto head = FindObject<ZLCoaster>("Coaster Head");
    StepUntil([&] { return head->object->IsActive() && head->onGround; });
    // Set before the first throw, so that no tick offers the train a living hero.
    player->koStatus = HXPlayerKOStatus::KO;
    // Thrown anew each tick, falling onto the front car, so that the refusal is not just a single
    // miss.
    for (int tick = 0; tick < 10; ++tick) {
        Throw(Vec2(head->coasterCars[0]->object->Position()) + Vec2(0, 10), {0, -3});
        Step();
    }
    EXPECT_FALSE(player->IsIn(&HXPlayer::State_Ball));
    EXPECT_FALSE(head->moving);
}

// A still arm pointing up and ahead.
constexpr std::string_view kStillArm = R"(- template: Wheel Arm
  at: [1059, -809]
  edit: {Arm: {angle: 45, ZLEnterprise: {rotationSpeed: 0}}})";

TEST_F(ZLRidesTest, TheWheelArmFiresItsRiderOutAlongTheArmAndCatchesNobodyForTenTicksAfter) {
    Play(HXCharacterID::DADAZ, kStillArm);
    const auto arm = FindFirst<ZLEnterprise>();
    // The seat is at the arm's outer end: the pivot plus the arm's length at 45 degrees. The hero
    // starts 4 pixels above that.
    const Vec2 seat = arm->position + ZLEnterprise::kArmLength * Direction(45) + Vec2(0, 4);
    Throw(seat, {0, -1});
    Step();
    ASSERT_EQ(arm->TargetPlayer(), player.Get());
    // The catch takes one tick; the pose and the place on the seat are checked after the next.
    Step();
    EXPECT_TRUE(player->IsIn(&HXPlayer::State_Ball));
    EXPECT_EQ(player->currentAnimation, "Rolling");
    EXPECT_NEAR(player->position.x, seat.x, 1);
    EXPECT_NEAR(player->position.y, seat.y, 1);

    Tap(kJump);
    Step();
    EXPECT_FALSE(arm->TargetPlayer());
    EXPECT_EQ(std::ranges::count(soundsPlayed, "Ride Cannon"), 1);
    // The launch follows the arm, so at 45 degrees the sideways part is about 0.707 of the launch
    // speed.
    EXPECT_NEAR(player->velocity.x, arm->launchSpeed * CosDeg(45), 0.5f);
    EXPECT_GT(player->velocity.y, 10);
    EXPECT_GE(player->invincibilityTime, 14);

    // Thrown back onto the seat at once, the hero passes through it.
    for (int tick = 0; tick < 8; ++tick) {
        Throw(seat, {0, -1});
        Step();
        EXPECT_FALSE(arm->TargetPlayer()) << "caught again " << tick + 1 << " ticks after the launch";
    }
    Throw(seat, {0, -1});
    // These three ticks bring the count to eleven since the refusals began, past the wait, and the
    // slow fall of 1 keeps the hero close to the seat meanwhile.
    Step(3);
    EXPECT_EQ(arm->TargetPlayer(), player.Get());
}

TEST_F(ZLRidesTest, AHeroKnockedOutOnTheArmIsFiredOffAtOnce) {
    Play(HXCharacterID::RERIR, kStillArm);
    const auto arm = FindFirst<ZLEnterprise>();
    Throw(arm->position + ZLEnterprise::kArmLength * Direction(45), {0, -1});
    Step();
    ASSERT_EQ(arm->TargetPlayer(), player.Get());
    player->koStatus = HXPlayerKOStatus::KO;
    // No key is pressed: being knocked out is enough to fire the rider off, with the same sound as
    // a launch by key.
    Step();
    EXPECT_FALSE(arm->TargetPlayer());
    EXPECT_EQ(std::ranges::count(soundsPlayed, "Ride Cannon"), 1);
    EXPECT_GT(player->velocity.y, 0);
}

TEST_F(ZLRidesTest, ASwingingArmSwingsFifteenDegreesEitherWayOfItsPlacedAngleInOneHundredAndTwentyTicks) {
    Play(HXCharacterID::ZERIV, R"(- template: Swing Arm
  at: [1300, -500]
  edit: {Arm: {angle: 20, ZLEnterprise: {rotationSpeed: 3}}})");
    // The placed angle of 20 becomes the middle of the swing, giving 20 - 15 = 5 and 20 + 15 = 35
    // as its ends. At a speed of 3 the cycle of 360 takes 120 ticks.
    const auto arm = FindFirst<ZLEnterprise>();
    EXPECT_EQ(arm->startAngle, 20);
    float lowest = 360;
    float highest = -360;
    for (int tick = 0; tick < 120; ++tick) {
        Step();
        lowest = std::min(lowest, arm->angle);
        highest = std::max(highest, arm->angle);
    }
    EXPECT_NEAR(lowest, 5, 0.05f);
    EXPECT_NEAR(highest, 35, 0.05f);
    // The phase must return to the same number after another cycle, so it wraps and does not grow
    // without end.
    const float phase = arm->angleOffset;
    Step(120);
    EXPECT_NEAR(arm->angleOffset, phase, 1e-3f);
}

// Holds the tower for its tests. PlayWithTower has to run before DropOntoSeat, which throws the
// hero 10 pixels above the seat's current position, wherever the climb has taken it.
class ZLDropTowerTest : public ZLRidesTest {
protected:
    void PlayWithTower() {
        Play(HXCharacterID::ZERIV, "- {template: Drop Tower, at: [1000, -776]}");
        tower = FindFirst<ZLSkyfall>();
    }
    /// Drops the hero onto the seat, and steps.
    void DropOntoSeat() {
        Throw(tower->position + Vec2(0, 10), {0, -2});
        Step();
    }

    Ref<ZLSkyfall> tower;
};

class ZLDropTowerAtFrameRate : public ZLDropTowerTest, public testing::WithParamInterface<int> {};

TEST_P(ZLDropTowerAtFrameRate, ItClimbsAndDropsWithItsRiderAndAGuardLetsGoWithHalfOfTheSeatsSpeed) {
    // Set before the stage is started, so that the whole ride runs at the tested rate.
    framesPerSecond = static_cast<float>(GetParam());
    PlayWithTower();
    const float bottom = tower->position.y;
    DropOntoSeat();
    ASSERT_EQ(tower->TargetPlayer(), player.Get());
    EXPECT_EQ(tower->state, &ZLSkyfall::State_Launch);
    EXPECT_EQ(std::ranges::count(soundsPlayed, "Tower Rise"), 1);
    // The tower's `step` is negative during the climb and reaches 0 at the top. The height
    // expected there is 2 * (1 - 0.540), about 0.92 of maxHeight.
    StepUntil([&] { return tower->step >= 0; }, 400);
    // At the top of its climb the seat stands 2 (1 - cos 1) of its height up.
    EXPECT_NEAR(tower->position.y - bottom, 2 * tower->maxHeight * (1 - std::cos(1.0f)), 3);
    EXPECT_EQ(player->position, tower->position);
    EXPECT_EQ(player->currentAnimation, "ClimbingIdle");

    // On the way down, a guard drops the rider with the seat's speed halved, and 4 up.
    StepSeconds(0.5f);
    Hold(kGuard);
    Step();
    const float y0 = tower->position.y;
    Step();
    Release(kGuard);
    // One tick's movement is divided by deltaTime to get a speed that can be compared with the
    // hero's velocity at any frame rate.
    const float rise = (tower->position.y - y0) / HXStage::deltaTime;
    // Proves that the seat is already falling fast. A seat at -12, for example, would leave the
    // rider with -12 * 0.5 + 4 = -2.
    ASSERT_LT(rise, -4);
    EXPECT_FALSE(tower->TargetPlayer());
    EXPECT_FALSE(player->IsIn(&HXPlayer::State_Ball));
    EXPECT_NEAR(player->velocity.y, rise * 0.5f + 4, 1);
    EXPECT_GE(player->barTimer, 8) << "no bar takes it back at once";
}

TEST_F(ZLDropTowerTest, OnTheWayRoundItPicksUpAHeroWhoLandsOnItButNoneKnockedOut) {
    // Each case starts the stage afresh, so a knocked-out hero of one case does not reach the
    // next.
    for (const auto ko : {HXPlayerKOStatus::ALIVE, HXPlayerKOStatus::KO, HXPlayerKOStatus::KO_CRUSH}) {
        SCOPED_TRACE(static_cast<int>(ko));
        PlayWithTower();
        DropOntoSeat();
        // The living hero gets on and off first: that sets the tower going, and leaves it empty
        // for the second boarding.
        Tap(kJump);
        Step();
        ASSERT_FALSE(tower->TargetPlayer());
        ASSERT_EQ(tower->state, &ZLSkyfall::State_Launch) << "the cycle goes on without a rider";
        Step(30);
        player->koStatus = ko;
        for (int tick = 0; tick < 5; ++tick) DropOntoSeat();
        // One comparison covers both outcomes: the seat must be taken when the hero is alive and
        // empty for either kind of knock-out.
        EXPECT_EQ(tower->TargetPlayer() == player.Get(), ko == HXPlayerKOStatus::ALIVE);
    }
}

INSTANTIATE_TEST_SUITE_P(FrameRates, ZLDropTowerAtFrameRate, testing::Values(30, 60, 144));

}  // namespace
}  // namespace headlong
