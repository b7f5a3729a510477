#pragma once

#include "engine/math/color.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class Sprite;
class SpriteRenderer;

/// A leaf or petal that sways down and fades.
class FallingLeaf final : public StageObject<FallingLeaf> {
public:
    static constexpr int kPoolSize = 128;

    bool inertia = true;    ///< Its drift eases into a slow fall.
    bool hardSlow = false;  ///< It does so almost at once, and ages faster.
    float duration = 0;     ///< Ticks.
    Vec2 floatingSpeed;
    Asset<Sprite> leafSprite;  ///< Taken, with `leafColor`, by its next tick.
    Color leafColor = kWhite;
    Ref<SpriteRenderer> spriteRenderer;

    void Begin() override;
    void ObjectCreated() override;
    void Tick() override;

private:
    void Settle();
    void Sway();

    float initialX = 0;  ///< The middle of its sway.
    float timer = 0;
    float offset = 0;  ///< Degrees.
};

}  // namespace headlong
