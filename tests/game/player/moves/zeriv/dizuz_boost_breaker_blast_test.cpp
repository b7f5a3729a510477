/*
 * Spawns blasts on a range with a hero and checks how they move, whom they burn and when they go.
 * Faction and timer are set on the new blast before its first tick, so each run starts from known
 * values. A SpawnRef turns false once its blast has despawned, and the tests read that as its end.
 */
#include "game/player/moves/zeriv/dizuz_boost_breaker_blast.hpp"

#include <cmath>

#include "game/items/projectiles/projectile_test.hpp"

namespace headlong {
namespace {

using BoostBreakerBlastTest = ProjectileTest;

TEST_F(BoostBreakerBlastTest, DriftsAtTheNearestHeroAndBurnsOnlyOneOfAnotherSideWithoutBeingSpent) {
    HXPlayer& hero = LoadRangeWithHero("- {template: DizuzBoostBreakerBlast, at: [0, -900]}");
    Step();
    for (const bool ally : {true, false}) {
        SCOPED_TRACE(ally ? "of her side" : "of another side");
        hero.healthDamage = 0;
        const SpawnRef blast = DizuzBoostBreakerBlast::Spawn(kMidAir + Vec2(80, 0));
        blast->faction = ally ? hero.faction : "Enemy";
        Step(10);
        EXPECT_NEAR(blast->position.x, kMidAir.x + 80 - 10 * DizuzBoostBreakerBlast::kSpeed, 0.01f);
        Step(80);
        EXPECT_NEAR(blast->position.x, kMidAir.x, 1) << "it stays on her";
        EXPECT_EQ(hero.healthDamage > 0, !ally);
        EXPECT_TRUE(blast) << "a burn does not spend it";
        blast->Despawn();
        Step();
    }
}

TEST_F(BoostBreakerBlastTest, FadesOnceItsTimeIsUpOrAllAreToldTo) {
    LoadRangeWithHero("- {template: DizuzBoostBreakerBlast, at: [0, -900]}");
    Step();
    const SpawnRef lasting = DizuzBoostBreakerBlast::Spawn(kMidAir + Vec2(0, 400));
    lasting->fadeTimer = 30;
    const SpawnRef told = DizuzBoostBreakerBlast::Spawn(kMidAir + Vec2(0, 600));
    Step(29);
    EXPECT_EQ(lasting->opacity, 1);
    // Running full opacity down takes 1 / kFadeRate ticks, rounded up: a rate of 0.3 would need 4.
    // The one added below covers the last tick of the 30 on the timer.
    const int ticksToFade = static_cast<int>(std::ceil(1 / DizuzBoostBreakerBlast::kFadeRate));
    Step(ticksToFade + 1);
    EXPECT_FALSE(lasting);
    EXPECT_TRUE(told);
    DizuzBoostBreakerBlast::FadeAll();
    Step(ticksToFade + 1);
    EXPECT_FALSE(told);
}

}  // namespace
}  // namespace headlong
