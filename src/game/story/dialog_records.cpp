/*
 * Turns authored dialogue into what the players of it need: whether a step is for the current
 * hero, how long a line lasts, and the call that puts it into a box. The describe blocks list the
 * fields of each record.
 */
#include "game/story/dialog_records.hpp"

#include "engine/content/description.hpp"
#include "game/hud/elements/menu_text.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"
#include "game/story/player_dialog.hpp"

namespace headlong {

DESCRIBE_RECORD(DialogLine) {
    FIELDS(text, character, dialogBox, portraitSprite, audio, lengthOffset);
}

DESCRIBE_RECORD(Cutscene) {
    FIELDS(sceneTitle, dialogLines);
}

DESCRIBE_RECORD(DialogCall) {
    FIELDS(ID, characters);
}

DESCRIBE_RECORD(DialogQueue) {
    FIELDS(active, name, text, portrait, audio, lengthOffset);
}

DESCRIBE_CLASS(HXDialog, Component) {
    FIELDS(cutscenes);
}

DialogTestLine HXDialog::TestLine(int cutscene, int line) const {
    const DialogLine& shown = Line(cutscene, line);
    return {.speaker = static_cast<int>(shown.character),
            .text = shown.text,
            .portrait = shown.portraitSprite,
            .voice = shown.audio,
            .lengthOffset = shown.lengthOffset};
}

int DialogSlotOf(HXCharacterID character) {
    switch (character) {
        case HXCharacterID::ZERIV: return D_ZERIV;
        case HXCharacterID::VADOD:
        case HXCharacterID::DIZIRADAV: return D_VADOD;
        case HXCharacterID::DADAZ: return D_DADAZ;
        case HXCharacterID::RERIR: return D_RERIR;
    }
    return -1;
}

float DialogLine::Ticks() const {
    // A 2 second voice with an offset of 0.5 stays 2.5 seconds, converted to ticks; a negative
    // offset cuts the time below the voice's length.
    return ((audio ? audio->Length() : 0) + lengthOffset) * HXStage::kTicksPerSecond;
}

bool DialogCall::PlaysForCurrentCharacter() const {
    const int slot = DialogSlotOf(HXSaveManager::character);
    // A hero without a slot gives -1 and hears nothing. The flags are authored, so the list may be
    // shorter than the slots; a missing flag counts as not set.
    return slot >= 0 && slot < characters.Count() && characters[slot];
}

void ShowLine(PlayerDialog& box, const DialogLine& line, DialogDelivery delivery) {
    // The speaker's enum value is the index, unchecked, so the name text needs a paragraph for
    // each speaker used, in enum order.
    const std::string& name = box.pfName->paragraph[static_cast<int>(line.character)];
    if (delivery == DialogDelivery::Open) {
        box.Open(name, line.text, line.portraitSprite, line.audio, line.lengthOffset);
    } else {
        box.Queue(name, line.text, line.portraitSprite, line.audio, line.lengthOffset);
    }
}

}  // namespace headlong
