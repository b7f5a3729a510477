#include "game/boss_forms/eclipse/dizuz_eclipse.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/hx_stage.hpp"
#include "support/dizuz_form_fixture.hpp"

namespace headlong {
namespace {

/// The Eclipse's terrace, with the hero kept unhurt on the floor left of the middle.
class DizuzEclipseTest : public DizuzFormFixture<DizuzEclipse> {
protected:
    void SetUp() override {
        PlayTheForm("Boss_DizuzEclipse", "Eclipse");
        heldAt = 800;
        keptFlashing = false;
        StepSafelyUntil([&] { return form->bossActivated; }, 600);
        ASSERT_TRUE(form->bossActivated);
    }
    /// Worn below half, or not, the next routine it chooses is `routine`.
    void NextRoutine(int routine, bool worn) {
        StepSafelyUntil([&] { return form->state == &DizuzEclipse::State_EclipseWaitTimed; });
        if (worn) form->health = form->startHealth * 0.4f;
        form->attackId = routine;
        form->subAttackId = 0;
    }
};

// The shadows spread at 300 a second and swap three times at 800, a fifth quicker below half health; the
// form never starts on the fourth slot, and after the swaps every one of the four slots is taken once.
TEST_F(DizuzEclipseTest, ShadowsSpreadThenSwapFasterOnceWorn) {
    for (const bool worn : {false, true}) {
        SCOPED_TRACE(worn ? "worn" : "healthy");
        NextRoutine(3, worn);
        const float k = worn ? DizuzEclipse::kWornReaction : 1;
        ASSERT_LT(StepSafelyUntil([&] { return form->state == &DizuzEclipse::State_ShadowClone2; }), 3000);
        EXPECT_NE(form->clonePosId, 3);
        EXPECT_EQ(form->clones.Count(), 3);
        EXPECT_FLOAT_EQ(form->cloneMoveTime, 300 / k);
        StepSafelyUntil([&] { return form->cloneSwapCount >= 1; });
        EXPECT_FLOAT_EQ(form->cloneMoveTime, 800 / k);
        ASSERT_LT(StepSafelyUntil([&] { return form->state == &DizuzEclipse::State_ShadowClone3; }), 3000);
        std::vector<int> slots{form->clonePosId};
        for (const Ref<DizuzShadowClone>& clone : form->clones) slots.push_back(clone->clonePosId);
        std::ranges::sort(slots);
        EXPECT_EQ(slots, (std::vector<int>{0, 1, 2, 3}));
        // The strike's clips fire the volley from the survivors and hand back to the attack cycle.
        ASSERT_LT(StepSafelyUntil([&] { return form->state == &DizuzEclipse::State_EclipseChooseAttack; }),
                  600);
        StepSafelyUntil([&] { return form->clones.Count() == 0; }, 60);
        EXPECT_EQ(form->clones.Count(), 0);
        form->health = form->startHealth;
        form->reactionTimeMultiplier = 1;
    }
}

// Worn, it dives: a hero standing under the strike is held for 7 ticks of game time at a sixteenth of the
// speed, sprayed with leaves, then let go with 2 damage; every strike sprays its own leaves.
TEST_F(DizuzEclipseTest, AHeldStrikeSlowsTheGameForSevenTicksAndSpraysLeavesEachTime) {
    for (int strike = 0; strike < 2; ++strike) {
        SCOPED_TRACE(strike);
        NextRoutine(4, true);
        ASSERT_LT(StepSafelyUntil([&] { return form->state == &DizuzEclipse::State_Boost1; }), 3000);
        // Standing still and open to the blow.
        StepUntil(
            [&] {
                player->health = player->healthMax;
                player->invincibilityTime = 0;
                player->guardTime = 0;
                return form->state == &DizuzEclipse::State_Boost1_2;
            },
            200);
        ASSERT_EQ(form->state, &DizuzEclipse::State_Boost1_2);
        EXPECT_TRUE(form->didHitPlayer);
        const float damageBefore = player->healthDamage;
        float gameTicks = 0;
        int frames = 0;
        while (form->state == &DizuzEclipse::State_Boost1_2 && frames < 400) {
            Step();
            ++frames;
            if (form->state == &DizuzEclipse::State_Boost1_2) {
                EXPECT_FLOAT_EQ(HXStage::deltaTime, DizuzEclipse::kStrikeSlowdown);
                EXPECT_EQ(player->position.x, form->position.x);
            }
            if (HXStage::deltaTime < 1) gameTicks += HXStage::deltaTime;
        }
        // The slowed ticks, then one at full speed as the hold ends.
        EXPECT_FLOAT_EQ(gameTicks, DizuzEclipse::kStrikeHeldTicks);
        EXPECT_FLOAT_EQ(HXStage::deltaTime, 1);
        EXPECT_GT(form->timers["FwooshPetals"], 0);
        EXPECT_EQ(form->state, &DizuzEclipse::State_Boost1_3);
        EXPECT_GE(player->healthDamage, damageBefore + DizuzEclipse::kStrikeDamage);
        EXPECT_EQ(player->state, &HXPlayer::State_InAir);
        player->healthDamage = 0;
    }
}

// A teleport chain below half health: five hops, five shadows left behind, then it lands beside the hero on
// the floor and every shadow fades.
TEST_F(DizuzEclipseTest, TheTeleportChainHopsFiveTimesAndEndsOnTheFloor) {
    NextRoutine(0, true);
    ASSERT_LT(StepSafelyUntil([&] { return form->state == &DizuzEclipse::State_TP; }), 3000);
    StepSafelyUntil([&] { return form->state == &DizuzEclipse::State_TPFinal; }, 200);
    EXPECT_EQ(form->tpCount, DizuzEclipse::kHops);
    EXPECT_EQ(form->clones.Count(), DizuzEclipse::kHops);
    EXPECT_EQ(form->position.y, form->start.y);
    const float gap = Abs(form->position.x - player->position.x);
    EXPECT_GE(gap, 50);
    EXPECT_LT(gap, 150);
    StepSafelyUntil([&] { return form->state != &DizuzEclipse::State_TPFinal; }, 60);
    EXPECT_EQ(form->tpCount, 0);
    StepSafelyUntil([&] { return form->clones.Count() == 0; }, 5);
    EXPECT_EQ(form->clones.Count(), 0);
}

}  // namespace
}  // namespace headlong
