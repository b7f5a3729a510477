#pragma once

#include "game/input/kinds/touch_input.hpp"

namespace headlong {

/// Works menus from a touch screen: a tap confirms and a swipe is a direction, each for one frame.
struct MenuGestureInput {
    static constexpr float SwipeMinDistance = 48;

    static inline TouchInput left, right, up, down, confirm;

    static void Poll();
};

}  // namespace headlong
