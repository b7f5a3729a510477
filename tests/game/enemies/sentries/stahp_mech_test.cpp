/*
 * Drives a mech under a placed Stahp until the laser state begins, then lines the two up and
 * checks that the beam takes exactly 2 health from the weak point.
 */
#include "game/enemies/sentries/stahp.hpp"
#include "game/player/mech/mech_test.hpp"

namespace headlong {
namespace {

class StahpMechTest : public MechTest {};

TEST_F(StahpMechTest, AStahpsLaserBurnsTheMechsWeakPointWhileItBurns) {
    Drive();
    // Read before the first step, so the untouched check and the loss of 2 both compare with the
    // same starting health.
    const float health = mech->weakPoint->health;
    const Vec2 at = mech->position + Vec2(120, 160);
    const auto stahp = Place<Stahp>(fmt::format("{{template: Stahp, at: [{}, {}]}}", at.x, at.y));
    Step();
    HXStage::ValidateStageListPos(stahp);
    StepUntil([&] { return stahp->object->IsActive() && stahp->state == &Stahp::State_Laser; }, 600);
    ASSERT_EQ(stahp->state, &Stahp::State_Laser);
    EXPECT_EQ(mech->weakPoint->health, health) << "untouched before the laser";
    // It stops over the weak point, whose middle it tracks from a little to the side.
    stahp->position.x = mech->weakPoint->position.x;
    StepUntil([&] { return mech->weakPoint->health < health; }, 60);
    EXPECT_FLOAT_EQ(mech->weakPoint->health, health - 2);
    EXPECT_THAT(TakeFaults(), testing::IsEmpty());
}

}  // namespace
}  // namespace headlong
