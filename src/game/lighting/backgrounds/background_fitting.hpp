#pragma once

#include "engine/math/vector.hpp"
#include "engine/scene/component.hpp"
#include "game/runtime/camera/parallax_layer.hpp"

namespace headlong {

class Camera;

/// Feeds the view's position to its material as "_Offset", so that a pattern scrolls with the stage.
class LowGravZoneScroll final : public Component {
public:
    void Begin() override;
    void Tick() override;

private:
    Ref<Object> foreCam;
};

/// Stretches a sprite so that on screen it spans from a line on one layer to a line on another.
class FitToLine final : public Component {
public:
    float forePosition = 0;
    float rearPosition = 0;
    StageLayerIDs foreLayer = StageLayerIDs::FG_PLANE;
    StageLayerIDs backLayer = StageLayerIDs::BG_LAYER_0;
    float layerHeight = 32;       ///< Of the sprite at scale 1.
    bool getPosOnScreen = false;  ///< Logs the next fitting.

    static void Describe(Description<FitToLine>& type);

    void Begin() override;
    void LateTick() override;

    /// The line's height above the bottom of the screen, in pixels of the fore layer's camera.
    float GetPositionOnScreen(const Camera& c, float y) const;

private:
    int fore = -1;
    int back = -1;
};

/// Grows or shrinks an object with the view's position and zoom.
class BackgroundScaleModifier final : public Component {
public:
    float xRatio = 0.001f;
    float xOffset = 0;
    bool useX = false;
    float yRatio = 0.001f;
    float yOffset = 0;
    bool useY = true;
    bool capAtZero = false;

    static void Describe(Description<BackgroundScaleModifier>& type);

    void Begin() override;
    void LateTick() override;

private:
    Vec3 startScale{1};
};

/// Once, at the start, spreads or gathers the positions of the objects it lists.
class StartPositionMultiplier final : public Component {
public:
    Array<Ref<Object>> transforms;
    Vec2 multiplier{1, 1};
    Vec2 offset;

    static void Describe(Description<StartPositionMultiplier>& type);

    void Begin() override;
};

}  // namespace headlong
