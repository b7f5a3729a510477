#pragma once

#include "engine/math/vector.hpp"
#include "engine/scene/component.hpp"

namespace headlong {

/// A layer of a flying segment's backdrop, hung under the view: it slides against the flight by its
/// parallax factors, drifts by itself, and repeats every half of its size.
class SchmupBackground final : public Component {
public:
    Vec2 basePosition{320, -15192};  ///< Where the view is when the layer shows at its offset.
    Vec2 size;                       ///< Pixels; it repeats every half of it.
    Vec2 offset;
    float xFactor = 0;
    float yFactor = 0;
    Vec2 scrollSpeed;  ///< Pixels per tick, by itself.
    bool loopX = true;
    bool loopY = false;
    Vec2 scrollOffset;
    Vec2 pos;  ///< Whole pixels.

    static void Describe(Description<SchmupBackground>& type);
    void CheckContent(const Node& where) const override;

    void Tick() override;
};

/// Brought into [-length / 4, length / 4): a layer that repeats every half of its length.
float WrapLayer(float value, float length);

}  // namespace headlong
