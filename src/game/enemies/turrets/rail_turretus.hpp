#pragma once

#include "engine/base/array.hpp"
#include "engine/math/vector.hpp"
#include "game/enemies/base/regular_enemy.hpp"

namespace headlong {

struct AnimatorController;
class SpriteRenderer;

/// An armoured gun box whose barrel swings between straight up and straight down: every cycle it swings the
/// other way and fires one shell along it, marked at the top of the view while it is out of sight above. Its
/// eyes follow the nearest player. Beaten, it blasts apart and stays, a wreck.
class RailTurretus final : public RegularEnemy<RailTurretus> {
public:
    static constexpr EnemyOptions kEnemy{.gate = TickGate::NotWhilePaused, .death = DeathForm::BlastOut};
    static constexpr EnemyTraits kTraits{.outlasting = true};
    static constexpr float kCycleTicks = 100;
    static constexpr float kWindowTicks = 40;  ///< Of swinging and firing at the start of a cycle.
    static constexpr float kFireAt = 12;       ///< Ticks left of the window as it fires.
    static constexpr float kHeldWindow = 45;   ///< Far out of view: the barrel is held level.
    static constexpr float kSwing = 0.05f;     ///< Of the barrel's whole travel either way, per tick.

    Array<Ref<Object>> eyes;
    Ref<SpriteRenderer> spriteRenderer;        ///< The body.
    Ref<SpriteRenderer> turretSpriteRenderer;  ///< The barrel.
    Ref<Object> turret;
    Array<Asset<Sprite>> turretFrames;  ///< The barrel from straight down to straight up.
    Array<Asset<Sprite>> bodyFrames;    ///< Whole, and the wreck.
    Asset<AnimatorController> projectileAnimator;
    float shotVelocityX = 12;           ///< Pixels per tick, rightward whichever way it faces.
    float shotVelocityY = 0;            ///< Pixels per tick along the barrel, up or down.
    Array<Asset<AudioClip>> sfxBlasts;  ///< Its blasts as it blows apart, one of the first two each.
    Asset<AudioClip> sfxShoot;
    Asset<AudioClip> sfxProjectileHit;

    float shootTimer = 0;  ///< Ticks into the cycle.
    bool hasShot = false;
    float turretDir = 0;    ///< The barrel: -1 straight down, 0 level, 1 straight up.
    float targetDir = -1;   ///< The way of the next swing, by its sign; flipped as each cycle starts.
    Array<Vec2> eyeOffset;  ///< Each eye's resting place.

    static void Describe(Description<RailTurretus>& type);
    void CheckContent(const Node& where) const override;

    void Begin() override;

    void State_Default();
    /// The wreck: it takes no more hits.
    void State_Destroyed() {}

protected:
    Asset<AudioClip> BlastSound() override;
    void EndDeath() override;

private:
    void FollowWithTheEyes();
    void AimAndFire();
    void Fire();
    void ShowTheBarrel();
};

}  // namespace headlong
