/*
 * Plays the stage Boss_Diravid and checks the train's roof, its drill, its flinches, its
 * alternating attacks and its knock-out. Each test goes through Fight, which loads the stage,
 * finds the boss and steps until it is active. From there a test either lets the fight run or
 * writes health and invincibility straight into the boss to bring on a phase, then steps again so
 * that the boss acts on the new values.
 */
#include "game/bosses/diravid/diravid.hpp"

#include <fmt/format.h>

#include "engine/physics/collider.hpp"
#include "game/gimmicks/zones/hx_conveyor.hpp"
#include "game/items/effects/big_explosion.hpp"
#include "game/items/projectiles/as_cannon_laser.hpp"
#include "game/items/projectiles/projectile_emitter.hpp"
#include "game/items/projectiles/projectile_rocket.hpp"
#include "game/lighting/backgrounds/sprite_motion.hpp"
#include "game/stage_objects/ph/ph_drill_ride.hpp"
#include "support/player_test.hpp"
#include "support/test_striker.hpp"

namespace headlong {
namespace {

class DiravidTest : public PlayerTest {
protected:
    void Fight(HXCharacterID hero = HXCharacterID::ZERIV) {
        PlayIn("Boss_Diravid", hero);
        boss = FindObject<Diravid>("Diravid");
        ASSERT_TRUE(boss);
        StepUntil([&] { return boss->bossActivated; }, 60);
    }

    void KeepTheHeroAlive() {
        player->health = player->healthMax;
        player->invincibilityTime = Max(player->invincibilityTime, 2.0f);
    }

    Ref<Diravid> boss;
};

// Its long car is armour from which the hero meets only rockets, and behind it the belt holds her against the
// wall: a hero who lands anywhere on its roof is thrown off over its face, onto the road ahead, unhurt.
TEST_F(DiravidTest, AHeroAnywhereOnItsRoofIsThrownOffOverItsFaceOntoTheRoadAhead) {
    for (const HXCharacterID hero : {HXCharacterID::ZERIV, HXCharacterID::DIZIRADAV}) {
        for (const float along : {0.05f, 0.5f, 0.95f}) {
            SCOPED_TRACE(fmt::format("{} at {} of the roof", NameOf(hero), along));
            // Reloads the stage for each of the six cases, so that no throw starts from what the
            // last one left.
            Fight(hero);
            const Rect roof = boss->colliderPlatform->Bounds();
            const float health = player->health;
            // Her feet start 2 above the roof, so she drops onto it. `along` runs from the rear
            // edge at 0 to the front edge at 1, so 0.05 and 0.95 put her just inside the ends.
            player->position = {Lerp(roof.min.x, roof.max.x, along), roof.max.y + player->halfHeight + 2};
            player->velocity = {};
            const int off =
                StepUntil([&] { return player->onGround && player->position.y < roof.max.y; }, 180);
            EXPECT_GE(off, 0) << "she stays on its roof";
            // The landing is measured against the object's own collider, whose right edge is the
            // face, and not against colliderPlatform, which gives the roof.
            EXPECT_GT(player->position.x, boss->object->Get<Collider>()->Bounds().max.x)
                << "landed behind its face";
            EXPECT_EQ(player->health, health) << "the throw hurt her";
        }
    }
}

TEST_F(DiravidTest, ItsDrillCaughtAndRiddenLoopsBackIntoItsFaceAndTheFirstFlinchSendsTheTrainBack) {
    Fight();
    const Ref<PHDrillRide> drill = boss->drill;
    ASSERT_TRUE(drill);
    EXPECT_EQ(drill->parent.Get(), boss.Get()) << "it carries its drill";
    // No button is pressed in this test: the launched drill takes the hero as its rider without
    // any input.
    StepUntil([&] { return drill->state == &PHDrillRide::State_Projectile; }, 240);
    StepUntil([&] { return drill->TargetPlayer() == player.Get(); }, 240);
    StepUntil([&] { return boss->health < boss->startHealth; }, 240);
    EXPECT_EQ(boss->startHealth - boss->health, Diravid::kDrillDamage) << "a drill's bite, flat";
    StepUntil([&] { return boss->targetX != 0; }, 120);
    EXPECT_EQ(boss->targetX, -boss->trainLength) << "the first flinch sends it back";
    EXPECT_GT(boss->flash.time, BossBase::kHitStop) << "and it fights on, flashing";
    const float before = boss->position.x;
    Step(30);
    EXPECT_LT(boss->position.x, before);
    for (const Ref<ProjectileEmitter>& gun : boss->emitters) EXPECT_FALSE(gun->object->IsActive());

    // Brings on the second flinch without a blow. Health equal to flinch.next already counts as
    // reaching it, and one step is enough for the boss to answer.
    boss->invincibility = 0;
    boss->health = boss->flinch.next;
    Step();
    EXPECT_EQ(boss->targetX, 0) << "the second brings it back";
    for (const Ref<ProjectileEmitter>& gun : boss->emitters) EXPECT_TRUE(gun->object->IsActive());
}

TEST_F(DiravidTest, AnOrdinaryBlowHoldsItsAttackUntilItsInvincibilityRunsDownAndBlastsBiteFlat) {
    Fight();
    // Without its drill, and fresh, so that nothing else strikes it meanwhile.
    boss->drill = nullptr;
    const auto striker = Place<TestStriker>("{TestStriker: {}, at: [0, -200]}");
    StepUntil([&] { return boss->state == &Diravid::State_Laser; }, 300);
    boss->invincibility = boss->flash.time = 0;
    const Vec2 face = Vec2(boss->glow->Position());
    striker->Strike(face, Hit{.damage = 1, .invincibility = 20});
    StepUntil([&] { return boss->invincibility > BossBase::kHitStop; }, 5);
    const float held = boss->genericTimer;
    StepUntil([&] { return boss->invincibility <= BossBase::kHitStop; }, 30);
    // The strike asks for 20 and kHitStop is 4. The timer stands while invincibility is above 4;
    // the step that brings it down to 4 ends the wait and already counts, hence one more than
    // `held` and not the whole number of steps waited.
    EXPECT_EQ(boss->genericTimer, held + 1) << "held still by the blow, until the tick it falls to 4";

    // Read again after the strike, so that its damage is not counted with the blast's.
    // Invincibility is cleared for the same reason: what stands at the end must come from the
    // blast.
    const float health = boss->health;
    boss->invincibility = 0;
    const Ref<BigExplosion> blast = BigExplosion::Spawn(face);
    ASSERT_TRUE(blast);
    StepUntil([&] { return boss->health < health; }, 30);
    EXPECT_EQ(health - boss->health, DiravidBase::kBlastDamage);
    EXPECT_GT(boss->invincibility, 10);
}

TEST_F(DiravidTest, ItAlternatesLaserAndRocketsAndItsShotsAreItsOwn) {
    Fight();
    StepUntil([&] { return boss->state == &Diravid::State_Laser; }, 300);
    // A beam from the pool takes this gun's side and facing, whatever its last gun left it.
    const auto beam = Await<ASCannonLaser>(60);
    ASSERT_TRUE(beam);
    EXPECT_EQ(beam->faction, boss->faction);
    EXPECT_EQ(beam->direction, FACING_RIGHT);
    EXPECT_GT(beam->velocity.x, 0);
    EXPECT_EQ(beam->velocity.y, 0);
    StepUntil([&] { return boss->state == &Diravid::State_Missile; }, 400);
    const auto rocket = Await<ProjectileRocket>(30);
    ASSERT_TRUE(rocket);
    EXPECT_EQ(rocket->parentObject.Get(), boss.Get());
    EXPECT_EQ(rocket->faction, boss->faction);
    StepUntil([&] { return boss->state == &Diravid::State_Laser; }, 400);
}

TEST_F(DiravidTest, KnockedOutItLetsTheRoadRunDownToRestInEightyTicks) {
    Fight();
    const Ref<SpriteScroller> lanes = boss->spriteScrollers[0];
    // The starting speeds are pinned first, so that the half and the zero checked later measure a
    // slowing.
    EXPECT_EQ(lanes->speed.x, boss->spriteScrollSpeed);
    EXPECT_EQ(boss->conveyor->pushSpeed, boss->conveyorSpeed);
    boss->invincibility = 0;
    boss->health = 0;
    Step();
    ASSERT_EQ(boss->state, &BossBase::State_Death);
    EXPECT_FALSE(boss->drill->object->IsActiveInScene()) << "its drill goes with it";
    // The timeline runs in slow motion at first; count its ticks, not the frames.
    StepUntil([&] { return boss->genericTimer >= Diravid::kBoss.marks.start + 40; }, 400);
    // Halfway through the 80 ticks half the speed is left: 1 - 40/80. The margin allows for a
    // timer already a little past the mark when the wait ends.
    EXPECT_NEAR(lanes->speed.x, boss->spriteScrollSpeed / 2, 0.5f);
    StepUntil([&] { return boss->genericTimer >= Diravid::kBoss.marks.start + 80; }, 400);
    EXPECT_EQ(lanes->speed.x, 0);
    EXPECT_EQ(boss->conveyor->pushSpeed, 0);
}

}  // namespace
}  // namespace headlong
