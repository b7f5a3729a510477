#pragma once

#include <string_view>

namespace headlong {

struct Resolution {
    int width = 0;
    int height = 0;
    int refreshRate = 60;

    bool operator==(const Resolution&) const = default;
};

/// The window as the game sees it. Without a real one these values are simply kept, so that a run is the
/// same with and without.
struct Display {
    static constexpr Resolution kDefaultSize{1280, 720};

    static int Width();
    static int Height();
    static bool IsFullScreen();
    /// The monitor's own.
    static Resolution CurrentResolution();

    /// Full screen keeps the monitor's resolution.
    static void SetResolution(int width, int height, bool fullScreen);

    static inline bool vSync = false;
    static inline int targetFrameRate = 60;  ///< 0 or less for no limit.
    static inline bool cursorVisible = true;

    /// For the window, when the user has resized it.
    static void NoteSize(int width, int height);
    /// The monitor that a run without a window pretends to have, until the next start-up.
    static void ImagineMonitor(Resolution monitor);
};

struct Program {
    static std::string_view Version();

    /// The frame is finished first.
    static void Quit() { isQuitting = true; }
    static inline bool isQuitting = false;
};

}  // namespace headlong
