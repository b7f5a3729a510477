#pragma once

#include "game/enemies/base/regular_enemy.hpp"

namespace headlong {

struct AnimatorController;
class HXChildSprite;

/// A cone-shaped gunner that hovers on a jetpack, bobbing. When a player comes into the box round it, it
/// lobs two metal shells, sliding its gun between a high and a low perch in between. Shot down, it falls,
/// and where it lands it bursts into crystals.
class BlastCone final : public RegularEnemy<BlastCone> {
public:
    static constexpr EnemyOptions kEnemy{.gate = TickGate::AfterRegistration,
                                         .startsSwitchedOff = true,
                                         .stopsAnimatorWhenFrozen = false,
                                         .ice = {.frontOrder = {}}};
    static constexpr float shootOffset = 30;  ///< Ticks that it waits before it looks for a player.
    static constexpr float kCycleTicks = 140;

    Ref<HXChildSprite> jetpackSprite;  ///< A template, replaced by its copy as it begins.
    Ref<HXChildSprite> turretSprite;
    Asset<AnimatorController> projectileAnimator;
    float shotVelocityX = 7;    ///< Pixels per tick, the way it faces.
    float shotVelocityY = 6;    ///< Pixels per tick, upward at first.
    float shotGravity = -0.5f;  ///< Pixels per tick per tick.
    Asset<AudioClip> sfxShoot;
    Asset<AudioClip> sfxProjectileHit;

    float floatStep = 0;       ///< Degrees of its bobbing.
    float turretTargetY = 32;  ///< The gun rests at this plus 64; it flips sign once a cycle.
    float startY = 0;
    float turretY = 84;     ///< Pixels above the body.
    float shootTimer = 30;  ///< Ticks in the state.

    static void Describe(Description<BlastCone>& type);

    void Begin() override;
    void Tick() override;

    void State_Default();
    void State_Shooting();

    void DirCheck();
    void Action_Shoot();
    void Action_ReleaseCrystals();

protected:
    void DropReward() override;

private:
    void Bob(float rate);
    void EaseTurret();
    float TurretHeight() const;
};

}  // namespace headlong
