/*
 * Checks how the tutorial manager keeps the hero topped up, answers its clear flag with a pose and
 * a scene change, and hides its overlay during a pause. A barrier placed beside it shows how one
 * entry of the shared barrierFlags opens a gate. The tests write fields and then count ticks, so
 * the step counts are part of what is checked.
 */
#include <gtest/gtest.h>

#include "engine/physics/collider.hpp"
#include "engine/scene/world.hpp"
#include "game/hud/hx_screen_transition.hpp"
#include "game/items/effects/sparkle.hpp"
#include "game/items/pickups/item_crystal.hpp"
#include "game/save/hx_save_manager.hpp"
#include "game/story/tutorial/tutorial_barrier.hpp"
#include "game/story/tutorial/tutorial_manager.hpp"
#include "support/player_test.hpp"

namespace headlong {
namespace {

class TutorialManagerTest : public PlayerTest {
protected:
    void PlayTutorial(std::string_view extra = "") {
        Play(HXCharacterID::ZERIV,
             std::string("- {template: Tutorial Manager, TutorialManager: {nextScene: NoSuchScene}}\n") +
                 std::string(extra));
        manager = TutorialManager::OfScene();
    }
    Ref<TutorialManager> manager;
};

TEST_F(TutorialManagerTest, HoldsHealthAndEnergyFullButLetsADrainRunOut) {
    PlayTutorial();
    player->health = 1;
    player->energy = 0;
    Step(1);
    EXPECT_EQ(player->health, player->healthMax);
    EXPECT_EQ(player->energy, HXPlayer::kFullEnergy);
    // With a negative recovery rate the top-up must hold off; refilling on these ticks would bring
    // energy back to full.
    player->energyRecoverRateCurrent = -0.35f;
    Step(2);
    EXPECT_LT(player->energy, HXPlayer::kFullEnergy);
}

TEST_F(TutorialManagerTest, ClearPosesTheHeroOnceAndWipesAfterThreeSeconds) {
    // This target decides the scene loaded at the end; the manager's own nextScene, NoSuchScene,
    // is not the one used.
    HXSaveManager::tutorialTarget = 2;
    PlayTutorial();
    manager->barrierFlags[manager->clearFlag] = true;
    Step(1);
    EXPECT_TRUE(player->state == HXObjectState(&HXPlayer::State_Victory));
    // Together with the step above this makes 179 ticks, still waiting; two more make 181, past
    // the 180 of three seconds at sixty ticks each.
    Step(178);
    EXPECT_TRUE(manager->state == HXObjectState(&TutorialManager::State_Main));
    Step(2);
    EXPECT_TRUE(manager->state == HXObjectState(&TutorialManager::State_Done));
    EXPECT_EQ(HXScreenTransition::OfScene()->sceneToLoad, "RodovaZeruri");
}

TEST_F(TutorialManagerTest, BarrierBreaksOnceItsFlagIsSetAndIsGoneAfterTenTicks) {
    PlayTutorial("- {template: Tutorial Barrier, at: [1100, -700], TutorialBarrier: {barrierFlag: 3}}");
    Step(2);
    const Ref<TutorialBarrier> barrier = FindObject<TutorialBarrier>("Tutorial Barrier", Inactive::Include);
    ASSERT_TRUE(barrier);
    EXPECT_TRUE(barrier->collider->IsEnabled());
    const int sparkles = CountActive<Sparkle>();
    const int crystals = CountActive<ItemCrystal>();
    manager->barrierFlags[3] = true;
    Step(1);
    EXPECT_FALSE(barrier->collider->IsEnabled());
    EXPECT_EQ(CountActive<Sparkle>(), sparkles + 5);
    EXPECT_EQ(CountActive<ItemCrystal>(), crystals + 1);
    Step(5);
    EXPECT_EQ(CountActive<ItemCrystal>(), crystals + 1) << "the burst comes once, though the flag stays set";
    // One tick broke it and five more checked the burst, so four are left of the ten.
    EXPECT_EQ(StepUntil([&] { return !barrier->object->IsActive(); }, 20), 4);  // ten ticks from a width of 1
}

TEST_F(TutorialManagerTest, TheOverlayStaysHiddenAllThroughThePauseAndComesBackAfter) {
    PlayTutorial("- {name: Lesson Overlay, layer: 5}");
    manager->tutorialUI = FindObject("Lesson Overlay");
    Step(1);
    HXStage::SetStageRunning(false, false);
    // Checked on every paused frame, since an overlay that flickered back on could pass a single
    // check at the end.
    for (int frame = 0; frame < 4; ++frame) {
        Step(1);
        EXPECT_FALSE(manager->tutorialUI->IsActive()) << frame;
    }
    HXStage::SetStageRunning(true, false);
    Step(1);
    EXPECT_TRUE(manager->tutorialUI->IsActive());
}

}  // namespace
}  // namespace headlong
