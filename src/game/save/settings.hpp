#pragma once

#include <cstdint>

namespace headlong {

enum class HXConsoleMode { PC, MICROSOFT, NINTENDO, SONY };

/// The player's preferences, and the file "settings.ini", whose table of keys holds their defaults.
/// Each value is brought within the range that the settings menus offer when it is read. Part of
/// `HXSaveManager`.
struct Settings {
    static constexpr int INT32_NativeResolution_Width = 640;
    static constexpr int INT32_NativeResolution_Height = 360;
    static constexpr int kFullScreen = 4;

    static inline float volumeSfx;
    static inline float volumeMusic;
    static inline float volumeVoices;
    static inline std::uint8_t
        screenSize;  ///< 0 the custom size, 1 to 3 that many times native, more full screen.
    static inline int customResWidth;
    static inline int customResHeight;
    static inline float screenInternalScale;  ///< 1 to 4.
    static inline int screenLetterboxing;
    static inline std::uint8_t screenFiltering;  ///< 1 smooths the picture.
    static inline std::uint8_t autoZoom;
    static inline std::uint8_t textAnimation;
    static inline float screenShakeModifier;
    static inline std::uint8_t bgEffects;  ///< 0 to 2.
    static inline std::uint8_t vSync;
    static inline std::uint8_t targetFPS;  ///< 1 to 7 choose a rate; anything else is the monitor's.
    static inline std::uint8_t showGuide;
    static inline std::uint8_t holdToAttack;
    static inline std::uint8_t buttonType;

    // These two are not in the file.
    static inline std::uint8_t timerType;  ///< The HUD shows 0 the stage's clock, 1 the play time.
    static inline HXConsoleMode consoleMode;

    static void LoadPrefs();
    static void SavePrefs();

    static void SetVolumeSfx(float v) { volumeSfx = v; }
    static void SetVolumeMusic(float v) { volumeMusic = v; }
    static void SetVolumeVoices(float v) { volumeVoices = v; }

    static void SetTargetFPS();
    /// By a value of `screenSize`.
    static void SetResolution(int r);
    static void SetResolution(int width, int height);

    /// 1 to 3 when the size is exactly that many times native, else 0.
    static std::uint8_t CheckResolutionIntegerMultiplierMatch(int width, int height);

    /// What a wish would really give on this monitor.
    struct AvailableResolution {
        bool fits;
        std::uint8_t mode;
        int width;
        int height;
    };
    static AvailableResolution CheckAvailableResolution(std::uint8_t targetResolutionMode);
    static AvailableResolution CheckAvailableResolution(int targetResolutionWidth,
                                                        int targetResolutionHeight);
};

}  // namespace headlong
