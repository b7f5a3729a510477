#pragma once

#include "game/runtime/damage/custom_damage_instance.hpp"

namespace headlong {

class HXBaseEnemy;

/// A blow that an enemy hands to each mech that can take one now, where `box` on the enemy meets the mech's
/// weak point, which tests it and takes it in its own damage step. Sent every tick that the attack lasts:
///     MechBlow{.box = hbAttack}.Strike(*this);
struct MechBlow {
    HXHitBox box;
    float damage = 2;
    float invincibility = 10;  ///< Ticks, of the struck weak point.
    Vec2 knockback{4, 4.5f};   ///< The same whichever way the enemy faces.
    float priority = CustomDamageValues::Priority_Medium;
    DamageHitSfx sound = DamageHitSfx::Light;
    float sparkToEnemy = 1.0f / 3;  ///< Of the way from the weak point to the enemy, where the spark shows.
    float sparkScatter = 10;        ///< Pixels.

    /// The instance, for a caller that queues it itself.
    CustomDamageInstance For(HXBaseEnemy& enemy) const;
    /// Queues it on each mech that can take it. How many took it.
    int Strike(HXBaseEnemy& enemy) const;
};

}  // namespace headlong
