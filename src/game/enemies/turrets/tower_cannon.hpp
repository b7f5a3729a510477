#pragma once

#include "game/enemies/base/regular_enemy.hpp"

namespace headlong {

struct AnimatorController;

/// A squat water tower with a spout on its tank. Every cycle in view it swings the spout round to face the
/// other way and pours out a burst of water shots. It can stand on the terrain and fall with it, or be fixed.
class TowerCannon final : public RegularEnemy<TowerCannon> {
public:
    static constexpr EnemyOptions kEnemy{.gate = TickGate::AfterRegistration,
                                         .facing = Facing::None,
                                         .resetsSensors = true,
                                         .killInvincibility = {},
                                         .blockSound = true,
                                         .ice = {.offset = {0, 0}, .scale = Vec2(1, 1.25f), .frontOrder = 5},
                                         .death = DeathForm::InstantBurst};
    static constexpr float kCycleTicks = 70;   ///< In view before it turns.
    static constexpr float kHeldCycle = 55;    ///< Out of view: it turns 15 ticks after coming back.
    static constexpr float kBurstDelay = 30;   ///< Ticks from the turn to the first shot.
    static constexpr float kShotGap = 6;       ///< Ticks between the shots of a burst.
    static constexpr float kGravity = 0.375f;  ///< Pixels per tick per tick.

    int shotsToFire = 3;
    bool noCameraCheck = false;  ///< It counts and fires out of view too.
    Asset<AnimatorController> projectileAnimator;
    float shotVelocityX = 7;  ///< Pixels per tick along the spout.
    float shotVelocityY = 0;  ///< Pixels per tick across it.
    Asset<AudioClip> sfxShoot;
    Asset<AudioClip> sfxProjectileHit;

    float shootTimer = 0;            ///< Ticks.
    float shootProjectileTimer = 0;  ///< Ticks to the next shot of a burst.
    int shotsFired = 0;

    static void Describe(Description<TowerCannon>& type);

    void Begin() override;

    void State_Default();
    void State_Shooting();

private:
    void PlayFacing(std::string_view clip);
    void Shoot();
    void Fall();
};

}  // namespace headlong
