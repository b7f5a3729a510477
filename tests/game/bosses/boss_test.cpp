/*
 * Fights BlankBoss tick by tick in a small stage, from waking it to the card it leaves. The
 * fixture places the boss, a striker and a card; a test wakes the boss by moving the hero close,
 * then sends blows through the striker into the boss's weakpoint, which passes the damage on to
 * the boss's health. Flinches, glow, blinking and the knock-out are read back from the boss after
 * further steps. Because core and boss tick separately, a check often needs a step or two after
 * the blow. A second fixture repeats the approach for each hero and strikes with the hero's own
 * attack.
 */
#include <algorithm>

#include "engine/animation/animator.hpp"
#include "engine/render/renderer.hpp"
#include "game/bosses/first/blank_boss.hpp"
#include "game/hud/boss/hx_boss_hud.hpp"
#include "game/items/effects/hit_sparks.hpp"
#include "game/items/effects/shade.hpp"
#include "game/items/endings/item_star_card.hpp"
#include "game/runtime/damage/boss_weakpoint.hpp"
#include "game/runtime/stage/stage_time.hpp"
#include "game/save/hx_save_manager.hpp"
#include "support/player_test.hpp"
#include "support/stage_run_test.hpp"
#include "support/test_striker.hpp"

namespace headlong {
namespace {

// Must match the place written in the stage text of SetUp, since the card's target is compared
// with it exactly.
constexpr Vec2 kBossAt{1600, -746};

class BossTest : public PlayerTest {
protected:
    void SetUp() override {
        Play(HXCharacterID::ZERIV,
             "- {template: BlankBoss, name: Boss, at: [1600, -746]}\n"
             "- {name: Striker, TestStriker: {}, at: [0, -200]}\n"
             "- {template: Boss Star Card}");
        boss = FindObject<BlankBoss>("Boss", Inactive::Include);
        striker = FindObject<TestStriker>("Striker");
    }

    // Wakes the boss from 199.9 away, just inside the range of 200 that alone does not wake it,
    // then moves the hero 600 off, clear of its armour. A failed ASSERT here ends only this
    // helper, not the test that called it.
    void StartTheFight() {
        player->position.x = boss->position.x - 199.9f;
        Step();
        ASSERT_TRUE(boss->bossActivated);
        player->position.x = boss->position.x - 600;
    }
    /// Lands a blow of `damage` on its core, past its armour. The core passes it on in its own tick, after
    /// the boss's.
    void StrikeCore(float damage) {
        // Set on each call, because a test may have made the striker's blows blockable before.
        striker->options.canBeBlocked = false;
        striker->Strike(boss->childWeakpoint->position, Hit{.damage = damage, .invincibility = 1});
        Step();
    }

    Ref<BlankBoss> boss;
    Ref<TestStriker> striker;
};

TEST_F(BossTest, TheFightStartsOnlyWhenThePlayerComesNearerThanItsRange) {
    player->position.x = boss->position.x - 200;
    Step(3);
    EXPECT_FALSE(boss->bossActivated);
    EXPECT_EQ(boss->state, &BossBase::State_Default);
    StartTheFight();
    EXPECT_EQ(boss->state, &BlankBoss::State_Intro);
    EXPECT_EQ(boss->activationMode, ALWAYS_ACTIVE);
    EXPECT_EQ(boss->object->Get<HXBossHud>()->state, HXBossHud::STATE_MOVE_IN);
}

// Health starts at 200 and flinches fall due at every 50 lost. A blow of 49 leaves 151, one short
// of the first at 150. The next, of 102, leaves 49 and crosses three steps at once, which are
// worked off one a tick: the wait ends as `next` drops to 100, then it reads 50, 0 and stays at 0,
// since 49 is still above it.
TEST_F(BossTest, ABlowAcrossThreeStepsFlinchesItsCoreOnThreeTicksInARow) {
    StartTheFight();
    StrikeCore(49);
    Step(3);
    EXPECT_FLOAT_EQ(boss->health, 151);
    EXPECT_EQ(boss->flinch.next, 150);
    // Clears what is left of the last blow's invincibility, so that the second blow lands.
    boss->childWeakpoint->invincibility = 0;
    StrikeCore(102);  // down to 49: past 150, 100 and 50
    StepUntil([&] { return boss->flinch.next < 150; }, 5);
    EXPECT_FLOAT_EQ(boss->health, 49);
    EXPECT_NEAR(boss->childWeakpoint->invincibility, 60, 1);
    for (const float next : {50, 0, 0}) {
        Step();
        EXPECT_EQ(boss->flinch.next, next);
    }
}

// Its armour is its spiked shoulders and head: a hero who stands against it to strike the core is unhurt,
// one who jumps into its top is hurt.
TEST_F(BossTest, ItBlinksWhileItsCoreIsInvincibleAndHurtsWhoeverTouchesItsSpikedTop) {
    StartTheFight();
    // Thirty ticks outlast the 24 watched, so the core is invincible throughout; the count must
    // then show blinking, neither steadily lit nor steadily dark.
    boss->childWeakpoint->invincibility = 30;
    int flashingTicks = 0;
    for (int i = 0; i < 24; ++i) {
        Step();
        if (boss->parts[0]->material == HXResources::material[HXResources::MATERIAL_LOWFLASH])
            ++flashingTicks;
    }
    EXPECT_GT(flashingTicks, 6);
    EXPECT_LT(flashingTicks, 18);

    // Emptied first, so that the name found at the end can only come from the touch.
    HXSaveManager::previousBoss.clear();
    const float petals = player->health;
    const Vec2 standingAgainstIt{-30, player->position.y - boss->position.y};
    for (int frame = 0; frame < 6; ++frame) {
        // Put back before every tick, so that the hero keeps the same offset even if either of
        // them moves.
        player->position = boss->position + standingAgainstIt;
        Step();
    }
    EXPECT_FLOAT_EQ(player->health, petals) << "standing against it";
    EXPECT_EQ(HXSaveManager::previousBoss, "");
    player->position = boss->position + Vec2(-30, 40);
    Step(2);
    EXPECT_LT(player->health, petals) << "in its top";
    EXPECT_EQ(HXSaveManager::previousBoss, "BlankBoss");
}

TEST_F(BossTest, ABlowOnItsArmourClinksOnceAndOneOnItsCoreDoesNot) {
    StartTheFight();
    // A small box keeps the blow on the armour, without reaching the core as well.
    striker->box = HXHitBox::Around(2, 2);
    striker->options.canBeBlocked = true;
    soundsPlayed.clear();
    striker->Strike(boss->position + Vec2(-28, 40), Hit{.damage = 10, .invincibility = 10});
    Step(3);
    EXPECT_EQ(striker->lastResult, BLOCKED);
    EXPECT_EQ(std::ranges::count(soundsPlayed, "Block"), 1);
    EXPECT_GE(CountActive<HitBlock>(), 1) << "with a spark where it met the armour";
    EXPECT_FLOAT_EQ(boss->health, boss->startHealth);

    soundsPlayed.clear();
    StrikeCore(10);
    Step(2);
    EXPECT_EQ(std::ranges::count(soundsPlayed, "Block"), 0);
    EXPECT_LT(boss->health, boss->startHealth);
}

TEST_F(BossTest, ItsCoreGlowsWhileABlowWouldHurtItGoesOutWhileStunnedAndOnceKnockedOut) {
    StartTheFight();
    const Ref<Object> glow = boss->childWeakpoint->glow;
    ASSERT_TRUE(glow);
    Step();
    EXPECT_TRUE(glow->IsActive());
    StrikeCore(10);
    Step();
    EXPECT_TRUE(glow->IsActive()) << "the few ticks after a blow do not shut it";
    // The first blow left 190, above the flinch at 150; this one of 45 leaves 145 and so stuns the
    // core.
    boss->childWeakpoint->invincibility = 0;
    StrikeCore(45);
    Step(2);
    EXPECT_FALSE(glow->IsActive()) << "a flinch stuns it";
    StepUntil([&] { return glow->IsActive(); }, 60);
    EXPECT_LE(boss->childWeakpoint->invincibility, 30);
    boss->childWeakpoint->invincibility = 0;
    StrikeCore(400);
    Step(2);
    EXPECT_FALSE(glow->IsActive());
}

// Its armour hurts to the touch and its core sits under it: each hero's standing blow must reach the core
// from outside the armour's width with room to spare, since nobody stops on the very edge of it.
class BossReachTest : public PlayerTest, public testing::WithParamInterface<HXCharacterID> {};

TEST_P(BossReachTest, EachHerosStandingBlowReachesTheCoreFromOutsideTheArmour) {
    Play(GetParam(), "- {template: BlankBoss, name: Boss, at: [1600, -746]}");
    const Ref<BlankBoss> boss = FindObject<BlankBoss>("Boss", Inactive::Include);
    player->position.x = boss->position.x - 199.9f;
    Step();
    ASSERT_TRUE(boss->bossActivated);
    StepSeconds(1);
    // The hero's offset from the boss at which their boxes just meet. With edges at -40 and 10,
    // say, it would be -50, and the hero would stand at -62.
    const float touchFrom = boss->hbBlock.left - player->hbTouch.right;
    constexpr float kRoom = 12;
    player->position.x = boss->position.x + touchFrom - kRoom;
    player->velocity = {};
    player->groundVel = 0;
    const float petals = player->health;
    // Up to three tries, ending with the first blow that takes health.
    for (int blow = 0; blow < 3 && boss->health == boss->startHealth; ++blow) {
        Tap(kAttack);
        Step(20);
    }
    EXPECT_LT(boss->health, boss->startHealth);
    EXPECT_FLOAT_EQ(player->health, petals) << "struck from outside its armour";
}

INSTANTIATE_TEST_SUITE_P(EveryHero, BossReachTest, testing::ValuesIn(kEveryHero), HeroName);

TEST_F(BossTest, KnockedOutItBlowsUpInSlowMotionThenBreaksApartAndLeavesItsCard) {
    StartTheFight();
    // Filled in beforehand, so that finding it empty shows that the knock-out cleared it.
    HXSaveManager::previousBoss = "BlankBoss";
    StrikeCore(200);
    StepUntil([&] { return boss->state == &BossBase::State_Death; }, 5);
    EXPECT_FLOAT_EQ(boss->genericTimer, 35);
    EXPECT_TRUE(HXSaveManager::previousBoss.empty());
    Step();
    EXPECT_FLOAT_EQ(StageTime::deltaTime, 0.25f);

    StepUntil([&] { return boss->genericTimer >= 70; }, 300);
    Step(2);
    EXPECT_FLOAT_EQ(StageTime::deltaTime, 1) << "the slow motion ends with the big blasts";
    StepUntil([&] { return boss->genericTimer >= 220; }, 200);
    EXPECT_FALSE(boss->animator->IsEnabled());
    EXPECT_EQ(CountActive<ItemStarCard>(), 0);
    // Counts from the tick the timer reached 220; running out of ticks gives a negative count,
    // which fails the check below.
    const int framesToCard = StepUntil([&] { return CountActive<ItemStarCard>() > 0; }, 100);
    EXPECT_NEAR(framesToCard, 50, 1);
    EXPECT_GE(CountActive<Shade>(), 1);
    EXPECT_FALSE(boss->object->IsActive());
    for (ItemStarCard& card : ItemStarCard::Active()) EXPECT_EQ(card.targetPosition, kBossAt);
}

// Placed where its stage holds a card of its own, it breaks apart and leaves only its shade.
TEST_F(BossTest, PlacedToLeaveNoCardItLeavesOnlyItsShade) {
    boss->leavesStarCard = false;
    StartTheFight();
    StrikeCore(200);
    // Waits for the boss's object to go inactive, as there is no card to wait for; the next line
    // catches a wait that ran out.
    StepUntil([&] { return !boss->object->IsActive(); }, 600);
    EXPECT_FALSE(boss->object->IsActive());
    EXPECT_EQ(CountActive<ItemStarCard>(), 0);
    EXPECT_GE(CountActive<Shade>(), 1);
}

}  // namespace
}  // namespace headlong
