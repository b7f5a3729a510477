/*
 * Checks the highlight and glide of the victory menu, and how a confirm flashes the cursor, wipes
 * the screen and leaves for another scene. Open puts up either the plain template with its single
 * button or one with three, and waits for the opening wipe to end before it looks up the menu. A
 * wipe seen after that is therefore the menu's own departure.
 */
#include "game/hud/menus/hx_victory_menu.hpp"

#include "engine/scene/scenes.hpp"
#include "game/hud/elements/menu_cursor.hpp"
#include "game/hud/hx_screen_transition.hpp"
#include "game/save/hx_save_manager.hpp"
#include "support/stage_test.hpp"

namespace headlong {
namespace {

class VictoryMenuTest : public StageTest {
protected:
    VictoryMenuTest() {
        // The three lists go by the same index, so each button needs a picture in both sprite
        // lists. Continue comes from the parent template, while Two and Three are added as
        // children.
        Define(R"(
templates:
  Victory Of Three:
    template: Victory Menu
    HXVictoryMenu:
      pfButtons: [Continue, Two, Three]
      menuSpritesRegular: [Pause Icon Resume, Pause Icon Quit, Pause Icon OK]
      menuSpritesSelected: [Pause Icon Resume Selected, Pause Icon Quit Selected, Pause Icon OK Selected]
    children:
      - {template: Pause Button, name: Two, at: [-84, -156]}
      - {template: Pause Button, name: Three, at: [-84, -188]}
)");
    }
    Ref<HXVictoryMenu> Open(std::string_view menu) {
        LoadStage(fmt::format("- {{template: {}}}", menu));
        StepUntil([] { return !HXScreenTransition::OfScene()->IsEnabled(); });
        victory = FindFirst<HXVictoryMenu>();
        return victory;
    }
    bool IsWiping() const { return HXScreenTransition::OfScene()->IsEnabled(); }

    Ref<HXVictoryMenu> victory;
};

TEST_F(VictoryMenuTest, ASingleButtonStaysAndConfirmLeavesForTheArena) {
    Open("Victory Menu");
    HXStage::checkpointEnabled = true;
    HXSaveManager::activatedDialogZones[2] = true;
    // With one button there is nowhere to go, so neither press moves the highlight or makes a
    // sound.
    Press(KeyCode::DownArrow);
    Press(KeyCode::UpArrow);
    EXPECT_EQ(victory->menuSelection, 0);
    EXPECT_EQ(std::ranges::count(soundsPlayed, "Menu Move"), 0);

    Tap(KeyCode::Z);
    EXPECT_TRUE(victory->cursor->optionSelected);
    EXPECT_EQ(StepUntil([&] { return IsWiping(); }), 26);
    EXPECT_EQ(HXScreenTransition::OfScene()->sceneToLoad, "ArenaMenu");
    EXPECT_EQ(HXSaveManager::menuToLoad, HXSaveManager::MENU_ARENA);
    EXPECT_FALSE(HXStage::checkpointEnabled || HXSaveManager::activatedDialogZones[2]);
    EXPECT_EQ(std::ranges::count(soundsPlayed, "Menu Next"), 1);
}

TEST_F(VictoryMenuTest, TheHighlightWrapsAndAMoveTakesPrecedenceOverConfirm) {
    Open("Victory Of Three");
    // With challenge mode off the confirm leads to the main menu. The single-button test leaves
    // the field as the template has it and ends at the arena.
    victory->challengeMode = false;
    Step(30);
    const auto x = [&](int button) { return victory->pfButtons[button]->Position().x; };
    EXPECT_NEAR(x(0), 320 + victory->xOffsetSelected, 1e-3);
    EXPECT_NEAR(x(1), 320 + victory->xOffsetRegular, 1e-3);

    Press(KeyCode::UpArrow);
    EXPECT_EQ(victory->menuSelection, 2);
    Press(KeyCode::DownArrow);
    EXPECT_EQ(victory->menuSelection, 0);
    // Two frames of a fifth of the way each towards its unselected place, which it had left.
    EXPECT_NEAR(x(0), 320 + victory->xOffsetRegular + 10 * 0.8f * 0.8f, 1e-3);

    // Both keys go down in the same step: the move is made and the confirm is dropped, not kept
    // for later, so leaving takes a new press of Z.
    Hold(KeyCode::DownArrow);
    Hold(KeyCode::Z);
    Step();
    Release(KeyCode::DownArrow);
    Release(KeyCode::Z);
    Step();
    EXPECT_EQ(victory->menuSelection, 1);
    EXPECT_EQ(victory->animationStep, 1);
    Press(KeyCode::Z);
    StepUntil([&] { return IsWiping(); });
    EXPECT_EQ(HXScreenTransition::OfScene()->sceneToLoad, "MainMenu");
    EXPECT_EQ(HXSaveManager::menuToLoad, HXSaveManager::MENU_MAIN);
}

}  // namespace
}  // namespace headlong
