/*
 * Checks the walker that strides behind the fight, its missile barrage and the launcher whose
 * missiles are scenery. Tests load a small stage from text, let it run, and read the outcome from
 * clip names, sounds and the pieces' own state. The walker lives on a layer that scrolls slower
 * than the view, so places are compared in that layer's coordinates and not in the camera's.
 */
#include "engine/animation/animator.hpp"
#include "engine/render/line_renderer.hpp"
#include "game/bosses/titan_armor/background_dezur_oriru.hpp"
#include "game/bosses/titan_armor/missile_rain.hpp"
#include "game/bosses/titan_armor/missile_spammer.hpp"
#include "game/bosses/titan_armor/titan_bg_missile.hpp"
#include "game/items/projectiles/smoke_trail.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/hx_stage.hpp"
#include "support/stage_test.hpp"

namespace headlong {
namespace {

/// The stage kit's camera, whose second layer scrolls at 0.12 of the view, a floor with the hero, and the
/// walker on that layer.
class TitanBackgroundTest : public StageTest {
protected:
    // The walker text is spliced into the braces of a one-line entry, so it must be
    // comma-separated fields such as "at: [160, -200]". The second text follows as list entries of
    // its own, each starting with a dash.
    BackgroundDezurOriru& LoadWalker(std::string_view walker, std::string_view more = "") {
        LoadStage(
            fmt::format("{}\n- {{template: Background Titan Walker, {}}}\n{}", kHeroOnFloor, walker, more));
        return *FindFirst<BackgroundDezurOriru>();
    }

    // The camera's left edge as the walker's layer sees it: at a factor of 0.12, a camera at 1000
    // puts it at 120.
    float ViewLeft(const BackgroundDezurOriru& walker) const {
        return HXCamera::stageCamera->left * walker.ScrollFactor();
    }
};

TEST_F(TitanBackgroundTest, AWalkerLeftOfTheViewIsBroughtIntoItAndHeadsForItsMiddle) {
    BackgroundDezurOriru& walker = LoadWalker("at: [-900, -200]");
    EXPECT_FLOAT_EQ(walker.ScrollFactor(), 0.12f);
    EXPECT_GT(walker.position.x, ViewLeft(walker) + 300) << "within its first ten frames";
    EXPECT_EQ(walker.object->LocalScale().x, 0.5f) << "it heads back for where it stood, facing left";
    // Its aim starts as the place where it stood, -900, and the test waits for the first new
    // choice before it measures the walk.
    StepUntil([&] { return walker.TargetX() != -900; }, 120);
    EXPECT_FLOAT_EQ(walker.TargetX(), ViewLeft(walker) + 320);
    const float from = walker.position.x;
    Step(10);
    // Ten ticks for 30 units: it walks 3 a tick, towards the right.
    EXPECT_FLOAT_EQ(walker.position.x, from + 30);
    EXPECT_TRUE(walker.object->Get<Animator>()->IsPlaying("Walk"));
    EXPECT_EQ(walker.object->LocalScale().x, -0.5f) << "mirrored to face right";
}

TEST_F(TitanBackgroundTest, ItFiresItsHandThenItsBarrageButNeverAtAHeroUnderCover) {
    BackgroundDezurOriru& walker = LoadWalker("at: [160, -200]");
    MissileRain& rain = *walker.object->Get<MissileRain>();
    const Animator& clips = *walker.object->Get<Animator>();
    // The waits are made in the order of the attacks, so a barrage that came before the hand shot
    // would use up the first wait and the trace of it would be lost.
    StepUntil([&] { return clips.IsPlaying("FireHand"); }, 240);
    StepUntil([&] { return clips.IsPlaying("Cannon"); }, 600);
    StepUntil([&] { return rain.state == &MissileRain::State_Firing; }, 60);
    EXPECT_THAT(soundsPlayed, testing::Contains("Titan Pod Open"));
    EXPECT_TRUE(rain.homing) << "a line at 0 makes every barrage homing";

    // Cover is laid only once a barrage is under way. That one has to run out first, or its own
    // Cannon clip would fail the loop below.
    rain.safeZones = {{-1000, 1000, 2000, -1000, true}};
    StepUntil([&] { return rain.state == &MissileRain::State_Idle; }, 600);
    for (int tick = 0; tick < 900; ++tick) {
        Step();
        ASSERT_FALSE(clips.IsPlaying("Cannon")) << "at " << tick;
    }
}

TEST_F(TitanBackgroundTest, ItPunchesDownTheTreesThatItPassesWhichStandUpOutOfView) {
    BackgroundDezurOriru& walker = LoadWalker("at: [160, -200], BackgroundDezurOriru: {trees: [Tree]}",
                                              "- {name: Tree, at: [100, -200], layer: 13}");
    const Animator& clips = *walker.object->Get<Animator>();
    StepUntil([&] { return clips.IsPlaying("Punch"); }, 30);
    // The blow lands some way into the clip, so the tree is still upright when Punch begins and
    // its fall needs a wait of its own.
    StepUntil([&] { return walker.TreeAngle(0) != 0; }, 60);
    EXPECT_THAT(soundsPlayed, testing::Contains("Tree Fall"));
    EXPECT_GT(walker.TreeAngle(0), 0) << "facing left, it falls counter-clockwise";
    StepUntil([&] { return walker.TreeAngle(0) == 90; }, 90);
    Step(30);
    EXPECT_EQ(walker.TreeAngle(0), 90) << "it lies while it is in view";
    EXPECT_EQ(walker.trees[0]->Angle(), 90);

    // At 0.12 a camera at 8000 puts the layer's left edge at 960, far beyond the tree at 100, and
    // only then may it stand up again.
    HXCamera::stageCamera->left = 8000;
    Step(2);
    EXPECT_EQ(walker.TreeAngle(0), 0);
}

TEST_F(TitanBackgroundTest, ALauncherSendsUpWeavingMissilesEachWithItsSmokeForTenSeconds) {
    struct Case {
        float scale, from, to;
        int dir;
    };
    // The two ranges mirror each other about the vertical: 180 - (-30) = 210 and 180 - (-90) =
    // 270. The launcher's scale therefore has to flip the angle and the direction together.
    for (const auto& [scale, from, to, dir] : {Case{-1, -90, -30, 1}, {1, 210, 270, -1}}) {
        LoadStage(fmt::format(R"(
- {{name: Far Pools, at: [-2000, 0], layer: 14, children: [everyIn: Titan Pools]}}
- {{template: Missile Spammer, at: [300, -200], layer: 14, scale: [{}, 1], MissileSpammer: {{}}}}
)",
                              scale));
        MissileSpammer& launcher = *FindFirst<MissileSpammer>();
        // A direct call sends up one missile at once, which can be examined alone; the flag set
        // further down keeps them coming.
        launcher.Spam();
        ASSERT_EQ(TitanBGMissile::Active().Count(), 1);
        const TitanBGMissile& missile = *TitanBGMissile::Active().First();
        EXPECT_GE(missile.angle, from) << scale;
        EXPECT_LE(missile.angle, to) << scale;
        EXPECT_EQ(missile.dir, dir);
        EXPECT_EQ(missile.object->Layer(), 14);
        ASSERT_TRUE(missile.Trail());
        EXPECT_EQ(missile.Trail()->object->Layer(), 14) << "its smoke is drawn where it is";
        const LineRenderer& smoke = *missile.Trail()->object->Get<LineRenderer>();
        EXPECT_EQ(smoke.startColor, smoke.endColor);
        EXPECT_LT(smoke.startColor.a, 1) << "between the launcher's two colours";
        launcher.spamming = true;
        StepSeconds(1);
        EXPECT_GE(TitanBGMissile::Active().Count(), 10);
        launcher.spamming = false;
        // Counted from the moment the launcher stops, the newest missile has nearly its whole life
        // left, so the pool empties about 600 ticks later.
        EXPECT_NEAR(StepUntil([] { return TitanBGMissile::Active().Count() == 0; }, 700), 600, 10);
        EXPECT_EQ(SmokeTrail::Active().Count(), 0) << "each goes with its missile";
        // Spawned after the tinted trails have gone, so a tint carried over from one of them would
        // show here.
        const Ref<SmokeTrail> rocketSmoke = SmokeTrail::Spawn(0, 0);
        EXPECT_EQ(rocketSmoke->object->Get<LineRenderer>()->startColor, kWhite)
            << "a rocket's smoke is white again";
    }
}

}  // namespace
}  // namespace headlong
