/*
 * Sends single shots through a stage and checks their flight, their hits and the ways they end.
 * EnemyShot wraps SpawnShot with the enemy faction, and the tests then override fields on the live
 * shot before they step. An ending is brought on by a timer of zero, by terrain or by a direct
 * call of CreateExplosion, and is recognised by the effects that are active afterwards.
 */
#include "game/items/projectiles/projectile_basic.hpp"

#include "game/items/effects/big_explosion.hpp"
#include "game/items/effects/explosion.hpp"
#include "game/items/effects/white_burst.hpp"
#include "game/items/projectiles/projectile_spawns.hpp"
#include "game/items/projectiles/warhead_explosion.hpp"
#include "projectile_test.hpp"
#include "support/test_enemy.hpp"

namespace headlong {

namespace {

using enum HXExplodeType;
using ShotTest = ProjectileTest;

SpawnRef<ProjectileBasic> EnemyShot(Vec2 at, Vec2 velocity, HXExplodeType ending = NONE) {
    return SpawnShot({.at = at, .velocity = velocity, .ending = ending, .faction = "Enemy"});
}

TEST_F(ShotTest, FallsNoFasterThanItsTerminalVelocityAndWeavesAboutItsPath) {
    LoadRange();
    const auto shot = EnemyShot(kMidAir, {2, 0});
    shot->gravityStrength = -1;
    shot->terminalVelocity = 2;
    shot->sineWaveLength = 10;
    shot->sineWaveSpeed = 30;
    Step(4);
    // Gravity of -1 capped at 2 falls 1 + 2 + 2 + 2 = 7 in four steps. The wave starts at zero and
    // has turned three times 30 degrees by the fourth step, so its sine is 1 and sineWaveLength,
    // which acts as the amplitude, adds its full 10.
    EXPECT_EQ(shot->position, kMidAir + Vec2(8, -7 + 10));
}

TEST_F(ShotTest, MovesWithItsParentAndFliesFreelyWithoutOne) {
    LoadRange("- {at: [50, -50], TestEnemy: }");
    const auto shot = EnemyShot(kMidAir, {2, 0});
    shot->moveWithParent = true;
    Step();
    EXPECT_EQ(shot->position, kMidAir + Vec2(2, 0));
    shot->parentObject = TestEnemy::Active().First();
    Step();
    // The shot is carried to its parent at (50, -50) and its own velocity of 2 is added to that,
    // so nothing remains of the path it flew before.
    EXPECT_EQ(shot->position, Vec2(52, -50));
}

TEST_F(ShotTest, ReboundsAsOftenAsItMayThenStopsAndExplodesThreeFramesLater) {
    LoadRange();
    const auto shot = EnemyShot({100, kFloor + 40}, {1, -4}, EXPLOSION);
    shot->numberOfRebounds = 1;
    shot->gravityStrength = -0.25f;
    StepUntil([&] { return shot->velocity.y > 0; });
    EXPECT_EQ(shot->velocity.x, 1);
    StepUntil([&] { return shot->position.y > kFloor + 30; });
    StepUntil([&] { return shot->terrainDelayCollisionActivated; });
    // With its one rebound spent, the next touch of the ground starts terrainDelay. Waiting for
    // the value 1 makes the three steps below count from a known moment.
    StepUntil([&] { return shot->terrainDelay == 1; });
    EXPECT_EQ(StepUntil([&] { return !shot; }), 3);
    EXPECT_EQ(Explosion::Active().Count(), 1);
}

TEST_F(ShotTest, HurtsAHeroOnceAndPassesThroughHerGuard) {
    HXPlayer& hero = LoadRangeWithHero();
    hero.guardTime = 30;
    const auto shot = EnemyShot(kMidAir, {-2, 0}, EXPLOSION);
    shot->damageElementType = 3;
    Step(2);
    EXPECT_TRUE(shot);
    EXPECT_EQ(hero.healthDamage, 0.5f);
    EXPECT_EQ(hero.hurtKnockbackX, -1);
    EXPECT_EQ(hero.damageType, 3);

    hero.guardTime = 15;
    shot->explodeTimer = 0;
    Step();
    EXPECT_FALSE(shot);
    EXPECT_EQ(Explosion::Active().Count(), 1) << "its time ran out in the step of the hit";
}

TEST_F(ShotTest, OneThatIgnoresInvincibilitySparesOnlyItsFirstTicks) {
    HXPlayer& hero = LoadRangeWithHero();
    hero.state = &HXPlayer::State_Hurt;
    // The limit lies between 57 and 58: at 58 she is spared and keeps her invincibility, at 57 she
    // takes 0.1 and loses it, and with none left she takes the full 0.5.
    for (const auto& [invincibility, damage] : {std::pair(58.0f, 0.0f), {57, 0.1f}, {0, 0.5f}}) {
        hero.invincibilityTime = invincibility;
        EnemyShot(kMidAir, {})->ignoreInvincibility = true;
        Step(2);
        EXPECT_EQ(hero.healthDamage, damage);
        EXPECT_EQ(hero.invincibilityTime, damage > 0 ? 0 : invincibility);
    }
}

TEST_F(ShotTest, AShieldSendsItBackToHurtItsShooter) {
    HXPlayer& hero = LoadRangeWithHero("- {at: [300, -150], TestEnemy: }");
    // She stands farther left so that the shot, coming from 300, meets the shield at 200 before it
    // can get to her.
    hero.position.x = 100;
    PlaceShield(hero, {200, -150});
    TestEnemy& enemy = *TestEnemy::Active().First();
    const auto shot = EnemyShot(kMidAir, {-8, 0});
    shot->parentObject = &enemy;
    StepUntil([&] { return enemy.DamageCheck() == DAMAGED; });
    EXPECT_EQ(shot->velocity, Vec2(8, 0));
    EXPECT_EQ(enemy.health, 15);
    EXPECT_EQ(enemy.invincibility, 3);
    Step();
    EXPECT_FALSE(shot);
}

TEST_F(ShotTest, APiercingShotRestsBetweenHitsAndCreditsRerir) {
    HXPlayer& hero = LoadRangeWithHero("- {at: [300, -150], TestEnemy: }");
    hero.characterID = HXCharacterID::RERIR;
    hero.powerups.push_back(HXPowerup::ATTACK_UP);
    TestEnemy& enemy = *TestEnemy::Active().First();
    SpawnShot({.at = kMidAir, .owner = &hero, .faction = hero.faction, .destroyOnHit = false});
    EXPECT_EQ(enemy.DamageCheck(), NO_DAMAGE) << "it has only just been fired";
    Step();
    EXPECT_EQ(enemy.DamageCheck(), DAMAGED);
    EXPECT_FLOAT_EQ(enemy.health, 14);
    EXPECT_EQ(hero.damageToBadgeUnlock, 5);

    // The enemy's own invincibility is cleared so that what holds back the next hit is the shot's
    // rest: five steps give nothing, and the sixth hits.
    enemy.invincibility = 0;
    Step(5);
    EXPECT_EQ(enemy.DamageCheck(), NO_DAMAGE);
    Step();
    EXPECT_EQ(enemy.DamageCheck(), DAMAGED);
}

TEST_F(ShotTest, EachEndingLeavesItsOwnEffects) {
    struct Case {
        HXExplodeType ending;
        int (*count)();
        int expected;
    };
    const auto bursts = [] { return WhiteBurst::Active().Count(); };
    for (const Case& test : {Case{NONE, bursts, 0},
                             {SMOKEBLAST, [] { return SmokeBlast::Active().Count(); }, 1},
                             {METALBURST, bursts, 1},
                             {ICEWALL, bursts, 1},
                             {SPLASHBOMB, bursts, 9},
                             {BIGEXPLOSION, [] { return BigExplosion::Active().Count(); }, 1},
                             {WARHEADEXPLOSION, [] { return WarheadExplosion::Active().Count(); }, 1}}) {
        // A fresh stage for each row keeps the bursts of one ending out of the next count. The
        // stage of the last row, the warhead, is the one examined after the loop.
        LoadRange();
        EnemyShot(kMidAir, {}, test.ending)->explodeTimer = 0;
        Step();
        EXPECT_EQ(test.count(), test.expected) << NameOf(test.ending);
    }
    Step(4);
    EXPECT_EQ(ProjectileBasic::Active().Count(), 8);
    EXPECT_EQ(ProjectileBasic::Active().First()->faction, "Enemy");
    StepUntil([] { return WarheadExplosion::Active().Count() == 0; });
}

TEST_F(ShotTest, AnEggFansOutTwentyBombsTheLastFiveTwiceAsFast) {
    static std::vector<float> speeds;
    speeds.clear();
    const Plugged plug(projectileSpawns.pellerBomb,
                       [](const EggBombSpawn& bomb) { speeds.push_back(bomb.velocity.x); });
    LoadRange();
    EnemyShot(kMidAir, {}, EGGBOMB)->CreateExplosion();
    ASSERT_EQ(speeds.size(), 20);
    for (const auto& [index, angle] : {std::pair(0, 15.0f), {1, 48}, {5, 30}})
        EXPECT_FLOAT_EQ(speeds[index], CosDeg(angle) * 3);
    EXPECT_FLOAT_EQ(speeds[15], CosDeg(60) * 6);
}

TEST_F(ShotTest, ItsCallbackRunsOnceAndNeverOnADeadObject) {
    struct Ship : Component {
        int fireworks = 0;
        void Firework(ProjectileBasic&) { ++fireworks; }
    };
    LoadRange();
    auto ship = std::make_unique<Ship>();
    const auto shot = EnemyShot(kMidAir, {});
    shot->onExplodeAction = {ship.get(), &Ship::Firework};
    shot->CreateExplosion();
    shot->CreateExplosion();
    EXPECT_EQ(ship->fireworks, 1);

    // The action is set again because the first explosion used it up. This time its object dies
    // before the call, which has to notice that instead of calling into freed memory.
    shot->onExplodeAction = {ship.get(), &Ship::Firework};
    ship.reset();
    EXPECT_NO_THROW(shot->CreateExplosion());
}

TEST_F(ShotTest, IsDroppedQuietlyAfterASecondOutOfView) {
    LoadRange();
    const auto shot = EnemyShot({3000, -100}, {}, EXPLOSION);
    shot->destroyWhenOffscreenFor = 1;
    // One second is 60 steps, and the EXPLOSION it was given as its ending is left out.
    EXPECT_EQ(StepUntil([&] { return !shot; }), 60);
    EXPECT_EQ(Explosion::Active().Count(), 0);
}

}  // namespace
}  // namespace headlong
