#pragma once

#include "game/enemies/base/regular_enemy.hpp"
#include "game/runtime/collision/hx_hit_box.hpp"

namespace headlong {

class HXPlayer;

/// A green praying mantis that paces its range always facing the nearest player, backing away when its
/// range leads it off, hops up steps and walls, and punches a player who lingers close. Its punch strikes
/// again a player still reeling from the last one.
class Mantis final : public RegularEnemy<Mantis> {
public:
    static constexpr EnemyOptions kEnemy{
        .facing = Facing::Reversed,  // drawn facing left
        .resetsSensors = true,
        .killAnimation = "Default",
        .ice = {.scale = Vec2(2, 1), .frontOrder = std::nullopt, .backOrder = -2},
        .deathLandsOnlyFalling = true,
        .deathProbeRadius = 16,
        .debrisShakes = true,
    };
    static constexpr float kGravity = 0.375f;
    static constexpr float kHopSpeed = 9;
    static constexpr float kPunchAfter = 40;  ///< Ticks of a player close by.
    static constexpr float kPunchDamage = 0.5f;
    static constexpr float kPunchRehit = 48;  ///< Ticks of invincibility left, at most which it hits again.

    HXHitBox hbAttack;              ///< The punch.
    float moveDirection = 1;        ///< Below 0 it walks left.
    HXHitBox walkRange;             ///< Its left and right, from where it was placed, bound its walk.
    float maxWalkSpeed = 1;         ///< Pixels per tick, walking and across in a hop.
    bool knockbackEnabled = false;  ///< A short stun rather than a long one.

    Vec2 start;
    float punchTimer = 0;  ///< Ticks that a player has stayed within reach.

    static void Describe(Description<Mantis>& type);

    void Begin() override;

    void State_Default();
    void State_Jump();
    void State_Punch();

    /// The stun and push that its punch gives a player who does not guard.
    void SetPlayerKnockback(HXPlayer& player) const;

private:
    void WatchForPunch();
    void Fall();
};

}  // namespace headlong
