#pragma once

#include "game/enemies/base/regular_enemy.hpp"
#include "game/runtime/collision/hx_hit_box.hpp"

namespace headlong {

struct AnimatorController;
class HXPlayer;
class SpriteRenderer;

/// A great armoured walker on two legs that stomps to and fro between two bounds. It turns to face a player
/// who comes near, gathers a glow in its jaw and rakes the ground ahead with five lasers. Its stride comes
/// from its walking clip: each step sets how far it goes.
class DinoWalker final : public RegularEnemy<DinoWalker> {
public:
    static constexpr EnemyOptions kEnemy{
        .gate = TickGate::WholeTick,
        .flashMaterial = HXResources::MATERIAL_LOWFLASH,
        .flashesParts = true,
        .resetsSensors = true,
        .death = DeathForm::BlastOut,
        // It shudders where it stands, then breaks up like a machine of war.
        .blast = {.spacing = 8, .length = 38, .stopsAnimator = true, .dismantles = true}};

    Ref<SpriteRenderer> chargeGlow;  ///< Grows visible as a volley gathers.
    Asset<AnimatorController> projectileAnimator;
    HXHitBox walkRange;          ///< Its left and right, from where it was placed, bound its walk.
    float walkSpeed = 1;         ///< Of each step, and of the gait.
    bool targetEnemies = false;  ///< Enemies of another side draw its eye too.
    Asset<AudioClip> sfxStep;
    Asset<AudioClip> sfxShoot;
    Array<Asset<AudioClip>> sfxExplosions{2};  ///< In turn at random as it breaks up.

    float leftBoundary = 0;
    float rightBoundary = 0;
    float walkDirection = 1;  ///< 1 to the right, -1 to the left.
    bool wallCollision = false;
    Vec2 start;
    int lasersFired = 0;  ///< Of the volley under way.
    Ref<HXPlayer> targetPlayer;
    Ref<HXBaseEnemy> targetEnemy;

    static void Describe(Description<DinoWalker>& type);

    void Begin() override;
    void Tick() override;

    void State_Default();

    /// A step of the walking clip: `distance` sets its ground speed, and 0 is a footfall.
    void Movement(float distance);

protected:
    void OnHit(DamageResult result) override;
    Asset<AudioClip> BlastSound() override;

private:
    bool IsStaggered() const;
    void FindTarget();
    void FeelForWalls();
    void RunCharge();
    void ShowCharge();
    void FireLaser();
    void FaceTarget();
};

}  // namespace headlong
