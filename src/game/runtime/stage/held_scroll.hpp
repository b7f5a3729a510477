#pragma once

#include "game/runtime/stage/menu_input.hpp"

namespace headlong {

enum class HeldAxis { HORIZONTAL, VERTICAL };

/// Holding one way speeds a list up: while exactly one of the two directions of `axis` is held, `timer`
/// grows by `growth` (capped at `limit`) and runs that direction's repeat ahead by as much, whenever a
/// repeat is under way. Letting go, or holding both ways, drops it back to 0.
inline void SpeedUpHeld(HXMenuInput& input, HeldAxis axis, float& timer, float growth, float limit) {
    const bool vertical = axis == HeldAxis::VERTICAL;
    const bool first = vertical ? input.upHold : input.leftHold;
    const bool second = vertical ? input.downHold : input.rightHold;
    if (first == second) {
        timer = 0;
        return;
    }
    timer = timer + growth < limit ? timer + growth : limit;
    float& repeat = input.autoTimer[(vertical ? 2 : 0) + (first ? 0 : 1)];
    if (repeat != 0) repeat += timer;
}

}  // namespace headlong
