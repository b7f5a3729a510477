/*
 * Plays small stages with one set piece each and checks a rotating drum, a widening pulse, ice
 * glints and a passing ship by stepping the game a counted number of ticks. Each test places its
 * objects from YAML, steps, then reads the live components' fields directly. Tick counts follow
 * from the speeds in the YAML, so changing one means working out the other again.
 */
#include "engine/render/line_renderer.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/world.hpp"
#include "game/items/effects/sparkle.hpp"
#include "game/lighting/backgrounds/arc_pulse.hpp"
#include "game/lighting/backgrounds/background_ship.hpp"
#include "game/lighting/backgrounds/rotating_cylinder.hpp"
#include "game/lighting/backgrounds/twinkles.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "support/player_test.hpp"

namespace headlong {
namespace {

class SetPiecesTest : public PlayerTest {};

TEST_F(SetPiecesTest, ADrumSpacesItsTeethInWholeDegreesAndHidesItsNearHalf) {
    Play(HXCharacterID::ZERIV,
         "- {template: Reef Drum, name: Twelve, at: [1000, -600, 4], RotatingCylinder: {speed: 0}}\n"
         "- {template: Reef Drum, name: Seven, at: [1400, -600, 4], RotatingCylinder: {speed: 0, toothCount: "
         "7}}");
    const Ref<RotatingCylinder> twelve = FindObject<RotatingCylinder>("Twelve");
    const Ref<RotatingCylinder> seven = FindObject<RotatingCylinder>("Seven");
    // 360 / 12 = 30 exactly, while 360 / 7 = 51.4 is cut to 51, so seven teeth span 357 degrees
    // and leave a slightly wider last gap.
    EXPECT_EQ(twelve->ToothStep(), 30);
    EXPECT_EQ(seven->ToothStep(), 51);
    EXPECT_EQ(seven->object->GetAllInChildren<CylinderTooth>().Count(), 7);

    int hidden = 0;
    for (const Ref<CylinderTooth>& tooth : twelve->object->GetAllInChildren<CylinderTooth>()) {
        const float depth = tooth->object->Position().z - twelve->object->Position().z;
        const Color shown = tooth->sprites[0]->color;
        // Teeth within 1 of the axis are left out of both checks, as rounding could put them on
        // either side. At 30 degrees apart, that leaves five in front.
        if (depth < -1) hidden += shown.a == 0;
        if (depth > 1) {
            EXPECT_NEAR(shown.r, Lerp(twelve->colFore, twelve->colRear, depth / 56).r, 0.001f);
        }
    }
    EXPECT_EQ(hidden, 5);  // Those in front of the axis; the back ones darken with depth.
}

TEST_F(SetPiecesTest, APulseWidensUntilItOutgrowsItsRadiusAndFadesOnTheWay) {
    Play(HXCharacterID::ZERIV);
    Place(
        "{template: Singing Shell, at: [1000, -700], ArcPulseSpawner: {moveSpeed: 2, maxRadius: 120, "
        "spawnTime: 1000, pulsate: false}}");
    StepUntil([] { return CountActive<ArcPulse>() == 1; }, 10);
    ArcPulse* pulse = nullptr;
    for (ArcPulse& each : ArcPulse::Active()) pulse = &each;
    // `life` turns false when the pulse ends. The conditions below test it first, so the line is
    // read only while the pulse lives.
    const SpawnRef<ArcPulse> life(pulse);

    EXPECT_EQ(pulse->Line().points.Count(), 13);
    EXPECT_EQ(pulse->Line().startWidth, 4);
    const int ticks = StepUntil([&] { return !life || pulse->Line().startColor.a < 0.02f; }, 80);
    EXPECT_NEAR(ticks, 59, 2);
    // At 2 a tick, 60 ticks reach the radius of 120 and one more outgrows it. The sum must be
    // exactly 61, wherever the tolerance above let the first wait stop.
    EXPECT_EQ(StepUntil([&] { return !life; }, 5) + ticks, 61);
}

TEST_F(SetPiecesTest, IceGlintsOnlyNearTheView) {
    Play(HXCharacterID::ZERIV);
    const Ref<IceBlock> near = Place<IceBlock>("{template: Ice Block, at: [1100, -700]}");
    Place("{template: Ice Block, at: [3000, -700]}");
    Step(17);
    // Two blocks are placed, but the one at x 3000 lies outside the view and adds nothing.
    EXPECT_EQ(CountActive<Sparkle>(), 1);
    near->SetEnabled(false);
    // The disabled block makes no new glints, and 40 ticks are enough for the one already showing
    // to end.
    Step(40);
    EXPECT_EQ(CountActive<Sparkle>(), 0);
}

TEST_F(SetPiecesTest, AShipStartsOnlyForAPlayerInsideItsWindowAndCrossesOnce) {
    Play(HXCharacterID::ZERIV,
         "- {template: Sky Ship, name: Ship, at: [-400, -470], BackgroundShip: {activationX: 1200}}");
    const Ref<BackgroundShip> ship = FindObject<BackgroundShip>("Ship");
    ship->targetCamera = HXCamera::stageCamera;
    player->position.x = 1500;  // Past the window in one go.
    Step(2);
    EXPECT_FALSE(ship->IsFlying());
    player->position.x = 1300;
    // Read before the step, because the ship takes its start from the camera's left edge in that
    // step. Its placed x of -400 is not used, but its height is kept.
    const float left = HXCamera::stageCamera->left;
    Step();
    ASSERT_TRUE(ship->IsFlying());
    EXPECT_EQ(ship->position.x, left - 100);
    EXPECT_EQ(ship->position.y, -470);
    StepUntil([&] { return !ship->object->IsActive(); }, 200);
}

}  // namespace
}  // namespace headlong
