/*
 * Opens the cutscene viewer for a chosen hero and progress, works its hero and scene rows, and
 * follows a film into its scene and back. The viewer and the scenes hand over through static
 * fields: hero, badges and last film are set in the save before the main-menu scene is entered,
 * and starting a film writes the mode, story flags and checkpoint for the next scene. `menuToLoad`
 * decides whether that scene opens the viewer directly or the main menu. This matters on leaving,
 * since a viewer opened directly has no menu waiting behind it.
 */
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/scenes.hpp"
#include "engine/text/text_mesh.hpp"
#include "game/hud/elements/menu_cursor.hpp"
#include "game/hud/elements/menu_option.hpp"
#include "game/menus/extras/menu_cutscene_viewer.hpp"
#include "game/menus/front/menu_main.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"
#include "support/stage_test.hpp"

namespace headlong {
namespace {

using testing::HasSubstr;

class CutsceneViewerTest : public StageTest {
protected:
    /// The viewer as the main-menu scene opens it after a film, for `hero` with the given heroes cleared.
    Ref<MenuCutsceneViewer> OpenViewer(HXCharacterID hero, std::initializer_list<int> cleared) {
        HXSaveManager::character = hero;
        // A hero's clear badge has the hero's own number here: 0 for Zeriv, 1 for Vadod, 3 for
        // Rerir. Badges are just added, so any that are already set stay set.
        for (const int badge : cleared) HXSaveManager::badges[badge] = 1;
        HXSaveManager::menuToLoad = HXSaveManager::MENU_DEBUG;
        Enter("MainMenu");
        const auto viewer = FindFirst<MenuCutsceneViewer>();
        Step(2);
        return viewer;
    }
    static std::string SceneLabel(const MenuCutsceneViewer& viewer) {
        return std::string(viewer.arrowLabel[MenuCutsceneViewer::ROW_SCENE]->Text());
    }
};

TEST_F(CutsceneViewerTest, ALockedHeroKeepsTheSceneRowAndPlayOutOfReachAndPlayLooksLocked) {
    const auto viewer = OpenViewer(HXCharacterID::ZERIV, {});
    ASSERT_TRUE(viewer);
    EXPECT_EQ(viewer->menuSelection, MenuCutsceneViewer::ROW_HERO);
    EXPECT_FALSE(viewer->showCharacter);
    EXPECT_TRUE(viewer->sceneSelector[0]->IsActive());
    EXPECT_FALSE(viewer->sceneSelector[1]->IsActive());
    EXPECT_FALSE(viewer->cursor->object->IsActive()) << "on a row only its arrows show";
    const MenuOption& watch = *viewer->menuOptions[0];
    EXPECT_TRUE(watch.locked);
    EXPECT_EQ(watch.object->Get<SpriteRenderer>()->sprite, watch.lockedSprite)
        << "the locked film looks locked";
    Press(KeyCode::DownArrow);
    EXPECT_EQ(viewer->menuSelection, 3) << "down from a row goes straight to leave";
    EXPECT_TRUE(viewer->cursor->object->IsActive());
    // `menuOptions` leaves out the two rows, so selection 3, leave, is option 1, and play is
    // option 0.
    EXPECT_TRUE(viewer->menuOptions[1]->selected);
    // Going up from leave skips play and the scene row too, so a locked hero's cursor can rest in
    // two places.
    Press(KeyCode::UpArrow);
    EXPECT_EQ(viewer->menuSelection, MenuCutsceneViewer::ROW_HERO);
    Press(KeyCode::UpArrow);
    EXPECT_EQ(viewer->menuSelection, 3) << "up from the top wraps";
}

TEST_F(CutsceneViewerTest, TheBikeCountsAsVadodAndScenesStepThroughTheHerosOwn) {
    // Entries: 0 everyone, 1 Zeriv and Vadod, 2 Dadaz and Rerir, 3 all but Vadod.
    HXSaveManager::lastCinemaID = 0;
    // The save names the bike, but the viewer lists it under hero 1, so badge 1 is what unlocks
    // it.
    const auto viewer = OpenViewer(HXCharacterID::DIZIRADAV, {1});
    EXPECT_EQ(viewer->currentCharacter, 1);
    EXPECT_EQ(viewer->menuSelection, MenuCutsceneViewer::ROW_SCENE)
        << "a cleared hero starts on the scene row";
    EXPECT_TRUE(viewer->showCharacter);
    EXPECT_EQ(viewer->arrowLabel[MenuCutsceneViewer::ROW_HERO]->Text(), "Vadod");
    EXPECT_FALSE(viewer->menuOptions[0]->locked);

    // Of the four entries Vadod has 0 and 1, so right goes 0, 1 and back to 0, never stopping on 2
    // or 3.
    Press(KeyCode::RightArrow);
    EXPECT_EQ(viewer->currentScene, 1);
    EXPECT_EQ(SceneLabel(*viewer), viewer->cutscenes[1].name);
    Press(KeyCode::RightArrow);
    EXPECT_EQ(viewer->currentScene, 0) << "past Vadod's last entry the row goes back to the first";
    Press(KeyCode::LeftArrow);
    EXPECT_EQ(viewer->currentScene, 1) << "before the first comes the last of Vadod's";

    Press(KeyCode::UpArrow);
    Press(KeyCode::RightArrow);  // to Dadaz, who has no entry 1
    EXPECT_EQ(viewer->currentCharacter, 2);
    // Entry 1 is not among Dadaz's, so changing hero also moves the scene back to one he has.
    EXPECT_EQ(viewer->currentScene, 0);
    // Badge 1 alone was set, so Dadaz still counts as uncleared and is not shown.
    EXPECT_FALSE(viewer->showCharacter);
    Press(KeyCode::LeftArrow, 2);  // back past Vadod to Zeriv
    EXPECT_EQ(viewer->currentCharacter, 0);
    // A change of hero restarts the slide: the figure is still more than 300 units left of its
    // resting place here and reaches it within the next 60 ticks.
    EXPECT_LT(viewer->character->object->LocalPosition().x, viewer->characterStart.x - 300)
        << "slides in again";
    Step(60);
    EXPECT_NEAR(viewer->character->object->LocalPosition().x, viewer->characterStart.x, 1);
}

TEST_F(CutsceneViewerTest, CancelGoesToLeaveAndHoldsInputForTenTicks) {
    const auto viewer = OpenViewer(HXCharacterID::ZERIV, {0});
    // Cancel does not close the viewer. It moves the selection to leave, and a confirm after the
    // lock has run out does the closing.
    Press(KeyCode::Escape);
    EXPECT_EQ(viewer->menuSelection, 3);
    Press(KeyCode::Return);
    EXPECT_TRUE(viewer) << "the press falls in the lock";
    Step(10);
    Press(KeyCode::Return);
    Step();
    EXPECT_FALSE(viewer);
    const auto menu = FindFirst<MenuMain>();
    ASSERT_TRUE(menu) << "opened after a film, leaving brings a main menu of its own";
    EXPECT_TRUE(menu->state == &MenuMain::State_Gallery);
    EXPECT_EQ(menu->menuSelection, MenuMain::OPTION_CUTSCENES);
}

TEST_F(CutsceneViewerTest, AFilmStartsOnAFreshRecordWithItsFlagsAndPositionAndReturnsToItsEntry) {
    HXSaveManager::lastCinemaID = 0;
    const auto viewer = OpenViewer(HXCharacterID::ZERIV, {0});
    Press(KeyCode::RightArrow);
    ASSERT_EQ(viewer->currentScene, 1);
    // A value the film does not set itself. It shows that the flags are wiped before the film's
    // own are written, not merely patched.
    HXSaveManager::storyFlag[7] = 9;
    // The position is put into the viewer's own entry, and must be there before play is confirmed,
    // when the checkpoint is made from it.
    viewer->cutscenes[1].playerPosition = {400, -780};
    Press(KeyCode::DownArrow);
    Press(KeyCode::Return);
    EXPECT_TRUE(viewer->state == &MenuCutsceneViewer::State_Transition);
    // The entry is remembered as soon as play is confirmed; the rest of the save is checked a few
    // ticks later, once the viewer has switched itself off.
    EXPECT_EQ(HXSaveManager::lastCinemaID, 1);
    Step(3);
    EXPECT_FALSE(viewer->IsEnabled());
    EXPECT_EQ(HXSaveManager::gameMode, HXGameMode::CINEMATIC);
    EXPECT_EQ(HXSaveManager::character, HXCharacterID::ZERIV);
    EXPECT_EQ(HXSaveManager::storyFlag[1], 2);
    EXPECT_EQ(HXSaveManager::storyFlag[2], 1);
    EXPECT_EQ(HXSaveManager::storyFlag[7], 0) << "every other flag starts down";
    EXPECT_TRUE(HXStage::checkpointEnabled);
    EXPECT_EQ(HXStage::hubCheckpointPos, Vec2(400, -780));
    // The save is ready before the scene changes, so the film's scene has to be waited for
    // separately.
    StepUntil([] { return Scenes::CurrentName() == "Cutscene_RoyalPalace_Globe"; });

    // The film ends as every cinematic one does.
    HXSaveManager::menuToLoad = HXSaveManager::MENU_DEBUG;
    Enter("MainMenu");
    const auto again = FindFirst<MenuCutsceneViewer>();
    ASSERT_TRUE(again);
    Step(2);
    // The viewer finds its place through `lastCinemaID`, which was set to 1 when the film started
    // and outlasts the scene change.
    EXPECT_EQ(again->currentScene, 1);
}

TEST_F(CutsceneViewerTest, AFilmWithoutAPositionStartsWithoutACheckpoint) {
    HXSaveManager::lastCinemaID = 0;
    // Set beforehand, so that the viewer has to switch the checkpoint off and cannot pass by
    // leaving it alone.
    HXStage::checkpointEnabled = true;
    const auto viewer = OpenViewer(HXCharacterID::RERIR, {3});
    EXPECT_EQ(viewer->currentCharacter, 3);
    // Rerir is cleared, so the selection starts on the scene row and one press down reaches play.
    Press(KeyCode::DownArrow);
    Press(KeyCode::Return);
    Step(3);
    EXPECT_FALSE(HXStage::checkpointEnabled);
    EXPECT_EQ(HXStage::checkpointPos, Vec2(0));
    EXPECT_EQ(HXSaveManager::character, HXCharacterID::RERIR);
}

TEST_F(CutsceneViewerTest, OpenedFromTheMainMenuItHandsBackToTheWaitingMenu) {
    HXSaveManager::menuToLoad = HXSaveManager::MENU_MAIN;
    Enter("MainMenu");
    const auto menu = FindFirst<MenuMain>();
    Step(12);
    Press(KeyCode::DownArrow);
    Press(KeyCode::Return);
    Step(2);
    // On the extras page the cutscenes are two places below the badges, where the cursor starts.
    Press(KeyCode::DownArrow, 2);
    Press(KeyCode::Return);
    const auto viewer = Await<MenuCutsceneViewer>();
    ASSERT_TRUE(viewer);
    EXPECT_TRUE(viewer->fromMainMenu);
    Step(2);
    Press(KeyCode::Escape);
    // Twelve ticks outlast the ten-tick lock that cancel puts on input.
    Step(12);
    Press(KeyCode::Return);
    Step(2);
    EXPECT_FALSE(viewer);
    // The menu that opened the viewer is still there, so leaving must not create a second one as
    // it does after a film.
    EXPECT_EQ(FindAll<MenuMain>().Count(), 1);
    StepUntil([&] { return menu->state == &MenuMain::State_Gallery; });
}

TEST_F(CutsceneViewerTest, EntriesThatWouldSetNoFlagOrAMissingSceneAreReportedByLine) {
    TakeFaults();
    Define(
        "templates:\n"
        "  Bad Viewer:\n"
        "    template: Cutscene Viewer\n"
        "    MenuCutsceneViewer:\n"
        "      cutscenes:\n"
        "        - {name: A, sceneName: Cutscene_Example, flagsToChange: [52], newValues: [1]}\n"
        "        - {name: B, sceneName: Cutscene_Example, flagsToChange: [3, 4], newValues: [1]}\n"
        "        - {name: C, sceneName: NoSuchScene}\n");
    engine.CheckContent({.everyClassPlaced = false});
    const std::vector<std::string> mistakes = TakeFaults();
    EXPECT_THAT(mistakes, testing::Contains(HasSubstr("test:6:")));
    EXPECT_THAT(mistakes, testing::Contains(HasSubstr("from 0 to 51")));
    EXPECT_THAT(mistakes, testing::Contains(HasSubstr("test:7:")));
    EXPECT_THAT(mistakes, testing::Contains(HasSubstr("one value for each")));
    EXPECT_THAT(mistakes, testing::Contains(HasSubstr("test:8:")));
}

}  // namespace
}  // namespace headlong
