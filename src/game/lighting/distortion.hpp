#pragma once

#include "engine/base/enum.hpp"
#include "engine/math/color.hpp"
#include "engine/scene/component.hpp"
#include "game/runtime/camera/parallax_layer.hpp"
#include "game/runtime/step_order.hpp"

namespace headlong {

class Camera;
class RenderTexture;
class Renderer;
class Texture;

enum class HXDistortionType { PLANE, SPHERE, CYLINDER, CYLINDER_SIDE, PLANE_FIXED };
DESCRIBE_ENUM(HXDistortionType, PLANE, SPHERE, CYLINDER, CYLINDER_SIDE, PLANE_FIXED)

/// A shape over a parallax layer that turns or scrolls its wavy picture, or that shows the light of water
/// rippling over the main plane.
class Distortion final : public Component {
public:
    static constexpr int kBeginOrder = BeginOrder::kLighting;
    static constexpr int kCausticFrames = 32;
    /// A phase that runs to this and starts again; a turning form turns once in that time.
    static constexpr float kPhaseLength = 640;

    HXDistortionType distortionType = HXDistortionType::PLANE;
    StageLayerIDs distortionLayer = StageLayerIDs::FG_PLANE;
    Ref<Renderer> meshRenderer;
    float offset = 0;
    bool caustic = false;
    bool stationary = false;
    Color causticsColor = kWhite;
    float causticsAnimSpeed = 6;  ///< Ticks for each frame of the ripples.
    float lightDropOff = 0.5f;
    Array<Asset<Texture>> caustTex;
    float timer = 0;
    int texId = 0;
    Vec2 startPos;
    Ref<Camera> foreCam;
    Vec2 rtInitialSize;

    static void Describe(Description<Distortion>& type);

    void Begin() override;
    void Tick() override;

    void SetUpCaustics();

private:
    void Turn();
    void Ripple();
    ParallaxLayer* ForegroundLayer() const;

    Asset<RenderTexture> causticsTexture;
};

}  // namespace headlong
