#include "game/runtime/terrain/plane_layer_ids.hpp"
#include "support/stage_test.hpp"
#include "support/test_player.hpp"

namespace headlong {
namespace {

using testing::ElementsAre;

constexpr float kHalfHeight = 32;
constexpr Vec2 kLoopFoot{1760, -896};

/// A runner of a hero's size that keeps its speed, at each frame rate.
class PhysicsCourseTest : public StageTest, public testing::WithParamInterface<float> {
protected:
    void StartAt(Vec2 feet, float speed) {
        framesPerSecond = GetParam();
        Enter("PhysicsCourse");
        for (StagePlayer& hero : StagePlayer::Active()) hero.Despawn();
        runner = Place<TestPlayer>(fmt::format(R"({{name: Runner, layer: 8, at: [{}, {}], TestPlayer: {{
            halfWidth: 12, halfHeight: {}, hbTouch: [-12, 32, 12, -32], onGround: true, groundVel: {},
            playerTerrainCheck: true, useRotation: true, activationMode: ALWAYS_ACTIVE}}}})",
            feet.x, feet.y + kHalfHeight, kHalfHeight, speed));
        Step();
        HXStage::ValidateStageListPos(runner);
        for (auto& stageObject : FindAll<HXBaseObject>(Inactive::Include)) {
            if (stageObject->Class().name == "PlaneSwitcher") stageObject->activationMode = ALWAYS_ACTIVE;
        }
        Step();
    }

    /// Returns the quadrants that it passed through. It must never leave the ground.
    std::vector<int> RunUntil(const std::function<bool()>& done) {
        std::vector<int> quadrants;
        StepUntil([&] {
            runner->Process360Movement();
            runner->angle = runner->groundAngle;
            if (quadrants.empty() || quadrants.back() != runner->quadrant) quadrants.push_back(runner->quadrant);
            return done() || !runner->onGround || runner->groundVel == 0;
        }, 3000);
        EXPECT_TRUE(done()) << "stopped at " << runner->position.x << ", " << runner->position.y;
        return quadrants;
    }

    Ref<TestPlayer> runner;
};
INSTANTIATE_TEST_SUITE_P(, PhysicsCourseTest, testing::Values(30, 60, 144));

TEST_P(PhysicsCourseTest, TheLoopIsRunThroughAllFourQuadrantsInEitherDirection) {
    for (const float speed : {5.0f, 12.0f, 24.0f, -5.0f, -12.0f, -24.0f}) {
        SCOPED_TRACE(speed);
        const bool rightward = speed > 0;
        StartAt(kLoopFoot + Vec2(rightward ? -260 : 400, 0), speed);
        const auto quadrants = RunUntil([&] {
            const float x = runner->position.x - kLoopFoot.x;
            return rightward ? x > 340 : x < -200;
        });
        EXPECT_THAT(quadrants, ElementsAre(0, rightward ? 1 : 3, 2, rightward ? 3 : 1, 0));
        EXPECT_EQ(runner->groundAngle, 0);
        EXPECT_EQ(runner->groundVel, speed);
        EXPECT_NEAR(runner->position.y, kLoopFoot.y + kHalfHeight, 0.01f);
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
