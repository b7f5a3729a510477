#pragma once

#include "game/enemies/base/regular_enemy.hpp"
#include "game/runtime/collision/hx_hit_box.hpp"

namespace headlong {

struct AnimatorController;
class HXPlayer;

/// A shelled crab that paces its stretch, turns to face the player and spits a shot at a steady beat while
/// it is in view. The first blow that would end it only breaks its shell: what is left is a set of jaws that
/// hop at the player and bite. The second ends it.
class Crustaceon final : public RegularEnemy<Crustaceon> {
public:
    static constexpr EnemyOptions kEnemy{
        .resetsSensors = true, .killAnimation = "Teeth_KO", .blockSound = true};
    static constexpr float kGravity = 0.375f;  ///< Pixels per tick per tick, while it walks.
    static constexpr float kTeethGravity = 0.3f;

    float shootTimer = 0;  ///< Ticks toward the next shot, or the next hop of the jaws.
    HXHitBox walkRange;    ///< Its left and right, from where it was placed, bound its walk and its hops.
    HXHitBox hbAttack;     ///< The bite of the jaws.
    Asset<AnimatorController> projectileAnimator;
    float accel = 0;           ///< Pixels per tick per tick.
    float moveSpeed = 0;       ///< Pixels per tick.
    float shootFrequency = 0;  ///< Ticks between shots.
    int walkDirection = 1;     ///< 1 to the right, -1 to the left.
    Asset<AudioClip> sfxShoot;
    Asset<AudioClip> sfxProjectileHit;
    Asset<AudioClip> sfxTeethJump;
    Asset<AudioClip> sfxTeethExplode;
    Array<Asset<Sprite>> teethSprites{4};

    Vec2 start;
    float startHealth = 0;
    bool pinchMode = false;  ///< The shell has gone.
    Ref<HXPlayer> targetPlayer;

    static void Describe(Description<Crustaceon>& type);

    void Begin() override;
    void Tick() override;

    void State_Default();
    void State_Shooting();
    void State_Teeth();

    void Action_Shoot();
    void Action_PlaySound(Asset<AudioClip> clip);

protected:
    void OnHit(DamageResult result) override;
    void BreakApart() override;
    const Asset<AudioClip>& BurstSound() const override { return sfxTeethExplode; }

private:
    Vec2 Mouth() const;
    void Accelerate();
    void FaceAndTimeTheShot();
    void TurnAtTheEnds();
    void Fall();
    void BreakShell();
    void Hop();
    void LevelOut();
    void Bite();
};

}  // namespace headlong
