/*
 * Runs one of two states from Tick, hidden or shown, once the stage's objects are registered.
 * Hidden, it asks each tick whether something can be skipped, holds or drops a request against the
 * stage's own pausing to match, and opens on pause or Escape. Shown, the stage stands still while
 * the option column takes input; choosing either option ends in Resume, which restarts the stage
 * and moves the menu out of view. IsSkippable leaves in `currentEvent` the sequence that
 * SkipCutscene then ends.
 */
#include "game/hud/menus/menu_cutscene_pause.hpp"

#include "engine/content/description.hpp"
#include "engine/input/input.hpp"
#include "game/hud/elements/menu_cursor.hpp"
#include "game/hud/elements/menu_option.hpp"
#include "game/hud/menus/resume_stage.hpp"
#include "game/hud/menus/skippable_scene.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {

REGISTER_CLASS(SkippableScene, Component);

DESCRIBE_CLASS(MenuCutscenePause, Component) {
    FIELDS(cursor, menuOptions, targetEvents, zuvuvCutscene, auditoriumCutscene, timeCapsuleMenu);
    FIELDS(vadavAutoplayMenu);
}

void MenuCutscenePause::Begin() {
    column.Bind(menuOptions, cursor);
    menuSelection = kResume;
    buttonCount = column.Count();
    genericTimer = kFirstOpeningDelay;
    state = &MenuCutscenePause::State_Default;
    MoveTo(kHiddenX);
}

void MenuCutscenePause::Tick() {
    if (HXStage::objectsRegistered) state.Run(*this);
}

void MenuCutscenePause::MoveTo(float x) {
    const Vec3 at = object->LocalPosition();
    object->SetLocalPosition(x, at.y, at.z);
}

// What there is to skip.

bool MenuCutscenePause::IsSkippable() {
    // Cleared on each call, so that a match found further down leaves -1 and SkipCutscene does not
    // end a sequence remembered from an earlier tick.
    currentEvent = -1;
    for (int i = 0; i < targetEvents.Count(); ++i) {
        if (targetEvents[i] && targetEvents[i]->IsSkippable()) {
            currentEvent = i;
            return true;
        }
    }
    if ((zuvuvCutscene && zuvuvCutscene->IsSkippable()) ||
        (auditoriumCutscene && auditoriumCutscene->IsSkippable())) {
        return true;
    }
    return timeCapsuleMenu && timeCapsuleMenu->IsSkippable();
}

bool MenuCutscenePause::SkipCutscene() {
    // Asked anew because the call also refreshes `currentEvent`, which the next step relies on.
    if (!IsSkippable()) return false;
    // Only the sequence that plays: ending one that never began would leave the story where it ends.
    if (currentEvent >= 0) targetEvents[currentEvent]->SkipScene();
    if (zuvuvCutscene) zuvuvCutscene->SkipScene();
    if (timeCapsuleMenu) timeCapsuleMenu->SkipScene();
    // Dropped once it reports that something ended, so later skips leave it alone. IsSkippable
    // does not ask it, so an audio log alone never brings the menu in.
    if (vadavAutoplayMenu && vadavAutoplayMenu->SkipScene()) vadavAutoplayMenu = nullptr;
    if (auditoriumCutscene && auditoriumCutscene->IsSkippable()) auditoriumCutscene->SkipScene();
    return true;
}

// Hidden.

void MenuCutscenePause::State_Default() {
    const bool skippable = IsSkippable();
    // Renewed each hidden tick. State_Main leaves the request as it is, so it holds while the menu
    // is shown and until a hidden tick finds nothing to skip.
    KeepStagePauseMenuShut(skippable);
    if (skippable && (HXStage::menuInput.pause || Input::Key(KeyCode::Escape).pressed)) Open();
}

void MenuCutscenePause::KeepStagePauseMenuShut(bool skippable) {
    HXStage& stage = *HXStage::currentStage;
    if (skippable) {
        stage.SetRequestDisablePausing(this);
    } else {
        stage.ResetRequestDisablePausing(this);
    }
}

void MenuCutscenePause::Open() {
    HXStage::SetStageRunning(false, true);
    HXAudio::PlayMenuSfx(HXAudio::SFX_SLIDER);
    HXAudio::PauseSfx();
    HXAudio::PauseMusic();
    HXAudio::PauseJingle();
    state = &MenuCutscenePause::State_Main;
    MoveTo(0);
}

// Shown.

void MenuCutscenePause::State_Main() {
    if (!HXStage::IsPaused()) HXStage::UpdateMenuInput(false);
    const HXMenuInput& input = HXStage::menuInput;
    // `menuSelection` is the lasting value and the column works on a copy, which is how the reset
    // in Resume reaches the column at the next opening.
    column.selection = menuSelection;
    column.Navigate(input);
    menuSelection = column.selection;

    // Set only by Begin and run down only here, so the first opening ignores confirm and pause
    // until the delay is spent; later openings answer at once.
    if (genericTimer > 0) {
        genericTimer -= HXStage::frame;
    } else if (input.confirm || input.pause) {
        // Pause acts as confirm does: with skip highlighted, either one skips. Resume follows even
        // if SkipCutscene found nothing left to end.
        if (menuSelection == kSkip) SkipCutscene();
        Resume();
    }
    UpdateMenuPosition();
}

void MenuCutscenePause::Resume() {
    ResumeStageAndSound();
    state = &MenuCutscenePause::State_Default;
    menuSelection = kResume;
    MoveTo(kHiddenX);
}

void MenuCutscenePause::UpdateMenuPosition() {
    column.Highlight(menuSelection);
}

void MenuCutscenePause::ResetMenuPosition() {
    for (const Ref<MenuOption>& option : menuOptions) option->object->SetLocalPosition(option->start);
}

}  // namespace headlong
