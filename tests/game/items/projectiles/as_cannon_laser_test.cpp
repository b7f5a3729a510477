/*
 * Fires a ship's laser over a test range and checks its growth, its flight and whom it hurts. Each
 * test loads the range first, with or without a hero, then fires a beam and counts ticks until it
 * is charged, has struck or is gone. The beam comes from a pool and is held by a SpawnRef, which
 * turns empty once the beam despawns.
 */
#include "game/items/projectiles/as_cannon_laser.hpp"

#include "game/items/projectiles/projectile_test.hpp"
#include "support/test_enemy.hpp"

namespace headlong {
namespace {

using ShipLaserTest = ProjectileTest;

TEST_F(ShipLaserTest, GrowsOutOfItsGunThenFliesAndHurtsAHeroAndEnemiesOfAnotherSide) {
    HXPlayer& hero = LoadRangeWithHero(R"(
- {at: [200, -150], TestEnemy: {faction: Enemy}}
- {at: [250, -150], TestEnemy: {faction: ASCannon}}
)");
    const SpawnRef beam = ASCannonLaser::Fire({.at = {0, -150}, .faction = "ASCannon"});
    ASSERT_TRUE(beam);
    EXPECT_EQ(beam->velocity, Vec2(10, 0));
    EXPECT_EQ(StepUntil([&] { return beam->chargeTime == 2; }), 20);
    EXPECT_EQ(beam->position.x, 0) << "it stands while it grows";
    EXPECT_EQ(beam->hbTouch.right, 512);
    EXPECT_EQ(hero.healthDamage, 2);
    EXPECT_FLOAT_EQ(hero.hurtKnockbackX, 4);

    TestEnemy* foe = nullptr;
    TestEnemy* ally = nullptr;
    // The two enemies are told apart by faction, because the order in which Active lists them is
    // not relied on. The beam shares the ally's faction and so must spare it.
    for (TestEnemy& enemy : TestEnemy::Active()) (enemy.faction == "Enemy" ? foe : ally) = &enemy;
    EXPECT_EQ(foe->DamageCheck(), DAMAGED);
    EXPECT_EQ(foe->health, 15);
    EXPECT_EQ(ally->DamageCheck(), NO_DAMAGE);

    Step();
    EXPECT_EQ(beam->position.x, 10);
    // Twenty ticks of growth, one of flight and these 180 make 201, the first tick after the 200
    // have passed.
    EXPECT_EQ(StepUntil([&] { return !beam; }), 180) << "it goes once 200 ticks have run out";
}

TEST_F(ShipLaserTest, ATinyOneGrowsToATenthAndHurtsOnlyTheFirstItTouches) {
    HXPlayer& hero = LoadRangeWithHero("- {at: [320, -150], TestEnemy: }");
    TestEnemy& enemy = *TestEnemy::Active().First();
    const SpawnRef beam = ASCannonLaser::Fire({.at = {250, -150}, .tiny = true});
    EXPECT_EQ(beam->velocity, Vec2(2, 0));
    // The tiny beam is charged in half the time, 10 ticks instead of 20, and reaches 51.2, a tenth
    // of 512.
    EXPECT_EQ(StepUntil([&] { return beam->chargeTime == 2; }), 10);
    EXPECT_FLOAT_EQ(beam->hbTouch.right, 51.2f);
    EXPECT_EQ(beam->scale.y, 0.2f);
    EXPECT_EQ(hero.healthDamage, 2);
    EXPECT_TRUE(beam->didDamage);
    // From 250 the tip is at about 301, short of the enemy at 320. Twenty ticks at speed 2 carry
    // it 40 further, beyond her, yet didDamage is already set by the hero and she is not hurt.
    Step(20);
    EXPECT_EQ(enemy.DamageCheck(), NO_DAMAGE);
    EXPECT_EQ(enemy.health, 20);
}

TEST_F(ShipLaserTest, AGuardingHeroIsHurtButNotThrown) {
    HXPlayer& hero = LoadRangeWithHero();
    hero.guardTime = 30;
    ASCannonLaser::Fire({.at = {200, -150}});
    Step(12);
    EXPECT_EQ(hero.healthDamage, 2);
    EXPECT_EQ(hero.hurtKnockbackX, 0);
}

// Pooled beams pass from gun to gun: none may inherit the last one's side, facing or size.
TEST_F(ShipLaserTest, AReusedBeamTakesNothingFromItsLastGun) {
    LoadRange("- {at: [420, -150], TestEnemy: {faction: Boss}}");
    TestEnemy& enemy = *TestEnemy::Active().First();
    // As many beams as the pool holds are fired and given back with an unusual side, facing, size
    // and speed, so that the plain beam fired afterwards meets such a used one.
    for (int i = 0; i < ASCannonLaser::kPoolSize; ++i) {
        const Ref<ASCannonLaser> used = ASCannonLaser::Fire(
            {.at = {0, -900}, .faction = "Boss", .direction = FACING_LEFT, .tiny = true, .speed = 30});
        used->Despawn();
    }
    Step();
    const SpawnRef beam = ASCannonLaser::Fire({.at = {200, -150}, .angle = 0});
    EXPECT_EQ(beam->faction, "");
    EXPECT_EQ(beam->speed, 10);
    EXPECT_EQ(beam->hbTouch.top, 8);
    Step(20);
    EXPECT_EQ(beam->scale, Vec3(2, 1, 1));
    EXPECT_EQ(enemy.DamageCheck(), DAMAGED);
}

}  // namespace
}  // namespace headlong
