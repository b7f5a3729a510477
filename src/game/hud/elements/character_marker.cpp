/*
 * Turns a hero into a frame number and a course progress into a position on the bar.
 */
#include "game/hud/elements/character_marker.hpp"

#include "engine/math/scalar.hpp"
#include "engine/scene/object.hpp"

namespace headlong {

int CharacterMarker::DigitFor(HXCharacterID hero) {
    switch (hero) {
        case HXCharacterID::VADOD:
        // These two share one face.
        case HXCharacterID::DIZIRADAV: return 3;
        case HXCharacterID::DADAZ: return 6;
        case HXCharacterID::RERIR: return 9;
        case HXCharacterID::ZERIV: return 0;
    }
    // A hero with no case gets frame 0, as ZERIV does.
    return 0;
}

void CharacterMarker::PlaceOnBar(Object& marker, float progress, float depth) {
    // Halfway gives 232; a progress of 1.2 would give 556.8 and is held at 464. Only the upper end
    // is capped.
    marker.SetLocalPosition(Min(progress * kBarLength, kBarLength), 0, depth);
}

}  // namespace headlong
