/*
 * Copies a prepared list of flag values into the shared slot data, and can switch the current
 * hero.
 */
#include "game/save/hx_story_flag_change.hpp"

#include "engine/content/description.hpp"
#include "game/save/slot_data.hpp"

namespace headlong {

DESCRIBE_RECORD(HXStoryFlagChange) {
    FIELDS(flagsToChange, newValues, forceCharacter, character);
}

void HXStoryFlagChange::Apply() const {
    // Ends with the shorter array, so surplus values are ignored too.
    for (int i = 0; i < flagsToChange.Count() && i < newValues.Count(); ++i) {
        SlotData::storyFlag[flagsToChange[i]] = newValues[i];
    }
    if (forceCharacter) SlotData::character = character;
}

}  // namespace headlong
