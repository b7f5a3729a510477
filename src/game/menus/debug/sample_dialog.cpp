/*
 * Serves conversations stored in a scene to the dialogue test, and shows a line in a simple box.
 * SampleDialog hands lines out by index; SampleDialogBox keeps its own copy of the open name and
 * text, and shows or hides its panel.
 */
#include "game/menus/debug/sample_dialog.hpp"

#include "engine/content/description.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/object.hpp"
#include "engine/text/text_mesh.hpp"
#include "game/hud/elements/menu_text.hpp"
#include "game/runtime/audio/hx_audio.hpp"

namespace headlong {

DESCRIBE_RECORD(SampleDialogLine) {
    FIELDS(speaker, speakerName, text, voice, lengthOffset);
}

DESCRIBE_RECORD(SampleDialogScene) {
    FIELDS(sceneTitle, lines);
}

DESCRIBE_CLASS(SampleDialog, Component) {
    FIELDS(cutscenes);
}

DESCRIBE_CLASS(SampleDialogBox, Component) {
    FIELDS(pfName, nameText, lineText, portrait, panel);
}

// Both indices go straight to the arrays, so callers must stay below CutsceneCount and LineCount.
DialogTestLine SampleDialog::Line(int cutscene, int line) const {
    const SampleDialogLine& at = cutscenes[cutscene].lines[line];
    return {.speaker = at.speaker,
            .speakerName = at.speakerName,
            .text = at.text,
            .voice = at.voice,
            .lengthOffset = at.lengthOffset};
}

void SampleDialogBox::Begin() {
    // Goes by isOpen rather than hiding outright, so a box opened before Begin stays visible.
    if (panel) panel->SetActive(isOpen);
}

// Gives an empty name when pfName is unset or has no paragraph for the speaker.
std::string_view SampleDialogBox::SpeakerName(int speaker) const {
    return pfName && pfName->paragraph.HasIndex(speaker) ? std::string_view(pfName->paragraph[speaker])
                                                         : std::string_view();
}

// Needs nameText, lineText and portrait to be set; only the panel may be absent.
void SampleDialogBox::Open(std::string_view name, std::string_view text, const Asset<Sprite>& portraitSprite,
                           const Asset<AudioClip>& voice, float /*lengthOffset*/) {
    isOpen = true;
    shownName = name;
    shownText = text;
    if (panel) panel->SetActive(true);
    nameText->GetTextMesh()->SetText(shownName);
    lineText->GetTextMesh()->SetText(shownText);
    portrait->sprite = portraitSprite;
    HXAudio::PlaySfx(voice);
}

void SampleDialogBox::Close() {
    isOpen = false;
    if (panel) panel->SetActive(false);
}

}  // namespace headlong
