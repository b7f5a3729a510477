/*
 * Times a ship's cannon tick by tick, from rising out of hiding through turning and warning to its
 * volleys. The normal cannon waits out its delay, shows a warning and fires its number of shots,
 * then begins again; the tiny one also needs a running shooter segment with the cannon in view.
 * The tests watch the cannon's state and position and count the live laser beams.
 */
#include "game/stage_objects/as/as_cannon.hpp"

#include "engine/scene/world.hpp"
#include "game/hud/notices/warning.hpp"
#include "game/items/projectiles/as_cannon_laser.hpp"
#include "game/items/projectiles/projectile_test.hpp"
#include "game/runtime/camera/shooter_view.hpp"
#include "support/test_enemy.hpp"

namespace headlong {
namespace {

using ShipCannonTest = ProjectileTest;

TEST_F(ShipCannonTest, AHiddenCannonRisesForAHeroTurnsAndFiresVolleysAfterAWarning) {
    HXPlayer& hero = LoadRangeWithHero(
        "- {template: ASCannon Hidden, at: [900, -200], angle: 180, ASCannon: {delay: 60, numberOfShots: "
        "3}}");
    ASCannon& cannon = *FindFirst<ASCannon>();
    Step(30);
    EXPECT_EQ(cannon.position, Vec2(900, -272)) << "a hero too far off leaves it hidden";

    hero.position = {700, -200};
    EXPECT_EQ(StepUntil([&] { return cannon.position.y == -200; }), 21);
    EXPECT_EQ(cannon.angle, 95) << "it turns from the tick that it has risen";
    // One turning tick has brought it from 90 to 95. At 5 degrees a tick the other 85 take 17, and
    // the 18th changes the state.
    EXPECT_EQ(StepUntil([&] { return cannon.state == &ASCannon::State_Default; }), 18);
    EXPECT_EQ(cannon.angle, 180);

    hero.position = kMidAir;
    // The delay of 60 runs out first, and the warning appears on the tick after.
    EXPECT_EQ(StepUntil([] { return static_cast<bool>(FindFirst<Warning>()); }), 61);
    EXPECT_EQ(FindFirst<Warning>()->parentOffset, Vec2(-216, 0));
    StepUntil([&] { return ASCannonLaser::Active().Count() == 3; });
    for (const ASCannonLaser& beam : ASCannonLaser::Active()) {
        EXPECT_EQ(beam.faction, "ASCannon");
        EXPECT_EQ(beam.velocity, Vec2(-10, 0));
    }
    EXPECT_EQ(StepUntil([&] { return cannon.state == &ASCannon::State_Default; }), 18)
        << "the last shot's clip runs out";
    EXPECT_EQ(StepUntil([&] { return ASCannonLaser::Active().Count() == 4; }), 91) << "rest, then charge";
}

TEST_F(ShipCannonTest, ATinyCannonFiresOnlyInTheViewOfARunningShooterSegment) {
    LoadRange("- {template: ASCannon Tiny, at: [300, -200], ASCannon: {delay: 10, numberOfShots: 1}}");
    ASCannon& cannon = *FindFirst<ASCannon>();
    // Waits for the start and then the end of a volley, so the count is taken when its shots are
    // out. It counts live beams, including those of earlier volleys.
    const auto beamsAfterAVolley = [&] {
        StepUntil([&] { return cannon.state == &ASCannon::State_Fire; });
        StepUntil([&] { return cannon.state == &ASCannon::State_Default; });
        return ASCannonLaser::Active().Count();
    };
    EXPECT_EQ(beamsAfterAVolley(), 0) << "no segment";

    // Static, so that the lambda below can read it without a capture. It would keep its value if
    // the test ran again, hence the separate reset.
    static bool inView;
    inView = false;
    auto manager = Place<TestEnemy>("{at: [0, 0], TestEnemy: }");
    const Plugged plug(shooterView, {.manager = manager.Get(),
                                     .isOnScreen = [](const HXBaseObject&, Vec2) { return inView; }});
    EXPECT_EQ(beamsAfterAVolley(), 0) << "out of its view";
    inView = true;
    EXPECT_EQ(beamsAfterAVolley(), 1);
    EXPECT_TRUE(ASCannonLaser::Active().First()->tiny);
    // The view still answers true, so the lost manager alone must hold the fire.
    Destroy(manager->object);
    // The one beam is left from the volley before; a new shot would make it two.
    EXPECT_EQ(beamsAfterAVolley(), 1) << "its manager gone";
}

}  // namespace
}  // namespace headlong
