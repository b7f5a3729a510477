#include <nlohmann/json.hpp>

#include "engine/platform/user_files.hpp"
#include "engine/text/text_mesh.hpp"
#include "game/hud/elements/hx_hud_digit.hpp"
#include "game/hud/elements/menu_text.hpp"
#include "game/hud/hx_screen_transition.hpp"
#include "game/menus/new_game/menu_character_select.hpp"
#include "game/menus/new_game/menu_difficulty.hpp"
#include "game/menus/new_game/menu_file.hpp"
#include "game/menus/new_game/menu_tutorial_prompt.hpp"
#include "game/save/hx_save_manager.hpp"
#include "support/stage_test.hpp"

namespace headlong {
namespace {

class NewGameTest : public StageTest {
protected:
    void OpenFileSelect() {
        HXSaveManager::menuToLoad = HXSaveManager::MENU_MAIN;
        Enter("MainMenu");
        Step(12);
        Press(KeyCode::Return);
        StepUntil([] { return static_cast<bool>(FindFirst<MenuFile>()); });
        file = FindFirst<MenuFile>();
        Step(20);
    }
    void Press(KeyCode key, int times = 1) {
        for (int i = 0; i < times; ++i) {
            Tap(key);
            Step();
        }
    }
    /// The file select is back and taking input.
    void AwaitFileSelect() {
        StepUntil([&] { return file->state == &MenuFile::State_Main; }, 900);
        Step(2);
    }
    std::string Text(const Ref<MenuText>& text) const { return text->GetTextMesh()->Text(); }

    Ref<MenuFile> file;
};

TEST_F(NewGameTest, AFirstRunWritesTheChosenHeroAndPresetIntoTheFirstSlotOnly) {
    OpenFileSelect();
    Press(KeyCode::Return);
    StepUntil([] { return static_cast<bool>(FindFirst<MenuCharacterSelect>()); }, 120);
    const auto heroes = FindFirst<MenuCharacterSelect>();
    Step(20);
    Press(KeyCode::RightArrow);
    Press(KeyCode::RightArrow);
    Press(KeyCode::Return);
    EXPECT_TRUE(heroes->state == &MenuCharacterSelect::State_CharacterConfirm);
    Step(20);
    Press(KeyCode::Return);
    StepUntil([] { return static_cast<bool>(FindFirst<MenuDifficulty>()); }, 120);
    const auto difficulty = FindFirst<MenuDifficulty>();
    Step(5);
    // A move and a confirm in one frame take the preset that the move reached.
    Hold(KeyCode::UpArrow);
    Hold(KeyCode::Return);
    Step();
    Release(KeyCode::UpArrow);
    Release(KeyCode::Return);
    EXPECT_EQ(difficulty->menuSelection, MenuDifficulty::OPTION_EASY);
    AwaitFileSelect();

    const auto saved = nlohmann::json::parse(UserFiles::ReadText("1.json"));
    EXPECT_EQ(saved["character"], 3);
    EXPECT_EQ(saved["gameMode"], 1);
    EXPECT_EQ(saved["playTime"], 0);
    EXPECT_EQ(saved["assistGuard"], 1);
    EXPECT_EQ(saved["assistContinue"], 1);
    EXPECT_EQ(saved["assistKnockback"], 0);
    EXPECT_EQ(saved["itemSets"][0]["powerups"][0], static_cast<int>(HXPowerup::MAX_LIFE_UP));
    EXPECT_EQ(saved["inventory"][static_cast<int>(HXPowerup::MAX_LIFE_UP)], 2);
    EXPECT_EQ(saved["inventory"][static_cast<int>(HXPowerup::STRONG_REVIVALS)], 2);
    EXPECT_TRUE(UserFiles::Exists("global.json"));
    EXPECT_FALSE(UserFiles::Exists("2.json"));
    EXPECT_FALSE(heroes);
    EXPECT_TRUE(file->files[0]->ShowsGame());
    EXPECT_FALSE(file->files[0]->ShowsEmpty());
    EXPECT_TRUE(file->files[1]->ShowsEmpty());
    EXPECT_EQ(file->characterIcons[0]->digitValue, 4);

    // The slot again: its first stage is not cleared, so the tutorial is offered; skipping it starts the
    // story.
    Press(KeyCode::Return);
    StepUntil([] { return static_cast<bool>(FindFirst<MenuTutorialPrompt>()); }, 120);
    Step(12);
    Press(KeyCode::DownArrow);
    Press(KeyCode::Return);
    StepUntil([] { return HXScreenTransition::OfScene()->sceneToLoad == "Cutscene_NewGame"; }, 120);
    EXPECT_EQ(HXSaveManager::menuToLoad, HXSaveManager::MENU_BOOTUP);
}

TEST_F(NewGameTest, BackingOutOfANewGameOnAnEmptySlotLeavesItEmptyAndLoadable) {
    OpenFileSelect();
    Press(KeyCode::Return);
    StepUntil([] { return static_cast<bool>(FindFirst<MenuCharacterSelect>()); }, 120);
    Step(20);
    Press(KeyCode::Escape);
    AwaitFileSelect();
    EXPECT_FALSE(UserFiles::Exists("1.json"));
    for (const auto& panel : file->files) EXPECT_TRUE(panel->ShowsEmpty());
    // An empty slot chosen again starts a new game rather than loading a missing file.
    Press(KeyCode::Return);
    StepUntil([] { return static_cast<bool>(FindFirst<MenuCharacterSelect>()); }, 120);
}

TEST_F(NewGameTest, UnreadableSlotsShowTheirErrorAndCanBeDeletedWhileAGoodOneShowsItsGame) {
    UserFiles::Write("1.json", "not a save at all {");
    UserFiles::Write("2.json", "{}");
    PlayerData good;
    good.versionID = 1;
    good.gameMode = HXGameMode::CLASSIC;
    good.playTime = 234420;
    good.itemSlotExpansionLevel = 2;
    good.itemSets[0].activePotions[0] = 3;
    UserFiles::Write("3.json", good.ToJson());
    PlayerData overfull = good;
    overfull.itemSets[0].activePotions[1] = 9;
    OpenFileSelect();
    TakeFaults();

    EXPECT_TRUE(file->files[0]->ShowsError());
    EXPECT_TRUE(file->files[1]->ShowsError());
    ASSERT_TRUE(file->files[2]->ShowsGame());
    EXPECT_EQ(Text(file->files[2]->playTime), "1:05'07");
    EXPECT_EQ(Text(file->files[2]->gameMode), "Classic");
    EXPECT_EQ(file->files[2]->itemIcon.Count(), 4);
    EXPECT_TRUE(file->files[2]->pfItemBox[3]->IsActive());

    // A broken slot can neither be played nor begun again.
    Press(KeyCode::Return);
    EXPECT_TRUE(file->state == &MenuFile::State_Main);
    // Marked, and deleted when the screen is left.
    Press(KeyCode::DownArrow);
    Press(KeyCode::Return);
    EXPECT_TRUE(file->setForDeletion[0]);
    Press(KeyCode::Escape);
    Step(12);
    Press(KeyCode::Escape);
    Step();
    EXPECT_FALSE(file);
    EXPECT_FALSE(UserFiles::Exists("1.json"));
    EXPECT_TRUE(UserFiles::Exists("2.json"));

    // Potions that do not fit the file's own bottle make it unreadable too, and a reread draws afresh.
    UserFiles::Write("3.json", overfull.ToJson());
    OpenFileSelect();
    TakeFaults();
    EXPECT_TRUE(file->files[2]->ShowsError());
    EXPECT_TRUE(file->files[2]->itemIcon.empty());
}

TEST(PlayTimeTest, ShowsHoursMinutesAndSecondsAndStopsAtTheLimit) {
    EXPECT_EQ(MenuFile::PlayTimeToString(0), "0:00'00");
    EXPECT_EQ(MenuFile::PlayTimeToString(234420), "1:05'07");
    EXPECT_EQ(MenuFile::PlayTimeToString(215999998), "999:59'59");
    EXPECT_EQ(MenuFile::PlayTimeToString(215999999), "999:59'59+");
}

}  // namespace
}  // namespace headlong
