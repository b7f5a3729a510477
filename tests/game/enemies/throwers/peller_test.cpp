/*
 * Checks the bombs of a Peller: how many a run drops and when, how they bounce, whom they hurt and
 * what an egg shot releases. The first test forces the Peller into its shooting state and records
 * bombs as they appear. Two tests leave the Peller out and launch bombs by hand with a chosen
 * flight and fuse, and the last fires a shot whose ending is the egg.
 */
#include "game/enemies/throwers/peller.hpp"

#include <algorithm>

#include "game/enemies/throwers/peller_bomb.hpp"
#include "game/items/projectiles/projectile_basic.hpp"
#include "support/player_test.hpp"

namespace headlong {
namespace {

class PellerTest : public PlayerTest {
protected:
    // Overwrites what the spawn set, so a test starts from a known flight and fuse with no
    // thrower; a test that needs an owner sets parentObject afterwards.
    Ref<PellerBomb> Bomb(Vec2 at, Vec2 flight, float fuse = -1) {
        const Ref<PellerBomb> bomb = PellerBomb::Spawn(at);
        bomb->velocity = flight;
        bomb->explodeTimer = fuse;
        bomb->parentObject = nullptr;
        bomb->faction = "Enemy";
        return bomb;
    }
};

TEST_F(PellerTest, ARunDropsTenBombsInItsFirstFiftyTicksOnFusesOfNinetyFiveAndUp) {
    Play(HXCharacterID::ZERIV, "- {template: Peller, name: Peller, at: [1200, -560]}");
    const Ref<Peller> peller = FindObject<Peller>("Peller");
    // Clearing both timers and setting the state by hand makes the loop's tick 1 the first tick of
    // the run.
    peller->shootTimer = peller->accumulatedShootTimer = 0;
    peller->state = &Peller::State_Shooting;
    std::vector<float> fuses;
    std::set<PellerBomb*> seen;
    for (int tick = 1; tick <= 70; ++tick) {
        Step();
        for (PellerBomb& bomb : PellerBomb::Active()) {
            // A pointer already in the set is skipped, so a fuse is read once, on the tick its
            // bomb appears.
            if (!seen.insert(&bomb).second) continue;
            EXPECT_LE(tick, 50);
            EXPECT_EQ(bomb.parentObject, peller);
            EXPECT_EQ(bomb.faction, "Enemy");
            fuses.push_back(bomb.explodeTimer);
        }
    }
    std::ranges::sort(fuses);
    EXPECT_THAT(fuses, testing::ElementsAre(95, 95, 95, 95, 95, 95, 95, 96, 101, 106));
    Step();
    EXPECT_EQ(peller->state, &Peller::State_Default) << "back on its way after 70 ticks";
    EXPECT_EQ(peller->activationMode, XY_RANGE);
}

TEST_F(PellerTest, ABombKicksUpAtFiveOffTheFloorAndComesOffAWallFasterUpToEightAndAHalf) {
    Play(HXCharacterID::ZERIV,
         "- {template: Rock Terrain, at: [1600, -800], PathTerrain: {path: 'by 0 400, by 200 0, by 0 -400, "
         "close'}}");
    const Ref<PellerBomb> falling = Bomb(kStart + Vec2(-300, 60), {0, -6}, 200);
    const Ref<PellerBomb> thrown = Bomb(kStart + Vec2(300, 100), {7, 0}, 200);
    float kick = 0;
    float rebound = 0;
    for (int tick = 0; tick < 60; ++tick) {
        const float fall = falling->velocity.y;
        Step();
        // The speed from before the step shows the turn from falling to rising; the test on kick
        // keeps the first bounce, not later ones.
        if (!kick && fall < 0 && falling->velocity.y > 0) kick = falling->velocity.y;
        if (!rebound && thrown->velocity.x < 0) rebound = thrown->velocity.x;
    }
    EXPECT_FLOAT_EQ(kick, 5);
    EXPECT_FLOAT_EQ(rebound, -8.5f);
    EXPECT_THAT(TakeFaults(), testing::IsEmpty());
}

TEST_F(PellerTest, ABombHurtsAnEnemyOfAnotherSideButNeverItsThrower) {
    Play(HXCharacterID::ZERIV);
    const Ref<TestEnemy> target = PlaceTarget({0, 300});
    const float health = target->health;
    const Ref<PellerBomb> own = Bomb(target->position, {}, -1);
    own->parentObject = target;
    own->faction = "Player";
    StepWith(*target, 3);
    EXPECT_EQ(target->health, health);
    EXPECT_FALSE(own->collision);

    // Nothing but the thrower changes here, so the blow of 5 that follows shows that ownership
    // alone held the bomb back.
    own->parentObject = nullptr;
    StepWith(*target, 3);
    EXPECT_EQ(target->health, health - 5);
    EXPECT_EQ(own->state, &PellerBomb::State_Explode);
}

TEST_F(PellerTest, AnEggBurstsIntoTwentyBombs) {
    Play(HXCharacterID::ZERIV);
    SpawnShot({.at = kStart + Vec2(300, 60),
               .velocity = {0, -8},
               .ending = HXExplodeType::EGGBOMB,
               .faction = "Enemy"});
    StepUntil([] { return CountActive<PellerBomb>() > 0; }, 60);
    EXPECT_EQ(CountActive<PellerBomb>(), 20);
}

}  // namespace
}  // namespace headlong
