#pragma once

namespace headlong {

/// Switches for a debugger or a test to set. Each lasts until the end of the stage's next step.
/// Part of `HXStage`.
struct StageDebug {
    static inline bool showColliders = false;     ///< Objects mark the sensors that touch terrain.
    static inline bool logCollisionData = false;  ///< Objects that ask for it log their physics step.
};

}  // namespace headlong
