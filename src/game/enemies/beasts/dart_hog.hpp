#pragma once

#include "game/enemies/base/regular_enemy.hpp"
#include "game/runtime/collision/hx_hit_box.hpp"

namespace headlong {

struct AnimatorController;
class SpriteRenderer;

/// A hedgehog that carries a load of darts on its back. It trundles to and fro; while it is in view it
/// stops now and then, shakes, and fans seven darts over itself. Emptied, it walks on a while, then stops to
/// reload, shielded for a moment. Beaten while still loaded, it looses the darts one last time.
class DartHog final : public RegularEnemy<DartHog> {
public:
    static constexpr EnemyOptions kEnemy{.flashesParts = true, .resetsSensors = true};
    static constexpr float kWalkSpeed = 1;  ///< Pixels per tick.
    static constexpr float kGravity = 0.375f;

    float shootTimer = 40;  ///< Ticks in the current phase.
    bool hasShot = false;   ///< The darts are gone and not yet reloaded.
    HXHitBox walkRange;     ///< Its left and right, from where it was placed, bound its walk.
    Asset<AnimatorController> projectileAnimator;
    Ref<SpriteRenderer> shell;            ///< The load on its back.
    Array<Asset<Sprite>> shellSprite{2};  ///< Empty, then loaded.
    Asset<AudioClip> sfxShoot;
    Asset<AudioClip> sfxReload;
    Asset<AudioClip> sfxProjectileHit;

    float startX = 0;

    static void Describe(Description<DartHog>& type);

    void Begin() override;
    void Tick() override;

    void State_Default();
    void State_Shooting();
    void State_Reload();

    /// Seven darts from its right through straight up to its left; `useAngle` turns the fan with the slope.
    void ShootProjectiles(bool useAngle);

protected:
    void DropReward() override;

private:
    void Walk();
    void ShakeAndWarn();
};

}  // namespace headlong
