#pragma once

#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/damage/hx_base_enemy.hpp"

namespace headlong {

/// How an enemy takes the blow of a fighter other than the hero: an assist or a rival of another faction
/// strikes with its `hbAttack` and the values of its move, and stands still for its `attackHitstun` when it
/// lands.
template <class Fighter>
DamageResult DamageCheck_Fighter(HXBaseEnemy& enemy, Fighter& fighter) {
    if (fighter.faction == enemy.faction) return NO_DAMAGE;
    const Contact contact = enemy.ContactWith(fighter, fighter.hbAttack);
    if (!contact) return NO_DAMAGE;
    if (fighter.hitStun <= 0) fighter.hitStun = fighter.attackHitstun;
    return enemy.TakeHit(contact, {.from = fighter.position,
                                   .damage = fighter.attackPower,
                                   .invincibility = fighter.attackEnemyInvTime,
                                   .knockback = fighter.attackKnockback,
                                   .spinsByFacing = true,
                                   .sparkWeight = 3,
                                   .sparkSpread = 20,
                                   .blockSparkSpread = 10,
                                   .sfxClip = HXAudio::GetSfx(fighter.attackSfx)});
}

}  // namespace headlong
