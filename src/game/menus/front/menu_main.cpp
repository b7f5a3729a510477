/*
 * Drives the main menu through the state held in `state`: a page state reads input, Choose hands
 * over to State_ModeSelected for the cursor's flash, and State_WaitForMenu then waits until
 * `targetMenu` is empty and returns to the page that `menuSelection` lies on. `menuSelection` is
 * the lasting value, and it is copied into the list before the list is moved or highlighted.
 * `genericTimer` is the list's input lock on the pages, so State_ModeSelected, which counts it up,
 * puts it back to zero. BindOptions has to come before ShowPage, which relies on `buttonCount`.
 */
#include "game/menus/front/menu_main.hpp"

#include <string>

#include "engine/content/description.hpp"
#include "engine/scene/world.hpp"
#include "engine/text/text_mesh.hpp"
#include "game/hud/elements/easing.hpp"
#include "game/hud/elements/menu_cursor.hpp"
#include "game/hud/elements/menu_option.hpp"
#include "game/hud/elements/menu_text.hpp"
#include "game/menus/extras/menu_cutscene_viewer.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"

namespace headlong {
namespace {

constexpr Vec2 kTopPanelAway{0, 360};
constexpr Vec2 kBottomPanelAway{0, -240};

}  // namespace

DESCRIBE_CLASS(MenuMain, Component) {
    FIELDS(lockQuitInDemo, cursor, menuOptions, description, lockedLine, panels);
    FIELDS(characterMenu, fileMenu, settingsMenu, albumMenu, badgesMenu, cutsceneMenu);
}

void MenuMain::Begin() {
    BindOptions();
    HXSaveManager::BadgeCheck(kClassicBadge, 0);
    // JumpToGallery may have run already, and its state must stand.
    if (!state) state = &MenuMain::State_Main;
    list.Select(menuSelection);
    ShowDescription();
}

void MenuMain::BindOptions() {
    // Reached from both Begin and JumpToGallery, in either order, so the second call must do
    // nothing.
    if (list.IsBound()) return;
    buttonCount = menuOptions.Count();
    list.Bind(menuOptions, cursor);
    const bool extras = menuSelection >= BUTTONS_MAINMENU;
    // With eight options the ranges are 0 to 3 and 4 to 7, so cancel lands on quit or on back.
    list.Confine(extras ? BUTTONS_MAINMENU : 0, extras ? buttonCount - 1 : BUTTONS_MAINMENU - 1);
}

void MenuMain::JumpToGallery() {
    BindOptions();
    ShowPage(true, OPTION_CUTSCENES);
    state = &MenuMain::State_Gallery;
}

void MenuMain::ShowPage(bool extras, int selected) {
    for (int option = 0; option < buttonCount; ++option) {
        // Shown when the option's page is the wanted one: for extras, option 5 gives true == true
        // and option 2 gives false == true.
        list.column.SetShown(option, (option >= BUTTONS_MAINMENU) == extras);
    }
    if (extras) {
        list.Confine(BUTTONS_MAINMENU, buttonCount - 1);
    } else {
        list.Confine(0, BUTTONS_MAINMENU - 1);
    }
    menuSelection = selected;
    list.Select(selected);
    ShowDescription();
}

void MenuMain::ShowDescription() {
    ReplaceLineBreaks(description->paragraph[menuSelection]);
    description->Show(menuSelection);
}

// The line stays until ShowDescription next runs, as on a move of the highlight or a change of
// page.
void MenuMain::RefuseLocked() {
    HXAudio::PlayMenuSfx(HXAudio::SFX_INVALID);
    if (!lockedLine.empty()) description->GetTextMesh()->SetText(lockedLine);
}

void MenuMain::Tick() {
    if (MenuStep(state == &MenuMain::State_WaitForMenu)) state.Run(*this);
}

// Null for extras, quit and back, which open no menu of their own, as well as for a menu that was
// not assigned.
Ref<Object> MenuMain::MenuOf(int option) const {
    switch (option) {
        case OPTION_PLAY: return HXSaveManager::demoMode ? characterMenu : fileMenu;
        case OPTION_SETTINGS: return settingsMenu;
        case OPTION_BADGES: return badgesMenu;
        case OPTION_ALBUM: return albumMenu;
        case OPTION_CUTSCENES: return cutsceneMenu;
        default: return nullptr;
    }
}

// Runs on each tick of a page before input is acted on. Only options with a menu are in the loop,
// since MenuOf gives null for the others and would lock them; extras and quit follow the
// demonstration rules below.
void MenuMain::ApplyLocks() {
    for (const int option : {OPTION_PLAY, OPTION_SETTINGS, OPTION_BADGES, OPTION_ALBUM, OPTION_CUTSCENES}) {
        list.column.SetLocked(option, !MenuOf(option));
    }
    if (!HXSaveManager::demoMode) {
        list.column.SetLocked(OPTION_EXTRAS, false);
        list.column.SetLocked(OPTION_QUIT, false);
        return;
    }
    list.column.SetLocked(OPTION_EXTRAS, true);
    if (lockQuitInDemo) list.column.SetLocked(OPTION_QUIT, true);
}

void MenuMain::Navigate() {
    list.Select(menuSelection);
    if (list.Navigate(HXStage::menuInput, genericTimer)) {
        menuSelection = list.Selection();
        ShowDescription();
    }
}

void MenuMain::State_Main() {
    const HXMenuInput& input = HXStage::menuInput;
    ApplyLocks();
    // Tested before Navigate, or the cancel that moves the highlight to quit would also leave the
    // menu in the same tick.
    if (input.cancel && menuSelection == OPTION_QUIT) {
        BackToTitle();
        return;
    }
    Navigate();

    // ChoseLocked leaves `genericTimer` alone and Confirmed counts it down, so the lock runs down
    // once a tick.
    if (list.ChoseLocked(input, genericTimer)) {
        RefuseLocked();
    } else if (list.Confirmed(input, genericTimer)) {
        HXAudio::PlayMenuSfx(HXAudio::SFX_SELECT);
        if (menuSelection == OPTION_EXTRAS) {
            genericTimer = 0;
            ShowPage(true, OPTION_BADGES);
            state = &MenuMain::State_Gallery;
            return;
        }
        if (menuSelection == OPTION_QUIT) HXAudio::FadeMusic(kMusicFade);
        Choose();
        return;
    }
    UpdateMenuPosition();
}

void MenuMain::State_Gallery() {
    const HXMenuInput& input = HXStage::menuInput;
    ApplyLocks();
    Navigate();

    if (list.ChoseLocked(input, genericTimer)) {
        RefuseLocked();
    } else if (list.Confirmed(input, genericTimer)) {
        HXAudio::PlayMenuSfx(HXAudio::SFX_SELECT);
        if (menuSelection == OPTION_BACK) {
            genericTimer = 0;
            ShowPage(false, OPTION_EXTRAS);
            state = &MenuMain::State_Main;
        } else {
            Choose();
        }
    }
    UpdateMenuPosition();
}

void MenuMain::Choose() {
    cursor->optionSelected = true;
    state = &MenuMain::State_ModeSelected;
}

void MenuMain::BackToTitle() {
    HXAudio::FadeMusic(kMusicFade);
    LeaveScene({.scene = "MainMenu", .menuToLoad = HXSaveManager::MENU_TITLE});
    genericTimer = 0;
    state = &MenuMain::State_Quit;
}

void MenuMain::State_ModeSelected() {
    genericTimer += HXStage::deltaTime;
    if (cursor->timer > kChosenWait) return;
    if (menuSelection == OPTION_QUIT) {
        LeaveScene({.scene = "Quit", .menuToLoad = HXSaveManager::menuToLoad});
        genericTimer = 0;
        state = &MenuMain::State_Quit;
    } else {
        // If no menu opens, State_WaitForMenu finds `targetMenu` empty and hands control back at
        // once.
        targetMenu = OpenSubMenu(MenuOf(menuSelection));
        if (targetMenu && menuSelection == OPTION_CUTSCENES) {
            if (const auto viewer = targetMenu->Get<MenuCutsceneViewer>()) viewer->fromMainMenu = true;
        }
        genericTimer = 0;
        // The menu in its place has a cursor of its own.
        cursor->object->SetActive(false);
        state = &MenuMain::State_WaitForMenu;
    }
    UpdateMenuPosition();
}

void MenuMain::State_WaitForMenu() {
    const float k = Easing::SlowPerFrameRate();
    // Only the top and bottom panels move out; UpdateMenuPosition eases all the panels back to the
    // origin once a page state runs again.
    EaseLocal(*panels[PANEL_TOP], kTopPanelAway, k);
    EaseLocal(*panels[PANEL_BOTTOM], kBottomPanelAway, k);
    if (targetMenu) return;
    cursor->object->SetActive(true);
    state = menuSelection >= BUTTONS_MAINMENU ? &MenuMain::State_Gallery : &MenuMain::State_Main;
}

void MenuMain::UpdateMenuPosition() {
    list.Select(menuSelection);
    list.Highlight();
    const float k = Easing::PerFrameRate();
    for (const Ref<Object>& panel : panels) EaseLocal(*panel, Vec2(0), k);
}

void MenuMain::ResetMenuPosition() {
    for (const Ref<MenuOption>& option : menuOptions) {
        const Vec3 at = option->object->LocalPosition();
        option->object->SetLocalPosition(option->start.x, option->start.y, at.z);
    }
}

}  // namespace headlong
