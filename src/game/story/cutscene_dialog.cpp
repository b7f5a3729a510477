/*
 * Plays a conversation as stacked rows, one line at a time, then waits for Okay and destroys its
 * own object. Tick refreshes the menu input; LateTick starts the first line, times the one on
 * show, moves on through ShowNextLine and hands over to UpdateMenu at the end of the sequence.
 * Dialog and Scroll set where things belong, and Ease slides them there over the following frames.
 * currentLine counts steps of the sequence but currentDialogBox counts rows shown, so the two part
 * when steps are meant for other heroes.
 */
#include "game/story/cutscene_dialog.hpp"

#include <algorithm>
#include <cmath>

#include "engine/content/description.hpp"
#include "engine/scene/world.hpp"
#include "game/hud/elements/easing.hpp"
#include "game/hud/elements/menu_cursor.hpp"
#include "game/hud/elements/menu_option.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/story/player_dialog.hpp"

namespace headlong {

DESCRIBE_CLASS(CutsceneDialog, Component) {
    FIELDS(pfDialogBox, panel, yOffset, yIncrement, playOnStart, dialogSystem, dialogSequence, currentScene);
    FIELDS(scrollbarGroup, scrollbar, cursor, optionOkay);
}

void CutsceneDialog::Begin() {
    dialogBoxes.clear();
    // Steps meant for other heroes get a row too; rows are used in order of showing, so the spare
    // ones are left over at the end.
    for (int i = 0; i < dialogSequence.Count(); ++i) {
        const Ref<PlayerDialog> row = Instantiate(pfDialogBox);
        row->object->SetParent(panel, Keep::LocalPose);
        dialogBoxes.push_back(row);
    }
}

void CutsceneDialog::Tick() {
    HXStage::UpdateMenuInput(false);
}

void CutsceneDialog::Dialog(int db, int scene, int line) {
    PlayerDialog& row = *dialogBoxes[db];
    row.object->SetLocalPosition(kRowStartX, yOffset, 0);
    row.state = &PlayerDialog::State_Manual;
    yOffset += yIncrement;
    const DialogLine& shown = dialogSystem->Line(scene, line);
    ShowLine(row, shown, DialogDelivery::Queue);
    currentAudioLength = shown.Ticks();
}

void CutsceneDialog::Scroll(float by, bool showScrollbar) {
    // The first rows fit without scrolling. With yIncrement -100 and yOffset starting at 0, the
    // limit is -200: the second line finds yOffset at -100 and stays put, the third finds -200 and
    // scrolls.
    if (yOffset > kScrollFrom - yIncrement) return;
    panelYOffset -= by;
    optionOkay->start.y += by;
    const Vec3 at = optionOkay->object->LocalPosition();
    optionOkay->object->SetLocalPosition(at.x, at.y + by, at.z);
    if (scrollbarGroup && showScrollbar) scrollbarGroup->SetActive(true);
}

void CutsceneDialog::ShowNextLine() {
    ++currentDialogBox;
    Scroll(yIncrement, true);
    for (int i = currentLine + 1; i < dialogSequence.Count(); ++i) {
        if (!DialogCharacterMatch(i)) continue;
        currentLine = i;
        dialogTimer = 0;
        Dialog(currentDialogBox, currentScene, dialogSequence[i].ID);
        return;
    }
    // No later step is for this hero, so the advance is undone. yOffset has not changed since the
    // first Scroll, so its guard answers the same and the two moves cancel.
    Scroll(-yIncrement, false);
    --currentDialogBox;
    currentLine = dialogSequence.Count() - 1;
}

void CutsceneDialog::LateTick() {
    const HXMenuInput& input = HXStage::menuInput;
    if (startTimer < kStartDelay) {
        startTimer += HXStage::deltaTime;
    } else if (playOnStart && !playing) {
        playing = true;
        currentLine = dialogSequence.Count() - 1;
        for (int i = 0; i < dialogSequence.Count(); ++i) {
            if (!DialogCharacterMatch(i)) continue;
            currentLine = i;
            Dialog(currentDialogBox, currentScene, dialogSequence[i].ID);
            break;
        }
        // Nobody speaks to this hero, so the log counts as over at once. An empty sequence gives
        // -1, tested first because it cannot index a step.
        if (currentLine < 0 ||
            (currentLine == dialogSequence.Count() - 1 && !DialogCharacterMatch(currentLine))) {
            currentAudioLength = 0;
        }
    }
    if (playing) {
        dialogTimer += HXStage::frame;
        if (input.confirm) {
            // Ending the timer here makes lineOver true in this same frame.
            dialogTimer = currentAudioLength;
            for (int i = 0; i < dialogBoxes.Count(); ++i) {
                if (i == currentDialogBox) {
                    dialogBoxes[i]->FastForward();
                } else {
                    dialogBoxes[i]->StopAudio();
                }
            }
        }
        const bool lineOver = dialogTimer >= currentAudioLength;
        if (lineOver && currentLine < dialogSequence.Count() - 1) ShowNextLine();
        if (lineOver && currentLine >= dialogSequence.Count() - 1) {
            optionOkay->object->SetActive(true);
            UpdateMenu();
        }
    }
    Ease();
    // The scroll range: with four rows shown currentDialogBox is 3 and h is 200, so panelYOffset 0
    // puts the bar at -56 and 200 puts it at -312. Up to two rows h is not positive, and the
    // division is skipped.
    const float h = std::abs(yIncrement) * static_cast<float>(currentDialogBox) - std::abs(yIncrement);
    if (h > 0 && scrollbar) {
        scrollbar->SetLocalPosition(scrollbar->LocalPosition().x,
                                    panelYOffset / h * kScrollbarTravel + kScrollbarTop, -2);
    }
    HXAudio::quietTimer = 5;
}

void CutsceneDialog::Ease() {
    // A share of the way per frame that shrinks as frames get shorter, so that the rows slide alike at any
    // frame rate; a share that grew with the frame rate would pass 1 and carry them past their places.
    const float k = Easing::PerFrameRate();
    for (const Ref<PlayerDialog>& row : dialogBoxes) {
        const Vec3 at = row->object->LocalPosition();
        row->object->SetLocalPosition((k - 1) * at.x / k, at.y, 0);
    }
    const Vec3 at = panel->LocalPosition();
    panel->SetLocalPosition(0, (panelYOffset + (k - 1) * at.y) / k, 0);
}

void CutsceneDialog::UpdateMenu() {
    const HXMenuInput& input = HXStage::menuInput;
    const float a = std::abs(yIncrement);
    if (input.down) panelYOffset = std::min(panelYOffset + a, a * static_cast<float>(currentDialogBox) - a);
    if (input.up) panelYOffset = std::max(panelYOffset - a, 0.0f);
    // The wait keeps the confirm that cut the last line short from also pressing Okay.
    if (menuTimer < kOkayDelay) {
        menuTimer += HXStage::frame;
    } else if (input.confirm) {
        cursor->optionSelected = true;
        Destroy(object);
        HXAudio::PlaySfx(HXAudio::SFX_SELECT);
    }
}

}  // namespace headlong
