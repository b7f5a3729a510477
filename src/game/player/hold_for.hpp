#pragma once

#include <cstdint>

namespace headlong {

/// Why something other than a hero's own moves holds her, each in a state of hers.
enum class HoldFor : std::uint8_t {
    Ride,       ///< Still in the ball, striking as one, shielded a moment at a time: a seat, a grip, a talk.
    Catch,      ///< Still, and open to every blow: a trap or a grab.
    Throw,      ///< Moved by another, untouchable, until `genericTimer` runs out; then she is her own.
    Roll,       ///< In the ball, rolled by slopes and her steering, shielded: a snowball, a walk-on.
    Bar,        ///< Hanging, which follows `targetGimmick`.
    Ladder,     ///< Climbing.
    LadderTop,  ///< Climbing off the top.
    Rail,       ///< Grinding.
    Guard,      ///< Braced in the guard's pose, without its grace.
    Victory,    ///< Her winning pose.
    Defeat,     ///< Her losing pose, after `genericTimer`.
    ItemGet,    ///< Showing what she has found, from `genericTimer`.
};

}  // namespace headlong
