/*
 * Keeps the preferences in step with an ini file, and applies those for resolution and frame rate
 * to the display. `ForEachKey` is the one table of keys, defaults and ranges: startup, loading and
 * saving all walk it, so a setting added there is reset, read and written alike. Loading only
 * fills the fields; `SetResolution` and `SetTargetFPS` have to be called for the display to
 * follow.
 */
#include "game/save/settings.hpp"

#include "engine/base/startup.hpp"
#include "engine/math/scalar.hpp"
#include "game/runtime/stage/stage_screen.hpp"
#include "game/save/ini_file.hpp"
#include "game/save/table.hpp"

namespace headlong {
namespace {

constexpr std::string_view kFileName = "settings";
constexpr int kFrameRates[] = {30, 60, 75, 120, 144, 240, 288};
constexpr int kNativeWidth = Settings::INT32_NativeResolution_Width;
constexpr int kNativeHeight = Settings::INT32_NativeResolution_Height;

/// The lowest and highest values of a setting, as the settings menus offer them.
template <class T>
struct Range {
    T lowest;
    T highest;
};

/// A window smaller than the native picture is never offered, unless the monitor itself is smaller.
Range<int> WidthRange() {
    const int widest = Display::CurrentResolution().width;
    // The lower bound must not pass the upper one, or `Clamp` would have no valid range. A monitor
    // 1920 wide gives 640 to 1920, and one 600 wide gives 600 to 600.
    return {Min(kNativeWidth, widest), widest};
}
Range<int> HeightRange() {
    const int highest = Display::CurrentResolution().height;
    return {Min(kNativeHeight, highest), highest};
}

/// Calls `visit(key, setting, default, range)` in the order of the file.
template <class Visitor>
void ForEachKey(Visitor visit) {
    constexpr Range<float> kFraction{0, 1};
    constexpr Range<int> kSwitch{0, 1};
    // The default and the range have to share one type, float or int, because `ReadAll` deduces
    // `Value` from both. That type also picks the `Read` that is called; the setting itself may be
    // narrower.
    visit("Volume SFX", Settings::volumeSfx, 0.5f, kFraction);
    visit("Volume Music", Settings::volumeMusic, 0.5f, kFraction);
    visit("Volume Voices", Settings::volumeVoices, 1.0f, kFraction);
    visit("Screen Size", Settings::screenSize, 2, Range<int>{0, Settings::kFullScreen});
    visit("Custom Screen Size Width", Settings::customResWidth, kNativeWidth, WidthRange());
    visit("Custom Screen Size Height", Settings::customResHeight, kNativeHeight, HeightRange());
    visit("Internal Scale", Settings::screenInternalScale, 1.0f, Range<float>{1, 4});
    visit("Letterboxing Mode", Settings::screenLetterboxing, 1, Range<int>{0, 2});
    visit("Screen Filtering", Settings::screenFiltering, 0, kSwitch);
    visit("Auto Zoom", Settings::autoZoom, 1, Range<int>{0, 3});
    visit("Text Animation", Settings::textAnimation, 1, kSwitch);
    visit("Screenshake Modifier", Settings::screenShakeModifier, 1.0f, kFraction);
    visit("BG Effects", Settings::bgEffects, 2, Range<int>{0, 2});
    visit("VSync", Settings::vSync, 1, kSwitch);
    // Every rate past the last of the table means the monitor's own, as 0 does.
    visit("Target FPS", Settings::targetFPS, 0, Range<int>{0, UINT8_MAX});
    visit("Show Guide", Settings::showGuide, 1, kSwitch);
    visit("Hold To Attack", Settings::holdToAttack, 1, kSwitch);
    visit("Button Type", Settings::buttonType, 0, Range<int>{0, 3});
}

float Read(const IniFile& file, std::string_view key, float fallback) {
    return file.GetFloat(key, fallback);
}
int Read(const IniFile& file, std::string_view key, int fallback) {
    return file.GetInt(key, fallback);
}
void Write(IniFile& file, std::string_view key, float value) {
    file.SetFloat(key, value);
}
// Settings held in a byte come here too, since promotion to int is preferred to conversion to
// float.
void Write(IniFile& file, std::string_view key, int value) {
    file.SetInt(key, value);
}

/// Each value is brought within its range before it is narrowed to its setting's type.
void ReadAll(const IniFile& file) {
    ForEachKey(
        [&]<class T, class Value>(std::string_view key, T& setting, Value fallback, Range<Value> range) {
            // Clamping after the cast would be too late: 256 for "Auto Zoom" would wrap to 0,
            // whereas here it becomes 3.
            setting = static_cast<T>(Clamp(Read(file, key, fallback), range.lowest, range.highest));
        });
}

const OnStartup resetSettings([] {
    // An empty file has no keys, so each setting takes its default, brought within its range.
    ReadAll({});
    Settings::timerType = 0;
    Settings::consoleMode = HXConsoleMode::PC;
});

void RequestScreen(int width, int height, bool fullScreen) {
    Display::SetResolution(width, height, fullScreen);
    StageScreen::lastScreenWidth = width;
    StageScreen::lastScreenHeight = height;
    StageScreen::skipScreenSizeCheck = true;
}

}  // namespace

void Settings::LoadPrefs() {
    ReadAll(IniFile(kFileName));
}

void Settings::SavePrefs() {
    IniFile file(kFileName);
    // The defaults and ranges are ignored here, and the values are written as they stand.
    ForEachKey([&](std::string_view key, auto setting, auto, auto) { Write(file, key, setting); });
    file.Save(kFileName);
}

void Settings::SetTargetFPS() {
    // Row 0 belongs to setting 1, so 1 picks 30 and 7 picks 288. A setting of 0 looks up row -1
    // and one of 8 looks up row 7; both are outside the table and give the monitor's rate.
    Display::targetFrameRate = RowOr(kFrameRates, targetFPS - 1, Display::CurrentResolution().refreshRate);
}

void Settings::SetResolution(int r) {
    if (r >= kFullScreen) {
        // Sets the mode itself, because the overload that takes a size asks for a window.
        RequestScreen(Display::CurrentResolution().width, Display::CurrentResolution().height, true);
        screenSize = static_cast<std::uint8_t>(r);
    } else if (r >= 1) {
        SetResolution(r * kNativeWidth, r * kNativeHeight);
    } else {
        SetResolution(customResWidth, customResHeight);
    }
}

void Settings::SetResolution(int width, int height) {
    RequestScreen(width, height, false);
    // The mode follows from the size, whichever way it was asked for: a custom 1280 by 720 becomes
    // mode 2, and the stored custom size is then left alone.
    screenSize = CheckResolutionIntegerMultiplierMatch(width, height);
    if (screenSize != 0) return;
    customResWidth = width;
    customResHeight = height;
}

std::uint8_t Settings::CheckResolutionIntegerMultiplierMatch(int width, int height) {
    // Stops short of `kFullScreen`, so 2560 by 1440, though four times native, gives 0 and not the
    // value for full screen.
    for (std::uint8_t k = 1; k < kFullScreen; ++k) {
        if (width == k * kNativeWidth && height == k * kNativeHeight) return k;
    }
    return 0;
}

Settings::AvailableResolution Settings::CheckAvailableResolution(std::uint8_t targetResolutionMode) {
    const std::uint8_t mode = targetResolutionMode;
    if (mode == 0) return CheckAvailableResolution(customResWidth, customResHeight);
    if (mode < kFullScreen) return CheckAvailableResolution(mode * kNativeWidth, mode * kNativeHeight);
    return {true, mode, Display::CurrentResolution().width, Display::CurrentResolution().height};
}

Settings::AvailableResolution Settings::CheckAvailableResolution(int targetResolutionWidth,
                                                                 int targetResolutionHeight) {
    if (targetResolutionWidth < 1 || targetResolutionHeight < 1)
        return {false, screenSize, Display::Width(), Display::Height()};
    // Each side is cut on its own. A wish for 1920 by 1080 on a monitor of 1280 by 720 gives 1280
    // by 720 and mode 2, with `fits` false.
    const int width = Min(targetResolutionWidth, Display::CurrentResolution().width);
    const int height = Min(targetResolutionHeight, Display::CurrentResolution().height);
    const bool fits = width == targetResolutionWidth && height == targetResolutionHeight;
    return {fits, CheckResolutionIntegerMultiplierMatch(width, height), width, height};
}

}  // namespace headlong
