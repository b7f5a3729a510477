#pragma once

#include "game/save/hx_character_id.hpp"

namespace headlong {

class Object;

/// The hero's face on the distance bar of a race or a scrolling run: its digit picks the face from a row of
/// ten, and it stands as far along the bar as the runner is along the course.
struct CharacterMarker {
    static constexpr float kBarLength = 464;   ///< Pixels.
    static constexpr float kPlayerDepth = -2;  ///< In front of the rivals' markers.
    static constexpr float kRivalDepth = -1;

    static int DigitFor(HXCharacterID hero);
    /// `progress` from 0 at the start to 1 at the goal; it never passes the bar's end.
    static void PlaceOnBar(Object& marker, float progress, float depth);
};

}  // namespace headlong
