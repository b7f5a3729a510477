#pragma once

#include "game/runtime/collision/hx_hit_box.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class HXChildSprite;

/// A blast that hurts every side, and throws out shrapnel that leaves trails.
class BigExplosion final : public StageObject<BigExplosion> {
public:
    static constexpr int kPoolSize = 16;

    int particleLength = 16;             ///< Particles in each trail, and ticks for which it hurts.
    Ref<HXChildSprite> pfParticle;       ///< A template.
    Array<Ref<HXChildSprite>> shrapnel;  ///< Two or more.
    HXHitBox hbTouch;
    bool isNonDamaging = false;
    int currentParticle = 0;  ///< How long the trails are so far.

    static void Describe(Description<BigExplosion>& type);

    void Begin() override;
    void ObjectCreated() override;
    void Tick() override;

private:
    void FlyShrapnel();
    void HurtPlayers();

    Array<Vec2> shrapnelPosition;
    Array<Vec2> shrapnelVelocity;
    Array<Ref<HXChildSprite>> particle;
    float particleTimer = 0;
    float decayTimer = 0;
};

}  // namespace headlong
