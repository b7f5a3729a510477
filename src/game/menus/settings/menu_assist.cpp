/*
 * Edits four on/off options that live as bytes in HXSaveManager, either as a settings page or as
 * the last step of a new game. State_Main moves the selection, steps the selected value and
 * redraws the knobs from the live bytes, so a change takes effect before anything is saved.
 * isNewSavefileMenu decides the rest: the new-game page can save and go to State_Exit, or restore
 * the values noted in Begin, while the settings page leaves its changes in place.
 */
#include "game/menus/settings/menu_assist.hpp"

#include "engine/content/description.hpp"
#include "engine/math/scalar.hpp"
#include "engine/scene/world.hpp"
#include "game/hud/elements/easing.hpp"
#include "game/hud/elements/menu_cursor.hpp"
#include "game/hud/elements/menu_option.hpp"
#include "game/hud/elements/menu_text.hpp"
#include "game/menus/framework/menu_slider.hpp"
#include "game/menus/framework/new_game_chain.hpp"
#include "game/menus/settings/menu_settings.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"

namespace headlong {
namespace {

// Returns a reference to the live byte, so assigning to it changes the option. The default case
// also takes any index outside the four, so callers keep below kOptionCount.
std::uint8_t& AssistValue(int option) {
    switch (option) {
        case MenuAssist::OPTION_GUARD: return HXSaveManager::assistGuard;
        case MenuAssist::OPTION_KNOCKBACK: return HXSaveManager::assistKnockback;
        case MenuAssist::OPTION_REVIVALS: return HXSaveManager::assistRevive;
        default: return HXSaveManager::assistContinue;
    }
}

/// A slot file may hold any byte; the page reads it as off or on.
int OffOrOn(std::uint8_t value) {
    return Clamp(static_cast<int>(value), 0, 1);
}

}  // namespace

DESCRIBE_CLASS(MenuAssist, Component) {
    FIELDS(cursor, menuOptions, pfSliderBar, pfSliderText, hint, isNewSavefileMenu);
}

int MenuAssist::StartEntry() const {
    // Six entries give 4, just before back at 5. Two entries give 1, which is also the last, and
    // one gives 0.
    return buttonCount <= 1 ? 0 : Max(buttonCount - 2, 1);
}

void MenuAssist::Begin() {
    buttonCount = menuOptions.Count();
    // The input lock runs on unscaled time, so slowing the game clock does not lengthen it.
    list.Bind(menuOptions, cursor, {.lockClock = MenuClock::UNSCALED});
    menuSelection = isNewSavefileMenu ? StartEntry() : 0;
    // The raw bytes are noted before any input can change them; RestoreInitialValues depends on
    // that.
    initialAssistGuardValue = HXSaveManager::assistGuard;
    initialAssistKnockbackValue = HXSaveManager::assistKnockback;
    initialAssistRevivalsValue = HXSaveManager::assistRevive;
    initialAssistContinueValue = HXSaveManager::assistContinue;
    if (isNewSavefileMenu) {
        const Vec3 at = object->LocalPosition();
        // Starts 360 above its place; State_Main then eases it down to kMenuOpenY.
        object->SetLocalPosition(at.x, at.y + kSlideIn, at.z);
    }
    UpdateSliders();
    state = &MenuAssist::State_Main;
}

void MenuAssist::Tick() {
    if (MenuStep()) state.Run(*this);
}

void MenuAssist::State_Main() {
    const HXMenuInput& input = HXStage::menuInput;
    if (isNewSavefileMenu) EaseLocalY(*object, kMenuOpenY, Easing::PerFrameRate());

    list.Navigate(input, genericTimer, menuSelection);

    const int direction = SliderDirection(input);
    if (direction != 0 && menuSelection < kOptionCount) {
        std::uint8_t& value = AssistValue(menuSelection);
        // Normalising first matters for odd bytes: a stored 7 counts as 1, so one step left gives
        // 0 rather than 6.
        value = static_cast<std::uint8_t>(StepSetting(OffOrOn(value), direction, 1, 0, 1));
        HXAudio::PlayMenuSfx(HXAudio::SFX_SLIDER);
        cursor->Refresh(kCursorRefresh);
    }
    UpdateSliders();

    if (list.IsUnlocked(genericTimer)) {
        const bool onLast = menuSelection == buttonCount - 1;
        // On a page so short that the start entry is also the last, !onLast makes confirm mean
        // back.
        if (isNewSavefileMenu && menuSelection == StartEntry() && !onLast && input.confirm) {
            StartNewGame();
            return;
        }
        if (onLast && (input.confirm || input.cancel)) {
            // Backing out of a new game undoes the changes. The settings page keeps them and puts
            // the menu it came from back in place.
            if (isNewSavefileMenu) {
                RestoreInitialValues();
            } else if (sourceMenu) {
                sourceMenu->object->SetLocalPosition(Vec3(0));
            }
            HXAudio::PlayMenuSfx(HXAudio::SFX_SELECT);
            Destroy(object);
            return;
        }
    }
    UpdateMenuPosition();
}

void MenuAssist::StartNewGame() {
    // Reset before saving, so the new file begins with no play time.
    HXSaveManager::playTime = 0;
    const bool saved = HXSaveManager::SaveToFile(HXSaveManager::fileSlot);
    // The chain is told whether the save worked; this page leaves either way.
    CloseNewGameChain(saved);
    genericTimer = 0;
    state = &MenuAssist::State_Exit;
    HXAudio::PlayMenuSfx(HXAudio::SFX_SELECT);
}

void MenuAssist::RestoreInitialValues() {
    // Values come back normalised, so a byte that was 7 is restored as 1.
    HXSaveManager::assistGuard = static_cast<std::uint8_t>(OffOrOn(initialAssistGuardValue));
    HXSaveManager::assistKnockback = static_cast<std::uint8_t>(OffOrOn(initialAssistKnockbackValue));
    HXSaveManager::assistRevive = static_cast<std::uint8_t>(OffOrOn(initialAssistRevivalsValue));
    HXSaveManager::assistContinue = static_cast<std::uint8_t>(OffOrOn(initialAssistContinueValue));
}

void MenuAssist::State_Exit() {
    EaseLocalY(*object, kMenuAwayDown, Easing::PerFrameRate());
    genericTimer += HXStage::frameScale;
    if (genericTimer > kExitTicks) Destroy(object);
}

void MenuAssist::UpdateSliders() {
    for (int option = 0; option < kOptionCount; ++option) {
        const int value = OffOrOn(AssistValue(option));
        // Off puts the knob at 224 and on at 224 + 96 = 320. Both slider arrays need at least
        // kOptionCount entries.
        PlaceKnob(*pfSliderBar[option], kKnobStart + kKnobStep * value);
        ShowValueText(*pfSliderText[option], value);
    }
}

void MenuAssist::UpdateMenuPosition() {
    list.Select(menuSelection);
    list.Highlight();
    // An entry without a paragraph leaves the previous hint showing.
    if (hint && hint->paragraph.HasIndex(menuSelection)) hint->Show(menuSelection);
}

void MenuAssist::ResetMenuPosition() {
    for (const Ref<MenuOption>& option : menuOptions) {
        const Vec3 at = option->object->LocalPosition();
        option->object->SetLocalPosition(option->start.x, option->start.y, at.z);
    }
}

}  // namespace headlong
