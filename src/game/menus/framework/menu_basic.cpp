/*
 * Runs a list of options as a small state machine. `State_Main` moves the highlight until an
 * option is chosen, `Choose` switches to `State_Exit`, and after a delay `GoOn` opens what comes
 * next. `genericTimer` serves twice: it counts down as the input lock, then up as the delay of
 * leaving.
 */
#include "game/menus/framework/menu_basic.hpp"

#include "engine/content/description.hpp"
#include "engine/scene/world.hpp"
#include "game/hud/elements/easing.hpp"
#include "game/hud/elements/menu_cursor.hpp"
#include "game/hud/elements/menu_option.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"

namespace headlong {

DESCRIBE_CLASS(MenuBasic, Component) {
    FIELDS(cursor, menuOptions, nextMenu, nextScene, moveOnExit, destroyOnExit);
}

void MenuBasic::Begin() {
    buttonCount = menuOptions.Count();
    // An empty list is left unbound, which is why `UpdateMenuPosition` asks `IsBound` first.
    if (buttonCount > 0) {
        list.Bind(menuOptions, cursor, {.wraps = false, .lockClock = MenuClock::UNSCALED});
    }
    HXStage::currentStage->SetRequestDisablePausing(this);
    state = &MenuBasic::State_Main;
}

void MenuBasic::Tick() {
    if (MenuStep()) state.Run(*this);
}

void MenuBasic::UpdateMenuPosition() {
    if (!list.IsBound()) return;
    list.Select(menuSelection);
    list.Highlight();
}

void MenuBasic::State_Main() {
    const HXMenuInput& input = HXStage::menuInput;
    EaseLocalY(*object, kMenuOpenY, Easing::PerFrameRate());
    if (buttonCount == 0) {
        if (input.confirm || input.cancel) Choose();
        return;
    }

    list.Navigate(input, genericTimer, menuSelection);
    UpdateMenuPosition();
    // The highlight moves even under the lock; only choosing waits. `Navigate` sets the lock anew
    // when a cancel jumps to the last option, so that press does not also close the list.
    if (!list.IsUnlocked(genericTimer)) return;

    // With a single option, index 0 is both first and last: confirm goes on, and cancel closes.
    if (menuSelection == 0 && input.confirm) {
        Choose();
    } else if (menuSelection == buttonCount - 1 && (input.confirm || input.cancel)) {
        // The stage forgets the request of a component that is gone.
        HXAudio::PlayMenuSfx(HXAudio::SFX_SELECT);
        Destroy(object);
    }
}

void MenuBasic::Choose() {
    if (cursor) cursor->optionSelected = true;
    HXAudio::PlayMenuSfx(HXAudio::SFX_SELECT);
    state = &MenuBasic::State_Exit;
}

void MenuBasic::State_Exit() {
    if (moveOnExit) EaseLocalY(*object, kMenuAwayDown, Easing::PerFrameRate());
    genericTimer += HXStage::deltaTime;
    // Counting from 0 at a `deltaTime` of 1, the 31st tick is the first above 30.
    if (genericTimer > kLeaveTicks) GoOn();
}

void MenuBasic::GoOn() {
    // A menu that is not destroyed would otherwise keep its request, and the stage could not be
    // paused.
    HXStage::currentStage->ResetRequestDisablePausing(this);
    if (nextMenu) {
        Instantiate(nextMenu);
    } else if (!nextScene.empty()) {
        LeaveScene({.type = HXTransitionTypes::WIPE,
                    .speed = kNextSceneWipeSpeed,
                    .scene = nextScene,
                    .menuToLoad = HXSaveManager::MENU_MAIN});
    }
    if (destroyOnExit) {
        Destroy(object);
    } else {
        state = &MenuBasic::State_Wait;
    }
}

}  // namespace headlong
