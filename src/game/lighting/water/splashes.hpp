#pragma once

#include <optional>
#include "game/items/effects/one_shot_effect.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class Sprite;

/// Where something crosses the water line.
class Splash final : public StageObject<Splash, OneShotEffect> {
public:
    static constexpr int kPoolSize = 32;

    void ObjectCreated() override;
};

/// A droplet that drifts, or rides along with its parent.
class TinySplash final : public StageObject<TinySplash, OneShotEffect> {
public:
    static constexpr int kPoolSize = 128;

    Ref<HXBaseObject> parentObject;
    float xOffset = 0;  ///< From the parent; its velocity moves them.
    float yOffset = 0;

    void ObjectCreated() override;

private:
    void Move() override;

    std::optional<float> originAngle;  ///< The parent's, in its first tick.
};

/// It wobbles upward until it reaches the surface, or has grown too old.
class Bubble final : public StageObject<Bubble> {
public:
    static constexpr int kPoolSize = 128;

    float initialX = 0;  ///< The middle of its wobble.
    float width = 10;
    float xSpeed = 2;  ///< Degrees of wobble per tick.
    float ySpeed = 4;
    float waterSurfaceY = 0;
    bool splashBubble = false;  ///< It gathers speed upward.
    float duration = 0;
    Asset<Sprite> sprite;

    static void Describe(Description<Bubble>& type);

    void Begin() override;
    void ObjectCreated() override;
    void Tick() override;

    /// An empty one is ignored.
    void SetSprite(Asset<Sprite> picture);

private:
    float offset = 0;
    float timer = 0;
};

}  // namespace headlong
