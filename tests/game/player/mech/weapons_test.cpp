/*
 * Fires each weapon of the mech and checks what it hits and when it ends. How long a key is held
 * decides what comes out: a tap of attack gives sparks and a long hold missiles, while special
 * gives a dash or, with enough charge, the laser. Shots and marks are counted through Live, and
 * placed enemies show the damage once DamageCheck is called on them.
 */
#include "game/player/mech/bff_micro_missile.hpp"
#include "game/player/mech/bff_projectile.hpp"
#include "game/player/mech/targeting_circle.hpp"
#include "game/player/mech/zev2000_dash.hpp"
#include "mech_test.hpp"

namespace headlong {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::UnorderedElementsAre;

TEST_F(MechTest, APressFiresAFanOfThreeAndAQuickSecondPressAnother) {
    Drive();
    Tap(kAttack);
    Step(8);
    std::vector<Vec2> velocities;
    for (const auto& shot : Live<BFFProjectile>()) velocities.push_back(shot->velocity);
    EXPECT_THAT(velocities, UnorderedElementsAre(Vec2(16, 0), Vec2(16, 5), Vec2(16, -5)));

    // Left is held during the second shot, yet the mech faces right until it has finished firing
    // and only then turns.
    Hold(kLeft);
    Tap(kAttack);
    // The first three are still in flight when the second fan joins them.
    EXPECT_EQ(Live<BFFProjectile>().size(), 6u);
    EXPECT_THAT(soundsPlayed, testing::IsSupersetOf({"Shot Heavy", "Shot"}));
    EXPECT_EQ(mech->direction, FACING_RIGHT);
    Step(63);
    EXPECT_EQ(mech->direction, FACING_LEFT);
    EXPECT_TRUE(Live<BFFProjectile>().empty());
    EXPECT_TRUE(Live<BFFMicroMissile>().empty());
}

TEST_F(MechTest, ASparkEndsOnTheEnemyOrTheGuardThatItMeets) {
    Drive();
    // Stands in the way of the middle spark alone, so the other two fly on.
    const auto enemy = PlaceEnemy({700, 28});
    Tap(kAttack);
    EXPECT_EQ(DamageOfFirstHit(*enemy), 10);
    Step(2);
    EXPECT_EQ(Live<BFFProjectile>().size(), 2u);

    Step(60);
    // Cleared by hand, so that the earlier hit cannot keep the next spark from counting.
    enemy->invincibility = 0;
    enemy->hbBlock = HXHitBox::Around(90, 40);
    Tap(kAttack);
    // The guard takes the whole damage, but the spark is used up all the same.
    EXPECT_EQ(DamageOfFirstHit(*enemy), 0);
    Step(2);
    EXPECT_EQ(Live<BFFProjectile>().size(), 2u);
}

TEST_F(MechTest, ADashHurtsByItsChargeAndOnlyWhileItLasts) {
    Drive();
    const auto touching = PlaceEnemy({100, 0});
    const auto ahead = PlaceEnemy({700, 0});
    // Touching the mech does no harm while it stands still.
    EXPECT_EQ(touching->DamageCheck(), NO_DAMAGE);

    player->energy = 100;
    // Half the time that the laser needs at full energy, so this charge makes a dash of 75 damage.
    HoldFor(kSpecial, 30);
    EXPECT_NEAR(DamageOfFirstHit(*touching), 75, 0.01f);
    EXPECT_NEAR(DamageOfFirstHit(*ahead), 75, 0.01f);
    EXPECT_EQ(ahead->invincibility, 30);
    StepUntil([&] { return !mech->dashing; }, 20);
    Step();
    EXPECT_TRUE(Live<ZEV2000Dash>().empty());

    player->energy = 0;
    // Longer than a laser takes to charge, but without energy it remains a plain dash.
    HoldFor(kSpecial, 70);
    EXPECT_TRUE(mech->dashing);
    EXPECT_EQ(mech->chargeDashMod, 1);
}

TEST_F(MechTest, AFullChargeFiresTheLaserAheadAndEmptiesTheEnergy) {
    Drive();
    // Turned round first, to show that the laser follows the facing and not a fixed side.
    HoldFor(kLeft, 1);
    Step(30);
    const auto ahead = PlaceEnemy({-1000, 80});
    const auto behind = PlaceEnemy({600, 80});
    player->energy = 100;
    HoldFor(kSpecial, 60);
    const float launchX = mech->position.x;
    EXPECT_EQ(DamageOfFirstHit(*ahead), 100);
    // It nearly keeps its place, whereas a dash would carry it away.
    EXPECT_NEAR(mech->position.x, launchX, 40);
    EXPECT_EQ(behind->DamageCheck(), NO_DAMAGE);
    EXPECT_EQ(player->energy, 0);
    EXPECT_EQ(StepUntil([&] { return !mech->dashing; }), 61);
    EXPECT_FALSE(mech->laser->IsActive());

    player->energy = 100;
    // Energy that refills afterwards must not sound the charge again.
    Step(5);
    EXPECT_THAT(soundsPlayed, Contains("Power Up").Times(1));
}

TEST_F(MechTest, LocksOnToTheNearestEnemiesThatCanBeTargeted) {
    Drive("missileCount: 3");
    // The first four cannot be targets: one has no health, one is hidden, one is on the rider's
    // side, and the one at 1025 is a unit beyond the range of 1024.
    PlaceEnemy({100, 0}, 0);
    PlaceEnemy({110, 0})->isHidden = true;
    PlaceEnemy({120, 0})->faction = player->faction;
    PlaceEnemy({1025, 0});
    const auto far = PlaceEnemy({1024, 0});
    const auto first = PlaceEnemy({300, 0});
    mech->UpdateMissileTargetedEnemies();
    EXPECT_THAT(mech->missileTargetedEnemies, ElementsAre(first, far));

    const auto asNear = PlaceEnemy({-300, 0});
    const auto nearest = PlaceEnemy({200, 0});
    mech->UpdateMissileTargetedEnemies();
    // Only three missiles, so the farthest drops out. Of the two at a distance of 300, the one
    // placed first comes first.
    EXPECT_THAT(mech->missileTargetedEnemies, ElementsAre(nearest, first, asNear));
}

TEST_F(MechTest, MissilesTakeTheirTargetsInTurnAndTheMarksEndWithThem) {
    Drive();
    const auto far = PlaceEnemy({-900, 300});
    const auto near = PlaceEnemy({400, 200});
    Hold(kAttack);
    // Long enough to mark the nearer enemy but not yet the other, whose mark comes with the
    // release.
    Step(95);
    ASSERT_EQ(Live<TargetingCircle>().size(), 1u);
    ASSERT_EQ(Live<TargetingReticle>().size(), 1u);
    EXPECT_EQ(Live<TargetingReticle>()[0]->parentObject, near);

    Release(kAttack);
    Step();
    EXPECT_EQ(Live<TargetingReticle>().size(), 2u);
    const auto missiles = Live<BFFMicroMissile>();
    ASSERT_EQ(missiles.size(), 10u);
    // Targets alternate from the nearest on: even missiles go to near and odd ones to far, five
    // each.
    for (size_t i = 0; i < missiles.size(); ++i)
        EXPECT_EQ(missiles[i]->target.enemy.Current(), i % 2 ? far : near);

    for (int frame = 0; frame < 200; ++frame) {
        Step();
        for (const auto& enemy : {near, far}) {
            // Counted down here and followed by a check, so that missiles arriving one after
            // another can each do damage.
            enemy->invincibility -= 1;
            enemy->DamageCheck();
        }
    }
    // Each has lost at least 40 of its 1000 health.
    EXPECT_LE(near->health, 960);
    EXPECT_LE(far->health, 960);
    EXPECT_TRUE(Live<BFFMicroMissile>().empty());
    EXPECT_TRUE(Live<TargetingReticle>().empty());
    EXPECT_TRUE(Live<TargetingCircle>().empty());
}

TEST_F(MechTest, AMarkGoesWhenItsEnemyDiesOrTheMechIsStaggered) {
    Drive();
    const auto doomed = PlaceEnemy({300, 0});
    PlaceEnemy({400, 0});
    Hold(kAttack);
    // Holds long enough for both enemies to be marked before one dies.
    Step(130);
    EXPECT_EQ(Live<TargetingReticle>().size(), 2u);
    doomed->health = 0;
    Step(2);
    EXPECT_EQ(Live<TargetingReticle>().size(), 1u);
    Hurt(500);
    Step(2);
    EXPECT_TRUE(Live<TargetingReticle>().empty());
    EXPECT_TRUE(Live<TargetingCircle>().empty());
}

TEST_F(MechTest, AWarningReticleEndsWithItsClipAndForgetsItsParent) {
    LoadMech();
    const auto reticle = TargetingReticle::Spawn(0, 0);
    reticle->parentObject = mech;
    reticle->offset = {10, 20};
    Step(2);
    EXPECT_EQ(reticle->position, kParked + Vec2(10, 20));
    EXPECT_NEAR(StepUntil([] { return Live<TargetingReticle>().empty(); }), 59, 1);

    // Takes every place in the pool, so the reticle that ended above is used again. Had it kept
    // its parent, it would sit by the mech and not at the new place.
    for (int i = 0; i < TargetingReticle::kPoolSize; ++i) TargetingReticle::Spawn(500, -500);
    Step(30);
    EXPECT_TRUE(reticle->object->IsActive());
    EXPECT_EQ(reticle->position, Vec2(500, -500));
}

}  // namespace
}  // namespace headlong
