#pragma once

#include <string>

#include "game/runtime/collision/hx_hit_box.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class SpriteRenderer;

/// The burning orb that a boost-breaker leaves: it drifts slowly at the nearest hero, turning at once to
/// follow, burns whoever of another side it touches without being spent, and fades after `fadeTimer` ticks. A
/// rocket that meets it leaves it harmless until it fades.
class DizuzBoostBreakerBlast final : public StageObject<DizuzBoostBreakerBlast> {
public:
    static constexpr int kPoolSize = 5;
    static constexpr float kSpeed = 1;         ///< Pixels a tick.
    static constexpr float kFadeRate = 0.08f;  ///< Of its opacity, a tick.

    HXHitBox hbTouch;
    std::string faction;
    float attackPower = 4;
    float fadeTimer = 350;  ///< Ticks of its life before it fades; below 0, it never does.
    float timeToFade = 0;
    float opacity = 1;
    bool collision = false;  ///< A rocket has met it.
    float hitstun = 0;       ///< Ticks until its touch is back after a rocket.
    Ref<HXBaseObject> parentObject;

    static void Describe(Description<DizuzBoostBreakerBlast>& type);

    /// Every blast in the stage starts to fade now.
    static void FadeAll();

    void Create() override;
    void ObjectCreated() override;
    void Tick() override;

private:
    void CollisionCheck();

    Ref<SpriteRenderer> spriteRenderer;
};

}  // namespace headlong
