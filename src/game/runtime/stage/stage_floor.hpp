#pragma once

#include <limits>

namespace headlong {

/// The depth that nothing but a fall reaches: a margin below the lowest of the scene's terrain. A hero who
/// passes it has fallen out of the stage and is knocked out, as in a bottomless pit, wherever the stage's
/// author placed no pit of their own. Part of `HXStage`.
struct StageFloor {
    static constexpr float kFallOutMargin = 640;  ///< Pixels below the lowest terrain.

    /// Below this, a hero has fallen out. The lowest float in a scene without terrain.
    static float FallOutDepth() { return fallOutDepth; }

    /// Measures the terrain of every plane, that switched off at the start too, but for stage objects that
    /// only others switch on, such as a pool's parked copies.
    static void MeasureFloor();

private:
    static inline float fallOutDepth = std::numeric_limits<float>::lowest();
};

}  // namespace headlong
