/*
 * Slides the prompt into place until it is answered, then opens the character select if the first
 * option was chosen, and destroys itself after either answer.
 */
#include "game/menus/new_game/menu_classic_prompt.hpp"

#include "engine/content/description.hpp"
#include "engine/scene/world.hpp"
#include "game/hud/elements/easing.hpp"
#include "game/menus/new_game/menu_game_mode.hpp"
#include "game/runtime/audio/hx_audio.hpp"

namespace headlong {

DESCRIBE_CLASS(MenuClassicPrompt, MenuPrompt) {
    FIELDS(previousMenu, nextMenu);
}

void MenuClassicPrompt::Begin() {
    MenuPrompt::Begin();
    state = &MenuClassicPrompt::State_Default;
}

void MenuClassicPrompt::State_Default() {
    if (Answered()) {
        if (menuSelection == 0) {
            const Ref<Object> characterTemplate = nextMenu;
            // Storing the result in the game-mode menu's `targetMenu` gives that menu the
            // character select to wait for once this prompt is gone.
            if (previousMenu) {
                previousMenu->targetMenu = previousMenu->OpenCharacterMenu(characterTemplate);
            } else {
                OpenSubMenu(characterTemplate);
            }
            HXAudio::PlaySfx(HXAudio::SFX_SELECT);
        }
        Destroy(object);
    }
    EaseLocalY(*object, kMenuOpenY, Easing::PerFrameRate());
}

}  // namespace headlong
