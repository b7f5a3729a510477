#include <gtest/gtest.h>

#include "engine/physics/collider.hpp"
#include "engine/scene/world.hpp"
#include "game/hud/hx_screen_transition.hpp"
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
    player->energyRecoverRateCurrent = -0.35f;
    Step(2);
    EXPECT_LT(player->energy, HXPlayer::kFullEnergy);
}

TEST_F(TutorialManagerTest, ClearPosesTheHeroOnceAndWipesAfterThreeSeconds) {
    HXSaveManager::tutorialTarget = 2;
    PlayTutorial();
    manager->barrierFlags[manager->clearFlag] = true;
    Step(1);
    EXPECT_TRUE(player->state == HXObjectState(&HXPlayer::State_Victory));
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
    manager->barrierFlags[3] = true;
    Step(1);
    EXPECT_FALSE(barrier->collider->IsEnabled());
    Step(10);
    EXPECT_FALSE(barrier->object->IsActive());
}

}  // namespace
}  // namespace headlong
