/*
 * Walks through the guide, the scene start menu, the dialogue test, the demo menu and the moving
 * test objects by key presses, as a player would. The tests rely on the order of entries in each
 * menu, because they count arrow presses to reach one, so adding or moving an entry changes what
 * they select. Results are read from the menus' fields, their text, the sounds played and the
 * static save state.
 */
#include <algorithm>

#include "engine/render/sprite_renderer.hpp"
#include "engine/text/text_mesh.hpp"
#include "game/hud/elements/menu_text.hpp"
#include "game/menus/debug/menu_cutscene_debug.hpp"
#include "game/menus/debug/menu_dialog_test.hpp"
#include "game/menus/debug/pendulum_test.hpp"
#include "game/menus/debug/snake_movement.hpp"
#include "game/menus/extras/menu_demo_main.hpp"
#include "game/menus/extras/menu_instructions.hpp"
#include "game/menus/front/menu_main.hpp"
#include "game/menus/settings/menu_settings.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"
#include "game/story/player_dialog.hpp"
#include "support/stage_test.hpp"

namespace headlong {
namespace {

class TestMenusTest : public StageTest {
protected:
    // Counts exact matches since the list was last empty, so a test whose earlier keys may have
    // made the same sound has to compare two counts.
    int SoundsNamed(std::string_view name) const {
        return static_cast<int>(std::count(soundsPlayed.begin(), soundsPlayed.end(), name));
    }
};

TEST_F(TestMenusTest, TheGuideTurnsWithinItsPagesAndShowsTheBindingsAndTheHero) {
    HXSaveManager::character = HXCharacterID::DIZIRADAV;
    Enter("GuideMenu");
    const auto guide = FindFirst<MenuInstructions>();
    Step(2);
    EXPECT_EQ(guide->pfButtonIcons.Count(), 11);
    // The counter ends equal to the number of icons, one past the last index.
    EXPECT_EQ(guide->currentButton, 11);
    EXPECT_EQ(guide->pfButtonIcons.back()->input, WhichInput::PAUSE);
    EXPECT_FALSE(guide->object->FindChild("Pages/Moving/Left"));  // the placeholder made way
    EXPECT_TRUE(guide->spritesVadod[0]->IsActive());              // the bike is Vadod's
    EXPECT_FALSE(guide->spritesZeriv[0]->IsActive());

    Press(KeyCode::LeftArrow);
    EXPECT_EQ(guide->currentPage, 0);
    EXPECT_EQ(SoundsNamed("Guide Page"), 0);
    // Five presses from page 0 turn only three times, and the two that go nowhere make no sound.
    // The label counts from 1, so page 3 reads 4/4.
    Press(KeyCode::RightArrow, 5);
    EXPECT_EQ(guide->currentPage, 3);
    EXPECT_EQ(SoundsNamed("Guide Page"), 3);
    EXPECT_EQ(guide->pageLabel->GetTextMesh()->Text(), "Page 4/4");
    Step(60);
    // Each page is 640 wide, so the fourth rests at -3 * 640 = -1920 once the slide has had 60
    // steps.
    EXPECT_NEAR(guide->instructionPages->LocalPosition().x, -1920, 1);
}

TEST_F(TestMenusTest, ClosingTheGuideOpensItsSourceMenu) {
    Enter("GuideMenu");
    const auto guide = FindFirst<MenuInstructions>();
    Step(2);
    Press(KeyCode::X);
    Step();
    // The reference was taken while the guide was open and turns false once the guide is gone.
    EXPECT_FALSE(guide);
    EXPECT_TRUE(FindFirst<MenuMain>());
}

TEST_F(TestMenusTest, TheGuideOpensFromThePauseMenuAndGivesItBack) {
    LoadPausedStage();
    ASSERT_TRUE(HXStage::IsPaused());
    // The pause menu is only switched off while the guide is open, so this one reference serves to
    // check it before, during and after.
    const Ref<Object> pause = HXStage::pauseMenuObj;
    ASSERT_TRUE(pause && pause->IsActive());
    Step(30);
    Press(KeyCode::UpArrow, 2);  // from resume to the guide
    Press(KeyCode::Z);
    Await<MenuInstructions>();
    EXPECT_FALSE(pause->IsActive());
    const auto guide = FindFirst<MenuInstructions>();
    Press(KeyCode::RightArrow);
    EXPECT_EQ(guide->currentPage, 1);  // pages turn while the stage is paused
    Press(KeyCode::Z);
    Step(2);
    EXPECT_FALSE(guide);
    EXPECT_TRUE(pause->IsActive());
}

TEST_F(TestMenusTest, TheSceneStartMenuRestartsEachListAtItsFirstSceneAndNumbersThemInThreeDigits) {
    Enter("CutsceneDebugMenu");
    const auto menu = FindFirst<MenuCutsceneDebug>();
    Step(2);
    Press(KeyCode::DownArrow, 2);
    Press(KeyCode::LeftArrow);
    // Going left from scene 0 wraps to the last index, 4, so this list holds five scenes.
    EXPECT_EQ(menu->currentSceneID, 4);  // before the first, the last stage
    EXPECT_EQ(menu->textSceneID->GetTextMesh()->Text(), "Scene: < 004 >");
    EXPECT_EQ(menu->textSceneDescription->GetTextMesh()->Text(), "The pincer machine, alone.");
    Press(KeyCode::UpArrow);
    // Changing the mode must also return the number to 0, since the two lists can differ in length
    // and the old number might have no scene in the new one.
    Press(KeyCode::RightArrow);
    EXPECT_TRUE(menu->cutsceneMode);
    EXPECT_EQ(menu->currentSceneID, 0);
    EXPECT_EQ(menu->textSceneDescription->GetTextMesh()->Text(), "The example scene, with every flag down.");
    menu->cutsceneMode = false;
    // The description list is lengthened to 101 entries so that index 100 exists. A number that
    // already has three digits gets no padding, whereas 4 became 004.
    menu->textSceneDescription->paragraph.resize(101);
    menu->currentSceneID = 100;
    menu->UpdateMenuPosition();
    EXPECT_EQ(menu->textSceneID->GetTextMesh()->Text(), "Scene: < 100 >");
}

TEST_F(TestMenusTest, StartingACutsceneClearsTheStoryBeforeItsOwnFlagsAndPlaysAsAFilm) {
    HXSaveManager::NewGame(1);
    HXSaveManager::fileSlot = 2;
    // Flag 7 stands for leftover progress that the scene does not set, and flag 1 is one that it
    // does. Finding 0 and 5 afterwards shows that clearing comes first; the other way round would
    // wipe the scene's own flag as well.
    HXSaveManager::storyFlag[7] = 4;
    Enter("CutsceneDebugMenu");
    const auto menu = FindFirst<MenuCutsceneDebug>();
    Step(2);
    Press(KeyCode::DownArrow);
    Press(KeyCode::RightArrow);  // the story scenes
    Press(KeyCode::DownArrow);
    Press(KeyCode::RightArrow, 2);  // the third, which brings Rerir
    Press(KeyCode::DownArrow);
    Press(KeyCode::Z);
    EXPECT_TRUE(menu->state == &MenuCutsceneDebug::State_Transition);
    EXPECT_EQ(menu->sceneToLoad, "Cutscene_Example");
    EXPECT_EQ(HXSaveManager::gameMode, HXGameMode::CINEMATIC);
    EXPECT_EQ(HXSaveManager::fileSlot, 0);
    EXPECT_EQ(HXSaveManager::storyFlag[7], 0);
    EXPECT_EQ(HXSaveManager::storyFlag[1], 5);
    EXPECT_EQ(HXSaveManager::character, HXCharacterID::RERIR);
    Step(40);
    EXPECT_FALSE(menu->object->IsActive());
}

TEST_F(TestMenusTest, ASceneThatCannotBeLoadedDoesNotStart) {
    Enter("CutsceneDebugMenu");
    const auto menu = FindFirst<MenuCutsceneDebug>();
    menu->stageNames[0] = "NoSuchStage";
    Step(2);
    Press(KeyCode::DownArrow, 3);
    // The count is taken after the moves and just before Z, so only a sound made by the refused
    // start could change it.
    const int selects = SoundsNamed("Menu Select");
    Press(KeyCode::Z);
    EXPECT_TRUE(menu->state == &MenuCutsceneDebug::State_Main);
    EXPECT_EQ(SoundsNamed("Menu Select"), selects);
}

TEST_F(TestMenusTest, TheDialogueTestKeepsTheLineWithinTheNewCutscene) {
    Enter("DialogTest");
    const auto menu = FindFirst<MenuDialogTest>();
    Step(2);
    Press(KeyCode::LeftArrow);  // before the first cutscene, the last: four lines
    EXPECT_EQ(menu->currentScene, 2);
    Press(KeyCode::DownArrow);
    Press(KeyCode::LeftArrow);  // before the first line, the last
    EXPECT_EQ(menu->currentLine, 3);
    Press(KeyCode::UpArrow);
    // The cutscenes have three, two and four lines. Line index 3 does not exist in the first, so
    // it drops to 2, and in the second it drops again to 1; the label adds one to the index.
    Press(KeyCode::RightArrow);  // after the last cutscene, the first: three lines
    EXPECT_EQ(menu->currentScene, 0);
    EXPECT_EQ(menu->currentLine, 2);
    EXPECT_EQ(menu->currentLineText->GetTextMesh()->Text(), "Line 3/3");
    Press(KeyCode::RightArrow);  // two lines
    EXPECT_EQ(menu->currentLine, 1);
    EXPECT_EQ(menu->currentSceneDescription->GetTextMesh()->Text(), "Under the Falls");
    EXPECT_EQ(menu->currentLineDescription->GetTextMesh()->Text(), "Rerir");
}

TEST_F(TestMenusTest, TheDialogueTestPlaysClosesAndIgnoresTheSpareEntry) {
    Enter("DialogTest");
    const auto menu = FindFirst<MenuDialogTest>();
    const auto box = FindFirst<PlayerDialog>();
    Step(2);
    Press(KeyCode::DownArrow, 3);
    Press(KeyCode::Z);  // the spare entry
    Step(2);
    EXPECT_FALSE(box->IsOpen());
    // Entry 2 plays the line and entry 4 closes the box, with the spare entry between them, which
    // explains the single step up here and the two steps down later.
    Press(KeyCode::UpArrow);
    Press(KeyCode::Z);
    Step(2);
    ASSERT_TRUE(box->IsOpen());
    EXPECT_EQ(box->pfText->GetTextMesh()->Text(), "The gate's shut again? I was only gone a minute!");
    EXPECT_TRUE(box->portrait->sprite == menu->portraitSprites[static_cast<int>(DialogCharacter::ZERIV)]);
    Press(KeyCode::DownArrow, 2);
    Press(KeyCode::Z);
    StepUntil([&] { return !box->IsOpen(); }, 60);
    // With genericTimer still running, Z on the play entry must not open the box, although the
    // same key did so before.
    menu->genericTimer = 5;
    Press(KeyCode::UpArrow, 2);
    Press(KeyCode::Z);  // locked out
    Step(2);
    EXPECT_FALSE(box->IsOpen());
}

TEST_F(TestMenusTest, TheDemoMenuComesBackWhenTheSettingsClose) {
    Enter("DemoMenu");
    const auto demo = FindFirst<MenuDemoMain>();
    Step(2);
    EXPECT_EQ(demo->description->GetTextMesh()->Text(),
              "Pick a hero and run the first stages.\nYour progress is not kept.");
    Press(KeyCode::DownArrow);
    Press(KeyCode::Z);
    StepUntil([&] { return demo->state == &MenuDemoMain::State_WaitForMenu; }, 120);
    const auto settings = FindFirst<MenuSettings>();
    ASSERT_TRUE(settings);
    Step(30);
    // The demo menu is not destroyed while the settings are open: it waits more than 300 units up
    // and must come back to exactly 0.
    EXPECT_GT(demo->object->LocalPosition().y, 300);
    Press(KeyCode::X);
    Step(12);
    Press(KeyCode::Z);
    StepUntil([&] { return demo->state == &MenuDemoMain::State_Main; }, 120);
    EXPECT_EQ(demo->object->LocalPosition().y, 0);
    // One press down reaches Quit only because the selection was still on the settings entry when
    // the menu came back.
    Press(KeyCode::DownArrow);
    EXPECT_EQ(demo->selectedOption, MenuDemoMain::OPTION_QUIT);
}

TEST_F(TestMenusTest, TheTestObjectsSwingWithinTheirBandAndTheSnakeTurnsWithTheArrowKeys) {
    Enter("TestObjects");
    const auto lamp = FindFirst<PendulumTest>();
    const auto snake = FindFirst<SnakeMovement>();
    Step(1);
    EXPECT_EQ(snake->segments.Count(), snake->startSize);
    const float angle = snake->object->Angle();
    Hold(KeyCode::LeftArrow);
    Step(10);
    Release(KeyCode::LeftArrow);
    Step();
    // Ten steps with the key held turn the head by 30 degrees, 3 a step, and the left arrow
    // increases the angle.
    EXPECT_NEAR(snake->object->Angle(), angle + 30, 0.5f);
    float widest = 0;
    for (int i = 0; i < 300; ++i) {
        Step();
        // Tracks the farthest sideways distance from the swing's start over 300 steps. The result
        // must lie within the last unit below maxWidth, so a swing that overshoots the band fails,
        // and so does one that stays too small.
        widest = std::max(widest, std::abs(lamp->object->Position().x - lamp->swingStart.x));
    }
    EXPECT_LE(widest, lamp->maxWidth);
    EXPECT_GT(widest, lamp->maxWidth - 1);  // the swing has grown out to the band
    EXPECT_LT(Distance(snake->segments[1]->Position(), snake->segments[0]->Position()), 80);
}

}  // namespace
}  // namespace headlong
