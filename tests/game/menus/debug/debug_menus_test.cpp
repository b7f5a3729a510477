/*
 * Drives the stage and hub debug menus and the credits with key presses, and checks both what they
 * show and what they write to the save. The save manager's state is static, so the tests prepare
 * it before Enter: the same scene opens the stage menu when menuToLoad is 0 and the hub menu when
 * it is 1. The credits tests cover time formatting, the badges kept in the global record, and the
 * scroll speed.
 */
#include "engine/platform/user_files.hpp"
#include "engine/text/text_mesh.hpp"
#include "game/hud/elements/menu_option.hpp"
#include "game/menus/debug/menu_hub_debug.hpp"
#include "game/menus/debug/menu_stage_debug.hpp"
#include "game/menus/extras/menu_credits.hpp"
#include "game/runtime/hx_base_object.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"
#include "support/stage_test.hpp"

namespace headlong {
namespace {

class DebugMenusTest : public StageTest {
protected:
};

TEST_F(DebugMenusTest, TheStageTimeStepsByTenSecondsAcrossMinutesAndStopsAtZero) {
    HXSaveManager::menuToLoad = 0;
    Enter("StageDebugMenu");
    const auto menu = FindFirst<MenuStageDebug>();
    Step(12);
    HXStage& stage = *HXStage::currentStage;
    // The first two cases cross a minute: 5:03 less ten seconds is 4:53, and 7:55 plus ten is
    // 8:05. The third would be 0:04 less ten, which must stop at zero and not go negative.
    stage.minutes = 5;
    stage.seconds = 3;
    Press(KeyCode::LeftArrow);
    EXPECT_EQ(stage.minutes, 4);
    EXPECT_EQ(stage.seconds, 53);
    stage.minutes = 7;
    stage.seconds = 55;
    Press(KeyCode::RightArrow);
    EXPECT_EQ(stage.minutes, 8);
    EXPECT_EQ(stage.seconds, 5);
    stage.minutes = 0;
    stage.seconds = 4;
    Press(KeyCode::LeftArrow);
    EXPECT_EQ(stage.minutes * 60 + stage.seconds, 0);

    Press(KeyCode::DownArrow);
    menu->crystalsToAdd = 5;
    Press(KeyCode::LeftArrow);
    EXPECT_EQ(menu->crystalsToAdd, 0);
    EXPECT_EQ(menu->textCrystals->Text(), "Crystals: < 0 >");
}

TEST_F(DebugMenusTest, ClearingRecordsTheTimeOverAnEmptyRecordAndGoesToTheMap) {
    HXSaveManager::NewGame(1);
    HXSaveManager::gameMode = HXGameMode::ADVENTURE;
    HXSaveManager::debugStageID = 2;
    // A time is put in the record beforehand, so the check below shows that clearing replaces it
    // with the menu's time.
    HXSaveManager::timeRecord[2] = 100;
    HXSaveManager::menuToLoad = 0;
    Enter("StageDebugMenu");
    const auto menu = FindFirst<MenuStageDebug>();
    Step(12);
    Press(KeyCode::Return);  // the time entry does nothing
    EXPECT_TRUE(menu->state == &DebugMenu::State_Main);
    Press(KeyCode::DownArrow, 2);
    // Both values are read before Return, so the save is compared with what the menu offered at
    // the moment of the key press.
    const int crystals = menu->crystalsToAdd;
    const int time = menu->ChosenTime();
    Press(KeyCode::Return);
    Step(32);
    EXPECT_EQ(HXSaveManager::timeRecord[2], time);
    EXPECT_EQ(HXSaveManager::totalCrystals, crystals);
    EXPECT_GE(HXSaveManager::storyFlag[HXSaveManager::GetStoryFlag(2)], 1);
    EXPECT_EQ(HXSaveManager::menuToLoad, HXSaveManager::MENU_WORLDMAP);
    EXPECT_FALSE(menu->object->IsActive());
}

TEST_F(DebugMenusTest, TheHubMenuStartsOnItsHubsFlagAndKeepsTheNumberWithinTheSavesFlags) {
    HXSaveManager::NewGame(1);
    HXSaveManager::debugStageID = 3;
    HXSaveManager::menuToLoad = 1;
    Enter("StageDebugMenu");
    const auto menu = FindFirst<MenuHubDebug>();
    Step(12);
    EXPECT_EQ(menu->storyFlagToEdit, 14);
    EXPECT_EQ(menu->textDescription->Text(), "Zediduri, talked to King Vezu");
    // Flag numbers run from 0 to 51. Unlike lists that wrap round, this one stays at either end
    // when the arrow points outwards.
    menu->storyFlagToEdit = 51;
    Press(KeyCode::RightArrow);
    EXPECT_EQ(menu->storyFlagToEdit, 51);
    menu->storyFlagToEdit = 0;
    Press(KeyCode::LeftArrow);
    EXPECT_EQ(menu->storyFlagToEdit, 0);
    menu->storyFlagToEdit = 14;
    Press(KeyCode::DownArrow);
    Press(KeyCode::Return);
    Step(32);
    EXPECT_EQ(HXSaveManager::storyFlag[14], 9);
    // Confirming writes the flag and sets menuToLoad to 0, the value that opens the stage menu.
    EXPECT_EQ(HXSaveManager::menuToLoad, 0);
}

TEST(CreditsTimes, CapAndCarryHours) {
    // Play time counts hundredths of a second and file time counts sixtieths. Both arguments are
    // the last unit before 1000 hours, where the text gains a plus sign and the file time shows 99
    // for its fraction.
    EXPECT_EQ(MenuCredits::PlayTimeToString(359999999), "999:59'59\"99+");
    EXPECT_EQ(MenuCredits::FileTimeToString(215999999), "999:59'59\"99+");
    EXPECT_EQ(MenuCredits::PlayTimeToString(360000 + 6000 * 2 + 305), "1:02'03\"05");
    EXPECT_EQ(MenuCredits::FileTimeToString(216000 + 59), "1:00'00\"98");
}

TEST_F(DebugMenusTest, TheCreditsKeepTheClearBadgesInTheGlobalRecord) {
    HXSaveManager::NewGame(1);
    HXSaveManager::fileSlot = 1;
    HXSaveManager::gameMode = HXGameMode::ADVENTURE;
    Enter("Credits");
    const auto credits = FindFirst<MenuCredits>();
    StepUntil([&] { return credits->badgeTimer >= MenuCredits::kBadgeTicks; });
    ASSERT_NE(HXSaveManager::badges[HXSaveManager::BADGE_CLASSICUNLOCK], 0);
    // The badges in memory are wiped first, so after loading, the badge can only have come from
    // the stored global record.
    HXSaveManager::badges.assign(HXSaveManager::MAX_BADGES, 0);
    ASSERT_TRUE(HXSaveManager::LoadGlobalData());
    EXPECT_NE(HXSaveManager::badges[HXSaveManager::BADGE_CLASSICUNLOCK], 0);
}

TEST_F(DebugMenusTest, TheCreditsOptionWaitsForTheEndAndHoldingRollsFaster) {
    HXSaveManager::NewGame(1);
    Enter("Credits");
    const auto credits = FindFirst<MenuCredits>();
    Step(20);
    const float slowY = credits->cameraTarget->position.y;
    Hold(KeyCode::Z);
    Step(60);
    // The credits roll by lowering the camera target, so a faster roll means a smaller accel.
    // After the key is released it has 30 steps to return to normalSpeed.
    EXPECT_LT(credits->accel, credits->normalSpeed - 1);
    Release(KeyCode::Z);
    Step(30);
    EXPECT_FLOAT_EQ(credits->accel, credits->normalSpeed);
    EXPECT_LT(credits->cameraTarget->position.y, slowY - 100);
    // Return before the end must leave the state alone; the same key is accepted once ReachedEnd
    // holds and the option has been selected.
    Press(KeyCode::Return);
    EXPECT_TRUE(credits->state == &MenuCredits::State_Default);
    StepUntil([&] { return credits->ReachedEnd(); }, 4000);
    EXPECT_TRUE(credits->option->selected);
    Step(2);
    Press(KeyCode::Return);
    EXPECT_TRUE(credits->state == &MenuCredits::State_Exit);
}

}  // namespace
}  // namespace headlong
