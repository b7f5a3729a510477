/*
 * Runs a body through the PhysicsCourse scene at 30, 60 and 144 frames per second and checks that
 * the route and the speed do not depend on the rate. StartAt enters the scene and sets up the
 * runner; RunUntil then advances it, switching planes and moving once per step, until the caller's
 * condition holds or the run fails. StartAt has to come first, since it creates the runner that
 * the conditions read.
 */
#include "game/gimmicks/zones/plane_switcher.hpp"
#include "support/stage_test.hpp"

namespace headlong {
namespace {

using testing::ElementsAre;

constexpr HXHitBox kBody = HXHitBox::Around(12, 32);
constexpr Vec2 kLoopFoot{1760, -896};

/// A runner of a hero's size that keeps its speed, at each frame rate.
class PhysicsCourseTest : public StageTest, public testing::WithParamInterface<float> {
protected:
    void StartAt(Vec2 feet, float speed) {
        framesPerSecond = GetParam();
        Enter("PhysicsCourse");
        runner = Place<HXBase360>(
            "{layer: 8, HXBase360: {onGround: true, playerTerrainCheck: true, useRotation: true}}");
        // Size, place and speed are written after this step, so they are what the run begins with.
        // The given point is at the feet, hence the centre 32 higher.
        Step();
        runner->halfWidth = kBody.right;
        runner->halfHeight = kBody.top;
        runner->position = feet + Vec2(0, kBody.top);
        runner->groundVel = speed;
    }

    /// Returns the quadrants that it passed through. It must never leave the ground.
    std::vector<int> RunUntil(const std::function<bool()>& done) {
        // A quadrant is added on a change, so a long stretch in one quadrant gives one entry.
        std::vector<int> quadrants;
        const auto switchers = FindAll<PlaneSwitcher>(Inactive::Include);
        StepUntil(
            [&] {
                // Planes are switched before the move, so that the move meets the terrain of the
                // plane chosen for the current position.
                for (const Ref<PlaneSwitcher>& switcher : switchers) switcher->Switch(*runner, kBody);
                runner->Process360Movement();
                runner->angle = runner->groundAngle;
                if (quadrants.empty() || quadrants.back() != runner->quadrant)
                    quadrants.push_back(runner->quadrant);
                // Leaving the ground or standing still ends the run early. The condition is then
                // asked again to tell success from failure, so it must have no side effects.
                return done() || !runner->onGround || runner->groundVel == 0;
            },
            3000);
        EXPECT_TRUE(done()) << "stopped at " << runner->position.x << ", " << runner->position.y;
        return quadrants;
    }

    Ref<HXBase360> runner;
};
INSTANTIATE_TEST_SUITE_P(, PhysicsCourseTest, testing::Values(30, 60, 144));

TEST_P(PhysicsCourseTest, TheLoopIsRunThroughAllFourQuadrantsInEitherDirection) {
    for (const float speed : {5.0f, 12.0f, 24.0f, -5.0f, -12.0f, -24.0f}) {
        SCOPED_TRACE(speed);
        const bool rightward = speed > 0;
        // Both directions start on one side of the loop's foot and finish on the other: from -260
        // to beyond 340, or from 400 to below -200.
        StartAt(kLoopFoot + Vec2(rightward ? -260 : 400, 0), speed);
        const auto quadrants = RunUntil([&] {
            const float x = runner->position.x - kLoopFoot.x;
            return rightward ? x > 340 : x < -200;
        });
        EXPECT_THAT(quadrants, ElementsAre(0, rightward ? 1 : 3, 2, rightward ? 3 : 1, 0));
        EXPECT_EQ(runner->groundAngle, 0);
        // Nothing here accelerates or brakes the runner, so the speed must come back exactly, not
        // just nearly.
        EXPECT_EQ(runner->groundVel, speed);
        EXPECT_NEAR(runner->position.y, kLoopFoot.y + kBody.top, 0.01f);
        EXPECT_EQ(runner->collisionLayer, MaskOf(PlaneLayerIDs::FG_PLANE_A));
    }
}

TEST_P(PhysicsCourseTest, TheWholeCourseIsRunFromItsStartToTheTopOfTheWallRamp) {
    StartAt({160, -800}, 8);
    RunUntil([&] { return runner->position.y > -560; });
    EXPECT_EQ(runner->groundAngle, 90);
}

}  // namespace
}  // namespace headlong
