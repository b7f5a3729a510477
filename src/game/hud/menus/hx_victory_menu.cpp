/*
 * Steps through setting up, choosing and leaving, one handler per tick, and then stays idle.
 * Whichever button is confirmed, the exit depends on challengeMode alone. The column keeps the
 * highlight's motion, while menuSelection is copied into it before navigating and back afterwards.
 */
#include "game/hud/menus/hx_victory_menu.hpp"

#include "game/hud/results/capsule_reveal.hpp"

#include "engine/content/description.hpp"
#include "game/hud/elements/easing.hpp"
#include "game/hud/elements/menu_cursor.hpp"
#include "game/hud/hx_screen_transition.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"

namespace headlong {
namespace {

constexpr float kScreenMiddle = 320;
constexpr float kTextBoxGap = 96;

enum Step { SET_UP, CHOOSING, LEAVING, GONE };

}  // namespace

DESCRIBE_CLASS(HXVictoryMenu, Component) {
    FIELDS(challengeMode, timeCapsuleScene, cursor, pfButtons, pfTextBox, menuSpritesRegular,
           menuSpritesSelected, xOffsetRegular);
    FIELDS(xOffsetSelected);
}

void HXVictoryMenu::Tick() {
    genericTimer += HXStage::deltaTime;
    switch (animationStep) {
        case SET_UP: SetUp(); break;
        case CHOOSING: Choose(); break;
        case LEAVING: Leave(); break;
        default: break;
    }
}

// Takes a tick of its own, so no input is read before the column has its buttons.
void HXVictoryMenu::SetUp() {
    column.Bind(pfButtons, cursor);
    buttonCount = column.Count();
    menuSelection = 0;
    column.AimX(xOffsetRegular + kScreenMiddle, xOffsetSelected + kScreenMiddle, menuSelection);
    column.ShowPictures(menuSpritesRegular, menuSpritesSelected, menuSelection);
    genericTimer = 0;
    animationStep = CHOOSING;
}

void HXVictoryMenu::Choose() {
    UpdateMenuPosition();
    HXStage::UpdateMenuInput(false);
    column.selection = menuSelection;
    // A press that moves the highlight and confirms in the same tick only moves it, so a row the
    // player has just reached is not chosen by accident.
    const bool moved = column.Navigate(HXStage::menuInput) != OptionColumn::Move::NONE;
    menuSelection = column.selection;
    if (!moved && HXStage::menuInput.confirm) {
        column.Choose();
        genericTimer = 0;
        animationStep = LEAVING;
    }
    column.ShowPictures(menuSpritesRegular, menuSpritesSelected, menuSelection);
}

// Called before the input is read, so the cursor and text box follow a new selection one tick
// later.
void HXVictoryMenu::UpdateMenuPosition() {
    column.Glide(Easing::kPerFrame);
    column.PlaceCursor(menuSelection);
    const Vec3 beside = column.Button(menuSelection).Position();
    pfTextBox->SetPosition(beside.x + kTextBoxGap, beside.y, pfTextBox->Position().z);
    column.AimX(xOffsetRegular + kScreenMiddle, xOffsetSelected + kScreenMiddle, menuSelection);
}

void HXVictoryMenu::Leave() {
    // Counted twice a tick, so the wait is half as long as it reads.
    if (genericTimer < kLeaveTicks) {
        // At a deltaTime of 1, Tick and this line bring the timer to 2, 4, 6 and so on, and the
        // wipe starts on the 26th tick after the choice.
        genericTimer += HXStage::deltaTime;
        return;
    }
    if (challengeMode) {
        HXSaveManager::menuToLoad = HXSaveManager::MENU_ARENA;
        HXScreenTransition::WipeTo(CapsuleSceneOr(timeCapsuleScene, "ArenaMenu"));
    } else {
        HXSaveManager::menuToLoad = HXSaveManager::MENU_MAIN;
        HXScreenTransition::WipeTo("MainMenu");
    }
    HXStage::DropCheckpoint();
    HXSaveManager::activatedDialogZones.Fill(false);
    HXAudio::PlayMenuSfx(HXAudio::SFX_NEXT);
    // Tick has no handler for GONE, so the wipe is started once.
    animationStep = GONE;
}

}  // namespace headlong
