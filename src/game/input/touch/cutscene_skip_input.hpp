#pragma once

namespace headlong {

/// The component of a scene that can skip its cutscene: the cutscene's pause menu.
class CutsceneSkipper {
public:
    /// Whether there was something to skip.
    virtual bool SkipCutscene() = 0;

protected:
    ~CutsceneSkipper() = default;
};

/// Skips a cutscene when the screen is tapped twice.
struct CutsceneSkipInput {
    static constexpr float DoubleTapMaxInterval = 0.4f;  ///< Seconds.
    static constexpr float kDoubleTapMaxDistance = 48;   ///< Pixels of the screen.

    static bool IsCutsceneScene();

    static void Poll();
};

}  // namespace headlong
