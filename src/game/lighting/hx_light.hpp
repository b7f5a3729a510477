#pragma once

#include "engine/math/color.hpp"
#include "engine/scene/component.hpp"

namespace headlong {

class AnimatorController;
class SpriteRenderer;

/// How one light looks: its colour, and the radii between which it pulses.
struct HXLightData {
    Color colour = kWhite;
    float minRadius = 64;  ///< Pixels.
    float maxRadius = 72;
    float pulseSpeed = 1;  ///< A whole pulse takes 2 / pulseSpeed seconds; 0 or less keeps still.

    static void Describe(Description<HXLightData>& type);
};

/// The light that shots of one animator controller carry.
struct HXProjectileLight {
    Asset<AnimatorController> animator;
    HXLightData data;

    static void Describe(Description<HXProjectileLight>& type);
};

/// The glow that the lighting hangs on a shining object. Its sprite at scale 1 lights a radius of 180 pixels.
class HXLight final : public Component {
public:
    static constexpr float kSpriteRadius = 180;

    Ref<SpriteRenderer> sprite;
    float minRadius = 0;
    float maxRadius = 0;
    float currRadius = 0;
    float pulseSpeed = 0;
    float timer = 0;  ///< Seconds times `pulseSpeed`.

    static void Describe(Description<HXLight>& type);

    void Begin() override;
    void Tick() override;

    void SetUpLight(Color col, float minRadius2, float maxRadius2, float pulseSpeed2);
    void SetUpLight(const HXLightData& data) {
        SetUpLight(data.colour, data.minRadius, data.maxRadius, data.pulseSpeed);
    }

private:
    void ShowRadius(float radius);
};

/// Says, in a template, that whatever is made from it shines in a dark stage, and how. The lighting hangs an
/// `HXLight` on it, pooled copies included, when it first finds a player.
class LightSource final : public Component {
public:
    Color colour = kWhite;
    float minRadius = 64;
    float maxRadius = 72;
    float pulseSpeed = 0;

    static void Describe(Description<LightSource>& type);

    HXLightData Data() const { return {colour, minRadius, maxRadius, pulseSpeed}; }
};

}  // namespace headlong
