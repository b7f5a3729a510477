/*
 * Knocks the hero out in an arena and checks the menu that opens: which choice a key selects, when
 * a confirm counts and which scene is asked for next. In the tests of the menu KnockOut comes
 * first, as it enters the stage and fills the menu field. Key presses then act on that menu, and
 * Leaving reads the outcome from the screen transition. Save records, game mode and checkpoint are
 * static, so the tests set them directly.
 */
#include "game/arena/arena_retry_menu.hpp"
#include "engine/scene/scenes.hpp"
#include "game/hud/hx_screen_transition.hpp"
#include "game/player/hx_player.hpp"
#include "game/save/hx_save_manager.hpp"
#include "support/stage_test.hpp"

namespace headlong {
namespace {

constexpr KeyCode kConfirm = KeyCode::Z;
constexpr KeyCode kCancel = KeyCode::Escape;

class ArenaRetryMenuTest : public StageTest {
protected:
    /// Knocks the hero out for good in the first challenge, and waits for the menu.
    void KnockOut() {
        Enter("BeginnersGauntlet");
        const Ref<HXPlayer> hero = HXStage::currentStage->GetPlayerInstance_HXPlayer();
        hero->lives = 0;
        hero->health = 0;
        hero->healthDamage = 1;
        menu = Await<ArenaRetryMenu>(3000);
        // A gtest ASSERT returns from the function it stands in, which must be void, so the menu
        // is handed over through a field.
        ASSERT_TRUE(menu);
        EXPECT_TRUE(HXStage::IsPaused());
    }

    std::string Leaving() {
        StepUntil([] { return !HXScreenTransition::OfScene()->sceneToLoad.empty(); }, 80);
        return HXScreenTransition::OfScene()->sceneToLoad;
    }

    Ref<ArenaRetryMenu> menu;
};

// A confirm does not count while the menu opens: the 25 steps held and the 6 after the release
// make up the 31 that the other menu tests wait before a press.
TEST_F(ArenaRetryMenuTest, AKnockOutPausesTheArenaAndAConfirmHeldAsTheMenuOpensWaits) {
    KnockOut();
    Hold(kConfirm);
    Step(25);
    Release(kConfirm);
    EXPECT_EQ(menu->state, &ArenaRetryMenu::State_Main);
    Step(6);
    // Set away from the cleared values, so that the checks below can tell that a retry drops the
    // checkpoint.
    HXStage::checkpointEnabled = true;
    HXStage::checkpointPos = {900, -700};
    Press(kConfirm);
    EXPECT_EQ(Leaving(), Scenes::CurrentName());
    EXPECT_FALSE(HXStage::checkpointEnabled);
    EXPECT_EQ(HXStage::checkpointPos, Vec2(0, 0));
}

TEST_F(ArenaRetryMenuTest, LeavingGoesToTheMapUntilTheLadderIsClimbedAndThenToTheArenaMenu) {
    struct Case {
        int ladderCleared;
        HXGameMode mode;
        std::string_view scene;
    };
    const Case cases[] = {
        {0, HXGameMode::ADVENTURE, "AdventureMenu"},
        {0, HXGameMode::CLASSIC, "ClassicMenu"},
        {1, HXGameMode::ADVENTURE, "ArenaMenu"},
    };
    for (const Case& test : cases) {
        HXSaveManager::challengeRecord[4] = test.ladderCleared;
        HXSaveManager::gameMode = test.mode;
        KnockOut();
        Step(31);
        Press(KeyCode::DownArrow);
        EXPECT_EQ(menu->menuSelection, ArenaRetryMenu::kLeave);
        Press(kConfirm);
        EXPECT_EQ(Leaving(), test.scene);
        if (test.ladderCleared) {
            EXPECT_EQ(HXSaveManager::menuToLoad, HXSaveManager::MENU_ARENA);
        }
    }
}

TEST_F(ArenaRetryMenuTest, CancelTurnsToLeaveAndHoldsTheChoiceAMoment) {
    KnockOut();
    Step(31);
    Press(KeyCode::UpArrow);
    EXPECT_EQ(menu->menuSelection, ArenaRetryMenu::kLeave);
    Press(KeyCode::UpArrow);
    EXPECT_EQ(menu->menuSelection, ArenaRetryMenu::kRetry);
    Press(kCancel);
    EXPECT_EQ(menu->menuSelection, ArenaRetryMenu::kLeave);
    Press(kConfirm);
    EXPECT_EQ(menu->state, &ArenaRetryMenu::State_Main);
    Step(10);
    // With leave already chosen, a second cancel starts no new hold: the confirm straight after it
    // goes through, where the one after the first cancel was dropped.
    Press(kCancel);
    EXPECT_EQ(menu->menuSelection, ArenaRetryMenu::kLeave);
    Press(kConfirm);
    EXPECT_EQ(menu->state, &ArenaRetryMenu::State_Transition);
}

TEST_F(ArenaRetryMenuTest, AStageThatAsksForTheMenuButHasNoneEndsTheAttemptAsAnyOther) {
    LoadObjects(std::string(R"(
- template: Stage Kit
  edit: {Stage: {HXStage: {showRetryMenu: true}}}
)") + std::string(kHeroOnFloor));
    StepUntil([] { return HXStage::objectsRegistered; }, 10);
    const Ref<HXPlayer> hero = HXStage::currentStage->GetPlayerInstance_HXPlayer();
    // The knock-out is spelled out because KnockOut would wait for a menu, which this stage lacks.
    hero->lives = 0;
    hero->health = 0;
    hero->healthDamage = 1;
    StepUntil([] { return !HXScreenTransition::OfScene()->sceneToLoad.empty(); }, 3000);
    EXPECT_FALSE(HXStage::IsPaused());
}

}  // namespace
}  // namespace headlong
