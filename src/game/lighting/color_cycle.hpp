#pragma once

#include "engine/math/color.hpp"
#include "engine/scene/component.hpp"

namespace headlong {

class Renderer;

/// Steps a sprite through a list of colours, blending each into the next.
class ColorCycle final : public Component {
public:
    Array<Color> colorList;
    float speed = 0.1f;  ///< Of one blend, per tick.

    static void Describe(Description<ColorCycle>& type);
    void CheckContent(const Node& where) const override;

    void Begin() override;
    void Tick() override;

private:
    Ref<Renderer> objRenderer;
    float colorTimer = 0;
    int currentColor = 0;
    int nextColor = 1;
};

/// Tumbles a model of the backdrop slowly and steps its colour through a list.
class Background3D final : public Component {
public:
    static constexpr float kStepTicks = 3;
    static constexpr float kStepDegrees = 3;
    static constexpr float kTilt = -30;

    Array<Color> colorList;

    static void Describe(Description<Background3D>& type);
    void CheckContent(const Node& where) const override;

    void Begin() override;
    void Tick() override;

private:
    Ref<Renderer> objRenderer;
    float rotationTimer = 0;
    float rotation = 0;
    float colorTimer = 0;
    int currentColor = 0;
    int nextColor = 1;
};

}  // namespace headlong
