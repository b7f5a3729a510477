#pragma once

#include "engine/platform/display.hpp"

namespace headlong {

/// Follows the window's size, and keeps in the settings what the user drags it to. Part of `HXStage`.
struct StageScreen {
    static inline Resolution res;  ///< The monitor's, when the stage began.
    static inline int lastScreenWidth = 0;
    static inline int lastScreenHeight = 0;
    static inline bool skipScreenSizeCheck = false;  ///< The next change is not the user's.

    static void SetVsync();

protected:
    static void WatchWindowSize();
};

}  // namespace headlong
