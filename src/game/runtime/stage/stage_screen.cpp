/*
 * Copies each new window size into the settings at once, but saves them only when the size has
 * stood still for a while. `WatchWindowSize` has to be called in every frame, as it both notices
 * the change and counts down to the save.
 */
#include "game/runtime/stage/stage_screen.hpp"

#include <utility>

#include "engine/base/startup.hpp"
#include "engine/math/scalar.hpp"
#include "game/runtime/stage/stage_time.hpp"
#include "game/save/settings.hpp"

namespace headlong {
namespace {

/// A drag changes the size in every frame, so saving waits until it has settled.
constexpr float kTicksUntilSaved = 180;

float screenSizeSavePrefsTimer = 0;

const OnStartup forgetScreen([] {
    StageScreen::res = {};
    StageScreen::lastScreenWidth = StageScreen::lastScreenHeight = 0;
    StageScreen::skipScreenSizeCheck = false;
    screenSizeSavePrefsTimer = 0;
});

}  // namespace

void StageScreen::SetVsync() {
    Display::vSync = Settings::consoleMode == HXConsoleMode::PC && Settings::vSync > 0;
}

void StageScreen::WatchWindowSize() {
    const bool hasChanged = Display::Width() != lastScreenWidth || Display::Height() != lastScreenHeight;
    // The exchange stands first so that the flag is used up by this call, whether or not the size
    // has changed.
    if (!std::exchange(skipScreenSizeCheck, false) && hasChanged) {
        lastScreenWidth = Display::Width();
        lastScreenHeight = Display::Height();
        Settings::screenSize =
            Settings::CheckResolutionIntegerMultiplierMatch(lastScreenWidth, lastScreenHeight);
        // Every further change starts the wait afresh, so a whole drag ends in one save.
        screenSizeSavePrefsTimer = kTicksUntilSaved;
    }
    if (screenSizeSavePrefsTimer <= 0) return;
    // Stopping at exactly 0 lets the next line fire once: with 1 tick left and a frame of 3, the
    // timer ends at 0, not -2. After that the test above returns early until the size changes
    // again.
    screenSizeSavePrefsTimer = Max(screenSizeSavePrefsTimer - StageTime::frame, 0);
    if (screenSizeSavePrefsTimer == 0) Settings::SavePrefs();
}

}  // namespace headlong
