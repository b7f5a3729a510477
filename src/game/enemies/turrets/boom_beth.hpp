#pragma once

#include "game/enemies/base/regular_enemy.hpp"

namespace headlong {

struct AnimatorController;

/// A squat cannon that waits for a player level with it, warns, and pours out volleys: two shots weaving
/// on mirrored waves, and with every third volley a fan of three small ones. It turns some blows aside.
class BoomBeth final : public RegularEnemy<BoomBeth> {
public:
    static constexpr EnemyOptions kEnemy{
        .gate = TickGate::WholeTick,
        .flashMaterial = HXResources::MATERIAL_LOWFLASH,
        .flashesParts = true,
        .blockSound = true,
        .ice = {.offset = {0, 6}, .frontOrder = 1, .backOrder = -1},
        .death = DeathForm::BlastOut,
        .blast = {.spacing = 8, .scatter = 64, .length = 60, .ownSound = true, .stopsAnimator = true}};
    static constexpr float kChargeTicks = 120;
    static constexpr float kVolleyTicks = 3;
    static constexpr float kHeldCharge = 30;  ///< While it is at or below the view's bottom edge.

    Ref<Object> baseSprite;  ///< The stand, left behind at its death.
    Ref<Object> projectileSource;
    Asset<AnimatorController> projectileAnimator;
    Asset<AnimatorController> projectileAnimatorShort;
    float waveVelocity = 5;       ///< Pixels per tick.
    float smallShotVelocity = 8;  ///< Pixels per tick.
    float sineWaveLength = 128;   ///< Pixels.
    float sineWaveSpeed = 4;      ///< Degrees per tick.
    int shotsToFire = 6;          ///< Volleys of an attack.
    float attackRange = 96;       ///< Half the height of the band that a player must be in.
    Asset<AudioClip> sfxShoot;
    Asset<AudioClip> sfxProjectileHit;

    float shootTimer = 40;  ///< Ticks.
    int shotsFired = 0;

    static void Describe(Description<BoomBeth>& type);

    void State_Default();
    void State_Shooting();

protected:
    void DropReward() override;
    void EndDeath() override;

private:
    void FireVolley();
};

}  // namespace headlong
