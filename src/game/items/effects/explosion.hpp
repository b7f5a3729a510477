#pragma once

#include "game/items/effects/one_shot_effect.hpp"
#include "game/runtime/collision/hx_hit_box.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class HXChildSprite;

/// The standard blast, with a star of shrapnel. It hurts nobody, but breakable things test its box.
class Explosion final : public StageObject<Explosion, OneShotEffect> {
public:
    static constexpr int kPoolSize = 32;

    Array<Ref<HXChildSprite>> childParticles;  ///< Templates.
    HXHitBox hbTouch;

    static void Describe(Description<Explosion>& type);

    void Begin() override;
    void ObjectCreated() override;

    void DisableChildren();

private:
    void Move() override;

    Array<Ref<HXChildSprite>> shrapnel;
    float particleAngleOffset = 0;
};

/// A blast in one direction, which its spawner gives as its `angle`.
class ShapedExplosion final : public StageObject<ShapedExplosion, OneShotEffect> {
public:
    static constexpr int kPoolSize = 32;
};

/// The puff in which debris and light projectiles end.
class SmokeBlast final : public StageObject<SmokeBlast, OneShotEffect> {
public:
    static constexpr int kPoolSize = 32;

    void ObjectCreated() override;
};

/// A burst that rides with its object's parent. Its `velocity` is in pixels per second.
class FireworkExplosion final : public StageObject<FireworkExplosion, OneShotEffect> {
public:
    static constexpr int kPoolSize = 48;

    static void Describe(Description<FireworkExplosion>& type);

    void ObjectCreated() override;

    void FinishAnimation() { Despawn(); }

private:
    void Move() override;
};

}  // namespace headlong
