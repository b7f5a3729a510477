#pragma once

#include "game/enemies/base/regular_enemy.hpp"

namespace headlong {

struct AnimatorController;

/// A hovering gun pod that sways from side to side and patrols slowly up and down. When a player is level
/// with it and near, it opens and fires a shot from each of its two barrels, and stays awake off screen until
/// it has shut again.
class SpyTurretus final : public RegularEnemy<SpyTurretus> {
public:
    static constexpr EnemyOptions kEnemy{
        .gate = TickGate::WholeTick, .ice = {.offset = {0, 0}, .frontOrder = {}}, .debrisShakes = true};
    static constexpr float kReach = 250;          ///< Pixels to either side in which a player is seen.
    static constexpr float kFrontShotAt = 22.5f;  ///< Ticks into a volley.
    static constexpr float kRearShotAt = 40;
    static constexpr float kVolleyEnd = 120;  ///< The timer, which jumps to 100 at the second shot.
    static constexpr float kRest = 30;        ///< Ticks between volleys.
    static constexpr float kBobSpeed = 4;     ///< Degrees per tick.
    static constexpr float kBobHeight = 8;    ///< Pixels either way.

    Vec2 start;
    float actualY = 0;             ///< Its patrol line, to which the bob is added.
    Vec2 target;                   ///< Where it last saw a player.
    float targetSensitivity = 20;  ///< Pixels above or below its line in which a player counts as level.
    float shootTimer = 30;         ///< Ticks: down between volleys, up through one.
    bool hasShot = false;
    bool shootingActivationModeOn = false;  ///< A volley keeps it awake off screen.
    HXActivationMode origActivationMode = XY_RANGE;
    float patrolWidth = 0;    ///< Pixels of its sway to either side.
    float patrolHeight = 0;   ///< Pixels above and below where it was placed that its line patrols.
    float patrolSpeedX = 0;   ///< Degrees of its sway per tick.
    float patrolSpeedY = 0;   ///< Pixels per tick of its line.
    float patrolOffsetX = 0;  ///< Degrees.
    float patrolOffsetY = 0;  ///< Degrees.
    Asset<AnimatorController> projectileAnimator;
    float shotVelocityX = 7;  ///< Pixels per tick, the way it faces.
    float shotVelocityY = 6;  ///< Pixels per tick, upward.
    Asset<AudioClip> sfxShoot;
    Asset<AudioClip> sfxProjectileHit;

    static void Describe(Description<SpyTurretus>& type);

    void Begin() override;

    void State_Default();
    void State_Shooting();

    void Action_PlaySound(Asset<AudioClip> clip);
    /// One shot from `xOffset` pixels beside its middle, the way it faces.
    void Shoot(float xOffset);

protected:
    void OnHit(DamageResult result) override;

private:
    void Levitate();
    bool SeesTarget() const;
    void TurnAtTheEndsOfItsPatrol();
    void WatchThePlayer();
};

}  // namespace headlong
