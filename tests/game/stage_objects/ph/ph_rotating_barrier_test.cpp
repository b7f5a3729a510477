/*
 * Turns a barrier through two triggers and by setting its target directly. A touch adds its amount
 * to targetAngle, and the barrier turns towards that sum until Turning() is false. During the turn
 * the target may lie past 360 or below 0; at the end angle and target are folded back into one
 * circle together. The triggers also arm and disarm each other, so the order of the touches
 * matters.
 */
#include "game/stage_objects/ph/ph_rotating_barrier.hpp"
#include "game/stage_objects/ph/ph_rotation_trigger.hpp"

#include "support/player_test.hpp"

namespace headlong {
namespace {

class PHRotatingBarrierTest : public PlayerTest {
protected:
    // Both triggers lie on the hero's way to the right, First at 1100 and Second at 1140, so
    // holding right touches them in that order.
    void PlayWithBarrier(float startAngle) {
        Play(HXCharacterID::DADAZ, fmt::format(R"(
- {{template: Rotating Barrier, name: Barrier, at: [2000, -500], angle: {}}}
- {{template: Rotation Trigger, name: First, at: [1100, -800],
   PHRotationTrigger: {{parentBarrier: Barrier, amountToRotate: 20, triggersToEnable: [Second]}}}}
- {{template: Rotation Trigger Dark, name: Second, at: [1140, -800],
   PHRotationTrigger: {{parentBarrier: Barrier, amountToRotate: 20, triggersToDisable: [First]}}}}
)",
                                               startAngle));
        barrier = FindObject<PHRotatingBarrier>("Barrier");
        first = FindObject<PHRotationTrigger>("First", Inactive::Include);
        second = FindObject<PHRotationTrigger>("Second", Inactive::Include);
    }

    Ref<PHRotatingBarrier> barrier;
    Ref<PHRotationTrigger> first;
    Ref<PHRotationTrigger> second;
};

TEST_F(PHRotatingBarrierTest, TwoTouchesTurnItOnToTheirSumFoldedBackAndItStopsOnceAtTheEnd) {
    PlayWithBarrier(350);
    EXPECT_TRUE(first->Armed());
    EXPECT_FALSE(second->Armed());
    Hold(kRight);
    StepUntil([&] { return !first->Armed(); }, 120);
    EXPECT_TRUE(second->Armed()) << "the first arms the second";
    EXPECT_EQ(barrier->targetAngle, 370);
    StepUntil([&] { return !second->Armed(); }, 120);
    Release(kRight);
    EXPECT_FALSE(first->Armed()) << "and the second leaves the first dark";
    // The second touch adds to the target, not to the angle reached so far: 350 + 20 + 20 = 390,
    // which folds to 390 - 360 = 30 at the end.
    EXPECT_EQ(barrier->targetAngle, 390);
    StepUntil([&] { return !barrier->Turning(); }, 300);
    EXPECT_EQ(barrier->angle, 30);
    EXPECT_EQ(barrier->targetAngle, 30);
    EXPECT_EQ(std::ranges::count(soundsPlayed, "Barrier Clunk"), 1);
    EXPECT_EQ(std::ranges::count(soundsPlayed, "Trigger Touch"), 2);
}

TEST_F(PHRotatingBarrierTest, ATurnBelowZeroFoldsUpAndTheNextStartsAtTheSpeedReached) {
    PlayWithBarrier(10);
    barrier->targetAngle = -10;
    StepUntil([&] { return !barrier->Turning(); }, 300);
    // -10 + 360 = 350.
    EXPECT_EQ(barrier->angle, 350);
    EXPECT_EQ(barrier->targetAngle, 350);
    const float reached = barrier->currentSpeed;
    EXPECT_GT(reached, 0);
    barrier->targetAngle = 300;
    Step();
    // The first tick of the new turn moves by the kept speed plus one acceleration, capped at
    // rotationSpeed. Had the stop cleared the speed, it would move by the acceleration alone.
    EXPECT_NEAR(barrier->angle, 350 - std::min(reached + barrier->acceleration, barrier->rotationSpeed),
                0.001f);
}

}  // namespace
}  // namespace headlong
