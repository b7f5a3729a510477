/*
 * Places one enemy that paces 60 to either side of x 1300 and follows it by its state through the
 * turn, the shots, the rest and the walk back. A second test lifts it above the camera's view and
 * brings it down again to show that its walk depends on being seen.
 */
#include "game/enemies/first/beartle.hpp"
#include "engine/animation/animator.hpp"
#include "game/items/projectiles/projectile_basic.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "support/player_test.hpp"

namespace headlong {
namespace {

class BeartleTest : public PlayerTest {
protected:
    void SetUp() override {
        Play(HXCharacterID::ZERIV,
             "- {template: Beartle, name: Beartle, at: [1300, -772], "
             "Beartle: {direction: FACING_RIGHT, walkRange: [-60, 0, 60, 0]}}");
        beartle = FindObject<Beartle>("Beartle");
    }

    Ref<Beartle> beartle;
};

TEST_F(BeartleTest, AtTheEndOfItsStretchItTurnsAndFiresAFanOfThreeTheNewWay) {
    StepUntil([&] { return beartle->state == &Beartle::State_Turn; });
    EXPECT_GE(beartle->position.x, 1300 + 60);
    EXPECT_EQ(CountActive<ProjectileBasic>(), 0);

    StepUntil([&] { return beartle->state == &Beartle::State_Default; });
    EXPECT_EQ(beartle->direction, FACING_LEFT) << "its turn clip turns it";
    std::vector<Vec2> headings;
    for (ProjectileBasic& shot : ProjectileBasic::Active()) {
        headings.push_back(shot.velocity);
        EXPECT_LT(shot.position.x, beartle->position.x);
        EXPECT_EQ(shot.faction, "Enemy");
    }
    ASSERT_EQ(headings.size(), 3u);
    // Sorted by upward speed, so that the checks below do not hang on the pool's order.
    std::sort(headings.begin(), headings.end(), [](Vec2 a, Vec2 b) { return a.y < b.y; });
    EXPECT_NEAR(headings[0].y, -3.5f, 1e-4);  // 7 at 30 degrees down, level, and up
    EXPECT_NEAR(headings[1].y, 0, 1e-4);
    EXPECT_NEAR(headings[2].y, 3.5f, 1e-4);
    // The slanted shots fly at 7 * cos 30, about 6.06 sideways, so a bound of 6 fits all three.
    for (const Vec2 heading : headings) EXPECT_LT(heading.x, -6);

    // It rests before it paces on.
    const float x = beartle->position.x;
    Step(19);
    EXPECT_FLOAT_EQ(beartle->position.x, x);
    Step(3);
    EXPECT_LT(beartle->position.x, x);
}

TEST_F(BeartleTest, AboveTheViewItWaits) {
    // So wide a stretch leaves the view as the one reason to stand still, with no turn at an end
    // to confuse it.
    beartle->walkRange = {-1000, 0, 1000, 0};
    beartle->state = &Beartle::State_Default;
    beartle->position.y = HXCamera::stageCamera->View().max.y + 100;
    const float x = beartle->position.x;
    Step(30);
    EXPECT_FLOAT_EQ(beartle->position.x, x);
    EXPECT_EQ(beartle->state, &Beartle::State_Default);
    beartle->position.y = kStart.y;
    Step();
    EXPECT_GT(beartle->position.x, x);
}

}  // namespace
}  // namespace headlong
