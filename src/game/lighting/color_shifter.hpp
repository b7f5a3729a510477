#pragma once

#include "engine/math/color.hpp"
#include "engine/math/vector.hpp"
#include "engine/scene/component.hpp"

namespace headlong {

class SpriteRenderer;
class TextMesh;

/// Pulses a sprite or a text between two colours, or fades it once from the first to the second.
class ColorShifter final : public Component {
public:
    static constexpr float kFullPhase = 360;

    Color firstColor = kWhite;
    Color secondColor = kWhite;
    float speed = 0;   ///< Degrees of phase per tick.
    float offset = 0;  ///< Degrees.
    float delay = 0;   ///< Ticks before the first change.
    bool globalSync = false;
    bool once = false;
    float timer = 0;  ///< Degrees of phase; a fade `once` is complete at 360.

    static void Describe(Description<ColorShifter>& type);

    void Begin() override { Restart(); }
    void Tick() override;

    void Restart();

private:
    Ref<SpriteRenderer> s;
    Ref<TextMesh> t;
};

/// Turns sprites from one colour to another as the player climbs or sinks from one height to another, and
/// never back.
class DistanceColorShifter final : public Component {
public:
    Array<Ref<SpriteRenderer>> sprites;
    Color beforeColor = kWhite;
    Color afterColor = kWhite;
    Vec2 startPosition;  ///< Only the heights count.
    Vec2 endPosition;

    static void Describe(Description<DistanceColorShifter>& type);

    void Tick() override;

private:
    float distance = 0;
};

}  // namespace headlong
