/*
 * Tests the icicle that a boss raises from the ground: its growth and sinking, whom it hurts, how
 * it is drawn and how a bomb raises a row of them. An icicle's sizeTimer drives its whole life,
 * and its touch box follows it, so the tests step to a known stage before they measure. The hurt
 * tests clear the hero's damage before the tick they measure, because she keeps what earlier ticks
 * dealt.
 */
#include "game/items/projectiles/boss_icicle.hpp"

#include "engine/render/sprite_renderer.hpp"
#include "game/hud/notices/warning.hpp"
#include "game/items/projectiles/stinger_bomb.hpp"
#include "game/kit/enemy_kit.hpp"
#include "projectile_test.hpp"

namespace headlong {
namespace {

using BossIcicleTest = ProjectileTest;

TEST_F(BossIcicleTest, ItGrowsForTwentyTicksStandsForFortyAndSinksForTwentyWithItsBox) {
    LoadRange();
    const SpawnRef icicle = BossIcicle::Spawn(300, kFloor);
    ASSERT_TRUE(icicle);
    int ticks = 0;
    float standingTop = 0;
    for (; icicle && ticks < 200; ++ticks) {
        // The timer runs from 0 to 1 while the icicle grows, stands until duration + 1 and then
        // sinks. Reading it before the step lets the checks below catch the one tick in which
        // standing turns to sinking.
        const bool wasStanding = icicle->sizeTimer >= 1 && icicle->sizeTimer < icicle->duration + 1;
        Step();
        // The icicle can despawn within the step, and the reads below need it alive. Leaving here
        // also skips the count, so ticks holds the number of steps it survived.
        if (!icicle) break;
        if (ticks == 10) {
            // Eleven of the twenty growing ticks have passed here, and half of the standing height
            // of up to 68 is 34.
            EXPECT_NEAR(icicle->hbTouch.top, 34, 4) << "half grown";
        }
        if (ticks == 40) {
            standingTop = icicle->hbTouch.top;
            EXPECT_EQ(icicle->object->LocalScale().y, 1);
        }
        if (wasStanding && icicle->sizeTimer >= icicle->duration + 1) {
            // About 62: less by 6 than the standing box at once, and shrinking with the icicle after that.
            const float left = 1 - (icicle->sizeTimer - (icicle->duration + 1));
            EXPECT_NEAR(icicle->hbTouch.top, BossIcicle::kFullHeight * left - BossIcicle::kSunkenTop, 0.01f);
            EXPECT_LE(icicle->hbTouch.top, standingTop - BossIcicle::kSunkenTop + 0.01f);
        }
    }
    EXPECT_GT(standingTop, 64) << standingTop;
    EXPECT_LE(standingTop, 68);
    EXPECT_NEAR(ticks, 80, 1);
}

TEST_F(BossIcicleTest, ItSparesItsOwnFactionAndTheInvincibleAndHurtsEveryoneElseEveryTick) {
    HXPlayer& hero = LoadRangeWithHero();
    // An icicle without a faction hurts the hero too. The last row would hurt her by its faction,
    // so her invincibility alone must prevent it.
    const struct {
        const char* faction;
        float invincibility;
        bool hurts;
    } cases[] = {{"Enemy", 0, true}, {"", 0, true}, {"Player", 0, false}, {"Enemy", 30, false}};
    hero.faction = "Player";
    for (const auto& each : cases) {
        SCOPED_TRACE(each.faction);
        const SpawnRef icicle = BossIcicle::Spawn(hero.position - Vec2(0, 20));
        icicle->faction = each.faction;
        // Twenty ticks let the icicle grow to its full height before anything is measured.
        Step(20);
        float taken = 0;
        for (int tick = 0; tick < 5; ++tick) {
            // Damage and invincibility are set again before each tick, so what one hit leaves
            // behind cannot hide or add to the next. Five ticks at half a point each make 2.5.
            hero.healthDamage = 0;
            hero.invincibilityTime = each.invincibility;
            Step();
            taken += hero.healthDamage;
        }
        EXPECT_FLOAT_EQ(taken, each.hurts ? 2.5f : 0);
        if (each.hurts) {
            EXPECT_EQ(hero.damageType, 1);
        }
        icicle->Despawn();
        Step();
    }
}

// A row of icicles rises close together: a hero who stands over two of them at once loses one icicle's hurt
// in that tick, not both.
TEST_F(BossIcicleTest, AHeroTouchedByTwoIciclesAtOnceIsHurtAsByOne) {
    HXPlayer& hero = LoadRangeWithHero();
    hero.faction = "Player";
    float alone = 0;
    // The single icicle has to come first, because its damage is what the rows of two and three
    // are compared with.
    for (const int icicles : {1, 2, 3}) {
        SCOPED_TRACE(icicles);
        std::vector<SpawnRef<BossIcicle>> row;
        for (int i = 0; i < icicles; ++i) {
            // The icicles stand 8 apart, from 8 right of the hero leftwards: a row of three has
            // them at +8, 0 and -8, close enough that she touches them together.
            row.push_back(BossIcicle::Spawn(hero.position - Vec2(-8.0f + 8.0f * static_cast<float>(i), 20)));
            row.back()->faction = "Enemy";
            // With the same angle for all, the icicles differ only in their x.
            row.back()->angle = 0;
        }
        Step(20);
        // The hurt taken while the row was growing is wiped, so that the comparison covers exactly
        // one tick.
        hero.healthDamage = 0;
        hero.invincibilityTime = 0;
        Step();
        if (icicles == 1) alone = hero.healthDamage;
        EXPECT_GT(alone, 0);
        EXPECT_FLOAT_EQ(hero.healthDamage, alone);
        for (SpawnRef<BossIcicle>& icicle : row) icicle->Despawn();
        Step();
    }
}

// A sign that warns of a row of icicles lies under the heroes, so that a hero in it is still seen, and over
// the icicles that rise in it, so that its red reads as one box around them.
TEST_F(BossIcicleTest, ItIsDrawnUnderASignThatLiesUnderTheHeroes) {
    HXPlayer& hero = LoadRangeWithHero();
    const SpawnRef icicle = BossIcicle::Spawn(hero.position + Vec2(60, -20));
    const Ref<Warning> sign = AttackWarning{.parent = hero.object,
                                            .size = {200, 80},
                                            .ticks = 60,
                                            .snap = false,
                                            .at = icicle->position,
                                            .underHeroes = true}
                                  .Show();
    ASSERT_TRUE(sign);
    Step();
    ASSERT_TRUE(sign->backSprite);
    // A lower sorting order is drawn further back, so the order asked for is icicle, then sign,
    // then hero.
    const int box = sign->backSprite->sortingOrder;
    EXPECT_LT(icicle->object->Get<SpriteRenderer>()->sortingOrder, box);
    EXPECT_LT(box, hero.object->Get<SpriteRenderer>()->sortingOrder);
}

TEST_F(BossIcicleTest, AnIcicleBombRaisesSixPairsOfItsFaction) {
    LoadRange();
    const SpawnRef bomb = StingerBomb::Spawn(300, kFloor + 12);
    bomb->type = StingerBombType::BOSSICICLE;
    bomb->faction = "Enemy";
    bomb->explodeTimer = StingerBomb::kInstant;
    // The highest count over all sixty ticks is kept, since the pairs need not rise in the same
    // tick. Six pairs make twelve icicles standing at once.
    int most = 0;
    for (int tick = 0; tick < 60; ++tick) {
        Step();
        most = std::max(most, CountActive<BossIcicle>());
    }
    EXPECT_EQ(most, 12);
    for (BossIcicle& icicle : BossIcicle::Active()) {
        // The bomb's faction has to pass to its icicles, as it decides whom they spare.
        EXPECT_EQ(icicle.faction, "Enemy");
        EXPECT_NEAR(icicle.position.y, kFloor - 1, 3);
    }
}

}  // namespace
}  // namespace headlong
