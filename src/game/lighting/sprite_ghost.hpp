#pragma once

#include "engine/math/color.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class Sprite;
class SpriteRenderer;

/// An afterimage: a copy of a sprite that fades and may grow.
class SpriteGhost final : public StageObject<SpriteGhost> {
public:
    static constexpr int kPoolSize = 128;

    Ref<SpriteRenderer> sprite;
    Color startColor;
    Color endColor;
    float maxLifeTime = 0;  ///< Seconds; it is idle at 0.
    float growSpeed = 0;    ///< Of its scale, per second.

    /// With the sprite, turn and scale that `source` has now. It is idle until it has colours and a life.
    static Ref<SpriteGhost> SpawnLike(const SpriteRenderer& source, Vec2 at);

    void Begin() override;
    void ObjectCreated() override;
    void WhenEnabled() override;
    void Tick() override;

    void SetUp(Asset<Sprite> picture, Color start, Color end, float life, float grow);

private:
    void Reset();

    float lifeTime = 0;  ///< From 0 to 1.
    float growth = 1;
    Vec2 initSize;
    Vec2 startScale;
};

}  // namespace headlong
