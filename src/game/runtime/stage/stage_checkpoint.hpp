#pragma once

#include "engine/base/enum.hpp"
#include "engine/math/vector.hpp"

namespace headlong {

/// Where a further checkpoint must lie, from the current one, to count.
enum class HXCheckpointType { RIGHT, LEFT, ANY, HUB };
DESCRIBE_ENUM(HXCheckpointType, RIGHT, LEFT, ANY, HUB)

/// What the last checkpoint recorded. It outlives the scene, so that a restart finds it. Part of `HXStage`.
struct StageCheckpoint {
    static inline bool checkpointEnabled = false;
    static inline Vec2 checkpointPos;
    static inline int checkpointCrystals = 0;
    static inline int checkpointTotalCrystals = 0;
    static inline int checkpointCores = 0;
    static inline int checkpointLives = 0;
    static inline bool checkpointFaceLeft = false;
    static inline bool checkpointHasSpecialItem = false;
    static inline bool checkpointHudUpdate = false;  ///< The HUD has yet to show these values.

    static inline Vec2 hubCheckpointPos;  ///< Where the player returns to in a hub.

    /// So that the next start of a stage is at its start point.
    static void DropCheckpoint() {
        checkpointEnabled = false;
        checkpointPos = {};
    }
};

}  // namespace headlong
