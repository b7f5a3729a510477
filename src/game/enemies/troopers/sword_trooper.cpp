/*
 * Adds two alternating sword slashes to the running trooper and lets the blade hurt enemies of
 * other sides. StartAttack picks the clip, while the slash events do no more than play sounds. The
 * damage goes through a check placed in the SwordTrooper damage slot, which tests the trooper's
 * hbAttack against one enemy at a time.
 */
#include "game/enemies/troopers/sword_trooper.hpp"

#include <fmt/format.h>

#include "engine/animation/animator.hpp"
#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/damage/damage_slots.hpp"

namespace headlong {
namespace {

// What its blade does to an enemy of another side.
constexpr float kBladeDamage = 10;
constexpr float kBladeInvincibility = 10;
constexpr float kBladeKnockback = 4;  ///< Pixels per tick across, as it is thrown dead.

DamageResult DamageCheck_SwordTrooper(HXBaseEnemy& enemy, SwordTrooper& trooper) {
    if (&enemy == &trooper || trooper.faction == enemy.faction) return NO_DAMAGE;
    const Contact contact = enemy.ContactWith(trooper, trooper.hbAttack);
    if (!contact) return NO_DAMAGE;
    // Knockback follows the way the trooper faces. Spin grows with its running speed but never
    // drops below 8: a speed of 4 gives 6, raised to 8, and a speed of 6 gives 9.
    return enemy.TakeHit(contact, {.from = trooper.position,
                                   .damage = kBladeDamage,
                                   .invincibility = kBladeInvincibility,
                                   .knockback = {kBladeKnockback * trooper.Facing(), 0},
                                   .spin = Max(Abs(1.5f * trooper.velocity.x), 8.0f),
                                   .hitSfx = HXAudio::SFX_HIT_DEEP});
}

// Nothing refers to this object by name; constructing it is what ties the check to its slot.
const FillsDamageSlot<SwordTrooper> check(DamageSlot::SwordTrooper, DamageCheck_SwordTrooper);

}  // namespace

DESCRIBE_CLASS(SwordTrooper, FootTrooper) {
    FIELDS(sfxSwordSlashOverhead, sfxSwordSlashSide, nextAttack);
    EVENTS(Action_SwordSlashOverhead, Action_SwordSlashSide);
}

void SwordTrooper::CheckContent(const Node& where) const {
    FootTrooper::CheckContent(where);
    if (sfxSwordSlashOverhead.Count() == 0 || sfxSwordSlashSide.Count() == 0)
        where.Report("each slash needs at least one sound");
}

void SwordTrooper::StartAttack() {
    animator->Play(fmt::format("Attack{}", nextAttack));
    animator->speed = 1;
    // Whatever is not 1 leads back to 1, so a described value of 3 would ask for "Attack3" once
    // and then alternate normally.
    nextAttack = nextAttack == 1 ? 2 : 1;
}

void SwordTrooper::Action_SwordSlashOverhead() {
    HXAudio::PlayOneOf(sfxSwordSlashOverhead);
}

void SwordTrooper::Action_SwordSlashSide() {
    HXAudio::PlayOneOf(sfxSwordSlashSide);
}

}  // namespace headlong
