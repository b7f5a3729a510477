#pragma once

#include "game/enemies/base/regular_enemy.hpp"
#include "game/runtime/collision/hx_hit_box.hpp"

namespace headlong {

struct AnimatorController;

/// An armoured beetle that paces between two bounds. At each end it stops, warns, turns round and fires a
/// fan of three shots the new way.
class Beartle final : public RegularEnemy<Beartle> {
public:
    static constexpr EnemyOptions kEnemy{.facing = Facing::Reversed, .blockSound = true};
    static constexpr float kTurnDelay = 3;   ///< Ticks into the turn before it looks at the clip.
    static constexpr float kRestTicks = 20;  ///< After a volley.

    float moveSpeed = 0;  ///< Pixels per tick.
    HXHitBox walkRange;   ///< Its left and right, from where it was placed, bound its pacing.
    Asset<AnimatorController> projectileAnimator;
    float shotVelocity = 7;  ///< Pixels per tick.
    float shotSpread = 30;   ///< Degrees between the shots of a volley.
    Asset<AudioClip> sfxShoot;
    Asset<AudioClip> sfxProjectileHit;

    float startX = 0;

    static void Describe(Description<Beartle>& type);

    void Begin() override;

    void State_Default();
    void State_Turn();
    void Action_Turn() { direction = Opposite(direction); }

private:
    bool IsFarAboveTheView() const;
    void WarnOfTheTurn();
    void FireVolley();
};

}  // namespace headlong
