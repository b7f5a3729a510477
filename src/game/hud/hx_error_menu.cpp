/*
 * Waits for a confirm and then starts the wipe to the main menu, once.
 */
#include "game/hud/hx_error_menu.hpp"

#include "engine/content/description.hpp"
#include "game/hud/elements/menu_cursor.hpp"
#include "game/hud/hx_screen_transition.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"

namespace headlong {

REGISTER_CLASS(HXErrorMenu, Component);

void HXErrorMenu::Tick() {
    if (leaving) return;
    // Refreshes the input that the next line reads.
    HXStage::UpdateMenuInput(false);
    if (!HXStage::menuInput.confirm) return;
    // Set before the wipe starts and never cleared, so a second confirm cannot start it again.
    leaving = true;
    if (const Ref<MenuCursor> cursor = object->GetInChildren<MenuCursor>()) cursor->optionSelected = true;
    HXSaveManager::menuToLoad = HXSaveManager::MENU_MAIN;
    HXScreenTransition::WipeTo("MainMenu");
    HXAudio::PlayMenuSfx(HXAudio::SFX_NEXT);
}

}  // namespace headlong
