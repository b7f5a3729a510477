#pragma once

#include "engine/base/array.hpp"
#include "game/enemies/base/regular_enemy.hpp"
#include "game/items/effects/hx_explode_type.hpp"

namespace headlong {

struct AnimatorController;
class Collider;
class HXChildSprite;

/// A floating mouth ringed by turning arms, each ending in a nozzle. It drifts along a closed loop round its
/// place and, once it has been in or near the view a while, spits a shot from every arm every few ticks,
/// each arm puffing dust outward as it fires.
class FlashMouth final : public RegularEnemy<FlashMouth> {
public:
    static constexpr EnemyOptions kEnemy{.startsSwitchedOff = true, .ice = {.frontOrder = 5}};
    static constexpr float kVolleyEvery = 4;  ///< Ticks, exceeded.

    Array<Ref<HXChildSprite>> arms;  ///< Templates, each replaced by a copy that turns round it.
    float rotationSpeed = 1;         ///< Degrees per tick of the ring of arms; negative the other way.
    float targetAngle = 0;           ///< Of the ring, in degrees.
    Vec2 moveRange;                  ///< Half the size of its loop.
    Vec2 moveSpeed;                  ///< Degrees per tick along the loop, on each axis.
    Vec2 moveOffset;                 ///< Degrees along the loop, on each axis.
    float shootDelayMax = 50;        ///< Ticks in or near the view before it fires.
    float shotVelocity = 12;         ///< Pixels per tick.
    HXExplodeType shotExplodeType = HXExplodeType::FIREBURST;
    int shotDamageElementType = HXResources::ELEMENT_FIRE;
    bool disableOffscreenDelay = false;  ///< It fires whether in view or not.
    bool ignoreTerrain = false;          ///< Its shots meet nothing for their first 100 ticks.
    Asset<AnimatorController> projectileAnimator;
    Asset<AudioClip> sfxShoot;

    Vec2 start;
    float shootTimer = 0;  ///< Ticks since the last volley.
    float shootDelay = 0;  ///< Ticks in or near the view.
    Ref<Collider> colliderB;

    static void Describe(Description<FlashMouth>& type);

    void Begin() override;

    void State_Default();

protected:
    void OnHit(DamageResult result) override;

private:
    void Drift();
    void Volley(float armAngle);
};

}  // namespace headlong
