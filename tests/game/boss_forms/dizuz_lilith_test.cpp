#include <algorithm>
#include <cmath>
#include <set>

#include <fmt/ranges.h>
#include <gmock/gmock.h>

#include "engine/animation/animator.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/boss_forms/base/dizuz_lighting.hpp"
#include "game/boss_forms/lilith/dizuz_lilith.hpp"
#include "game/boss_forms/lilith/lilith_parts.hpp"
#include "game/items/effects/falling_leaf.hpp"
#include "game/items/pickups/item_petal.hpp"
#include "game/items/projectiles/projectile_basic.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/hx_stage.hpp"
#include "support/dizuz_form_fixture.hpp"
#include "support/test_striker.hpp"

namespace headlong {
namespace {

/// Lilith's terrace, with the hero kept unhurt at the left of the floor.
class DizuzLilithTest : public DizuzFormFixture<DizuzLilith> {
protected:
    void SetUp() override { PlayTheForm("Boss_DizuzLilith", "Lilith"); }
    void ToTheShield() {
        StepSafelyUntil([&] { return form->state == &DizuzLilith::State_ShieldFlowers; }, 1500);
        ASSERT_EQ(form->state, &DizuzLilith::State_ShieldFlowers);
    }
    static int LiveFlowers() {
        int n = 0;
        for ([[maybe_unused]] LilithFlower& flower : LilithFlower::Active()) ++n;
        return n;
    }
};

// She lands, roots and whites out the arena, then guards behind a full ring and three half rings (never
// 128 flowers alive), and after eight seconds boosts a quarter of the arena's width, not a clamp's worth.
TEST_F(DizuzLilithTest, SheRootsGuardsBehindFlowersThenBoostsAQuarterOfTheArena) {
    std::vector<HXObjectState> order;
    StepSafelyUntil([&] {
        if (order.empty() || order.back() != form->state) order.push_back(form->state);
        return form->state == &DizuzLilith::State_ShieldFlowers;
    });
    const std::vector<HXObjectState> opening{&DizuzForm::State_Jumping, &DizuzLilith::State_Root,
                                             &DizuzLilith::State_Root2, &DizuzLilith::State_ShieldFlowers};
    ASSERT_GE(order.size(), opening.size());
    EXPECT_TRUE(std::equal(opening.begin(), opening.end(), order.end() - 4));
    EXPECT_FLOAT_EQ(form->shieldHealth, form->shieldHealthMax / 2);
    EXPECT_EQ(form->flowers.size(), static_cast<size_t>(form->numFlowers));

    int most = 0;
    const float fromX = form->position.x;
    const int ticks = StepSafelyUntil([&] {
        most = std::max(most, LiveFlowers());
        return form->state == &DizuzLilith::State_BoostOnce;
    });
    EXPECT_NEAR(ticks, 8 * 60, 5);  // four volleys of two seconds, by a clock that sums sixtieths
    EXPECT_GT(most, static_cast<int>(form->numFlowers));
    EXPECT_LE(most, static_cast<int>(form->numFlowers * 2.5f));
    EXPECT_LT(most, LilithFlower::kPoolSize);
    EXPECT_FLOAT_EQ(std::abs(form->targetPosition.x - fromX), (form->maxX - form->minX) / 4);
}

// Her white sheet covers the view as she roots; the hero stays drawn in front of it for as long as it shows,
// and goes back to their own place behind it once it has faded.
TEST_F(DizuzLilithTest, TheHeroIsDrawnInFrontOfHerWhiteSheetWhileItShows) {
    const int own = player->render->sortingOrder;
    const Ref<SpriteRenderer> sheet = form->lighting->screenDark;
    int covered = 0;
    StepSafelyUntil([&] {
        if (sheet->color.a > 0.5f) {
            ++covered;
            EXPECT_GT(player->render->sortingOrder, sheet->sortingOrder);
            if (player->childRender) {
                EXPECT_GT(player->childRender->sortingOrder, sheet->sortingOrder);
            }
        }
        return form->state == &DizuzLilith::State_ShieldFlowers;
    });
    EXPECT_GT(covered, 60);
    EXPECT_EQ(player->render->sortingOrder, own);
}

// A blow on the shield costs a quarter of it in health and all of it in shield; the breaking blow refills
// the shield in full, throws her back, and cuts down only the flowers still waiting to set out.
TEST_F(DizuzLilithTest, TheShieldTakesTheBlowAndBreaks) {
    ToTheShield();
    const Ref<TestStriker> striker = PlaceStriker();
    struct Blow {
        float damage, health, shield;
        bool breaks;
    };
    const float full = form->health;
    StepSafelyUntil([&] { return form->timers.move >= 1; }, 120);  // the first ring is under way
    for (const Blow& blow : {Blow{4, full - 1, 6, false}, Blow{10, full - 3.5f, 20, true}}) {
        const size_t before = form->flowers.size();
        form->invincibility = 0;
        striker->StrikeTheFoe(*form, Hit{.damage = blow.damage, .invincibility = 10});
        StepSafelyUntil([&] { return striker->lastResult != NO_DAMAGE; }, 10);
        EXPECT_FLOAT_EQ(form->health, blow.health) << blow.damage;
        EXPECT_FLOAT_EQ(form->shieldHealth, blow.shield) << blow.damage;
        EXPECT_EQ(form->state == &DizuzLilith::State_ShieldBreak, blow.breaks) << blow.damage;
        if (blow.breaks) {
            EXPECT_EQ(form->flowers.size(), before);  // none was still waiting
        }
        striker->lastResult = NO_DAMAGE;
        Step(12);
    }
}

// Her boost hurts a hero in its way by 1, once; one behind her as she sets off, or beyond where she stops,
// is not touched. Her flowers are cleared as she sets off, so that only the boost can reach the hero.
TEST_F(DizuzLilithTest, HerBoostHurtsOnlyAHeroInItsWayAndByOne) {
    struct Case {
        const char* where;
        float along;  ///< Of the way from where she sets off to where she stops; outside 0 to 1, off it.
        float lost;
    };
    for (const Case& c :
         {Case{"in its way", 0.5f, 1}, Case{"behind her", -0.3f, 0}, Case{"beyond", 1.8f, 0}}) {
        SCOPED_TRACE(c.where);
        PlayTheForm("Boss_DizuzLilith", "Lilith");
        StepSafelyUntil([&] { return form->state == &DizuzLilith::State_BoostOnce && form->newBoostFlame; });
        ASSERT_TRUE(form->newBoostFlame);
        form->RemoveFlowers();
        const float from = form->position.x;
        const float heroX = from + (form->targetPosition.x - from) * c.along;
        player->health = player->healthMax;
        player->invincibilityTime = 0;
        StepUntil(
            [&] {
                player->position.x = heroX;
                return form->state != &DizuzLilith::State_BoostOnce;
            },
            300);
        EXPECT_FLOAT_EQ(player->healthMax - player->health, c.lost) << heroX;
    }
}

// Outside her boost her body does not hurt: a hero standing in her as she guards is not touched.
TEST_F(DizuzLilithTest, HerBodyHurtsNoOneWhileSheGuards) {
    ToTheShield();
    form->RemoveFlowers();  // the first half ring sets out two seconds on
    player->health = player->healthMax;
    player->invincibilityTime = 0;
    for (int tick = 0; tick < 100; ++tick) {
        player->position.x = form->position.x;
        Step();
    }
    EXPECT_EQ(form->state, &DizuzLilith::State_ShieldFlowers);
    EXPECT_FLOAT_EQ(player->health, player->healthMax);
}

// She flinches each time 40 of her health is gone, whatever blows took it, and the flash of a flinch is over
// in half a second.
TEST_F(DizuzLilithTest, SheFlinchesAtEachFortyLostAndItsFlashLastsHalfASecond) {
    ToTheShield();
    const Ref<TestStriker> striker = PlaceStriker();
    const float full = form->health;
    const auto blow = [&](float damage) {
        form->invincibility = 0;
        striker->lastResult = NO_DAMAGE;
        striker->StrikeTheFoe(*form, Hit{.damage = damage, .invincibility = 10});
        StepSafelyUntil([&] { return striker->lastResult != NO_DAMAGE; }, 10);
    };
    // Through the shield a quarter of the blow reaches her: 39 of her health, and the shield breaks.
    blow(4 * 39);
    EXPECT_FLOAT_EQ(form->health, full - 39);
    EXPECT_LE(form->invincibility, 10);
    ASSERT_EQ(form->state, &DizuzLilith::State_ShieldBreak);
    blow(1);
    EXPECT_FLOAT_EQ(form->health, full - 40);
    EXPECT_GT(form->invincibility, 50);
    const int flash = StepSafelyUntil([&] { return !form->flash.on; }, 120);
    EXPECT_NEAR(flash, 30, 2);
}

// The roses on her armour count her flowers: all three show at a full ring, none at a quarter ring or
// fewer, and they fill in order between.
TEST_F(DizuzLilithTest, TheRosesOnHerArmourCountHerFlowers) {
    ToTheShield();
    ASSERT_EQ(form->flowers.size(), 12u);
    ASSERT_EQ(form->armourFlowers.Count(), 3);
    const auto roses = [&] {
        std::vector<float> scales;
        for (const Ref<SpriteRenderer>& rose : form->armourFlowers)
            scales.push_back(rose->object->LocalScale().x);
        return scales;
    };
    struct Case {
        size_t left;
        std::vector<float> shown;
    };
    for (const Case& c : {Case{12, {1, 1, 1}}, Case{9, {1, 1, 0}}, Case{6, {1, 0, 0}}, Case{3, {0, 0, 0}}}) {
        while (form->flowers.size() > c.left) form->flowers.back()->Die();
        EXPECT_EQ(roses(), c.shown) << c.left << " flowers";
    }
}

// Her thorns break out half a second after she stops by the middle, on one side, then the other, then both.
TEST_F(DizuzLilithTest, HerFirstThornsBreakOutHalfASecondAfterSheStops) {
    StepSafelyUntil([&] { return form->state == &DizuzLilith::State_GroundWave; }, 3000);
    ASSERT_EQ(form->state, &DizuzLilith::State_GroundWave);
    const auto thorns = [] {
        int n = 0;
        for ([[maybe_unused]] LilithSpike& spike : LilithSpike::Active()) ++n;
        return n;
    };
    EXPECT_NEAR(StepSafelyUntil([&] { return thorns() > 0; }, 200), 30, 1);
    for (const LilithSpike& spike : LilithSpike::Active()) EXPECT_LT(spike.position.x, form->position.x);
}

// A flower waits where it was thrown out for its start delay, then circles out without a jump and settles on
// its ring; it hurts a hero it touches by half a leaf, and cut down it leaves a petal for a hero on their
// last leaf, not for one with more.
TEST_F(DizuzLilithTest, AFlowerWaitsCirclesOutHurtsByHalfAndLeavesAPetalForAHeroOnTheLast) {
    ToTheShield();
    form->RemoveFlowers();
    form->SpawnFlower(120, 45, 0, form->flowerSpeed);
    const Ref<LilithFlower> flower = form->flowers.front();
    EXPECT_NEAR(StepSafelyUntil([&] { return flower->radius > 0; }, 200), 45 - flower->invincibilityMin, 1);
    float last = flower->radius;
    float biggest = 0;
    StepSafelyUntil(
        [&] {
            biggest = std::max(biggest, std::abs(flower->radius - last));
            last = flower->radius;
            return flower->radius == flower->targetRadius;
        },
        300);
    EXPECT_FLOAT_EQ(flower->radius, 120);
    EXPECT_LE(biggest, form->flowerSpeed + 0.01f);

    keptFlashing = false;
    player->health = player->healthMax;
    player->invincibilityTime = 0;
    for (int tick = 0; tick < 3 && player->health == player->healthMax; ++tick) {
        player->position = flower->position - Vec2{0, 10};
        Step();
    }
    EXPECT_FLOAT_EQ(player->healthMax - player->health, 0.5f);

    struct Case {
        float heroHealth;
        bool petal;
    };
    for (const Case& c : {Case{2, false}, Case{1, true}}) {
        SCOPED_TRACE(c.heroHealth);
        form->spawnedPetal = false;
        player->health = c.heroHealth;
        int before = 0;
        for ([[maybe_unused]] ItemPetal& petal : ItemPetal::Active()) ++before;
        form->SpawnFlower(120, 45, 0, form->flowerSpeed);
        form->flowers.back()->Die();
        int after = 0;
        for ([[maybe_unused]] ItemPetal& petal : ItemPetal::Active()) ++after;
        EXPECT_EQ(after > before, c.petal);
    }
}

// A flower cut down and handed out again comes back whole.
TEST_F(DizuzLilithTest, AReusedFlowerComesBackWhole) {
    ToTheShield();
    const Ref<LilithFlower> flower = form->flowers.front();
    const float whole = flower->health;
    flower->health = 0;
    flower->invincibility = 40;
    flower->Die();
    Ref<LilithFlower> again;
    for (int i = 0; i < LilithFlower::kPoolSize && again != flower; ++i)
        again = LilithFlower::Spawn(form->position);
    ASSERT_EQ(again, flower);
    EXPECT_FLOAT_EQ(again->health, whole);
    EXPECT_FLOAT_EQ(again->invincibility, 0);
    EXPECT_FLOAT_EQ(again->radius, 0);
}

// A wave is 21 thorns, 32 apart, the last 640 from the first, each placed as the one before is full height.
TEST_F(DizuzLilithTest, AGroundWaveRunsTwentyOneThornsAcross) {
    ToTheShield();
    const Vec2 at{800, form->start.y - 48};
    ASSERT_TRUE(LilithSpike::StartWave(at, 1));
    std::set<int> xs;
    StepWhile(
        [&] {
            for (LilithSpike& spike : LilithSpike::Active()) xs.insert(static_cast<int>(spike.position.x));
            return true;
        },
        170);
    ASSERT_EQ(xs.size(), 21u);
    EXPECT_EQ(*xs.begin(), 800);
    EXPECT_EQ(*xs.rbegin(), 800 + 640);
    EXPECT_EQ(LilithSpike::Active().begin() == LilithSpike::Active().end(), true);  // all sunk again
}

// Worn down, the reset takes the tornado: the stream starts on its 36th tick with the rings; at the launch
// the petals scatter outward at 2 to 4 pixels a tick; she rises, drops and guards again.
TEST_F(DizuzLilithTest, WornDownSheWhipsUpATornado) {
    ToTheShield();
    // A blow through her shield takes a quarter of it, down to where she turns desperate.
    const Ref<TestStriker> striker = PlaceStriker();
    striker->StrikeTheFoe(
        *form, Hit{.damage = 4 * (form->health - form->desperationAttackHealth), .invincibility = 10});
    StepSafelyUntil([&] { return striker->lastResult != NO_DAMAGE; }, 10);
    ASSERT_FLOAT_EQ(form->health, form->desperationAttackHealth);
    StepSafelyUntil([&] { return form->state == &DizuzLilith::State_Tornado; }, 2400);
    ASSERT_EQ(form->state, &DizuzLilith::State_Tornado);
    EXPECT_TRUE(form->flowers.empty());
    const int firstShot = StepSafelyUntil([&] { return form->timers.flowersSpawned == 1; }, 100);
    EXPECT_EQ(firstShot, 36);
    EXPECT_EQ(form->flowers.size(), static_cast<size_t>(form->numFlowers * 1.5f));
    StepSafelyUntil([&] { return form->timers.boost >= 4; }, 300);
    float slowest = 99, fastest = 0;
    for (FallingLeaf& leaf : FallingLeaf::Active()) {
        const float speed = std::hypot(leaf.floatingSpeed.x, leaf.floatingSpeed.y);
        slowest = std::min(slowest, speed);
        fastest = std::max(fastest, speed);
    }
    EXPECT_GE(slowest, 2 - 0.1f);
    EXPECT_LE(fastest, 4 + 0.1f);
    StepSafelyUntil([&] { return form->state == &DizuzLilith::State_ShieldFlowers; }, 600);
    EXPECT_EQ(form->state, &DizuzLilith::State_ShieldFlowers);
    EXPECT_FALSE(form->tornadoed);
}

// Nothing in her cycle starts the bullet hell, but started it throws four half rings 30 ticks apart and
// returns to her guard with what is still out, without a fresh ring.
TEST_F(DizuzLilithTest, TheBulletHellThrowsFourHalfRingsAndGuardsAgain) {
    ToTheShield();
    form->RemoveFlowers();
    form->EnterBulletHell();
    std::vector<int> volleyAt;
    size_t last = 0;
    int tick = 0;
    StepSafelyUntil(
        [&] {
            ++tick;
            if (form->flowers.size() > last) volleyAt.push_back(tick);
            last = form->flowers.size();
            return form->state == &DizuzLilith::State_ShieldFlowers;
        },
        400);
    ASSERT_EQ(volleyAt.size(), 4u);
    for (size_t i = 1; i < volleyAt.size(); ++i) EXPECT_NEAR(volleyAt[i] - volleyAt[i - 1], 30, 1);
    EXPECT_EQ(form->state, &DizuzLilith::State_ShieldFlowers);
    EXPECT_TRUE(form->flowers.empty());  // the last beat cut them all down and brought no ring
}

// Knocked out mid-boost, the boost's tick ends there; the music stops though a card follows, and she
// withers under four light rays before the card wakes where she fell.
TEST_F(DizuzLilithTest, BeatenSheWithersUnderLightRaysAndHandsOver) {
    ToTheShield();
    StepSafelyUntil(
        [&] { return form->state == &DizuzLilith::State_BoostOnce && form->timers.move >= 0.5f; });
    form->health = 0;
    form->invincibility = 0;
    StepSafelyUntil([&] { return form->IsKnockedOut(); }, 5);
    EXPECT_EQ(form->state, &BossBase::State_Death);
    EXPECT_TRUE(form->flowers.empty());
    EXPECT_FALSE(HXAudio::audioRef->audioChannel[HXAudio::CHANNEL_MUSIC]->IsPlaying());
    // Through the climax she only shakes, her armour on and her clips running; it comes apart as she withers.
    const SpriteRenderer& vine = *form->armourParts[0];
    bool armourOnPastTheClimax = false;
    bool armourBrokeWhileWithering = false;
    int raysSeen = 0;
    StepSafelyUntil(
        [&] {
            if (form->state == &BossBase::State_Death && form->genericTimer > DizuzForm::kMarks.climax)
                armourOnPastTheClimax =
                    vine.IsEnabled() && form->animator->IsEnabled() && form->spriteRenderer->IsEnabled();
            if (form->state == &DizuzLilith::State_Death2_2) armourBrokeWhileWithering = !vine.IsEnabled();
            int on = 0;
            for (const Ref<Object>& ray : form->lightRaysDeath) on += ray->IsActive() ? 1 : 0;
            raysSeen = std::max(raysSeen, on);
            return form->activationMode == NEVER_ACTIVE;
        },
        2000);
    EXPECT_TRUE(armourOnPastTheClimax);
    EXPECT_TRUE(armourBrokeWhileWithering);
    EXPECT_EQ(raysSeen, DizuzLilith::kDeathRays);
    EXPECT_EQ(form->activationMode, NEVER_ACTIVE);
    EXPECT_EQ(form->activateOnKO->activationMode, ALWAYS_ACTIVE);
    EXPECT_FLOAT_EQ(form->activateOnKO->position.x, form->position.x);
}

// Her tornado drop lands on the first ground under her, so ground over her floor anywhere between her bounds
// is reported where she is placed; ground beside her arena, or higher, is not.
TEST_F(DizuzLilithTest, GroundLessThan1300OverHerFloorIsReportedWhereSheIsPlaced) {
    const std::vector<std::string> mistakes = MistakesIn(
        "scenes:\n"
        "  Low Sky Terrace:\n"
        "    - {template: Stage Kit}\n"
        "    - {template: Sanctuary Terrain, name: Floor, at: [-64, -800], PathTerrain: {path: 'by 3000 0, "
        "fill -300'}}\n"
        "    - {template: Sanctuary Terrain, name: Ledge, at: [900, -100], PathTerrain: {path: 'by 200 0, "
        "fill -32'}}\n"
        "    - {template: Sanctuary Terrain, name: Roof, at: [0, 520], PathTerrain: {path: 'by 3000 0, fill "
        "-16'}}\n"
        "    - {template: DizuzLilith, at: [1000, -1600], DizuzLilith: {minX: 200, maxX: 1800}}\n"
        "    - {template: DizuzLilith, at: [1950, -1600], DizuzLilith: {minX: 1200, maxX: 2700}}\n");
    EXPECT_THAT(mistakes,
                testing::ElementsAre(testing::AllOf(testing::HasSubstr("test:7:"),
                                                    testing::HasSubstr("'Ledge' lies less than 1300"))))
        << fmt::format("{}", fmt::join(mistakes, "\n"));
}

// A flower phase holds a ring and three half rings at once: a ring past what her pool of 128 flowers keeps
// alive at that is refused, as is a ring too small to halve.
TEST_F(DizuzLilithTest, RingsHerFlowerPoolCannotHoldAreRefused) {
    const std::vector<std::string> mistakes = MistakesIn(
        "scenes:\n"
        "  Flowery Terrace:\n"
        "    - {template: Stage Kit}\n"
        "    - {template: DizuzLilith, name: Full, at: [1000, -1600], DizuzLilith: {minX: 200, maxX: 1800, "
        "numFlowers: 50}}\n"
        "    - {template: DizuzLilith, name: Tight, at: [1000, -1600], DizuzLilith: {minX: 200, maxX: 1800, "
        "numFlowers: 52}}\n"
        "    - {template: DizuzLilith, name: Lone, at: [1000, -1600], DizuzLilith: {minX: 200, maxX: 1800, "
        "numFlowers: 1}}\n");
    EXPECT_THAT(
        mistakes,
        testing::UnorderedElementsAre(
            testing::AllOf(testing::HasSubstr("test:5:"), testing::HasSubstr("2.5 times it under 128")),
            testing::AllOf(testing::HasSubstr("test:6:"), testing::HasSubstr("must be 2 or more"))))
        << fmt::format("{}", fmt::join(mistakes, "\n"));
}

}  // namespace
}  // namespace headlong
