/*
 * Runs the shared flow of the debug menus as two states. The main state navigates, changes values
 * and waits for a confirm; the transition state counts a short delay, asks the derived menu for
 * the next scene and starts the wipe. Derived menus supply the values and the result through the
 * virtual methods, while selection, timer and column live here.
 */
#include "game/menus/debug/debug_menu.hpp"

#include "engine/content/description.hpp"
#include "game/hud/elements/easing.hpp"
#include "game/hud/elements/menu_cursor.hpp"
#include "game/menus/framework/menu_conventions.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"

namespace headlong {

DESCRIBE_CLASS(DebugMenu, Component) {
    FIELDS(cursor, pfButtons, pfTextBox, menuSpritesRegular, menuSpritesSelected, xOffsetRegular,
           xOffsetSelected);
}

// Copies the chosen stage's name and ID into the current stage, so a derived Begin that reads the
// ID has to call this first.
void DebugMenu::Begin() {
    HXStage& stage = *HXStage::currentStage;
    stage.stageName = HXSaveManager::debugStageName;
    stage.stageID = HXSaveManager::debugStageID;
    buttonCount = pfButtons.Count();
    column.Bind(pfButtons, cursor);
    column.AimX(xOffsetRegular + kScreenMiddle, xOffsetSelected + kScreenMiddle, menuSelection);
    column.ShowPictures(menuSpritesRegular, menuSpritesSelected, menuSelection);
    state = &DebugMenu::State_Main;
}

void DebugMenu::Tick() {
    if (MenuStep()) state.Run(*this);
}

void DebugMenu::Navigate() {
    const HXMenuInput& input = HXStage::menuInput;
    column.selection = menuSelection;
    // Cancel counts only in a tick without a move and jumps to the last entry instead of leaving.
    // The timer set below then holds back confirm for 10 ticks.
    if (column.Navigate(input) == OptionColumn::Move::NONE && input.cancel &&
        menuSelection != buttonCount - 1) {
        column.selection = buttonCount - 1;
        genericTimer = kCancelLock;
        HXAudio::PlayMenuSfx(HXAudio::SFX_MOVE);
    }
    menuSelection = column.selection;
}

void DebugMenu::State_Main() {
    const HXMenuInput& input = HXStage::menuInput;
    Navigate();
    column.ShowPictures(menuSpritesRegular, menuSpritesSelected, menuSelection);
    ShowValues();

    // Right wins if both are pressed. The values are written again so that the change shows in the
    // same tick.
    if (input.right || input.left) {
        HXAudio::PlayMenuSfx(HXAudio::SFX_SLIDER);
        Adjust(input.right ? 1 : -1);
        ShowValues();
    }

    if (genericTimer > 0) {
        genericTimer -= HXStage::deltaTime;
    } else if (input.confirm && CanConfirm(menuSelection)) {
        // The timer counts down as a lock in this state and up as a delay in the next, so it has
        // to start again from zero.
        genericTimer = 0;
        state = &DebugMenu::State_Transition;
        cursor->optionSelected = true;
        HXAudio::PlayMenuSfx(HXAudio::SFX_SELECT);
    }
    UpdateMenuPosition();
}

void DebugMenu::State_Transition() {
    genericTimer += HXStage::deltaTime;
    // At a delta of 1 per tick, the 31st tick is the first to pass.
    if (genericTimer <= kLeaveTicks) return;
    // Leave has side effects, such as adding crystals, so it must run once per confirm, and before
    // the transition that it aims.
    const std::string scene(Leave(menuSelection));
    StartTransition(HXTransitionTypes::WIPE, kWipeSpeed, scene);
    HXAudio::PlayMenuSfx(HXAudio::SFX_NEXT);
    object->SetActive(false);
}

void DebugMenu::UpdateMenuPosition() {
    column.Glide(Easing::PerFrameRate());
    column.PlaceCursor(menuSelection);
    // The aim follows the glide, so a new selection starts to slide in the next tick.
    column.AimX(xOffsetRegular + kScreenMiddle, xOffsetSelected + kScreenMiddle, menuSelection);
    if (pfTextBox) {
        const Vec3 beside = column.Button(menuSelection).Position();
        const Vec3 at = pfTextBox->Position();
        pfTextBox->SetPosition(beside.x + kTextBoxGap, beside.y, at.z);
    }
}

void DebugMenu::ResetMenuPosition() {
    column.ResetX();
}

}  // namespace headlong
