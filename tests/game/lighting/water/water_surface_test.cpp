/*
 * Steps a player, shots and a simulated wave surface through a lake whose line lies at y -480, and
 * checks what each crossing does. Most tests load the lake, put the player or a shot next to the
 * line with a chosen velocity, step the stage and read back the water reference, splashes,
 * bubbles, sounds or wave heights. Others call the lake's splash, scroll and late tick methods
 * directly, which isolates the waves, the visible window and the mesh from player movement.
 */
#include "game/lighting/water/hx_water_surface.hpp"

#include "engine/audio/audio_source.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/scene/world.hpp"
#include "game/items/projectiles/projectile_basic.hpp"
#include "game/lighting/water/hx_water_square.hpp"
#include "game/lighting/water/splashes.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "support/allocation_counter.hpp"
#include "support/player_test.hpp"

namespace headlong {
namespace {

constexpr float kLine = -480;

class WaterSurfaceTest : public PlayerTest {
protected:
    // Loads the stage before looking up the lake, so lake is unset until this has run. The lake's
    // own braces are doubled because fmt reads single ones as placeholders; more is inserted as an
    // argument, so its entries are written with single braces.
    void PlayInLake(std::string_view more = "") {
        Play(HXCharacterID::ZERIV,
             fmt::format("- {{template: Water Surface, name: Lake, at: [0, {}]}}\n{}", kLine, more));
        lake = FindObject<HXWaterSurface>("Lake");
    }

    /// Puts her just beside the line, falling or rising, in the water when she rises.
    void Launch(float dy, float vy) {
        // The flag has to disagree with the side she is about to be on, or the next step would see
        // no crossing. A riser still counts as swimming though she may be above the line, and a
        // faller counts as dry though she may be below it.
        player->Action_SetWaterFlag(vy > 0 ? Ref<HXBaseObject>(lake) : nullptr, false);
        player->onGround = false;
        player->state = &HXPlayer::State_InAir;
        player->position = {1000, kLine + dy};
        // Both positions are set together so that the jump to x 1000 does not look like movement
        // made during the last step.
        player->prevPosition = player->position;
        player->velocity = {0, vy};
    }

    Ref<HXWaterSurface> lake;
};

TEST_F(WaterSurfaceTest, ADiveHalvesTheFallOnceWithOneSplashAndSixteenBubbles) {
    PlayInLake();
    EXPECT_EQ(player->targetWaterSurface,
              lake);  // She stands below the line, and slipped in without a splash.
    EXPECT_EQ(CountActive<Splash>(), 0);

    // One unit below the line at speed -5 with no water set: the next step has to find the entry
    // itself. Halving gives -2.5, and the tolerance of 0.5 leaves room for that step's gravity.
    Launch(-1, -5);
    soundsPlayed.clear();
    Step();
    EXPECT_EQ(player->targetWaterSurface, lake);
    EXPECT_NEAR(player->velocity.y, -2.5f, 0.5f);
    EXPECT_EQ(player->topSpeed, 6);
    EXPECT_EQ(CountActive<Splash>(), 1);
    int splashBubbles = 0;
    for (const Bubble& bubble : Bubble::Active()) splashBubbles += bubble.splashBubble;
    EXPECT_EQ(splashBubbles, 16);
    EXPECT_EQ(std::ranges::count(soundsPlayed, "Splash"), 1);
    for (const Splash& splash : Splash::Active()) EXPECT_EQ(splash.position.y, kLine);

    // A swimmer is not entered again: her fall is not halved in every frame, and she sinks at swimming speed.
    Step(40);
    EXPECT_EQ(std::ranges::count(soundsPlayed, "Splash"), 1);
    EXPECT_LT(player->velocity.y, -3.5f);
}

TEST_F(WaterSurfaceTest, ZerivHoldsHerBreathFor2400TicksThenLosesHalfAPetalEvery20) {
    PlayInLake();
    const float health = player->health;
    // oxygenLevel is a fraction of 2400 ticks. The first loss is expected 20 ticks after the
    // breath runs out, so the wait is ticksLeft + 20, and the limit of 2500 lies above the longest
    // possible wait of 2420.
    const float ticksLeft = player->oxygenLevel * 2400;
    EXPECT_LT(ticksLeft, 2400);  // She has been under since the stage began.
    const int held = StepUntil([&] { return player->health < health; }, 2500);
    EXPECT_NEAR(held, ticksLeft + 20, 2);
    EXPECT_EQ(player->health, health - 0.5f);
    // From the first loss on the interval is exact: the second half petal goes 20 ticks after the
    // first.
    EXPECT_EQ(StepUntil([&] { return player->health < health - 0.5f; }, 30), 20);
}

TEST_F(WaterSurfaceTest, CrossingTheLineSplashesOnlyWhenFast) {
    PlayInLake();
    const int cell = lake->CellAt(1000);

    Launch(1, 6);  // Jumping out.
    Step();
    EXPECT_FALSE(player->targetWaterSurface);
    EXPECT_EQ(player->topSpeed, 7.5f);
    EXPECT_EQ(CountActive<Splash>(), 1);
    EXPECT_GT(lake->WaveHeight(cell),
              10);  // -24 went in as the term of two steps before: it pulls the water up.

    // The slow cases cross in both directions: -1 takes her in and 1.5 takes her out. Splashes are
    // compared with the count before the step, since the one from the fast jump may still be
    // active.
    for (const auto& [dy, vy] : {std::pair(-1.0f, -1.0f), std::pair(1.0f, 1.5f)}) {
        Launch(dy, vy);
        const int splashes = CountActive<Splash>();
        Step();
        EXPECT_EQ(bool(player->targetWaterSurface), vy < 0);
        EXPECT_EQ(CountActive<Splash>(), splashes);
    }
}

// Here the splash belongs at her own height, -480 + 40 = -440, and not on the line as in the dive.
// The wave height is compared with a reading taken just before, within 2, because the surface is
// not perfectly still.
TEST_F(WaterSurfaceTest, UnderWaterWeatherSplashesWhereSheLeavesWithoutWavesBubblesOrSound) {
    PlayInLake();
    HXStage::currentStage->weather = HXWeather::UNDERWATER;
    Step(30);
    const int cell = lake->CellAt(1000);
    const float before = lake->WaveHeight(cell);
    Launch(40, 6);
    soundsPlayed.clear();
    Step();
    EXPECT_FALSE(player->targetWaterSurface);
    ASSERT_EQ(CountActive<Splash>(), 1);
    for (const Splash& splash : Splash::Active()) EXPECT_EQ(splash.position.y, kLine + 40);
    EXPECT_EQ(std::ranges::count(soundsPlayed, "Splash"), 0);
    EXPECT_NEAR(lake->WaveHeight(cell), before, 2);
    int splashBubbles = 0;
    for (const Bubble& bubble : Bubble::Active()) splashBubbles += bubble.splashBubble;
    EXPECT_EQ(splashBubbles, 0);
}

// The tank's shot at y -700 is also below the lake's line, so both waters could claim it; the tank
// must keep it on every step. Moving the low shot from -600 to -300 shows that the lake also takes
// its own mark back.
TEST_F(WaterSurfaceTest, ShotsAreToldWhetherTheyAreInTheWaterUnlessAVolumeHasThem) {
    PlayInLake("- {template: Water Volume, name: Tank, at: [1400, -700]}");
    const Ref<HXWaterSquare> tank = FindObject<HXWaterSquare>("Tank");
    const Ref<ProjectileBasic> low = SpawnShot({.at = {900, -600}, .velocity = {0, 0}});
    const Ref<ProjectileBasic> high = SpawnShot({.at = {900, -300}, .velocity = {0, 0}});
    const Ref<ProjectileBasic> tanked = SpawnShot({.at = {1400, -700}, .velocity = {0, 0}});
    Step();
    EXPECT_EQ(low->targetWaterSurface, lake);
    EXPECT_FALSE(high->targetWaterSurface);
    EXPECT_EQ(tanked->targetWaterSurface, tank);
    low->position.y = -300;
    Step();
    EXPECT_FALSE(low->targetWaterSurface);
    EXPECT_EQ(tanked->targetWaterSurface, tank);
}

TEST_F(WaterSurfaceTest, WavesSpreadFromASplashAndSettle) {
    PlayInLake();
    Step(120);
    const int cell = lake->CellAt(1000);
    // Roughness is the largest height difference between neighbouring cells, over 80 pairs around
    // the splash. It ignores the overall level, so a surface that is raised but flat counts as
    // calm.
    const auto roughness = [&] {
        float most = 0;
        for (int i = cell - 40; i < cell + 40; ++i)
            most = Max(most, Abs(lake->WaveHeight(i) - lake->WaveHeight(i + 1)));
        return most;
    };
    const float calm = roughness();
    lake->CreateSplash(1000, 24, true, false, false);
    Step(2);
    EXPECT_LT(lake->WaveHeight(cell), -15);  // Pushed down where it fell.
    Step(20);
    EXPECT_GT(Abs(lake->WaveHeight(cell + 8)), 0.5f);  // and spreading
    Step(300);
    EXPECT_LT(roughness(), calm + 0.5f);
    EXPECT_LT(roughness(), 2);
}

TEST_F(WaterSurfaceTest, WavesStepOnceATickAndRestWhileTheStageIsPaused) {
    PlayInLake();
    const int cell = lake->CellAt(1000);
    // The splash is made while the stage is paused. Ten steps must leave the height exactly equal,
    // and the first running step must then show the whole drop.
    HXStage::SetStageRunning(false, false);
    lake->CreateSplash(1000, 24, true, false, false);
    const float before = lake->WaveHeight(cell);
    Step(10);
    EXPECT_EQ(lake->WaveHeight(cell), before);  // Not a step yet: the splash waits in the other buffer.
    HXStage::SetStageRunning(true, false);
    Step();
    EXPECT_LT(lake->WaveHeight(cell), -15);
}

TEST_F(WaterSurfaceTest, SplashesCloseTogetherGrowQuieter) {
    PlayInLake();
    // Splashes 5 ticks apart each lose 0.02 of volume. The loop ends with its own 5 ticks, so the
    // last splash comes 15 ticks after the third, and that gap is long enough to restore full
    // volume.
    for (const float expected : {1.0f, 0.98f, 0.96f}) {
        lake->CreateSplash(1000, 24, true);
        EXPECT_FLOAT_EQ(lake->targetVolume, expected);
        Step(5);
    }
    Step(10);
    lake->CreateSplash(1000, 24, true);
    EXPECT_FLOAT_EQ(lake->targetVolume, 1);
}

TEST_F(WaterSurfaceTest, TheWindowFollowsTheViewInWholeCells) {
    PlayInLake();
    HXCamera& camera = *HXCamera::stageCamera;
    // The view is set by hand and LateTick called directly, so no full step can move the camera in
    // between. The view's centre, (1680 + 2320) / 2 = 2000, becomes the lake's x, and the window
    // spans 410 - 90 = 320 cells.
    camera.left = 1680;
    camera.right = 2320;
    lake->LateTick();
    EXPECT_EQ(lake->SurfaceOffsetL(), 90);
    EXPECT_EQ(lake->SurfaceOffsetR(), 410);
    EXPECT_EQ(lake->position.x, 2000);

    // With the view around x 0 the left end is held at cell 1.
    camera.left = -320;
    camera.right = 320;
    lake->LateTick();
    EXPECT_EQ(lake->SurfaceOffsetL(), 1);
}

TEST_F(WaterSurfaceTest, ScrollingMovesTheCellsButNotTheWaves) {
    PlayInLake();
    lake->CreateSplash(1000, 24, true, false, false);
    Step();
    const int cell = lake->CellAt(1000);
    const float there = lake->WaveHeight(cell);
    // After the shift x 1000 falls three cells lower, and that cell holds the height read before,
    // so the wave stays where it was in the world. A shift that is not a number must leave the
    // offset at -20.
    lake->ShiftSurfaceScrollOffset(-20);
    EXPECT_EQ(lake->CellAt(1000), cell - 3);
    EXPECT_EQ(lake->WaveHeight(cell - 3), there);
    lake->ShiftSurfaceScrollOffset(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(lake->surfaceScrollOffset, -20);
}

TEST_F(WaterSurfaceTest, AFastRunnerStaysOnTopAndSplashesAsSheGoes) {
    PlayInLake();
    // Launch leaves her dry because vy is not positive; the velocity is then replaced with a flat
    // run at 12.
    Launch(0, -0.5f);
    player->velocity = {12, 0};
    Step();
    ASSERT_TRUE(lake->WaterRun());
    EXPECT_EQ(lake->WaterRun()->Position().x, 1000);
    player->groundVel = 3;
    player->velocity = {3, 0};
    Step();
    // When she slows to 3 the running effect still exists and is moved to x -999, so its reference
    // stays usable.
    EXPECT_EQ(lake->WaterRun()->Position().x, -999);
}

TEST_F(WaterSurfaceTest, ItUpdatesItsMeshInPlace) {
    PlayInLake();
    // The mesh and its buffers are in place before counting starts. Ten splashes with their
    // redraws must then allocate nothing and keep both the mesh and its vertex storage at the same
    // address.
    Step(3);
    const Ref<MeshRenderer> renderer = lake->object->Get<MeshRenderer>();
    const Mesh* mesh = renderer->mesh.Get();
    const MeshVertex* vertices = mesh->vertices.data();
    ASSERT_EQ(mesh->vertices.Count(), HXWaterSurface::VERTEX_DATA_SIZE);
    ASSERT_EQ(mesh->parts[0].Count(), HXWaterSurface::INDEX_DATA_SIZE);
    const AllocationCounter allocations;
    for (int i = 0; i < 10; ++i) {
        lake->CreateSplash(1000, 24, true, false, false);
        lake->LateTick();
    }
    EXPECT_EQ(allocations.Count(), 0u);
    EXPECT_EQ(renderer->mesh.Get(), mesh);
    EXPECT_EQ(mesh->vertices.data(), vertices);
}

}  // namespace
}  // namespace headlong
