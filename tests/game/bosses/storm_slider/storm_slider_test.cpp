#include <cmath>

#include "engine/animation/animator.hpp"
#include "game/bosses/storm_slider/storm_slider.hpp"
#include "game/items/effects/lightning_bolt.hpp"
#include "game/items/endings/item_star_card.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/damage/boss_weakpoint.hpp"
#include "game/stage_objects/lt/lt_spin_tower.hpp"
#include "support/player_test.hpp"
#include "support/stage_bot.hpp"
#include "support/test_striker.hpp"

namespace headlong {
namespace {

class StormSliderTest : public PlayerTest {
protected:
    void SetUp() override {
        PlayIn("Boss_StormSlider", HXCharacterID::ZERIV);
        boss = FindObject<StormSlider>("StormSlider", Inactive::Include);
        tower = FindObject<LTSpinTower>("Tower", Inactive::Include);
        ASSERT_TRUE(boss);
        ASSERT_TRUE(tower);
    }

    /// The hero runs off the catwalk and drops onto the rail, and it leaps up onto the tower and lands.
    void StartTheFight() {
        Hold(kRight);
        ASSERT_GE(StepUntil([&] { return boss->bossActivated; }, 300), 0)
            << "the hero never reached the rail";
        Release(kRight);
        ASSERT_GE(StepUntil(
                      [&] {
                          KeepTheHeroAlive();
                          return boss->state == &StormSlider::State_Grind;
                      },
                      900),
                  0)
            << "it never landed";
    }

    void StepUntilItIs(HXObjectState state, int frames = 900) {
        ASSERT_GE(StepUntil(
                      [&] {
                          KeepTheHeroAlive();
                          return boss->state == state;
                      },
                      frames),
                  0);
    }

    Ref<StormSlider> boss;
    Ref<LTSpinTower> tower;
};

// It wakes only for a hero who grinds the rail above the tower: one who stands on the catwalk near it does
// not wake it, and the hero who has dropped onto the rail does.
TEST_F(StormSliderTest, OnlyAHeroGrindingTheRailWakesIt) {
    for (int i = 0; i < 60; ++i) {
        player->position.x = boss->position.x - 320;
        player->velocity = {};
        Step();
    }
    EXPECT_TRUE(player->onGround);
    EXPECT_FALSE(boss->bossActivated) << "a hero on the catwalk";
    Hold(kRight);
    ASSERT_GE(StepUntil([&] { return boss->bossActivated; }, 300), 0);
    EXPECT_TRUE(player->IsIn(&HXPlayer::State_GrindRail));
    EXPECT_EQ(boss->state, &StormSlider::State_Intro);
}

// Its first leap comes 80 ticks after it lands; after its third leap's volley it walks to the tower's middle
// and sweeps the spread, then leaps to the other side.
TEST_F(StormSliderTest, ItLeaps80TicksAfterLandingAndSpreadsAfterEveryThird) {
    StartTheFight();
    const int firstLeap = StepUntil([&] {
        KeepTheHeroAlive();
        return boss->state == &StormSlider::State_Air;
    });
    EXPECT_NEAR(firstLeap, 80, 1);
    for (int leap = 2; leap <= 3; ++leap) {
        StepUntilItIs(&StormSlider::State_Grind);
        StepUntilItIs(&StormSlider::State_Air);
        EXPECT_EQ(boss->nextAttack, leap);
    }
    StepUntilItIs(&StormSlider::State_Grind);
    StepUntilItIs(&StormSlider::State_SpreadShot, 5);
    StepUntilItIs(&StormSlider::State_SpreadShot2);
    EXPECT_EQ(boss->position.x, tower->position.x);
    StepUntilItIs(&StormSlider::State_Air);
    EXPECT_EQ(boss->nextAttack, 0) << "the leap after the spread is not counted";
}

// A volley holds one bolt, two from 50 health lost, three from 100; the count is taken after each shot.
TEST_F(StormSliderTest, ItsVolleysGrowWithTheHealthItHasLost) {
    StartTheFight();
    struct Case {
        float lost;
        int bolts;
    };
    for (const Case c : {Case{0, 1}, Case{49.5f, 1}, Case{50, 2}, Case{99.5f, 2}, Case{100, 3}}) {
        boss->health = boss->startHealth - c.lost;
        EXPECT_EQ(boss->BoltsPerVolley(), c.bolts) << c.lost;
    }
    boss->health = boss->startHealth - 100;
    boss->flinch.From(boss->health);
    StepUntilItIs(&StormSlider::State_Shoot);
    int bolts = 0;
    const auto count = [] {
        int n = 0;
        for ([[maybe_unused]] LightningBolt& bolt : LightningBolt::Active()) ++n;
        return n;
    };
    int before = count();
    while (boss->state == &StormSlider::State_Shoot && bolts < 10) {
        KeepTheHeroAlive();
        Step();
        const int now = count();
        if (now > before) bolts += now - before;
        before = now;
    }
    EXPECT_EQ(bolts, 3);
}

// Beaten in mid-leap, it takes every bolt in the stage with it, falls and lands as it blows up, stops the
// tower as it breaks apart at tick 220 of its death, and leaves its card at 270.
TEST_F(StormSliderTest, BeatenItClearsTheBoltsStopsTheTowerAndLeavesItsCard) {
    StartTheFight();
    StepUntilItIs(&StormSlider::State_Air);
    ASSERT_TRUE(LightningBolt::Spawn(boss->position.x, boss->position.y + 200))
        << "a bolt of another spawner";
    boss->health = 0;
    Step();
    ASSERT_EQ(boss->state, &BossBase::State_Death);
    EXPECT_EQ(boss->nextAttack, 1) << "it was in the air";
    Step();
    int bolts = 0;
    for ([[maybe_unused]] LightningBolt& bolt : LightningBolt::Active()) ++bolts;
    EXPECT_EQ(bolts, 0);
    ASSERT_GE(StepUntil([&] { return boss->nextAttack == 0; }, 300), 0) << "it never landed";
    EXPECT_LT(boss->genericTimer, 220);
    ASSERT_GE(StepUntil([&] { return boss->genericTimer >= 220; }, 900), 0);
    EXPECT_EQ(tower->state, &LTSpinTower::State_Stopping);
    EXPECT_EQ(CountActive<ItemStarCard>(), 0);
    const int toTheCard =
        StepUntil([] { return ItemStarCard::IsRegistered() && CountActive<ItemStarCard>() > 0; });
    EXPECT_NEAR(toTheCard, 50, 2);
    for (ItemStarCard& card : ItemStarCard::Active())
        EXPECT_FLOAT_EQ(card.targetPosition.x, tower->position.x);
}

// Its body never hurts by touch, and its legs stay finite wherever its claws stand, over the tower's edge
// too.
TEST_F(StormSliderTest, ItsBodyIsHarmlessAndItsLegsStayFiniteBeyondTheTowersEdge) {
    StartTheFight();
    player->invincibilityTime = 0;
    player->healthDamage = 0;
    boss->position.x = tower->position.x + tower->radius + 200;
    for (int i = 0; i < 30; ++i) {
        player->position = boss->position;
        Step();
        EXPECT_TRUE(std::isfinite(boss->leftLegOffset) && std::isfinite(boss->rightLegOffset));
    }
    EXPECT_FLOAT_EQ(player->healthDamage, 0);
    EXPECT_TRUE(TakeFaults().empty());
}

}  // namespace
}  // namespace headlong
