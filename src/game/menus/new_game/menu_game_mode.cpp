/*
 * Lets the player choose adventure or classic for a new game and hands over to the next menu. When
 * MenuStep allows, Tick runs one state: State_Main reads input and opens a submenu, then
 * State_WaitForMenu keeps this page out of view until that submenu is gone and State_Main resumes
 * with the same selection. The choice is kept in HXSaveManager::gameMode, where the later steps of
 * the new game read it.
 */
#include "game/menus/new_game/menu_game_mode.hpp"

#include "engine/content/description.hpp"
#include "engine/scene/world.hpp"
#include "engine/text/text_mesh.hpp"
#include "game/hud/elements/easing.hpp"
#include "game/hud/elements/menu_cursor.hpp"
#include "game/hud/elements/menu_option.hpp"
#include "game/hud/elements/menu_text.hpp"
#include "game/menus/new_game/menu_character_select.hpp"
#include "game/menus/new_game/menu_classic_prompt.hpp"
#include "game/menus/new_game/menu_file.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"

namespace headlong {

DESCRIBE_CLASS(MenuGameMode, Component) {
    FIELDS(cursor, menuOptions, description, characterMenu, classicMenu);
}

void MenuGameMode::NewGameSaved(bool /*saved*/) {
    Destroy(object);
}

void MenuGameMode::Begin() {
    buttonCount = menuOptions.Count();
    list.Bind(menuOptions, cursor);
    state = &MenuGameMode::State_Main;
}

void MenuGameMode::Tick() {
    if (MenuStep(state == &MenuGameMode::State_WaitForMenu)) state.Run(*this);
}

Ref<Object> MenuGameMode::OpenCharacterMenu(const Ref<Object>& characterTemplate) const {
    const Ref<Object> opened = OpenSubMenu(characterTemplate);
    // A submenu without a MenuCharacterSelect still opens, but gets no link to the file menu.
    if (const auto heroMenu = opened->Get<MenuCharacterSelect>()) heroMenu->fileMenu = fileMenu;
    return opened;
}

void MenuGameMode::State_Main() {
    const HXMenuInput& input = HXStage::menuInput;
    // The list takes menuSelection, moves it and gives it back; in another order the move would be
    // lost.
    list.Select(menuSelection);
    list.Navigate(input, genericTimer);
    menuSelection = list.Selection();
    description->GetTextMesh()->SetText(
        HXStage::WrapText(description->paragraph[menuSelection], kWrapColumns));

    if (list.IsUnlocked(genericTimer)) {
        if (input.confirm && (menuSelection == OPTION_ADVENTURE || menuSelection == OPTION_CLASSIC)) {
            const bool classic = menuSelection == OPTION_CLASSIC;
            // Stored before the submenu opens. Backing out leaves the value in place until the
            // next confirm overwrites it.
            HXSaveManager::gameMode = classic ? HXGameMode::CLASSIC : HXGameMode::ADVENTURE;
            HXAudio::PlayMenuSfx(HXAudio::SFX_SELECT);
            if (classic && classicMenu) {
                targetMenu = OpenSubMenu(classicMenu);
                if (const auto prompt = targetMenu->Get<MenuClassicPrompt>()) prompt->previousMenu = this;
            } else {
                targetMenu = OpenCharacterMenu(characterMenu);
            }
            state = &MenuGameMode::State_WaitForMenu;
        } else if (menuSelection == buttonCount - 1 && (input.confirm || input.cancel)) {
            HXAudio::PlayMenuSfx(HXAudio::SFX_SELECT);
            if (fileMenu && fileMenu->newGameOnFreshFile) fileMenu->newGameMenu = true;
            Destroy(object);
        }
    }
    UpdateMenuPosition();
}

void MenuGameMode::State_WaitForMenu() {
    EaseLocalY(*object, kMenuAwayUp, Easing::PerFrameRate());
    // targetMenu tests empty once the submenu has been destroyed, which brings this page back.
    if (!targetMenu) state = &MenuGameMode::State_Main;
}

void MenuGameMode::UpdateMenuPosition() {
    list.Select(menuSelection);
    list.Highlight();
    EaseLocalY(*object, kMenuOpenY, Easing::PerFrameRate());
}

void MenuGameMode::ResetMenuPosition() {
    for (const Ref<MenuOption>& option : menuOptions) {
        // Restores x and y alone; z keeps its current value.
        const Vec3 at = option->object->LocalPosition();
        option->object->SetLocalPosition(option->start.x, option->start.y, at.z);
    }
}

}  // namespace headlong
