/*
 * Places one enemy or mine in the path of a flight, steps the game frame by frame, and checks what
 * it does by its state, the shots it adds and what it leaves behind. `Meet` runs the flight until
 * the enemy wakes, `Strike` puts a player's shot on it, and `Arrivals` polls the active objects
 * for those it has not yet reported. A first call of `New` whose result is dropped sets the
 * starting point, so that later calls return only what came after it. The mine tests lay their
 * mines from a pool and need that pool in the scene first.
 */
#include <set>

#include "game/items/effects/explosion.hpp"
#include "game/items/pickups/item_crystal.hpp"
#include "game/items/projectiles/projectile_basic.hpp"
#include "game/shooter/cow_horn_schmup.hpp"
#include "game/shooter/prawn_to_be_wild.hpp"
#include "game/shooter/schmup_mine.hpp"
#include "game/shooter/sword_wing_schmup.hpp"
#include "support/shooter_test.hpp"

namespace headlong {
namespace {

/// What came into the scene while it was watched, frame by frame.
template <class T>
class Arrivals {
public:
    /// Those that have come since the last call.
    std::vector<Ref<T>> New() {
        std::vector<Ref<T>> arrived;
        for (T& each : T::Active()) {
            // The address alone would not do, as a pooled object can come back at the same place
            // in memory. Paired with `spawnCount` it counts as new again once its count differs,
            // while one that merely stays active is reported once.
            if (seen.insert({&each, each.spawnCount}).second) arrived.emplace_back(&each);
        }
        return arrived;
    }

private:
    std::set<std::pair<const T*, std::uint32_t>> seen;
};

class SchmupEnemyTest : public ShooterTest {
protected:
    /// Flies until an enemy placed at `offset` from where the view starts has come in.
    template <class T>
    Ref<T> Meet(std::string_view yaml) {
        Fly(yaml);
        Board();
        // Inactive objects are searched too, so the enemy is found while the view is still far
        // from it. The reference is taken before the wait because the condition below reads the
        // enemy's state.
        const Ref<T> enemy = FindFirst<T>(Inactive::Include);
        StepUntil([&] { return enemy->state != &HXSchmupEnemy::State_Idle; }, 900);
        return enemy;
    }

    /// A shot of the ship's that lands on `enemy` in the next frame.
    void Strike(const HXSchmupEnemy& enemy, float power = 50) {
        // The shot starts at the enemy's own position, so the hit depends neither on the ship's
        // aim nor on its distance. The enemy has to be stepped once more before the hit shows.
        SpawnShot({.at = enemy.position, .faction = "Player", .attackPower = power, .destroyOnHit = true});
    }

    static int CountFrom(std::string_view faction) {
        int count = 0;
        for (const ProjectileBasic& shot : ProjectileBasic::Active()) count += shot.faction == faction;
        return count;
    }
};

TEST_F(SchmupEnemyTest, ASwordWingLeftAloneOvertakesRearsFallsBackFiresAndLeaves) {
    const Ref<SwordWingSchmup> fighter =
        Meet<SwordWingSchmup>("- {template: SwordWingSchmup, at: [900, -60]}\n");
    EXPECT_EQ(fighter->screenPosition, Vec2(-416, 40)) << "it comes in from behind the ship";
    // Starting the list with the present state means that `back()` always has something to compare
    // with, and that only changes are added from here on.
    std::vector<HXObjectState> states{fighter->state};
    Arrivals<ProjectileBasic> shots;
    shots.New();
    int volleys = 0;
    StepUntil(
        [&] {
            if (fighter->state != states.back()) states.push_back(fighter->state);
            // Single bullets are counted, not bursts, so a spread of three adds 3. The ship's own
            // shots are left out by their faction.
            for (const Ref<ProjectileBasic>& shot : shots.New()) volleys += shot->faction == "Enemy";
            return fighter->state == &HXSchmupEnemy::State_Dead;
        },
        900);
    EXPECT_EQ(states, (std::vector<HXObjectState>{
                          &SwordWingSchmup::State_Intro, &SwordWingSchmup::State_Cobra,
                          &SwordWingSchmup::State_CobraFinish, &SwordWingSchmup::State_Shooting,
                          &SwordWingSchmup::State_Exit, &HXSchmupEnemy::State_Dead}));
    // Four forward shots while it bobs, and a parting spread of three.
    EXPECT_EQ(volleys, 4 + 3);
    // The enemy has gone through its whole routine without a hit, so the boost timer below must
    // still be at zero; a kill sets it to `kBoostTicks`, as the next test shows.
    EXPECT_EQ(fighter->activationMode, NEVER_ACTIVE);
    EXPECT_EQ(segment->boostTimer, 0) << "leaving is no kill";
}

TEST_F(SchmupEnemyTest, AShotDownFighterFallsBurningAndSpeedsTheFlightUp) {
    const Ref<SwordWingSchmup> fighter =
        Meet<SwordWingSchmup>("- {template: SwordWingSchmup, at: [900, -60]}\n");
    Step(20);
    // These two are not emptied first, unlike the shots elsewhere. Their first `New` comes after
    // the fighter has begun to die, and so still reports a blast or crystal from the frames in
    // between.
    Arrivals<Explosion> blasts;
    Arrivals<ItemCrystal> crystals;
    Strike(*fighter);
    StepUntil([&] { return fighter->state == &SwordWingSchmup::State_Death; }, 10);
    // Read as soon as the death state is seen, before another step can change the timer.
    EXPECT_EQ(segment->boostTimer, HXSchmupManager::kBoostTicks);
    std::vector<float> sizes;
    int crystalCount = 0;
    StepUntil(
        [&] {
            // The scale is taken in the frame the blast is first seen, and the list keeps the
            // order of arrival, so `sizes[0]` belongs to the earliest one.
            for (const Ref<Explosion>& blast : blasts.New()) sizes.push_back(blast->object->LocalScale().x);
            crystalCount += static_cast<int>(crystals.New().size());
            return fighter->state == &HXSchmupEnemy::State_Dead;
        },
        600);
    // This has to stop the test when it fails, because `sizes[0]` is read next.
    ASSERT_GE(sizes.size(), 3u);
    EXPECT_EQ(sizes[0], 1) << "the first blast is the full one";
    for (size_t i = 1; i < sizes.size(); ++i) EXPECT_LT(sizes[i], 1);
    EXPECT_EQ(crystalCount, static_cast<int>(sizes.size())) << "a crystal flies up with each blast";
}

TEST_F(SchmupEnemyTest, APrawnSpraysFansOfFiveThatReachTheShipInTwoWaves) {
    const Ref<PrawnToBeWild> prawn = Meet<PrawnToBeWild>("- {template: PrawnToBeWild, at: [900, -100]}\n");
    StepUntil([&] { return prawn->state == &PrawnToBeWild::State_Shooting; }, 600);
    Arrivals<ProjectileBasic> shots;
    shots.New();
    // 80 steps pass without a shot and the single step after them brings the fan, which pins the
    // wait to 81 exactly.
    Step(80);
    EXPECT_TRUE(shots.New().empty()) << "the first fan comes 81 ticks after it stops";
    Step();
    // A multiset keeps equal speeds apart and sorts them, so the order in which the active shots
    // are visited does not matter: two shots at 3 and three at 5.
    std::multiset<float> speeds;
    for (const Ref<ProjectileBasic>& shot : shots.New()) speeds.insert(Length(shot->velocity));
    EXPECT_EQ(speeds, (std::multiset<float>{3, 3, 5, 5, 5}));
}

TEST_F(SchmupEnemyTest, AShotDownCowHornDropsACrystalAndFiresALastShotAtTheShip) {
    const Ref<CowHornSchmup> drifter = Meet<CowHornSchmup>("- {template: CowHornSchmup, at: [900, -40]}\n");
    Step(40);
    Arrivals<ItemCrystal> crystals;
    Arrivals<ProjectileBasic> shots;
    shots.New();
    Strike(*drifter);
    Step(2);
    EXPECT_EQ(crystals.New().size(), 1u);
    std::vector<Ref<ProjectileBasic>> fired = shots.New();
    // The shot from `Strike` was spawned after the list was emptied, so it may be among the
    // arrivals and has to be taken out before counting.
    std::erase_if(fired, [](const Ref<ProjectileBasic>& shot) { return shot->faction != "Enemy"; });
    ASSERT_EQ(fired.size(), 1u);
    const Vec2 toShip = Normalized(ship->position - fired[0]->position);
    // A cosine above 0.99 allows about 8 degrees between the shot's path and the line to the ship,
    // measured from where the shot is now.
    EXPECT_GT(Dot(Normalized(fired[0]->velocity), toShip), 0.99f);
}

TEST_F(SchmupEnemyTest, AMineBurstsIntoOneRingByTheShipAndTwoWhenShot) {
    struct Case {
        bool shot;
        int ownBullets;
        int toAll;
        int crystals;
    };
    for (const Case test : {Case{false, 8, 0, 0}, Case{true, 8, 8, 1}}) {
        Fly("- {name: Shooter Pools, at: [-2000, 0], layer: 8, children: [everyIn: Shooter Pools]}\n");
        Board();
        // At 40 the ship is near enough to set the mine off by itself; at 200 the burst is left to
        // the shot from `Strike`.
        const Vec2 at = ship->position + Vec2(test.shot ? 200 : 40, 0);
        const Ref<SchmupMine> mine = SchmupMine::Lay({.at = at});
        ASSERT_TRUE(mine);
        EXPECT_EQ(mine->position, at);
        Arrivals<ItemCrystal> crystals;
        // Taken before the burst, so that only the mine's own ring shows in the difference.
        const int enemyShots = CountFrom("Enemy");
        if (test.shot) Strike(*mine);
        Step(2);
        EXPECT_EQ(CountFrom("Enemy") - enemyShots, test.ownBullets) << (test.shot ? "shot" : "by the ship");
        EXPECT_EQ(CountFrom("ALL"), test.toAll);
        EXPECT_EQ(static_cast<int>(crystals.New().size()), test.crystals);
        EXPECT_EQ(mine->activationMode, NEVER_ACTIVE);
    }
}

// Whichever side it bursts on, by the ship or shot from straight ahead, its rings open round the ship.
TEST_F(SchmupEnemyTest, AShipThatHoldsStillAtAMinesBurstSitsInAGapOfItsRings) {
    struct Case {
        Vec2 from;
        bool shot;
    };
    // The unshot mines all lie within 60 of the ship, straight or aslant: (-42, -42) is about 59.4
    // away and (50, 30) about 58.3. The shot ones lie 200 or more away.
    for (const Case test : {Case{{60, 0}, false}, Case{{0, 60}, false}, Case{{-42, -42}, false},
                            Case{{50, 30}, false}, Case{{220, 0}, true}, Case{{200, -40}, true}}) {
        Fly("- {name: Shooter Pools, at: [-2000, 0], layer: 8, children: [everyIn: Shooter Pools]}\n");
        Board();
        const Ref<SchmupMine> mine = SchmupMine::Lay({.at = ship->position + test.from});
        ASSERT_TRUE(mine);
        if (test.shot) Strike(*mine);
        const float full = hero->health;
        Step(2);
        // Without a burst the unchanged health below would prove nothing. The 150 steps after it
        // give the bullets time to come past the ship.
        ASSERT_EQ(mine->activationMode, NEVER_ACTIVE) << test.from.x << "," << test.from.y;
        Step(150);
        EXPECT_EQ(hero->health, full) << "a bullet of the ring at " << test.from.x << "," << test.from.y
                                      << " came straight at the ship";
    }
}

TEST_F(SchmupEnemyTest, AMineFromThePoolStartsAfresh) {
    Fly("- {name: Shooter Pools, at: [-2000, 0], layer: 8, children: [everyIn: Shooter Pools]}\n");
    Board();
    const float fullHealth = FindFirst<SchmupMine>(Inactive::Include)->health;
    std::set<const SchmupMine*> used;
    // As many rounds as the pool has copies, each giving its mine back before the next is laid, so
    // the mine laid afterwards should be one that has been used.
    for (int i = 0; i < SchmupMine::kPoolSize; ++i) {
        const Ref<SchmupMine> mine = SchmupMine::Lay({.at = ship->position + Vec2(250, 0)});
        Step(30);
        // The 30 frames and the hit of power 1, instead of the usual 50, give the mine a timer and
        // a health that may differ from a fresh one's. A copy that kept them would fail the checks
        // at the end.
        Strike(*mine, 1);
        Step(2);
        mine->Despawn();
        used.insert(mine.Get());
    }
    const Ref<SchmupMine> again = SchmupMine::Lay({.at = ship->position + Vec2(250, 0)});
    ASSERT_TRUE(used.contains(again.Get())) << "the pool has handed out a copy that was used before";
    EXPECT_EQ(again->health, fullHealth);
    EXPECT_EQ(again->timer, 0);
    EXPECT_EQ(again->state, HXObjectState(&SchmupMine::State_Active));
}

}  // namespace
}  // namespace headlong
