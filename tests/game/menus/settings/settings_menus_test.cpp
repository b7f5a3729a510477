/*
 * Opens the settings hub and its pages with simulated keys and checks what each change does to the
 * screen, the live settings and the files in the data folder. OpenHub goes through the main menu,
 * and OpenPage builds on it by stepping down to an entry. The pages differ in when a change takes
 * hold: audio, display and assists act at once, while key bindings stay in a working copy until
 * they are saved. Many tests step about a dozen frames between presses, because menus ignore some
 * presses for a short while after the last one.
 */
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/platform/display.hpp"
#include "engine/scene/world.hpp"
#include "engine/text/text_mesh.hpp"
#include "game/hud/elements/menu_cursor.hpp"
#include "game/hud/elements/menu_option.hpp"
#include "game/hud/elements/menu_text.hpp"
#include "game/input/controls.hpp"
#include "game/menus/front/menu_main.hpp"
#include "game/menus/settings/menu_assist.hpp"
#include "game/menus/settings/menu_audio.hpp"
#include "game/menus/settings/menu_controls.hpp"
#include "game/menus/settings/menu_display.hpp"
#include "game/menus/settings/menu_duplicate_binding.hpp"
#include "game/menus/settings/menu_settings.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/save/hx_save_manager.hpp"
#include "support/stage_test.hpp"

namespace headlong {
namespace {

// Carries the way into the hub and its pages, plus small readers for the data folder, so that the
// tests can tell a change in memory from one on disk.
class SettingsMenusTest : public StageTest {
protected:
    /// The hub, opened from the main menu's Settings option with real keys.
    Ref<MenuSettings> OpenHub() {
        HXSaveManager::menuToLoad = HXSaveManager::MENU_MAIN;
        Enter("MainMenu");
        Step(12);
        Press(KeyCode::DownArrow, 2);
        Press(KeyCode::Return);
        Await<MenuSettings>(600);
        Step(2);
        return FindFirst<MenuSettings>();
    }
    /// A page of the hub, `entry` steps down.
    template <class Page>
    Ref<Page> OpenPage(int entry) {
        // An entry's option constant doubles as the number of presses, which works because the hub
        // opens on its first entry and the constants follow the order on screen. If the page did
        // not open, the result is an empty Ref, so callers assert it before use.
        hub = OpenHub();
        Press(KeyCode::DownArrow, entry);
        Press(KeyCode::Return);
        Step();
        return FindFirst<Page>();
    }
    // Looks in the fixture's own data folder.
    bool FileExists(std::string_view name) const { return std::filesystem::exists(dataFolder.Path() / name); }
    // A file that is missing or empty gives an empty string, so a search in the result simply
    // finds nothing.
    std::string ReadFile(std::string_view name) const {
        std::ifstream file(dataFolder.Path() / name);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

    // Set by OpenPage, or by a test that opens the hub itself. Tests use it to see the hub move
    // aside and return.
    Ref<MenuSettings> hub;
};

TEST_F(SettingsMenusTest, TheHubLeavesOnASecondCancelAfterItsLockWritesTheSettingsAndTheMainMenuReturns) {
    const Ref<MenuSettings> settings = OpenHub();
    ASSERT_TRUE(settings);
    const auto menu = FindFirst<MenuMain>();
    EXPECT_TRUE(menu->state == &MenuMain::State_WaitForMenu);

    // The first cancel jumps to the last entry instead of leaving, and starts the lock. The next
    // cancel falls within it and has no effect.
    Press(KeyCode::Escape);
    EXPECT_EQ(settings->menuSelection, settings->buttonCount - 1);
    Press(KeyCode::Escape);
    EXPECT_TRUE(settings) << "the second cancel came within the lock";
    Press(KeyCode::DownArrow);
    EXPECT_EQ(settings->menuSelection, 0) << "moves go on during the lock";
    // Goes back up to the last entry, wrapping from the first. Cancel leaves from there alone, so
    // without this move the Escape below would merely jump again.
    Press(KeyCode::UpArrow);
    Step(10);
    // Nothing has been written so far, which shows that the file comes from leaving the hub and
    // not from opening it or moving in it.
    EXPECT_FALSE(FileExists("settings.ini"));
    Press(KeyCode::Escape);
    EXPECT_FALSE(settings);
    EXPECT_TRUE(FileExists("settings.ini"));
    // The main menu notices that the hub is gone on its next step, not in the same frame.
    Step();
    EXPECT_TRUE(menu->state == &MenuMain::State_Main);
}

// The pause menu is switched off while the hub is open, not destroyed, so the same Ref can be
// checked before and after. The stage has to stay paused throughout.
TEST_F(SettingsMenusTest, TheHubInAPausedStageHandsBackToThePauseMenu) {
    LoadPausedStage();
    const Ref<Object> pauseMenu = HXStage::pauseMenuObj;
    ASSERT_TRUE(pauseMenu && pauseMenu->IsActive());
    Step(4);
    Press(KeyCode::UpArrow);
    Press(KeyCode::Z);
    const auto settings = FindFirst<MenuSettings>();
    ASSERT_TRUE(settings);
    EXPECT_FALSE(pauseMenu->IsActive());
    Press(KeyCode::Escape);
    Step(11);
    Press(KeyCode::Escape);
    EXPECT_FALSE(settings);
    EXPECT_TRUE(pauseMenu->IsActive());
    EXPECT_TRUE(HXStage::IsPaused());
    EXPECT_TRUE(FileExists("settings.ini"));
}

// Follows a swap through both stages. The page first edits keyMapping, where 4 is Jump and 5 is
// Attack, and the live Controls change when the page is saved. Jump starts on Z and Attack on X.
TEST_F(SettingsMenusTest, CapturingATakenKeyAsksAndASwapGivesTheOtherCommandTheOldKeyOnlyWhenSaved) {
    const auto controls = OpenPage<MenuControls>(MenuSettings::OPTION_CONTROLS);
    ASSERT_TRUE(controls);
    // The hub stays alive while a page is open and is moved out of view. The last check of this
    // test sees it back at height 0.
    EXPECT_EQ(hub->object->LocalPosition().y, MenuSettings::kAwayPosition.y);
    Press(KeyCode::DownArrow, 4);
    Step(12);
    Press(KeyCode::Return);  // the pop-up
    EXPECT_TRUE(controls->state == &MenuControls::State_ButtonAssignmentMenu);
    Press(KeyCode::Return);  // assign
    Step(12);
    Press(KeyCode::X);
    const auto prompt = FindFirst<MenuDuplicateBinding>();
    ASSERT_TRUE(prompt);
    EXPECT_FALSE(prompt->duplicationCountMultiple);
    Step();
    // The message must name both commands, the one that wants the key and the one that holds it.
    const std::string message = Shown(prompt->textAfterInput);
    EXPECT_NE(message.find("Jump"), std::string::npos);
    EXPECT_NE(message.find("Attack"), std::string::npos);
    Step(12);
    Press(KeyCode::Return);  // swap
    Step();
    EXPECT_EQ(controls->keyMapping[4].primaryInput()->ToString(), "X");
    EXPECT_EQ(controls->keyMapping[5].primaryInput()->ToString(), "Z");
    EXPECT_EQ(Controls::buttons.jump->primaryInput()->ToString(), "Z") << "nothing is live before saving";
    EXPECT_FALSE(FileExists("controls.ini"));

    Step(12);
    // The third move to the right leaves the grid of bindings and enters the panel with the save
    // option.
    Press(KeyCode::RightArrow, 3);
    Step();
    EXPECT_TRUE(controls->state == &MenuControls::State_Confirm);
    EXPECT_EQ(controls->selectedOption, MenuControls::OPTION_SAVE);
    Press(KeyCode::Return);
    EXPECT_FALSE(controls);
    EXPECT_EQ(Controls::buttons.jump->primaryInput()->ToString(), "X");
    EXPECT_EQ(Controls::buttons.attack->primaryInput()->ToString(), "Z");
    EXPECT_NE(ReadFile("controls.ini").find("X"), std::string::npos);
    EXPECT_EQ(hub->object->LocalPosition().y, 0);
}

// Both keys arrive in one frame. The move must win and the confirm must not carry over to the save
// option: if it did, the page would save and close, and the state could not be read below.
TEST_F(SettingsMenusTest, ConfirmingInTheFrameThatMovesOntoTheOptionsPanelEntersThePanel) {
    const auto controls = OpenPage<MenuControls>(MenuSettings::OPTION_CONTROLS);
    Step(12);
    Press(KeyCode::RightArrow, 2);
    Step(12);
    Hold(KeyCode::RightArrow);
    Hold(KeyCode::Return);
    Step();
    Release(KeyCode::RightArrow);
    Release(KeyCode::Return);
    Step();
    EXPECT_TRUE(controls->state == &MenuControls::State_Confirm);
    EXPECT_EQ(controls->selectedOption, MenuControls::OPTION_SAVE);
}

TEST_F(SettingsMenusTest, NineIdleSecondsClearASecondarySlotButNeverAPrimary) {
    const auto controls = OpenPage<MenuControls>(MenuSettings::OPTION_CONTROLS);
    // The secondary column comes first because the cursor starts on the primary one: Right reaches
    // column 1, and Left then returns to column 0.
    for (const int column : {1, 0}) {
        Step(12);
        if (column == 1) Press(KeyCode::RightArrow);
        if (column == 0) Press(KeyCode::LeftArrow);
        Step(12);
        const std::string before = controls->keyMapping[0].Item(column)->ToString();
        Press(KeyCode::Return);
        Press(KeyCode::Return);
        Step(12);
        EXPECT_EQ(Shown(controls->pfDescription), "Wait 9 seconds to clear.");
        // Slightly more than the nine seconds announced, so that the time is surely up. The
        // secondary slot then reads None, while the primary keeps its old key.
        StepSeconds(9.1f);
        EXPECT_TRUE(controls->state == &MenuControls::State_Main);
        EXPECT_EQ(controls->keyMapping[0].Item(column)->ToString(), column == 0 ? before : "None") << column;
    }
}

TEST_F(SettingsMenusTest, AudioStepsAreHeardAtOnceAndReadInTensOfPercentDownToZero) {
    const auto audio = OpenPage<MenuAudio>(MenuSettings::OPTION_AUDIO);
    ASSERT_TRUE(audio);
    EXPECT_EQ(Shown(audio->pfSliderText[0]), "100%");
    Press(KeyCode::LeftArrow);
    EXPECT_FLOAT_EQ(HXSaveManager::volumeSfx, 0.45f);
    EXPECT_EQ(Shown(audio->pfSliderText[0]), "90%");
    // Nine steps would reach zero from 0.45, and the other three must change nothing. The twelve
    // steps back up likewise overshoot the ten that are needed.
    Press(KeyCode::LeftArrow, 12);
    EXPECT_FLOAT_EQ(HXSaveManager::volumeSfx, 0);
    EXPECT_EQ(Shown(audio->pfSliderText[0]), "0%");
    Press(KeyCode::RightArrow, 12);
    EXPECT_FLOAT_EQ(HXSaveManager::volumeSfx, 0.5f);
    Press(KeyCode::DownArrow, 2);
    Press(KeyCode::LeftArrow);
    EXPECT_FLOAT_EQ(HXSaveManager::volumeVoices, 0.9f);
    EXPECT_EQ(Shown(audio->pfSliderText[2]), "90%");
}

TEST_F(SettingsMenusTest, RightFromADoubleWindowOnASmallMonitorGivesTheLargestWindowThatFits) {
    // The monitor is set before the resolution, so that the window size is chosen against 1600 by
    // 900 and not against the real screen of the machine that runs the test.
    Display::ImagineMonitor({1600, 900});
    HXSaveManager::SetResolution(2);
    const auto display = OpenPage<MenuDisplay>(MenuSettings::OPTION_DISPLAY);
    ASSERT_TRUE(display);
    Press(KeyCode::RightArrow);
    // Size 3 does not fit this monitor, so the step right lands on 0, the custom window, which
    // here fills the 1600 by 900. The next step goes on to 4, full screen, without trying 3 again.
    EXPECT_EQ(HXSaveManager::screenSize, 0);
    EXPECT_EQ(Display::Width(), 1600);
    EXPECT_EQ(Display::Height(), 900);
    EXPECT_EQ(Shown(display->pfSliderText[0]), "Custom window");
    Press(KeyCode::RightArrow);
    EXPECT_EQ(HXSaveManager::screenSize, 4);
    EXPECT_TRUE(Display::IsFullScreen());
}

TEST_F(SettingsMenusTest, DisplayValuesOutOfRangeAreShownAndSteppedWithinIt) {
    hub = OpenHub();
    // As a hand-edited settings file may leave them.
    HXSaveManager::screenSize = 7;
    HXSaveManager::bgEffects = 9;
    Press(KeyCode::DownArrow, MenuSettings::OPTION_DISPLAY);
    Press(KeyCode::Return);
    const auto display = FindFirst<MenuDisplay>();
    ASSERT_TRUE(display);
    EXPECT_EQ(Shown(display->pfSliderText[MenuDisplay::OPTION_SCREENSIZE]), "Full screen");
    Press(KeyCode::DownArrow, MenuDisplay::OPTION_BGSCROLL);
    Press(KeyCode::LeftArrow);
    // Simply taking one off 9 would leave 8, which is still out of range. The value has to be
    // brought into range before the step.
    EXPECT_EQ(HXSaveManager::bgEffects, 1);
    Press(KeyCode::UpArrow);
    Press(KeyCode::LeftArrow);
    EXPECT_FLOAT_EQ(HXCamera::screenShakeModifier, 0.75f);
    EXPECT_EQ(Shown(display->pfSliderText[MenuDisplay::OPTION_SCREENSHAKE]), "75%");
    Press(KeyCode::Escape);
    EXPECT_TRUE(display) << "cancel only goes to OK";
    Press(KeyCode::UpArrow);
    // Up from OK returns to the entry that the cancel came from, not to the last setting in the
    // list.
    EXPECT_EQ(display->menuSelection, MenuDisplay::OPTION_SCREENSHAKE);
    Press(KeyCode::Escape, 2);
    EXPECT_FALSE(display);
    EXPECT_TRUE(FileExists("settings.ini"));
}

TEST_F(SettingsMenusTest, AssistsChangeInPlaceWithoutWritingAnyFile) {
    // Any value other than 0 should read as on. One step left must then lead straight to 0 and not
    // to 4.
    HXSaveManager::assistGuard = 5;
    const auto assist = OpenPage<MenuAssist>(MenuSettings::OPTION_ASSIST);
    ASSERT_TRUE(assist);
    EXPECT_EQ(Shown(assist->pfSliderText[0]), "On: a hit is guarded by itself");
    Press(KeyCode::LeftArrow);
    EXPECT_EQ(HXSaveManager::assistGuard, 0);
    // The line under the options tells what the highlighted one does, whether it is off or on.
    ASSERT_TRUE(assist->hint);
    EXPECT_EQ(Shown(assist->hint), assist->hint->paragraph[MenuAssist::OPTION_GUARD]);
    Press(KeyCode::DownArrow);
    EXPECT_EQ(Shown(assist->hint), assist->hint->paragraph[MenuAssist::OPTION_KNOCKBACK]);
    Press(KeyCode::RightArrow);
    EXPECT_EQ(HXSaveManager::assistKnockback, 1);
    Press(KeyCode::Escape);
    Step(11);
    Press(KeyCode::Return);
    EXPECT_FALSE(assist);
    EXPECT_EQ(HXSaveManager::assistKnockback, 1);
    // Nothing is saved even after the page has closed. During a new game the same page is used
    // before the slot is written, so a write from here would come too early.
    EXPECT_TRUE(std::filesystem::is_empty(dataFolder.Path()));
}

TEST_F(SettingsMenusTest, AnInputThatTwoOtherCommandsHoldAsksWithoutASwapAndCancelLeavesAllAsItWas) {
    const auto controls = OpenPage<MenuControls>(MenuSettings::OPTION_CONTROLS);
    ASSERT_TRUE(controls);
    // Opens the pop-up on the current row, picks assign, and offers the key. It stops there, so
    // the caller has to deal with any prompt that the key brings up.
    const auto capture = [&](KeyCode key) {
        Step(12);
        Press(KeyCode::Return);  // the pop-up
        Press(KeyCode::Return);  // assign
        Step(12);
        Press(key);
        Step();
    };
    // Up takes X as well as Attack, so that X then has two other owners when Down asks for it.
    capture(KeyCode::X);
    Step(12);
    // The prompt opens on swap, and one step down is to bind anyway. Up and Attack then share X.
    Press(KeyCode::DownArrow);
    Press(KeyCode::Return);  // bind anyway
    ASSERT_EQ(controls->keyMapping[0].primaryInput()->ToString(), "X");
    Step(12);
    Press(KeyCode::DownArrow);
    // Kept for the end of the test, where a cancelled capture must leave Down with this key.
    const std::string down = controls->keyMapping[1].primaryInput()->ToString();
    capture(KeyCode::X);

    const auto prompt = FindFirst<MenuDuplicateBinding>();
    ASSERT_TRUE(prompt);
    EXPECT_TRUE(prompt->duplicationCountMultiple);
    // X now belongs to commands 0 and 5, and the lower number is the one stored.
    EXPECT_EQ(controls->storedMatchedSingleCommandIndex, 0)
        << "the lower-numbered command is the contested one";
    // With two owners there is no single command to swap with. The option is switched off, the
    // selection starts on bind, and the two options that are left move by a fixed shift to close
    // up the list.
    EXPECT_FALSE(prompt->optionButtons[MenuDuplicateBinding::OPTION_SWAP]->object->IsActive());
    EXPECT_EQ(prompt->selectedOption, MenuDuplicateBinding::OPTION_BIND);
    for (int option : {1, 2}) {
        EXPECT_EQ(prompt->optionButtons[option]->object->LocalPosition().y,
                  prompt->optionButtonOriginalStartY[option] +
                      MenuDuplicateBinding::SINGLE_MultipleModeOptionsYShift);
    }
    const std::string message = Shown(prompt->textAfterInput);
    EXPECT_NE(message.find("You want it for Down"), std::string::npos) << message;
    EXPECT_NE(message.find("more than one other command"), std::string::npos) << message;

    Step(12);
    Press(KeyCode::DownArrow);
    EXPECT_EQ(prompt->selectedOption, MenuDuplicateBinding::OPTION_CANCEL);
    Press(KeyCode::DownArrow);
    EXPECT_EQ(prompt->selectedOption, MenuDuplicateBinding::OPTION_BIND)
        << "down from the last skips the swap";
    Press(KeyCode::UpArrow);
    EXPECT_EQ(prompt->selectedOption, MenuDuplicateBinding::OPTION_CANCEL)
        << "up from bind wraps past the swap";
    // From cancel up to bind, so that the Escape that follows is pressed away from the cancel
    // option.
    Press(KeyCode::UpArrow);
    Press(KeyCode::Escape);
    EXPECT_TRUE(prompt) << "cancel away from cancel only moves there";
    EXPECT_EQ(prompt->selectedOption, MenuDuplicateBinding::OPTION_CANCEL);
    Press(KeyCode::Escape);
    EXPECT_TRUE(prompt) << "within the lock";
    Step(10);
    Press(KeyCode::Escape);
    EXPECT_FALSE(prompt);
    Step();
    EXPECT_TRUE(controls->state == &MenuControls::State_Main);
    EXPECT_EQ(controls->object->LocalPosition().y, 0);
    // Cancelling undoes only the second capture. The double use of X that was accepted earlier
    // stays in place.
    EXPECT_EQ(controls->keyMapping[1].primaryInput()->ToString(), down);
    EXPECT_EQ(controls->keyMapping[0].primaryInput()->ToString(), "X");
    EXPECT_EQ(controls->keyMapping[5].primaryInput()->ToString(), "X");
}

TEST_F(SettingsMenusTest, ThePopUpClearsASecondarySlotAtOnceButNeverAPrimary) {
    const auto controls = OpenPage<MenuControls>(MenuSettings::OPTION_CONTROLS);
    ASSERT_TRUE(controls);
    const std::string primary = controls->keyMapping[0].Item(0)->ToString();
    // The primary slot is tried first, as the cursor starts there. The pop-up offers clear for it
    // too and closes as usual, but the key must remain.
    for (const int column : {0, 1}) {
        Step(12);
        if (column == 1) Press(KeyCode::RightArrow);
        Press(KeyCode::Return);
        Press(KeyCode::DownArrow);
        EXPECT_EQ(controls->currentPopupOption, MenuControls::POPUP_CLEAR);
        Press(KeyCode::Return);
        EXPECT_TRUE(controls->state == &MenuControls::State_Main);
        EXPECT_EQ(controls->popupWindow->LocalPosition().y, MenuControls::kPopupAwayY);
        // The pop-up goes back to assign each time it closes. If it stayed on clear, the next
        // quick double Return would wipe a slot instead of capturing a key.
        EXPECT_EQ(controls->currentPopupOption, MenuControls::POPUP_ASSIGN);
    }
    EXPECT_EQ(controls->keyMapping[0].Item(0)->ToString(), primary);
    EXPECT_EQ(controls->keyMapping[0].Item(1)->ToString(), "None");
    EXPECT_NE(Controls::buttons.up->secondaryInput()->ToString(), "None") << "nothing is live before saving";
}

TEST_F(SettingsMenusTest, EscapeDuringACaptureKeepsTheBindingAndIsNeverBound) {
    const auto controls = OpenPage<MenuControls>(MenuSettings::OPTION_CONTROLS);
    ASSERT_TRUE(controls);
    Step(12);
    Press(KeyCode::Return);
    Press(KeyCode::Return);
    Step(12);
    ASSERT_TRUE(controls->state == &MenuControls::State_ChangeKey_BindingRouter);
    const std::string before = controls->keyMapping[0].Item(0)->ToString();
    // The key is held over two steps, so the check also covers a capture that looks at a key which
    // is down and not just at the moment of the press.
    Hold(KeyCode::Escape);
    Step(2);
    Release(KeyCode::Escape);
    Step();
    EXPECT_TRUE(controls->state == &MenuControls::State_Main);
    EXPECT_FALSE(FindFirst<MenuDuplicateBinding>());
    // Goes through every command and column, since an Escape stored under some other command would
    // be just as wrong as one in the slot being edited.
    for (const KeyMapping& command : controls->keyMapping) {
        for (int column = 0; column < MenuControls::kColumns; ++column) {
            EXPECT_NE(command.Item(column)->ToString(), "Escape");
        }
    }
    EXPECT_EQ(controls->keyMapping[0].Item(0)->ToString(), before);
}

TEST_F(SettingsMenusTest, AnEntryOfTheDisplayListShowsItsTextBoxWhileSelected) {
    // Derives a display menu whose filter entry uses its own label as the text box, so the test
    // does not depend on which entries have a box in the real menu. The filter entry is one step
    // below the first.
    Define(
        "templates: {Tipped Display Menu: {template: Display Menu, "
        "edit: {Filter: {MenuOption: {textbox: Filter/Label}}}}}");
    LoadObjects("[{template: Menu Kit}, {template: Tipped Display Menu}]");
    // The menu can be looked up and used once the loaded objects are registered.
    StepUntil([] { return HXStage::objectsRegistered; });
    const Ref<Object> tip = FindFirst<MenuDisplay>()->menuOptions[MenuDisplay::OPTION_FILTER]->textbox;
    ASSERT_TRUE(tip);
    EXPECT_FALSE(tip->IsActive());
    Press(KeyCode::DownArrow);
    Step();
    EXPECT_TRUE(tip->IsActive());
    Press(KeyCode::DownArrow);
    Step();
    EXPECT_FALSE(tip->IsActive());
}

TEST_F(SettingsMenusTest, TheDisplayListScrollsTheSelectionIntoViewAndHidesWhatLeavesIt) {
    const auto display = OpenPage<MenuDisplay>(MenuSettings::OPTION_DISPLAY);
    ASSERT_TRUE(display);
    // Both lambdas read the live objects at each call, so they follow the list as it scrolls. The
    // values stored below them are the starting points to compare with.
    const auto y = [&](int entry) { return display->menuOptions[entry]->object->LocalPosition().y; };
    const auto alpha = [&](int entry) { return display->pfMenuTexts[entry].front()->GetTextMesh()->color.a; };
    const float lower = display->lowerFullVisibilityValue;
    const float upper = display->upperFullVisibilityValue;
    const float top = y(0);
    const float scrollbarStart = display->scrollbar->LocalPosition().y;
    const int lastSetting = MenuDisplay::OPTION_TEXT;
    // If the list fitted its view, nothing would scroll and the checks below would prove nothing.
    // The last setting therefore has to start below the lower edge and be invisible.
    ASSERT_LT(y(lastSetting), lower) << "the list must be longer than its view";
    EXPECT_EQ(alpha(lastSetting), 0);

    // One entry at a time, each scroll settling before the next.
    for (int entry = 0; entry < lastSetting; ++entry) {
        Press(KeyCode::DownArrow);
        Step(60);
    }
    // The list scrolls just far enough to bring the selected entry to the lower edge, where it is
    // fully visible.
    EXPECT_FLOAT_EQ(y(lastSetting), lower);
    EXPECT_EQ(alpha(lastSetting), 1);
    EXPECT_EQ(alpha(0), 0) << "the first entry has scrolled out at the top";
    // The entry's start position has to move with the list, as does the cursor. If either stayed
    // behind, it would point to where the entry stood before the scroll.
    EXPECT_FLOAT_EQ(display->menuOptions[lastSetting]->start.y, lower);
    EXPECT_FLOAT_EQ(display->scrollbar->LocalPosition().y, scrollbarStart + display->scrollbarMaxDistance);
    EXPECT_FLOAT_EQ(display->cursor->object->Position().y,
                    display->menuOptions[lastSetting]->object->Position().y);

    Press(KeyCode::DownArrow);
    // OK comes after the last setting and is the last button, but it stands outside the scrolled
    // list.
    EXPECT_EQ(display->menuSelection, display->buttonCount - 1);
    Step(30);
    EXPECT_FLOAT_EQ(y(lastSetting), lower) << "OK does not scroll the list";
    Press(KeyCode::DownArrow);
    EXPECT_EQ(display->menuSelection, 0) << "down from OK wraps";
    Step(60);
    // Back at the first entry, the list must return exactly to where it began: the upper edge of
    // the full view and the height stored at the start are the same.
    EXPECT_FLOAT_EQ(y(0), upper);
    EXPECT_FLOAT_EQ(y(0), top);
    EXPECT_EQ(alpha(0), 1);
    EXPECT_EQ(alpha(lastSetting), 0);
    EXPECT_FLOAT_EQ(display->scrollbar->LocalPosition().y, scrollbarStart);
}

}  // namespace
}  // namespace headlong
