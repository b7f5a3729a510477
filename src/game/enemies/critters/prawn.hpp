#pragma once

#include "game/enemies/base/regular_enemy.hpp"

namespace headlong {

struct AnimatorController;
class HXWaterSurface;

/// A big armoured prawn that leaps at the hero and, between leaps, raises its claw with a warning on the
/// screen and fires a homing rocket from it. One set to stay put only shoots. It splashes through a pool,
/// where its leaps are shorter. Beaten, it bursts in a few blasts and falls apart.
class Prawn final : public RegularEnemy<Prawn> {
public:
    static constexpr EnemyOptions kEnemy{
        .gate = TickGate::WholeTick,
        .facing = Facing::Reversed,
        .flashesParts = true,
        .resetsSensors = true,
        .killKeepsTimer = true,
        .death = DeathForm::BlastOut,
        .reward = Reward::Shade,
        .blast = {.stopsAnimator = true, .dismantles = true},
    };
    static constexpr float kGravity = 0.375f;  ///< Pixels per tick per tick, of a leap.
    static constexpr float kWaterGravity = 0.2f;

    bool stayPut = false;    ///< It never leaps, and shoots after each longer pause.
    float minJumpSpeed = 5;  ///< Pixels per tick sideways, at least, of a leap at a hero.
    Asset<AnimatorController> projectileAnimator;
    Ref<HXWaterSurface> targetWaterSurface;
    Asset<AudioClip> sfxJump;
    Asset<AudioClip> sfxLand;
    Asset<AudioClip> sfxShoot;
    Asset<AudioClip> sfxProjectileHit;
    Array<Asset<AudioClip>> sfxBlasts{2};  ///< At random, as it bursts.

    int jumps = 0;  ///< Pauses since its last shot.
    bool inWater = false;
    bool shootSound = false;  ///< The shot of this attack has sounded.

    static void Describe(Description<Prawn>& type);
    void CheckContent(const Node& where) const override;

    void Tick() override;

    void State_Default();
    void State_Shoot();
    void State_JumpingPt1();
    void State_JumpingPt2();

    void Action_Jump();
    void Action_Shoot();

protected:
    void BreakApart() override {}
    Asset<AudioClip> BlastSound() override;

private:
    void Face(float x);
    void StartAttack();
    /// The leap's fall and its move along its flight.
    void Fly();
};

}  // namespace headlong
