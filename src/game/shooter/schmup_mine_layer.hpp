#pragma once

#include "engine/base/array.hpp"
#include "engine/math/vector.hpp"
#include "engine/scene/component.hpp"

namespace headlong {

/// Lays mines into a flying segment as the view passes points of its path, the way a boss of the segment
/// lays them: each comes in at `from`, in the view, and drifts from there.
class SchmupMineLayer final : public Component {
public:
    Array<float> layAt;   ///< The view's x at each mine.
    Vec2 from{384, 0};    ///< From the middle of the view.
    Vec2 spacing{0, 60};  ///< Between one mine and the next, so that a row comes in as a line.
    Vec2 speed{-80, 0};   ///< Pixels per second.
    Vec2 wiggle{0, 20};
    Vec2 wiggleSpeed{0, 2};

    static void Describe(Description<SchmupMineLayer>& type);

    void Tick() override;

private:
    int laid = 0;
};

}  // namespace headlong
