/*
 * Polls the flags that failed saves leave behind and turns them into a strip shown for `duration`
 * ticks. `Tick` is their consumer: it clears each flag as it reads it.
 */
#include "game/hud/notices/save_failure_notice.hpp"

#include "engine/content/description.hpp"
#include "engine/scene/object.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/file_failure.hpp"
#include "game/save/hx_save_manager.hpp"

namespace headlong {

DESCRIBE_CLASS(SaveFailureNotice, Component) {
    FIELDS(duration, strip, text, photoText, settingsText);
}

void SaveFailureNotice::CheckContent(const Node& where) const {
    if (!strip) where.ReportAt("strip", "a save failure notice needs the `strip` that it shows");
    if (!(duration > 0)) where.ReportAt("duration", "a save failure notice shows for a `duration` above 0");
    if (text && (photoText.empty() || settingsText.empty()))
        where.ReportAt("text",
                       "a save failure notice that names what was lost needs `photoText` and `settingsText`");
}

void SaveFailureNotice::Begin() {
    if (strip) strip->SetActive(false);
    // `SetText` overwrites the authored words, so they are kept to be shown again for a later game
    // failure.
    if (text) gameText = text->Text();
}

void SaveFailureNotice::Tick() {
    // All three are taken before the test, so that none is left over to start the strip again next
    // tick.
    const bool game = std::exchange(HXSaveManager::unsavedProgress, false);
    const bool photo = std::exchange(UnsavedFiles::photo, false);
    const bool settings = std::exchange(UnsavedFiles::settings, false);
    if (game || photo || settings) {
        timeLeft = duration;
        // When several fail in one tick, the game's words win, then the photo's.
        if (text) text->SetText(game ? gameText : photo ? photoText : settingsText);
    }
    timeLeft -= HXStage::frame;
    if (strip) strip->SetActive(timeLeft > 0);
}

bool SaveFailureNotice::Shows() const {
    return strip && strip->IsActive();
}

}  // namespace headlong
