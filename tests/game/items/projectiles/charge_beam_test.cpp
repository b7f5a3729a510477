/*
 * Steps a small stage and counts frames to pin down how a charge beam, its particles and a
 * projectile emitter behave. A test loads the stage, spawns or places its subject, sets its fields
 * by hand and lets StepUntil report how many steps a change took. Those exact counts are what the
 * tests hold fixed.
 */
#include "game/items/projectiles/charge_beam.hpp"

#include "game/items/projectiles/charge_particle.hpp"
#include "game/items/projectiles/projectile_basic.hpp"
#include "game/items/projectiles/projectile_emitter.hpp"
#include "game/items/projectiles/projectile_spawns.hpp"
#include "projectile_test.hpp"
#include "support/test_enemy.hpp"

namespace headlong {
namespace {

using BeamTest = ProjectileTest;
using EmitterTest = ProjectileTest;

TEST_F(BeamTest, ChargesThenWarnsAndHurtsHeroesOfAnySideAndOtherEnemies) {
    // Static so that the lambda below can write to it without a capture, and cleared because a
    // static outlives one run.
    static WarningSpawn warning;
    warning = {};
    const Plugged plug(projectileSpawns.warning, [](const WarningSpawn& raised) { warning = raised; });
    HXPlayer& hero = LoadRangeWithHero("- {at: [150, -150], TestEnemy: }");
    TestEnemy& enemy = *TestEnemy::Active().First();
    const SpawnRef beam = ChargeBeam::Spawn(500, -150);
    beam->direction = FACING_LEFT;
    beam->faction = hero.faction;
    EXPECT_EQ(StepUntil([&] { return beam->state == &ChargeBeam::State_Fire; }), 32);
    EXPECT_TRUE(warning.right && !warning.left && !warning.top && !warning.bottom);

    StepUntil([&] { return hero.healthDamage == 1; });
    EXPECT_GT(beam->position.x, 380) << "its tip arrives first";
    EXPECT_LT(hero.hurtKnockbackX, 0);
    StepUntil([&] { return enemy.DamageCheck() == DAMAGED; });
    EXPECT_EQ(enemy.health, 10);
    StepUntil([&] { return !beam; }, 200);
}

TEST_F(BeamTest, OnlyTheLargeOneOutlivesItsShooter) {
    LoadRange("- {at: [150, -150], TestEnemy: }");
    TestEnemy::Active().First()->health = 0;
    for (const bool isLarge : {false, true}) {
        const SpawnRef beam = ChargeBeam::Spawn(kMidAir);
        beam->parentObject = TestEnemy::Active().First()->object;
        beam->ruvedEzuraveMode = isLarge;
        Step(2);
        EXPECT_EQ(static_cast<bool>(beam), isLarge);
    }
}

TEST_F(BeamTest, AMoteReachesTheCentreInHalfASecond) {
    LoadRange();
    const SpawnRef mote = ChargeParticle::Spawn(kMidAir + Vec2(150, 0));
    mote->toPos = kMidAir;
    mote->speed = 320;
    // 150 units at 320 a second take about 0.47 seconds, or 28.1 steps of a sixtieth, so the mote
    // is gone on the 29th.
    EXPECT_EQ(StepUntil([&] { return !mote; }), 29);
}

TEST_F(EmitterTest, FiresBurstsWhileAPlayerIsNearUntilItIsStopped) {
    LoadRangeWithHero();
    const auto emitter = Place<ProjectileEmitter>(
        "{template: ProjectileEmitter, at: [500, -50], ProjectileEmitter: {distanceToFire: 150, startSpeed: "
        "[0, 1]}}");
    const auto framesUntilShots = [&](int count) {
        return StepUntil([=] { return ProjectileBasic::Active().Count() == count; });
    };
    // The hero is 200 to the left, outside a distance of 150. A shot fired in these steps would
    // upset the 11 counted below.
    Step(120);
    emitter->distanceToFire = 640;
    EXPECT_EQ(framesUntilShots(1), 11);
    // Two more shots in 20 steps put them 10 apart, and the 100 before the fourth is the pause
    // after a burst of three.
    EXPECT_EQ(framesUntilShots(3), 20);
    EXPECT_EQ(framesUntilShots(4), 100);
    emitter->Stop();
    Step(120);
    EXPECT_EQ(ProjectileBasic::Active().Count(), 4);
}

}  // namespace
}  // namespace headlong
