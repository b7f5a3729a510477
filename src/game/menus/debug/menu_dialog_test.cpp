/*
 * Steps through the cutscenes and lines of a dialogue source and plays the chosen line in a
 * dialogue box. Both are found through plain component references and looked up again at each use,
 * so the menu still works when either is absent. Each tick writes the read-outs, then handles
 * movement, then confirm. The counts fall back to 0 without a source, and the other methods rely
 * on that instead of testing the source themselves.
 */
#include "game/menus/debug/menu_dialog_test.hpp"

#include <fmt/format.h>

#include "engine/content/description.hpp"
#include "engine/math/scalar.hpp"
#include "engine/text/text_mesh.hpp"
#include "game/hud/elements/menu_cursor.hpp"
#include "game/hud/elements/menu_text.hpp"
#include "game/menus/debug/dialog_test_seam.hpp"
#include "game/menus/framework/menu_conventions.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

void Write(MenuText& text, std::string_view value) {
    text.GetTextMesh()->SetText(value);
}

}  // namespace

DESCRIBE_CLASS(MenuDialogTest, Component) {
    FIELDS(genericTimer, dialogSystem, portraitSprites, currentSceneText, currentLineText,
           currentSceneDescription, currentLineDescription);
    FIELDS(pfButtons, menuSpritesRegular, menuSpritesSelected, dialogBox, cursor);
}

// The reference is to a plain component, so the cast finds out whether it also implements the
// interface. Null means either an empty reference or a component that does not.
const DialogTestSource* MenuDialogTest::Source() const {
    return dialogSystem ? dynamic_cast<const DialogTestSource*>(dialogSystem.Get()) : nullptr;
}

DialogTestBox* MenuDialogTest::Box() const {
    return dialogBox ? dynamic_cast<DialogTestBox*>(dialogBox.Get()) : nullptr;
}

int MenuDialogTest::CutsceneCount() const {
    const DialogTestSource* source = Source();
    return source ? source->CutsceneCount() : 0;
}

// A count above 0 proves that there is a source and that the current scene is in range;
// ShowReadOuts and PlayLine use the source on the strength of it.
int MenuDialogTest::LineCount() const {
    const DialogTestSource* source = Source();
    return source && currentScene < CutsceneCount() ? source->LineCount(currentScene) : 0;
}

void MenuDialogTest::Begin() {
    buttonCount = pfButtons.Count();
    column.Bind(pfButtons, cursor);
    column.ShowPictures(menuSpritesRegular, menuSpritesSelected, menuSelection);
    state = &MenuDialogTest::State_Main;
}

void MenuDialogTest::Tick() {
    if (MenuStep()) state.Run(*this);
}

void MenuDialogTest::State_Main() {
    // The read-outs come before the input, so a changed scene or line appears in the next tick.
    ShowReadOuts();
    Move();
    column.ShowPictures(menuSpritesRegular, menuSpritesSelected, menuSelection);
    if (cursor) column.PlaceCursor(menuSelection);

    const HXMenuInput& input = HXStage::menuInput;
    if (genericTimer > 0) {
        genericTimer -= HXStage::deltaTime;
    } else if (input.confirm && menuSelection == ENTRY_PLAY) {
        PlayLine();
    } else if (input.confirm && menuSelection == ENTRY_CLOSE) {
        if (DialogTestBox* box = Box()) box->Close();
    }
}

void MenuDialogTest::ShowReadOuts() {
    const DialogTestSource* source = Source();
    const int lines = LineCount();
    // Indices count from 0 but are shown from 1: the first of five scenes reads "Scene 1/5", and
    // no scenes at all read "Scene 0/0".
    Write(*currentSceneText,
          fmt::format("Scene {}/{}", CutsceneCount() > 0 ? currentScene + 1 : 0, CutsceneCount()));
    Write(*currentLineText, fmt::format("Line {}/{}", lines > 0 ? currentLine + 1 : 0, lines));
    Write(*currentSceneDescription, CutsceneCount() > 0 ? source->SceneTitle(currentScene) : "");
    std::string_view speaker;
    if (lines > 0) {
        const DialogTestLine line = source->TestLine(currentScene, currentLine);
        // The line's own speaker name comes first. The box's name is used only if that is empty
        // and there is a box.
        speaker = !line.speakerName.empty() || !Box() ? line.speakerName : Box()->SpeakerName(line.speaker);
    }
    Write(*currentLineDescription, speaker);
}

void MenuDialogTest::Move() {
    const HXMenuInput& input = HXStage::menuInput;
    // One direction is handled per tick: up comes before down, and both come before left and
    // right.
    if (input.up) {
        menuSelection = WrapIndex(menuSelection - 1, buttonCount);
    } else if (input.down) {
        menuSelection = WrapIndex(menuSelection + 1, buttonCount);
    } else if (input.left || input.right) {
        const int step = input.left ? -1 : 1;  // left is read first
        if (menuSelection == ENTRY_LINE) {
            currentLine = WrapIndex(currentLine + step, Max(LineCount(), 1));
        } else if (menuSelection == ENTRY_SCENE) {
            // Moving from line index 7 to a scene with five lines leaves index 4; a scene without
            // lines gives 0.
            currentScene = WrapIndex(currentScene + step, Max(CutsceneCount(), 1));
            // The new cutscene may have fewer lines.
            currentLine = Clamp(currentLine, 0, Max(LineCount() - 1, 0));
        }
    }
}

void MenuDialogTest::PlayLine() const {
    DialogTestBox* box = Box();
    if (!box || LineCount() == 0) return;
    const DialogTestLine line = Source()->TestLine(currentScene, currentLine);
    // The portrait set here for the speaker replaces the line's own, which serves only when the
    // speaker has no entry or an empty one.
    const Asset<Sprite> portrait = portraitSprites.HasIndex(line.speaker) && portraitSprites[line.speaker]
                                       ? portraitSprites[line.speaker]
                                       : line.portrait;
    // The name comes from the box even where the read-out shows the line's own.
    box->Open(box->SpeakerName(line.speaker), line.text, portrait, line.voice, line.lengthOffset);
}

}  // namespace headlong
