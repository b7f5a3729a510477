#pragma once

#include "game/enemies/base/regular_enemy.hpp"

namespace headlong {

struct AnimatorController;

/// A fish that lies hidden in the water and leaps out with a splash when someone comes near. Along its placed
/// `angle` it rises, turns its nose down at the top, hangs there and spits two shots down either side, then
/// drops back to the ground it came from and hides again.
class KoiCannon final : public RegularEnemy<KoiCannon> {
public:
    static constexpr EnemyOptions kEnemy{
        .flashesParts = true,
        .resetsSensors = true,
        .stopsAnimatorWhenFrozen = false,
    };
    static constexpr float kGravity = 0.375f;      ///< Pixels per tick per tick.
    static constexpr float kTopFallSpeed = 30;     ///< Pixels per tick.
    static constexpr float kAimTicks = 15;         ///< At the top, turning nose down, before it shoots.
    static constexpr float kHangTicks = 25;        ///< After the shots, before it drops.
    static constexpr float kHiddenTicks = 30;      ///< Back in hiding, before it can leap again.
    static constexpr float kClearanceRadius = 24;  ///< Of the circle that must be clear of the terrain.
    static constexpr int kFirstFin = 1;            ///< `parts` 1 and 2 tilt.
    static constexpr int kFins = 2;

    Vec2 detectRange;        ///< Half the box round it in which a player makes it leap.
    float jumpStrength = 0;  ///< Pixels per tick, along `angle`.
    float shotVelocity = 6;  ///< Pixels per tick along each axis.
    Asset<AnimatorController> projectileAnimator;
    Asset<AudioClip> sfxSplash;
    Asset<AudioClip> sfxShoot;
    Asset<AudioClip> sfxProjectileHit;

    Vec2 start;
    float startAngle = 0;
    bool checkTerrain = false;  ///< In this leap it has come clear of the terrain it starts in.

    static void Describe(Description<KoiCannon>& type);
    void CheckContent(const Node& where) const override;

    void Begin() override;

    void State_Default();
    void State_Jumping();
    void State_Falling();

private:
    void Leap();
    void Fly();
    void HangAtTheTop();
    void Shoot();
    void Hide();
    void ShowParts(bool shown);
    void TiltFins(float degrees);
};

}  // namespace headlong
