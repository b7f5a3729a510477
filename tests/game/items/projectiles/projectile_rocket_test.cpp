/*
 * Checks how rockets and a homing bomb start, steer and end. The Rocket helper spawns one ready to
 * fly, and each test then changes its type, angle, target or ending before stepping. Types with a
 * start-up sequence are followed until startupSequence turns false, which marks the launch; the
 * others fly from the first step. Effects left on the stage show how a projectile ended.
 */
#include "game/items/projectiles/projectile_rocket.hpp"

#include "engine/animation/animator.hpp"
#include "game/items/effects/big_explosion.hpp"
#include "game/items/effects/white_burst.hpp"
#include "game/items/projectiles/projectile_basic.hpp"
#include "game/items/projectiles/projectile_homing.hpp"
#include "game/items/projectiles/smoke_trail.hpp"
#include "projectile_test.hpp"

namespace headlong {
namespace {

using RocketTest = ProjectileTest;

// Sets what a rocket needs to fly straight to the right: a look taken from its own
// animatorController, a direction and an angle of zero. Its enemy faction makes the hero a target
// and a player's shot a threat.
SpawnRef<ProjectileRocket> Rocket(Vec2 at, HXRocketType type = HXRocketType::NORMAL) {
    const Ref<ProjectileRocket> rocket = ProjectileRocket::Spawn(at);
    rocket->SetLook(rocket->animatorController);
    rocket->rocketType = type;
    rocket->direction = FACING_RIGHT;
    rocket->angle = 0;
    rocket->faction = "Enemy";
    return rocket;
}

TEST_F(RocketTest, SteersIntoItsTargetWhicheverWayItFacesAndItsTrailFades) {
    for (const HXDirection direction : {FACING_RIGHT, FACING_LEFT}) {
        HXPlayer& hero = LoadRangeWithHero();
        const auto rocket = Rocket(kMidAir + Vec2(-250 * SignOf(direction), 100));
        rocket->direction = direction;
        // The target is a bare object at the hero's place, so the rocket steers for a point and
        // hits her because she is there.
        rocket->targetObject = Place("{at: [300, -150]}");
        rocket->addSmokeTrail = true;
        StepUntil([&] { return !rocket; }, 90);
        EXPECT_EQ(hero.healthDamage, 0.5f);
        EXPECT_GT(hero.hurtKnockbackX * SignOf(direction), 4);
        EXPECT_EQ(SmokeTrail::Active().Count(), 1);
        StepUntil([] { return SmokeTrail::Active().Count() == 0; }, 30);
    }
}

TEST_F(RocketTest, DropsToItsHeightOrTheGroundBeforeItLaunches) {
    LoadRange();
    // A height of -200 is above the floor at -300 and is reached in the air; -900 is below it, so
    // the ground stops the rocket at about 24 above the floor. In the air the wait is the delay of
    // 20 and one step more.
    for (const auto& [height, restsAt, wait] : {std::tuple(-200.0f, -200.0f, 21), {-900, kFloor + 24, 10}}) {
        const auto rocket = Rocket(kMidAir, HXRocketType::DROP);
        rocket->dropGravity = -0.375f;
        rocket->startOffset.y = height;
        rocket->dropDelayBeforeActivation = 20;
        StepUntil([&] { return rocket->dropPositionReached; });
        EXPECT_NEAR(rocket->position.y, restsAt, 9);
        EXPECT_EQ(StepUntil([&] { return !rocket->startupSequence; }), wait);
        Step();
        EXPECT_TRUE(rocket->animator->IsPlaying("Launch"));
    }
}

TEST_F(RocketTest, GlidesIntoPlaceBeforeItLaunches) {
    LoadRange();
    const auto rocket = Rocket(kMidAir, HXRocketType::SMOOTH);
    rocket->startOffset = {200, -100};
    EXPECT_EQ(StepUntil([&] { return !rocket->startupSequence; }), 31);
    // For this type startOffset is a place on the stage, not a distance from where the rocket
    // began.
    EXPECT_LT(Distance(rocket->position, rocket->startOffset), 1);
    EXPECT_THAT(soundsPlayed, testing::Contains("Missile"));
}

TEST_F(RocketTest, EndsOnTerrainOrWhenShotDown) {
    LoadRange();
    const auto diving = Rocket({100, kFloor + 60});
    diving->angle = -90;
    StepUntil([&] { return diving->terrainDelay == 1; }, 60);
    EXPECT_EQ(StepUntil([&] { return !diving; }), 3);

    const auto rocket = Rocket(kMidAir);
    const SpawnRef shot = SpawnShot({.at = kMidAir, .faction = "Player"});
    Step(3);
    EXPECT_FALSE(rocket);
    EXPECT_FALSE(shot);
}

TEST_F(RocketTest, OnlyAPlayersShieldTurnsItAndItsSplashThenHurtsHerOnce) {
    HXPlayer& hero = LoadRangeWithHero();
    DadazShield& shield = PlaceShield(hero, kMidAir);
    hero.guardTime = 30;
    shield.parentObject = nullptr;
    const auto rocket = Rocket(kMidAir);
    rocket->explodeType = HXExplodeType::SPLASHBOMB;
    Step();
    EXPECT_EQ(rocket->faction, "Enemy");
    shield.parentObject = &hero;
    Step();
    EXPECT_EQ(rocket->faction, "Player");

    // Cleared so that the 0.5 below can come from the splash alone.
    hero.guardTime = hero.healthDamage = 0;
    rocket->collision = true;
    Step();
    EXPECT_EQ(hero.healthDamage, 0.5f);
    EXPECT_EQ(WhiteBurst::Active().Count(), 9);
}

TEST_F(RocketTest, AHomingBombHoversAboveThePlayerThenFallsOnItsSpot) {
    LoadRangeWithHero(
        "- {template: ProjectileHoming, at: [100, -250], "
        "ProjectileHoming: {trackOffsetY: 28, activationMode: ALWAYS_ACTIVE}}");
    ProjectileHoming& bomb = *ProjectileHoming::Active().First();
    Step(2);
    // The height is the hero's -150 plus the trackOffsetY of 28, while x is still the 100 it was
    // placed at.
    EXPECT_EQ(bomb.position, Vec2(100, -122));
    bomb.state = &ProjectileHoming::State_Fall;
    EXPECT_EQ(StepUntil([] { return BigExplosion::Active().Count() == 1; }), 32);
    EXPECT_EQ(BigExplosion::Active().First()->position, Vec2(100, -250));
    EXPECT_EQ(bomb.activationMode, XY_RANGE);
}

}  // namespace
}  // namespace headlong
