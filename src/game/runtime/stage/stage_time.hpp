#pragma once

namespace headlong {

enum class HXStageState { STATE_INIT, STATE_RUNNING, STATE_PAUSED };

/// The stage's time base, in ticks of 1/60 s. Part of `HXStage`.
struct StageTime {
    static constexpr float kTicksPerSecond = 60;

    static inline float deltaTime = 1;                    ///< Ticks in this frame, at the game's speed.
    static inline float frame = 1;                        ///< The same at normal speed: for menus and fades.
    static inline float frameScale = 1;                   ///< Frames per tick of `frame`.
    static inline float frameTime = 1 / kTicksPerSecond;  ///< `deltaTime` in seconds.

    static inline float petalFrame = 0;     ///< The phase that all petals share, from 0 up to 8.
    static inline float platformTimer = 0;  ///< The phase that platforms and hazards share, from 0 up to 360.

    static inline HXStageState state = HXStageState::STATE_INIT;

    static bool IsPaused() { return state == HXStageState::STATE_PAUSED; }

    /// Stage objects wait for this before they act.
    static inline bool objectsRegistered = false;

protected:
    static void UpdateRealTimeValues(float refreshRate);
    static void AdvanceSynchTimers();
};

}  // namespace headlong
