#pragma once

#include "engine/math/vector.hpp"
#include "engine/scene/component.hpp"
#include "game/runtime/camera/parallax_layer.hpp"
#include "game/runtime/collision/hx_hit_box.hpp"

namespace headlong {

class HXWaterSurface;

/// Once the player has passed it, the backgrounds ease to a new scrolling speed; a water surface can drift
/// with them. After `Deactivate` they ease back for good.
class BGScrollTrigger final : public Component {
public:
    Vec2 scrollSpeed;  ///< Each layer's target is this times its own factor.
    float transitionSpeed = 0;
    float range = -1;  ///< When positive, it counts only this far to its right.
    bool enterFromRight = false;
    bool enterFromTop = false;  ///< It also counts only from its height down.
    Array<StageLayerIDs>
        excludeLayers;  ///< The first of these, in the camera's order, stops the change there.
    Ref<HXWaterSurface> chaseWater;

    static void Describe(Description<BGScrollTrigger>& type);

    void Begin() override;
    void LateTick() override;

    void Deactivate() { deactivated = true; }

private:
    bool IsPassed() const;
    void DragWater() const;

    Array<Vec2> startingScrollSpeed;
    Array<bool> layerExclusions;
    bool activated = false;
    bool deactivated = false;
};

/// Sways the chosen layers on a sine wave.
class HXAnimatedBackground final : public Component {
public:
    Array<StageLayerIDs> layersToAnimate;
    Vec2 sinwaveSpeed;      ///< Degrees per tick.
    Vec2 sinwaveMagnitude;  ///< Pixels.

    static void Describe(Description<HXAnimatedBackground>& type);

    void LateTick() override;

private:
    Vec2 movePos;
};

/// A zone that, when the player enters it, hides and shows parts of the backdrop, and can raise or lower the
/// water.
class HXBackgroundTransition final : public Component {
public:
    Vec2 range{64, 64};  ///< Half its size.
    float angle = 0;
    Array<Ref<Object>> spritesToHide;
    Array<Ref<Object>> spritesToShow;
    Ref<HXWaterSurface> waterSurface;
    Array<Ref<Object>> waterDistortion;  ///< What moves up and down with the water.
    float newWaterHeight = 0;

    static void Describe(Description<HXBackgroundTransition>& type);

    void Begin() override;
    void LateTick() override;

private:
    bool PlayerIsInside();
    void Apply();

    float edgeLeft = 0;
    float edgeRight = 0;
    float edgeTop = 0;
    float edgeBottom = 0;
    HXHitBox hbTouch;
    bool playerInRange = false;
};

/// Shows the full backdrop, or its calmer stand-in when background effects are switched off.
class BGMotionSwitcher final : public Component {
public:
    Ref<Object> mainBG;
    Ref<Object> adjustedBG;

    static void Describe(Description<BGMotionSwitcher>& type);

    void Tick() override;
};

}  // namespace headlong
