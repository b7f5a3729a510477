/*
 * Checks objects that turn by a fixed angle per tick, and what they carry with them. The first
 * tests watch the phase, the swing, the pause and the choice of axis on bare objects placed in a
 * running stage. The later ones put a hero on a beam, or a petal and a platform on a wheel, and
 * compare their places with a rotation about the hub worked out by hand. Speeds are chosen so that
 * a whole number of ticks gives a round angle, which the step counts depend on.
 */
#include "game/gimmicks/rotating/rotating_sprite.hpp"

#include <fmt/format.h>

#include "engine/physics/collider.hpp"

#include "game/gimmicks/platforms/hx_moving_platform.hpp"
#include "game/items/pickups/item_petal.hpp"
#include "support/player_test.hpp"

namespace headlong {
namespace {

class RotatingSpriteTest : public PlayerTest {
protected:
    /// A level beam under the hero, turning by `speed` degrees per tick.
    Ref<RotatingSprite> StandOnBeam(float speed) {
        // There is nothing to fill in, but the text still goes through formatting, which turns the
        // doubled braces into the single ones the scene text needs.
        Play(HXCharacterID::ZERIV,
             fmt::format("- {{template: Turning Beam, name: Beam, at: [1000, -650], RotatingSprite: "
                         "{{rotationSpeed: 0}}}}"));
        const auto beam = FindObject<RotatingSprite>("Beam");
        player->position = {1000, -600};
        player->velocity = {};
        player->onGround = false;
        // The beam stands still until the hero has landed, so he starts on a level surface and the
        // turn begins at a known moment.
        StepUntil([&] { return player->onGround; });
        beam->rotationSpeed = speed;
        return beam;
    }
};

TEST_F(RotatingSpriteTest, ThePhaseWrapsBothWaysAndTheObjectFollowsIt) {
    Play(HXCharacterID::ZERIV);
    const auto turning = Place<RotatingSprite>("{at: [2000, -500], RotatingSprite: {rotationSpeed: -2}}");
    Step();
    // 0 - 2 is below zero and wraps to 358.
    EXPECT_FLOAT_EQ(turning->angle, 358);
    EXPECT_NEAR(turning->object->Angle(), 358, 0.01);

    const auto forward =
        Place<RotatingSprite>("{at: [2000, -500], RotatingSprite: {rotationSpeed: 7, angleOffset: 355}}");
    Step();
    // 355 + 7 = 362, which wraps to 2.
    EXPECT_FLOAT_EQ(forward->angle, 2);
}

TEST_F(RotatingSpriteTest, ASineSwingGoesToItsAmplitudeAboutThePlacedAngleOncePerCycle) {
    Play(HXCharacterID::ZERIV);
    const auto swing = Place<RotatingSprite>(
        "{at: [2000, -500], angle: 20, RotatingSprite: {rotationSpeed: 6, sineMovement: true, amplitude: "
        "30}}");
    // Both start outside the possible range, so the first tick replaces them.
    float low = 999, high = -999;
    for (int tick = 0; tick < 60; ++tick) {
        Step();
        // The signed difference turns an angle such as 350 into -10; without it the low end of the
        // swing would read as a large positive number.
        const float turned = DeltaAngle(0, swing->object->LocalAngle());
        low = std::min(low, turned);
        high = std::max(high, turned);
    }
    // The swing is 30 either side of the placed 20, so it runs from -10 to 50. At 6 degrees a tick
    // the 60 ticks make one full cycle and touch both ends.
    EXPECT_NEAR(high, 50, 0.2);
    EXPECT_NEAR(low, -10, 0.2);
    // After 360 degrees the phase is back at the start; the tolerance allows for one tick's 6
    // degrees.
    EXPECT_NEAR(swing->angle, 0, 6.01);
}

TEST_F(RotatingSpriteTest, ItsFirstChildStaysUprightWhenAskedAndItStandsStillWhilePaused) {
    Play(HXCharacterID::ZERIV);
    const auto wheel = Place<RotatingSprite>(
        "{at: [2000, -500], RotatingSprite: {rotationSpeed: 3, disableChildRotation: true}, "
        "children: [{name: Seat, at: [0, -40]}]}");
    Step(10);
    // Ten ticks of 3 degrees. The child's world angle stays at 0 although its parent has turned by
    // 30.
    EXPECT_NEAR(wheel->object->Angle(), 30, 0.01);
    EXPECT_NEAR(DeltaAngle(0, wheel->child->Angle()), 0, 0.01);

    HXStage::SetStageRunning(false, false);
    Step(10);
    EXPECT_FLOAT_EQ(wheel->angle, 30);
    // The stage was halted through a static call, so it is set running again before the test ends.
    HXStage::SetStageRunning(true, false);
}

TEST_F(RotatingSpriteTest, ItTurnsAboutTheAxisItIsGiven) {
    Play(HXCharacterID::ZERIV);
    const auto sign =
        Place<RotatingSprite>("{at: [2000, -500], RotatingSprite: {rotationSpeed: 90, yAxis: true}}");
    const auto drum =
        Place<RotatingSprite>("{at: [2000, -500], RotatingSprite: {rotationSpeed: 90, xAxis: true}}");
    Step();
    // A quarter turn about the upright axis, or the level one, lays the object's x or y axis along the view.
    EXPECT_NEAR(std::abs((sign->object->Rotation() * Vec3(1, 0, 0)).z), 1, 1e-4);
    EXPECT_NEAR(std::abs((drum->object->Rotation() * Vec3(0, 1, 0)).z), 1, 1e-4);
}

TEST_F(RotatingSpriteTest, APlayerOnItTurnsWithItAndOneBesideItDoesNot) {
    const auto beam = StandOnBeam(1);
    // Taken from the hub, not from the hero's feet, as the hub is the point he must circle.
    const Vec2 offset = player->position - Vec2(1000, -650);
    Step(20);
    // Twenty degrees of turn later the rider is twenty degrees round the hub, and tilted with it.
    const Vec2 expected = Vec2(1000, -650) + Rotated(offset, 20);
    EXPECT_NEAR(player->position.x, expected.x, 2.5);
    EXPECT_NEAR(player->position.y, expected.y, 2.5);
    EXPECT_NEAR(DeltaAngle(0, player->angle), 20, 3);

    // Put down on the floor beside it.
    player->position = {1400, -768};
    // The object is moved along with the player's own position, and the speeds and tilt are
    // cleared, so nothing left over from the ride can pass for being carried.
    player->object->SetPosition(player->position);
    player->angle = 0;
    player->velocity = {};
    player->groundVel = 0;
    Step(5);
    // Read only after five ticks on the floor, so that settling does not count as movement.
    const Vec2 still = player->position;
    Step(10);
    EXPECT_NEAR(player->position.x, still.x, 0.5);
    EXPECT_EQ(beam->Carrier().carriedPlayer, nullptr);
}

TEST_F(RotatingSpriteTest, AttachedObjectsGoRoundAndPlatformsKeepTheirPathAboutTheCarriedPivot) {
    Play(HXCharacterID::ZERIV,
         "- {name: Wheel, at: [1200, -500], RotatingSprite: {rotationSpeed: 9, enableProxy: true, "
         "GrabbedObjects: "
         "[{name: Gem, g: Wheel Petal, keepAngle: true}, {name: Plank, g: Wheel Plank}]}}\n"
         "- {template: ItemPetal, name: Wheel Petal, at: [1300, -500]}\n"
         "- {template: Moving Platform, name: Wheel Plank, at: [1200, -400], "
         "HXMovingPlatform: {amplitudeX: 0, globalSync: false}}\n"
         "- {template: Moving Platform, name: Loose Plank, at: [2300, -400]}");
    const auto wheel = FindObject<RotatingSprite>("Wheel");
    const auto petal = FindObject<ItemPetal>("Wheel Petal", Inactive::Include);
    const auto plank = FindObject<HXMovingPlatform>("Wheel Plank");
    // Puts the phase at a known start: at 9 degrees a tick, ten ticks make the quarter turn waited
    // for next.
    wheel->angle = 0;
    StepUntil([&] { return wheel->angle >= 89.9f; });
    // The petal began 100 to the right of the hub, so a quarter turn puts it 100 above, at (1200,
    // -400). Its own angle stays 0 because its entry asks for that.
    EXPECT_NEAR(petal->position.x, 1200, 1);
    EXPECT_NEAR(petal->position.y, -400, 1);
    EXPECT_FLOAT_EQ(petal->angle, 0);
    Step();  // the platform follows its pivot in its own step
    // The plank began above the hub. With the wheel at 99 degrees after this step, its pivot is at
    // 1200 - 100 * cos(9), about 1101.
    EXPECT_NEAR(plank->pivotPos.x, 1200 - 100 * CosDeg(wheel->angle - 90), 1);
    // With no sideways amplitude the platform has no swing of its own in x, so it must sit right
    // on its pivot. Its entry does not keep its angle, so it tilts with the wheel.
    EXPECT_NEAR(plank->position.x, plank->pivotPos.x, 1);
    EXPECT_NEAR(DeltaAngle(plank->angle, wheel->angle), 0, 0.01);

    // Collected, the petal leaves the list and no longer turns with the wheel.
    player->position = petal->position;
    StepUntil([&] { return petal->IsCollected(); }, 3);
    EXPECT_EQ(wheel->GrabbedObjects.size(), 1u);
    EXPECT_EQ(wheel->GrabbedObjects[0].g, plank->object);
}

TEST_F(RotatingSpriteTest, WithoutItsProxyItCarriesNothingAndAPetalIsLeftAlone) {
    Play(HXCharacterID::ZERIV,
         "- {name: Wheel, at: [1200, -500], RotatingSprite: {rotationSpeed: 9, GrabbedObjects: "
         "[{name: Gem, g: Wheel Petal}]}}\n"
         "- {template: ItemPetal, name: Wheel Petal, at: [1300, -500]}");
    const auto wheel = FindObject<RotatingSprite>("Wheel");
    const auto petal = FindObject<ItemPetal>("Wheel Petal", Inactive::Include);
    Step(10);
    // Ten ticks at 9 degrees would have brought a carried petal to x 1200.
    EXPECT_NEAR(petal->position.x, 1300, 1);
    EXPECT_FALSE(wheel->GrabbedObjects[0].proxy);
    EXPECT_FALSE(petal->collectAction);
}

}  // namespace
}  // namespace headlong
