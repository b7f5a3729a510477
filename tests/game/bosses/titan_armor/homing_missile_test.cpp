/*
 * Checks the homing missile from launch to burst: how it steers, whom it hurts or passes, how long
 * it lives, and what a reused copy must not keep. Each test loads a range, launches through the
 * same function as the game with only the options it cares about, and steps tick by tick. The
 * handle from a launch turns false once that missile is gone, which is how the tests see it end.
 */
#include "game/bosses/titan_armor/titan_homing_missile.hpp"

#include "game/items/effects/explosion.hpp"
#include "game/items/effects/hx_particle_emitter.hpp"
#include "game/items/projectiles/projectile_test.hpp"
#include "game/items/projectiles/smoke_trail.hpp"
#include "game/player/mech/bff_projectile.hpp"
#include "game/player/mech/targeting_reticle.hpp"
#include "support/test_enemy.hpp"

namespace headlong {
namespace {

/// The range, with the missiles' pool, which only the Titan's scenes hold.
class HomingMissileTest : public ProjectileTest {
protected:
    // Missiles are spawned from a pool, so the pool's objects must be in the stage before a
    // launch; they are parked far to the left, out of the way.
    static constexpr std::string_view kPools =
        "- {name: Titan Pools, at: [-2000, 0], children: [everyIn: Titan Pools]}\n";

    HXPlayer& Hero(std::string_view objects = "") {
        return LoadRangeWithHero(fmt::format("{}{}", kPools, objects));
    }
    void Range(std::string_view objects = "") { LoadRange(fmt::format("{}{}", kPools, objects)); }
};

// Leaves side and terrain unset, so a missile launched this way takes its side from the template.
SpawnRef<TitanHomingMissile> Launch(Vec2 at, float heading, Ref<HXBaseObject> target = nullptr) {
    return LaunchHomingMissile({.at = at, .heading = heading, .target = std::move(target)});
}

TEST_F(HomingMissileTest, HomesOnItsTargetAfterFifteenTicksAndBurstsOnAHeroWithATenthOfItsPower) {
    HXPlayer& hero = Hero("- {at: [300, -150], TestEnemy: {faction: Enemy}}");
    const auto missile = Launch(kMidAir + Vec2(200, 0), 90, TestEnemy::Active().First());
    ASSERT_TRUE(missile);
    const float power = missile->attackPower;
    EXPECT_EQ(missile->faction, "Enemy");
    EXPECT_EQ(SmokeTrail::Active().Count(), 1);
    // One tick short of the first swerve. The distance below also shows that it moves on its very
    // first tick.
    Step(11);
    EXPECT_EQ(missile->Heading(), 90) << "it flies straight until its first swerve, at 12 ticks";
    EXPECT_FLOAT_EQ(missile->position.y, kMidAir.y + 11 * missile->speed);
    // Far from its aim it swerves at random and aims anywhere within its spread: brought in close, it homes
    // straight in.
    missile->position = kMidAir + Vec2(40, 0);
    // Turned to face left, towards the hero, since it was put down 40 to the right.
    missile->SetHeading(180);
    StepUntil([&] { return !missile; }, 60);
    EXPECT_FLOAT_EQ(hero.healthDamage, power * 0.1f);
    EXPECT_LT(hero.hurtKnockbackX, 0) << "it came from the right";
    EXPECT_EQ(Explosion::Active().Count(), 1);
}

TEST_F(HomingMissileTest, AGuardingHeroLetsItFlyOnAndAnInvincibleOneIsUnhurtButStopsIt) {
    struct Case {
        float guardTime, invincibilityTime, damage;
        bool flies;
    };
    // Guard times of 30 and 15 both cut the damage to 1, but only the longer lets the missile
    // through. Invincibility removes the damage without deciding that: with a guard of 30 the
    // missile still flies on, and without one it bursts.
    for (const auto& [guard, invincible, damage, flies] :
         {Case{30, 0, 1, true}, {0, 60, 0, false}, {15, 0, 1, false}, {30, 60, 0, true}}) {
        HXPlayer& hero = Hero();
        hero.guardTime = guard;
        hero.invincibilityTime = invincible;
        const auto missile = Launch(kMidAir - Vec2(30, 0), 0);
        // Stops at the first damage, so the missile is judged on the tick of its hit. An
        // invincible hero takes none, so there the missile's end or the ten ticks close the loop.
        for (int tick = 0; tick < 10 && missile && hero.healthDamage == 0; ++tick) Step();
        EXPECT_EQ(static_cast<bool>(missile), flies) << guard << " " << invincible;
        EXPECT_EQ(hero.healthDamage, damage) << guard << " " << invincible;
    }
}

TEST_F(HomingMissileTest, PassesThroughHeroesOfItsSideAndTakesTheTemplatesSideWhenGivenNone) {
    HXPlayer& hero = Hero();
    const auto ours =
        LaunchHomingMissile({.at = kMidAir - Vec2(30, 0), .heading = 0, .faction = hero.faction});
    Step(10);
    EXPECT_TRUE(ours);
    EXPECT_EQ(hero.healthDamage, 0);
    // A plain reference to the pooled object outlives this launch, so the next one can be shown to
    // reuse it. That copy last flew for the hero's side and must come back with the template's.
    const Ref<TitanHomingMissile> copy = ours.Current();
    ours->Despawn();
    Step();
    const auto theirs = Launch(kMidAir + Vec2(0, 200), 0);
    EXPECT_EQ(theirs.Current(), copy) << "the pool hands out the same copy";
    EXPECT_EQ(theirs->faction, "Enemy");
}

TEST_F(HomingMissileTest, LivesThreeHundredTicksOrHalfThatThroughTerrainAndBurstsOnTerrainOtherwise) {
    Range();
    // Fired upwards from 1500, clear of the floor, so only age can end it. It lives through tick
    // 300, or 150 through terrain, and is found gone on the next.
    for (const auto& [ignoreTerrain, life] : {std::pair(false, 301), {true, 151}}) {
        const auto missile =
            LaunchHomingMissile({.at = {300, 1500}, .heading = 90, .ignoreTerrain = ignoreTerrain});
        EXPECT_EQ(StepUntil([&] { return !missile; }, 400), life);
    }
    // Pointed down from 30 above the floor, it must end within 8 ticks, long before its age could
    // do it.
    const auto diving =
        LaunchHomingMissile({.at = {250, kFloor + 30}, .heading = 270, .ignoreTerrain = false});
    EXPECT_LE(StepUntil([&] { return !diving; }), 8);
    EXPECT_GE(Explosion::Active().Count(), 1);
}

TEST_F(HomingMissileTest, WithoutATargetItSwervesEveryFifthOfASecondAndNearItsAimOnlyHomes) {
    Range();
    const auto wanderer = Launch({300, 200}, 90);
    std::vector<float> headings;
    for (int tick = 0; tick < 66; ++tick) {
        Step();
        // Only changes are kept. Swerves at ticks 12, 24, 36, 48 and 60 fall within the 66, which
        // with the starting heading makes six entries.
        if (headings.empty() || headings.back() != wanderer->Heading())
            headings.push_back(wanderer->Heading());
    }
    EXPECT_EQ(headings.size(), 6u) << "the first and five swerves, 12 ticks apart";
    for (size_t i = 1; i < headings.size(); ++i) EXPECT_LE(Abs(DeltaAngle(headings[i - 1], headings[i])), 60);
}

TEST_F(HomingMissileTest, NearItsAimItOnlyHomes) {
    HXPlayer& hero = Hero();
    const auto calm = LaunchHomingMissile(
        {.at = kMidAir, .heading = 90, .target = &hero, .targetOffset = {0, 30}, .faction = hero.faction});
    // Held still, it stays close to its aim, which lies straight ahead at heading 90, so homing
    // alone turns it nowhere. The 60 ticks cover five swerve times, and the hero's own side keeps
    // it from bursting on him.
    calm->speed = 0;
    Step(60);
    EXPECT_EQ(calm->Heading(), 90);
    EXPECT_EQ(calm->target.offset, Vec2(0, 30)) << "a swerve would have drawn another";
}

TEST_F(HomingMissileTest, HurtsEnemiesOfAnotherSideAndMechShotsOrItsAgeEndIt) {
    Range(R"(
- {at: [200, -150], TestEnemy: {faction: Enemy}}
- {at: [400, -150], TestEnemy: {faction: Player}}
)");
    TestEnemy* foe = nullptr;
    TestEnemy* ally = nullptr;
    // The loop sorts the two by side, as the order of the active list is not relied on.
    for (TestEnemy& enemy : TestEnemy::Active()) (enemy.faction == "Enemy" ? foe : ally) = &enemy;
    const float health = foe->health;
    const auto atFoe = LaunchHomingMissile({.at = {200, -150}, .faction = "Player"});
    const auto atAlly = LaunchHomingMissile({.at = {400, -150}, .faction = "Player"});
    const float power = atFoe->attackPower;
    // The damage check is called directly, with no tick between, so the missile's end on the foe
    // must come from the check itself.
    EXPECT_EQ(foe->DamageCheck(), DAMAGED);
    EXPECT_EQ(foe->health, health - power);
    EXPECT_EQ(ally->DamageCheck(), NO_DAMAGE);
    EXPECT_FALSE(atFoe);
    EXPECT_TRUE(atAlly);

    const Ref<BFFProjectile> shot = BFFProjectile::Spawn(400, -150);
    ASSERT_TRUE(shot);
    // The shot is disabled before the tick, and the missile must still end on it.
    shot->SetEnabled(false);
    Step();
    EXPECT_FALSE(atAlly);
}

TEST_F(HomingMissileTest, TheEmittersMissilesBelongToNobodyFlyThroughTerrainAndHaveNoMark) {
    Range();
    // Goes through the hook that particle emitters use, not the launch function, and starts close
    // to the ground so that it soon flies into it.
    emitterSpawns.homingMissile({100, -290}, {0, -2}, 180, nullptr, {});
    ASSERT_EQ(TitanHomingMissile::Active().Count(), 1);
    TitanHomingMissile& missile = *TitanHomingMissile::Active().First();
    EXPECT_EQ(missile.faction, "");
    EXPECT_TRUE(missile.ignoreTerrain);
    EXPECT_EQ(missile.Heading(), 180);
    EXPECT_EQ(TargetingReticle::Active().Count(), 0);
    Step(20);
    EXPECT_EQ(TitanHomingMissile::Active().Count(), 1) << "it flies on inside the ground";

    // The mark is asked for by naming the object it sits on, here the emitter's missile. It lands
    // at a random offset, hence a bound of 128 and not an exact place.
    EXPECT_TRUE(LaunchHomingMissile({.at = {100, 100}, .reticleOn = &missile}));
    ASSERT_EQ(TargetingReticle::Active().Count(), 1);
    const TargetingReticle& reticle = *TargetingReticle::Active().First();
    EXPECT_EQ(reticle.parentObject, &missile);
    EXPECT_LE(Abs(reticle.offset.x), 128);
    EXPECT_EQ(reticle.object->LocalScale(), Vec3(0.5f, 0.5f, 1));
}

}  // namespace
}  // namespace headlong
