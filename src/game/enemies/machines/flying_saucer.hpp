#pragma once

#include "game/enemies/base/regular_enemy.hpp"

namespace headlong {

struct AnimatorController;
class SpriteRenderer;

/// A saucer ringed by orbiting pods that darts from point to point above a player in short swells of speed.
/// Come to rest over a player 100 to 300 pixels below, it charges a glow and a targeting laser and drops a
/// short volley of metal shots slantwise ahead of it.
class FlyingSaucer final : public RegularEnemy<FlyingSaucer> {
public:
    static constexpr EnemyOptions kEnemy{.startsSwitchedOff = true,
                                         .stopsAnimatorWhenFrozen = false,
                                         .ice = {.offset = {4, -10}, .frontOrder = 7},
                                         .reward = Reward::Shade};

    Array<Ref<Object>> pods;   ///< Its children, which it swings round itself.
    Ref<Object> chargeEffect;  ///< The glow, where the shots leave.
    Ref<Object> chargeLaser;
    Array<Ref<SpriteRenderer>> spriteRenderer{2};  ///< The two halves of the body.
    Array<Asset<Sprite>> sprites{4};               ///< The halves in flight, then turning.
    Asset<AnimatorController> projectileAnimator;
    float shotVelocityX = 6;  ///< Pixels per tick, the way it faces.
    float shotVelocityY = -6;
    Asset<AudioClip> sfxFly;
    Asset<AudioClip> sfxShoot;
    Asset<AudioClip> sfxProjectileHit;

    float shootTimer = 0;   ///< Ticks.
    float turnTime = 0;     ///< Ticks.
    float speedRatio = 0;   ///< Of its full speed.
    bool accel = false;     ///< The dart has reached full speed and slows.
    float targetAngle = 0;  ///< Radians.
    float podRotation = 0;  ///< Degrees.
    Vec2 start;

    static void Describe(Description<FlyingSaucer>& type);
    void CheckContent(const Node& where) const override;

    void Begin() override;
    void Tick() override;

    void State_Default();
    void State_Move();
    void State_Shooting();

protected:
    void OnHit(DamageResult result) override;

private:
    void SwingPods();
    void Dart();
    void FaceNearestPlayer();
    bool HasPlayerBelow() const;
    bool TouchesTerrain() const;
    void StartCharge();
    void GrowCharge();
    void Shoot();
    void EndCharge();
    void Turn();
};

}  // namespace headlong
