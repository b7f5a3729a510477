#pragma once

#include "game/enemies/base/contact_delay.hpp"
#include "game/enemies/base/regular_enemy.hpp"
#include "game/runtime/collision/hx_hit_box.hpp"

namespace headlong {

class HXChildSprite;
class LineRenderer;

/// A floating eye in an iron shell that drifts along a looping path round where it was placed and swings a
/// spiked ball on a chain below itself like a pendulum, its eye on the nearest hero. The ball hurts a hero
/// who stays in it a moment, and the mech too. Beaten, it drops the chain, the ball flies off alone and the
/// shell falls.
class Pendurum final : public RegularEnemy<Pendurum> {
public:
    static constexpr EnemyOptions kEnemy{
        .gate = TickGate::AfterRegistration,
        .ice = {.frontOrder = std::nullopt},
        .debrisShakes = true,
    };
    /// Its ball swings 141 under it at the lowest.
    static constexpr EnemyTraits kTraits{.above = 120};
    static constexpr float kPivotBelow = 30;  ///< Pixels under its middle, where the chain hangs from.
    static constexpr float kBallReach = 12;   ///< Pixels round the ball's middle that hurt.
    static constexpr float kEyeReach = 5;     ///< Pixels that the eye turns out towards a hero.
    static constexpr float kBallDamage = 0.5f;

    float patrolWidth = 0;   ///< Pixels to either side of where it was placed.
    float patrolHeight = 0;  ///< Pixels above and below it.
    float patrolSpeedX = 0;  ///< Degrees per tick, of each axis's phase.
    float patrolSpeedY = 0;
    float patrolOffsetX = 0;  ///< Degrees, of each axis's phase, in [0, 360).
    float patrolOffsetY = 0;
    Ref<HXChildSprite> childBall;  ///< Templates, each replaced by its copy as it begins.
    Ref<HXChildSprite> childEye;
    Ref<LineRenderer> lineBack;  ///< The chain: a thick back line and a thin front line over it.
    Ref<LineRenderer> lineFront;
    float ballDistance = 0;    ///< Pixels of chain.
    float ballAmplitude = 0;   ///< Degrees of the widest swing.
    float ballSpeed = 0;       ///< Degrees per tick, of the swing's phase.
    float damageDelayMax = 4;  ///< Ticks in the ball before it hurts.

    Vec2 start;
    HXHitBox hbAttack;  ///< Round the ball, in its own frame.
    ContactDelay contact;

    static void Describe(Description<Pendurum>& type);

    void Begin() override;

    void State_Default();

protected:
    void OnHit(DamageResult result) override;
    void DropReward() override;
    void EndDeath() override;

private:
    void Levitate();
    void Swing();
    void WatchAndStrike();
};

}  // namespace headlong
