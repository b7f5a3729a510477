/*
 * Checks two pieces of moving scenery against their formulas: spotlights that sweep, and the car
 * of a distant tower. The tower's height curve is first sampled as a plain function of the phase,
 * then compared with the placed car as it moves.
 */
#include "engine/scene/object.hpp"
#include "game/stage_objects/zl/zl_background_tower.hpp"
#include "game/stage_objects/zl/zl_spotlight.hpp"
#include "support/player_test.hpp"

namespace headlong {
namespace {

class ZLSceneryTest : public PlayerTest {};

TEST_F(ZLSceneryTest, SpotlightsHalfACycleApartSweepOppositeWays) {
    Play(HXCharacterID::ZERIV,
         "- {name: A, template: ZLSpotlight, at: [900, -500]}\n"
         "- {name: B, template: ZLSpotlight, at: [1100, -500], ZLSpotlight: {offset: 180}}");
    const Ref<Object> a = FindObject<ZLSpotlight>("A")->object;
    const Ref<Object> b = FindObject<ZLSpotlight>("B")->object;
    for (int i = 0; i < 4; ++i) {
        // Samples at 37, 74, 111 and 148 ticks, so the mirrored sweep is not judged at one lucky
        // moment.
        Step(37);
        const auto signedAngle = [](const Object& light) {
            // Brings the angle into the range round zero, so that 350 reads as -10 and can be
            // compared with its mirror image.
            return Remainder(light.LocalAngle() + 180, 360) - 180;
        };
        EXPECT_NEAR(signedAngle(*a), -signedAngle(*b), 0.01f);
        EXPECT_LE(Abs(signedAngle(*a)), ZLSpotlight::kSweep + 0.01f);
    }
}

// High round phase 0, with no jump there, and low at either end of its cycle.
TEST_F(ZLSceneryTest, TheFarTowerCarRisesAndPlungesSmoothlyThroughItsCycle) {
    EXPECT_NEAR(ZLBackgroundTower::HeightAt(-180), -160, 0.1f);
    EXPECT_NEAR(ZLBackgroundTower::HeightAt(180), -160, 0.1f);
    EXPECT_NEAR(ZLBackgroundTower::HeightAt(0), 60.65f, 0.1f);
    // Both sides of phase 0 must agree, which a curve joined from unequal pieces there would not.
    EXPECT_NEAR(ZLBackgroundTower::HeightAt(0.01f), ZLBackgroundTower::HeightAt(-0.01f), 0.01f);
    EXPECT_NEAR(ZLBackgroundTower::HeightAt(300), -153.4f, 0.1f);
    Play(HXCharacterID::ZERIV, "- {name: Tower, template: ZLBackgroundTower, at: [900, -800]}");
    const Ref<ZLBackgroundTower> car = FindObject<ZLBackgroundTower>("Car");
    const float before = car->step;
    Step(10);
    // The phase advances by 2 a tick.
    EXPECT_NEAR(car->step, before + 20, 0.01f);
    // The curve is an offset from the car's starting height, not a height of its own.
    EXPECT_NEAR(car->object->LocalPosition().y, car->startY + ZLBackgroundTower::HeightAt(car->step), 0.01f);
}

}  // namespace
}  // namespace headlong
