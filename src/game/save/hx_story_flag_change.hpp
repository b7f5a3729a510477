#pragma once

#include <cstdint>

#include "engine/base/array.hpp"
#include "engine/scene/component.hpp"
#include "game/save/hx_character_id.hpp"

namespace headlong {

/// Story flags to set together, and perhaps the hero to play, as when a point of the story is entered
/// directly.
struct HXStoryFlagChange {
    Array<int> flagsToChange;
    Array<std::uint8_t> newValues;  ///< In the order of `flagsToChange`.
    bool forceCharacter = false;
    HXCharacterID character = HXCharacterID::ZERIV;

    static void Describe(Description<HXStoryFlagChange>& type);

    /// Onto `storyFlag`; a flag without a value is left as it is.
    void Apply() const;
};

}  // namespace headlong
