/*
 * Covers two fortress guns and what they fire. A missile tube gathers the time the hero spends
 * near it, smokes, opens, launches a homing missile and closes; the missile is then tested alone,
 * fired by hand. A laser swarm sends beams in from beyond the right edge of the view, each
 * announced by a warning sign. Most checks count ticks or active objects, and the shared
 * HXStage::deltaTime and stage camera are changed directly where a long frame or a fast view is
 * needed.
 */
#include <set>

#include "engine/scene/world.hpp"
#include "game/hud/notices/warning.hpp"
#include "game/items/effects/big_explosion.hpp"
#include "game/items/projectiles/as_cannon_laser.hpp"
#include "game/items/projectiles/projectile_test.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/stage_objects/bf/bf_laser_swarm.hpp"
#include "game/stage_objects/bf/bf_missile_tube.hpp"

namespace headlong {
namespace {

// A tube on a ledge under a hero who hangs in mid-air 50 pixels above it, in the lower middle of the view.
class MissileTubeTest : public ProjectileTest {
protected:
    BFMissileTube& PlaceTube() {
        hero = &LoadRangeWithHero(
            "- {template: Missile Tube, name: Tube, at: [300, -200]}\n"
            "- {template: VLS Missile, at: [-2000, 0]}");
        return *FindObject<BFMissileTube>("Tube");
    }

    /// A missile fired straight up from under the hero, who is then put at `heroAt`.
    VLSMissile& Fire(Vec2 heroAt) {
        // Loads the range anew, so each call starts with a new hero and tube; the hero is set
        // again before being moved.
        PlaceTube();
        hero->position = heroAt;
        VLSMissile& missile = *VLSMissile::Spawn(Vec2(300, -200));
        missile.target = hero;
        // Launched along its own nose as the tube would do it, since here the tube takes no part.
        missile.vel = missile.Up() * missile.initialLaunchSpeed;
        return missile;
    }

    HXPlayer* hero = nullptr;
};

TEST_F(MissileTubeTest, ASecondNearItInAllOpensItAndItsMissileLeavesAnnouncedBeforeItClosesAgain) {
    BFMissileTube& tube = PlaceTube();
    tube.timer = 0;
    Step(40);
    hero->position = {2000, -150};  // away for a while: the time near it is kept
    Step(100);
    hero->position = kMidAir;
    // The 40 ticks from before and these 22 make about a second. Had the 100 ticks away counted,
    // the tube would have opened already; had they cleared the timer, it would need the full time
    // again.
    EXPECT_EQ(StepUntil([&] { return tube.state == &BFMissileTube::State_Smoking; }), 22);
    EXPECT_EQ(tube.trails.Count(), 2) << "a trail from each vent";

    const int opened = StepUntil([] { return VLSMissile::Active().Count() == 1; });
    EXPECT_EQ(opened, 16) << "it leaves once the lid is about 85 degrees open";
    const VLSMissile& missile = *VLSMissile::Active().First();
    EXPECT_EQ(missile.target.Get(), hero);
    EXPECT_NEAR(missile.vel.x, 0, 1e-5f);
    EXPECT_EQ(missile.vel.y, 5);
    ASSERT_EQ(CountActive<Warning>(), 1);
    // The sign hangs on the missile itself and so travels with it.
    EXPECT_EQ(Warning::Active().First()->parentObject, missile.object);

    StepUntil([&] { return tube.state == &BFMissileTube::State_Open; });
    // The distance is read once a tick: at 5 pixels a tick, 13 ticks give 65, the first value past
    // 64.
    EXPECT_GT(missile.launchedDistance, 64);
    EXPECT_LE(missile.launchedDistance, 70) << "it is done with its missile once that is 64 pixels out";
    EXPECT_TRUE(tube.trails.empty());
    EXPECT_EQ(StepUntil([&] { return tube.state == &BFMissileTube::State_Idle; }), 30);
}

TEST_F(MissileTubeTest, AMissileBoostsAtOnceOnATargetAlongItsNoseAndOtherwiseAfterItsTurnTime) {
    const struct {
        Vec2 heroAt;
        // The first hero is straight above the tube, so the nose already points there. The second
        // is far to the side and lower, so the missile boosts only when its turn time of about 90
        // ticks is over.
        int boostsAfter;
    } cases[] = {{{300, 200}, 31}, {{1200, -300}, 90}};
    for (const auto& c : cases) {
        VLSMissile& missile = Fire(c.heroAt);
        EXPECT_NEAR(StepUntil([&] { return missile.state == &VLSMissile::State_Boost; }), c.boostsAfter, 1)
            << "a hero at " << c.heroAt.x << ", " << c.heroAt.y;
        EXPECT_TRUE(missile.thrusterMain->IsActive());
        EXPECT_FALSE(missile.head->Parent()) << "its nose cone falls away";
    }
}

TEST_F(MissileTubeTest, OnlyTheTargetItMeetsIsHurtAndItsLifeEndsInAHarmlessBlast) {
    VLSMissile& missile = Fire({300, 200});
    EXPECT_NE(StepUntil([] { return CountActive<BigExplosion>() > 0; }), -1);
    EXPECT_FALSE(BigExplosion::Active().First()->isNonDamaging) << "it met the hero";

    // The hero hangs right in this missile's path but is no longer its target, so the blast has to
    // come from the end of its life and not from a hit.
    VLSMissile& lost = Fire({300, -150});
    lost.target = nullptr;
    lost.lifeTimeMax = 30;
    EXPECT_NE(StepUntil([] { return CountActive<BigExplosion>() > 0; }), -1);
    EXPECT_TRUE(BigExplosion::Active().First()->isNonDamaging);
    EXPECT_FALSE(lost.IsObjectActive());
    static_cast<void>(missile);
}

using LaserSwarmTest = ProjectileTest;

TEST_F(LaserSwarmTest, ItFiresOneLaserATickPastTheViewUntilTheViewReachesItsFarEnd) {
    LoadRangeWithHero(
        "- {template: Laser Swarm, name: Swarm, at: [200, -150], BFLaserSwarm: {shotFrequency: 5, "
        "shotSpread: 40, "
        "maxXRange: 4000, faction: Fortress}}");
    // Beams fly to the left from beyond the right edge, so the one furthest right is the latest.
    const auto newest = [] {
        const ASCannonLaser* found = nullptr;
        for (const ASCannonLaser& beam : ASCannonLaser::Active()) {
            if (!found || beam.position.x > found->position.x) found = &beam;
        }
        return found;
    };
    BFLaserSwarm& swarm = *FindObject<BFLaserSwarm>("Swarm");
    // One tick short of the rate of 5, so the next step fires.
    swarm.shootTimer = 4;
    Step();
    ASSERT_TRUE(newest());
    const ASCannonLaser& laser = *newest();
    EXPECT_EQ(laser.position.x, HXCamera::stageCamera->right + 200);
    EXPECT_NEAR(laser.position.y, -150, 40);
    EXPECT_EQ(laser.faction, "Fortress");
    EXPECT_EQ(laser.velocity, Vec2(-10, 0));

    // The far end is now 200 + 100 = 300, which the view has passed, so the beam starts there and
    // not at the edge plus 200.
    swarm.maxXRange = 100;
    const int before = CountActive<ASCannonLaser>();
    swarm.shootTimer = 4;
    // With the timer at 4 this makes 34 ticks, enough for six shots at a rate of 5, yet only one
    // may leave.
    HXStage::deltaTime = 30;  // a frame much longer than its rate still fires once
    // The swarm alone is ticked, so the other objects do not move by 30 ticks' worth.
    swarm.Tick();
    // Shared by the whole stage, so it goes back to one tick a frame at once.
    HXStage::deltaTime = 1;
    ASSERT_EQ(CountActive<ASCannonLaser>(), before + 1);
    bool atItsEnd = false;
    // An exact match works because the new beam has not moved since it was fired.
    for (const ASCannonLaser& beam : ASCannonLaser::Active()) atItsEnd = atItsEnd || beam.position.x == 300;
    EXPECT_TRUE(atItsEnd) << "at its start and its range, once the view is past that";
}

TEST_F(LaserSwarmTest, ItsLasersComeAtHeightsSpreadOverItsWholeBand) {
    LoadRangeWithHero(
        "- {template: Laser Swarm, name: Swarm, at: [200, -150], BFLaserSwarm: {shotFrequency: 5, "
        "shotSpread: 40, maxXRange: 4000}}");
    std::set<const ASCannonLaser*> seen;
    // Both start outside the band on the wrong side, so the first beam replaces them.
    float lowest = 0;
    float highest = -1000;
    for (int tick = 0; tick < 150; ++tick) {
        Step();
        for (const ASCannonLaser& beam : ASCannonLaser::Active()) {
            // A beam is measured only when first seen.
            if (!seen.insert(&beam).second) continue;
            lowest = Min(lowest, beam.position.y);
            highest = Max(highest, beam.position.y);
        }
    }
    // In 150 ticks at a rate of 5 about 30 beams are due; with too few, the spread below would
    // prove little.
    ASSERT_GE(seen.size(), 20u);
    // The band is 40 pixels to either side of -150.
    EXPECT_GE(lowest, -190);
    EXPECT_LE(highest, -110);
    EXPECT_GT(highest - lowest, 50) << "its lasers spread over the band's 80 pixels";
}

// Its band stands in the view, its lasers come from beyond the right edge: each is signed there, across the
// band, well before it leaves, and the sign keeps to that edge as the view moves on.
TEST_F(LaserSwarmTest, EachLaserIsSignedOnTheRightEdgeAcrossItsBandBeforeItLeaves) {
    LoadRangeWithHero(
        "- {template: Laser Swarm, name: Swarm, at: [200, -150], BFLaserSwarm: {shotFrequency: 120, "
        "shotSpread: 6, maxXRange: 4000}}");
    const HXCamera& view = *HXCamera::stageCamera;
    // Twice, to show that the sign comes back for the next laser.
    for (int laser = 0; laser < 2; ++laser) {
        const int before = CountActive<ASCannonLaser>();
        StepUntil([] { return CountActive<Warning>() > 0; }, 200);
        ASSERT_EQ(CountActive<Warning>(), 1);
        const Warning& sign = *Warning::Active().First();
        const int lead = StepUntil([&] { return CountActive<ASCannonLaser>() > before; }, 200);
        EXPECT_GE(lead, 50) << "ticks from the sign to its laser: time to see it and hold back";
        EXPECT_NEAR(sign.position.x + sign.warningBoxSize.x / 2, view.right, 1) << "on the right edge";
        // The distance between the centres plus half the beam's thickness has to fit in half the
        // sign's height.
        for (const ASCannonLaser& beam : ASCannonLaser::Active())
            EXPECT_LE(Abs(beam.position.y - sign.position.y) + beam.hbTouch.top, sign.warningBoxSize.y / 2)
                << "the beam's whole thickness within the sign";
        // The beam starts 200 pixels beyond the edge at 10 a tick, so it comes into view after
        // about 20.
        StepUntil([] { return CountActive<Warning>() == 0; }, 30);
        EXPECT_EQ(CountActive<Warning>(), 0) << "gone once its laser comes into view";
    }
    // A view that runs on faster than the lasers leave keeps the sign on its edge.
    StepUntil([] { return CountActive<Warning>() > 0; }, 200);
    Warning& sign = *Warning::Active().First();
    HXCamera& moving = *HXCamera::stageCamera;
    // Both edges move together, so the view keeps its width. Only the sign is ticked after this,
    // which leaves the camera no chance to move the view back.
    moving.left += 600;
    moving.right += 600;
    sign.Tick();
    EXPECT_NEAR(sign.position.x + sign.warningBoxSize.x / 2, moving.right, 1);
}

}  // namespace
}  // namespace headlong
