/*
 * Alternates between two states: choosing an entry, and waiting while the chosen page is open.
 * Open creates the page, links it back to this menu and moves the hub out of view;
 * State_WaitForMenu brings the hub back once the page is gone. The hub stays alive meanwhile, so
 * its selection is kept. Leave saves the preferences and ends the menu.
 */
#include "game/menus/settings/menu_settings.hpp"

#include "engine/content/description.hpp"
#include "engine/scene/world.hpp"
#include "game/hud/elements/menu_cursor.hpp"
#include "game/hud/elements/menu_option.hpp"
#include "game/menus/framework/menu_conventions.hpp"
#include "game/menus/settings/menu_assist.hpp"
#include "game/menus/settings/menu_audio.hpp"
#include "game/menus/settings/menu_controls.hpp"
#include "game/menus/settings/menu_display.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"

namespace headlong {

DESCRIBE_CLASS(MenuSettings, Component) {
    FIELDS(cursor, menuOptions, controlsMenu, audioMenu, displayMenu, assistMenu, sourceMenu);
}

void MenuSettings::Begin() {
    buttonCount = menuOptions.Count();
    list.Bind(menuOptions, cursor, {.lockClock = MenuClock::UNSCALED});
    state = &MenuSettings::State_Main;
}

void MenuSettings::Tick() {
    if (MenuStep(state == &MenuSettings::State_WaitForMenu)) state.Run(*this);
}

void MenuSettings::State_Main() {
    const HXMenuInput& input = HXStage::menuInput;
    list.Navigate(input, genericTimer, menuSelection);

    if (list.IsUnlocked(genericTimer)) {
        // The last entry is the way back, and there cancel works like confirm. On the other
        // entries only confirm is handled here.
        if (menuSelection == buttonCount - 1) {
            if (input.confirm || input.cancel) {
                Leave();
                return;
            }
        } else if (input.confirm) {
            Open(menuSelection);
        }
    }
    UpdateMenuPosition();
}

void MenuSettings::Open(int entry) {
    Ref<Component> page;
    switch (entry) {
        case OPTION_CONTROLS:
            if (controlsMenu) page = Instantiate(controlsMenu);
            break;
        case OPTION_AUDIO:
            if (audioMenu) page = Instantiate(audioMenu);
            break;
        case OPTION_DISPLAY:
            if (displayMenu) page = Instantiate(displayMenu);
            break;
        case OPTION_ASSIST:
            if (assistMenu) page = Instantiate(assistMenu);
            break;
        default: break;
    }
    // Without a page nothing has changed yet, so the hub stays in State_Main and goes on taking
    // input.
    if (!page) return;
    // The page is held as a plain Component, so each cast finds out which kind it is; the one that
    // fits receives the link back.
    if (const auto controls = page.As<MenuControls>()) controls->sourceMenu = this;
    if (const auto audio = page.As<MenuAudio>()) audio->sourceMenu = this;
    if (const auto display = page.As<MenuDisplay>()) display->sourceMenu = this;
    if (const auto assist = page.As<MenuAssist>()) assist->sourceMenu = this;
    targetMenu = page->object;
    HXAudio::PlayMenuSfx(HXAudio::SFX_SELECT);
    state = &MenuSettings::State_WaitForMenu;
    object->SetLocalPosition(kAwayPosition);
}

void MenuSettings::Leave() {
    // Preferences are written before control goes back to the opener.
    HXSaveManager::SavePrefs();
    HXAudio::PlayMenuSfx(HXAudio::SFX_SELECT);
    HandBack(sourceMenu);
    // Whoever opened it from the main menu waits for it to go, so it goes in every case.
    Destroy(object);
}

void MenuSettings::State_WaitForMenu() {
    // Nothing in this class clears `targetMenu`; the wait ends when the reference itself tests
    // empty.
    if (targetMenu) return;
    object->SetLocalPosition(Vec3(0));
    state = &MenuSettings::State_Main;
}

void MenuSettings::UpdateMenuPosition() {
    list.Select(menuSelection);
    list.Highlight();
}

void MenuSettings::ResetMenuPosition() {
    for (const Ref<MenuOption>& option : menuOptions) {
        // Only x and y go back to the start, while the current depth is kept.
        const Vec3 at = option->object->LocalPosition();
        option->object->SetLocalPosition(option->start.x, option->start.y, at.z);
    }
}

}  // namespace headlong
