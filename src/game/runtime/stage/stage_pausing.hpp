#pragma once

#include "engine/scene/component.hpp"

namespace headlong {

/// For a stage object that must get out of the way of the pause menu, such as a marker or a warning sign.
class PauseAware {
public:
    virtual void ExecutePrePauseActions() = 0;
    virtual void ExecutePostPauseActions() = 0;

protected:
    ~PauseAware() = default;
};

/// For the menu on the object "Hud Pause Menu".
class PauseMenu {
public:
    /// The stage has paused and has just switched it on, perhaps for the first time, before its `Begin`.
    virtual void ResetMenuPosition() = 0;

protected:
    ~PauseMenu() = default;
};

/// Pausing, and what forbids it. The stage never resumes by itself: whoever paused does that.
/// Part of `HXStage`.
struct StagePausing {
    static inline Ref<Object> pauseMenuObj;

    bool disablePausing = false;
    bool disablePausingResult = false;  ///< `disablePausing`, or any request.

    /// True resumes, false pauses.
    static void SetStageRunning(bool pauseFlag, bool showPauseMenu);

    /// A request lasts until it is withdrawn, or its component is switched off.
    bool SetRequestDisablePausing(Ref<Component> requester);
    bool ResetRequestDisablePausing(Ref<Component> requester);

protected:
    void UpdateDisablePausingRequests();
    void CheckPauseButton(bool isPressed);

    float pauseDelay = 0;  ///< Ticks since the stage started, as far as they matter.

private:
    Array<Ref<Component>> listDisablePausingRequests;
};

}  // namespace headlong
