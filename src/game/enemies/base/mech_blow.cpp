/*
 * Turns a blow's settings and the striking enemy into damage instances, and offers them to the
 * active mechs.
 */
#include "game/enemies/base/mech_blow.hpp"

#include "game/player/mech/player_zev2000.hpp"
#include "game/runtime/damage/hx_base_enemy.hpp"

namespace headlong {

CustomDamageInstance MechBlow::For(HXBaseEnemy& enemy) const {
    CustomDamageInstance blow(enemy, {.priority = priority,
                                      .damage = damage,
                                      .attackEnemyInvTime = invincibility,
                                      .attackKnockback = knockback,
                                      .hxAudioHitSfx = sound});
    // The spark is measured from the enemy's position at the moment of building, so an instance
    // should be built in the tick that uses it.
    blow.spark = SparkPlacement{
        .source = enemy.position, .fractionToSource = sparkToEnemy, .randomRange = sparkScatter};
    blow.EnableOOBBCheckWithDamageSourceProperties(box);
    return blow;
}

int MechBlow::Strike(HXBaseEnemy& enemy) const {
    if (!PlayerZEV2000::IsRegistered()) return 0;
    int struck = 0;
    for (PlayerZEV2000& mech : PlayerZEV2000::Active()) {
        // Each mech gets an instance of its own, and counts only if its registration succeeds.
        if (mech.CanRegisterCustomDamageInstances() && mech.RegisterCustomDamageInstance(For(enemy)))
            ++struck;
    }
    return struck;
}

}  // namespace headlong
