#pragma once

#include "game/enemies/base/regular_enemy.hpp"
#include "game/runtime/collision/hx_hit_box.hpp"

namespace headlong {

struct AnimatorController;
class HXPlayer;
class ProjectileBasic;

/// A stocky batter in a helmet who stands its ground. While a hero is within its reach up or down it turns to
/// face the hero, tosses a ball and drives it at the hero with its bat; the bat also knocks back a hero who
/// stands in the swing. A sign at the screen's edge points at a ball out of view.
class Softballer final : public RegularEnemy<Softballer> {
public:
    static constexpr EnemyOptions kEnemy{.startsSwitchedOff = true,
                                         .ice = {.offset = {0, 0}, .scale = Vec2(1, 1.2f)},
                                         .death = DeathForm::InstantBurst};
    static constexpr float kReachAbove = 180;  ///< Pixels above it, not counted;
    static constexpr float kReachBelow = 220;  ///< below it, not counted.
    static constexpr float kTurnAfter = 30;    ///< Ticks in reach before it turns to the hero.
    static constexpr float kTossLead = 40;     ///< Ticks of its wait that every toss takes beyond `waitTime`.
    static constexpr float kSwingAfter = 35;   ///< Ticks from the toss to the swing.
    static constexpr float kBatDamage = 0.5f;
    static constexpr float kBatKnockback = 8;  ///< Pixels per tick.
    static constexpr float kBatStun = 3;       ///< Ticks at least.
    static constexpr float kDriveSpeed = 15;   ///< Pixels per tick, of a batted ball.

    float shootTimer = 40;    ///< Ticks a hero has been in reach; also the pause from the toss to the swing.
    float waitTime = 0;       ///< Ticks more than `kTossLead` in reach before each toss.
    float shotVelocityX = 7;  ///< Pixels per tick, of the toss.
    float shotVelocityY = 6;
    Asset<AnimatorController> projectileAnimator;  ///< The ball's look.
    HXHitBox hbAttack;                             ///< The bat, switched on by the "Swinging" clip.
    Asset<AudioClip> sfxShoot;
    Asset<AudioClip> sfxProjectileHit;  ///< As the ball bursts.
    Asset<AudioClip> sfxBatHit;

    /// The ball tossed and not yet batted, for as long as that ball is out.
    SpawnRef<ProjectileBasic> currentBaseball;

    static void Describe(Description<Softballer>& type);

    void State_Default();
    void State_Shooting();

    /// Tosses the ball up ahead of it, harmless until the bat drives it.
    void Action_Baseball();
    void Action_ReleaseCrystals();

protected:
    void DropReward() override;

private:
    bool InReach(const HXPlayer* hero) const;
    void WatchTheHero();
    void HoldTheBall();
    void Swing();
    bool StrikeWithTheBat();
    void DriveTheBall();
};

}  // namespace headlong
