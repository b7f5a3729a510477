/*
 * Applies hits to an enemy and reports the outcome as a DamageResult. ContactWith finds which box
 * was struck and TakeHit applies the blow; CheckCustomDamageInstances does both for the registered
 * instances, and ApplyDamageDirectly needs no contact at all. A blow that is neither refused,
 * blocked nor freezing ends in Resolve, which judges the health already left, so health must be
 * lowered before it is called.
 */
#include "engine/math/random.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/damage/damage_effects.hpp"
#include "game/runtime/damage/hx_base_enemy.hpp"
#include "game/runtime/hx_resources.hpp"

namespace headlong {
namespace {

constexpr float kSpinPerKnockback = 1.5f;
constexpr float kSlowestDeathSpin = 8;
constexpr float kIceBlockReach = 40;
constexpr size_t kMaxCustomDamageInstances = 256;

// Widens the box to reach at least 40 on each side and never shrinks it: a left of -12 becomes
// -40, while a top of 55 stays 55.
HXHitBox WithIceBlock(const HXHitBox& box) {
    return {Min(box.left, -kIceBlockReach), Max(box.top, kIceBlockReach), Max(box.right, kIceBlockReach),
            Min(box.bottom, -kIceBlockReach), true};
}

// None gives a null clip, which Resolve takes as no sound.
Asset<AudioClip> ClipOf(DamageHitSfx sound) {
    switch (sound) {
        case DamageHitSfx::Light: return HXAudio::GetSfx(HXAudio::SFX_HIT_LIGHT);
        case DamageHitSfx::Medium: return HXAudio::GetSfx(HXAudio::SFX_HIT_MEDIUM);
        case DamageHitSfx::Heavy: return HXAudio::GetSfx(HXAudio::SFX_HIT_HEAVY);
        case DamageHitSfx::Deep: return HXAudio::GetSfx(HXAudio::SFX_HIT_DEEP);
        case DamageHitSfx::Boss: return HXAudio::GetSfx(HXAudio::SFX_HIT_BOSS);
        case DamageHitSfx::None: break;
    }
    return nullptr;
}

}  // namespace

Vec2 SparkPlacement::PointFrom(Vec2 centre) const {
    // A negative range would hand Random::Float its bounds in reverse order.
    const float range = Abs(randomRange);
    const Vec2 scatter{Random::Float(-range, range), Random::Float(-range, range)};
    return (source ? Lerp(centre, *source, Clamp01(fractionToSource)) : centre) + scatter;
}

Contact HXBaseEnemy::ContactWith(const BoxPose& pose, const HXHitBox& box, ContactOptions options) const {
    const HXHitBox weakpoint = options.hitsIceBlock && frozen ? WithIceBlock(hbWeakpoint) : hbWeakpoint;
    // The weakpoint is tested first, so a box that overlaps both counts as a weakpoint hit and
    // cannot be blocked.
    if (HXCollision::CheckOOBB(*this, weakpoint, pose, box)) return ON_WEAKPOINT;
    const HXHitBox& blocked = options.blockedBox ? *options.blockedBox : box;
    return options.canBeBlocked && HXCollision::CheckOOBB(*this, hbBlock, pose, blocked) ? ON_BLOCK_BOX
                                                                                         : NO_CONTACT;
}

DamageResult HXBaseEnemy::TakeHit(Contact contact, const Hit& hit) {
    if (!contact) return NO_DAMAGE;
    const auto sparkPoint = [&](const HXHitBox& box, float spread) {
        // A weight of 0 puts the spark at the source of the hit; a weight of 3 puts it a quarter
        // of the way there from the box's centre.
        return SparkPlacement{hit.from, 1 / (hit.sparkWeight + 1), spread}.PointFrom(CentreOf(box));
    };

    // A freezing hit goes through the block box, but an enemy that cannot be frozen blocks it or
    // takes damage as usual.
    const bool freezes = hit.freezeTime && !cannotBeFrozen;
    if (contact == ON_BLOCK_BOX && !freezes) {
        invincibility = hit.blockInvincibility.value_or(hit.invincibility);
        damageEffects.hitBlock(sparkPoint(hbBlock, hit.blockSparkSpread.value_or(hit.sparkSpread)));
        return BLOCKED;
    }

    invincibility = hit.invincibility;
    if (hit.finishBadge) this->*hit.finishBadge = true;
    if (!hit.sparksOnlyOnKill) damageEffects.hitSpark(sparkPoint(hbWeakpoint, hit.sparkSpread));
    // Returns before LoseHealth, so the blow that freezes costs no health.
    if (freezes) {
        freezeTimer = *hit.freezeTime;
        return FROZEN;
    }

    LoseHealth(hit);
    const DamageResult result = Resolve(hit);
    if (hit.sparksOnlyOnKill && result == KILLED)
        damageEffects.hitSpark(sparkPoint(hbWeakpoint, hit.sparkSpread));
    return result;
}

void HXBaseEnemy::LoseHealth(const Hit& hit) {
    // Flat damage ignores the multiplier and leaves the damage totals, pacifist badge, first hit
    // advantage and drain alone.
    if (hit.isFlat) {
        health -= hit.damage;
        return;
    }
    // Only the totals use the reported figure. With damage 10, reported 4 and a multiplier of 1.5,
    // health falls by 15, lastReceivedDamage grows by 6 and the unmodified total by 4.
    const float reported = hit.reportedDamage.value_or(hit.damage);
    health -= hit.damage * receivedDamageMultiplier;
    lastReceivedDamage += reported * receivedDamageMultiplier;
    lastReceivedDamageUnmodified += reported;

    if (hit.endsPacifism) badgePacifist = false;
    if (hit.earnsFirstHitBonus) ProcessFirstHitAdvantage();
    if (!hit.keepsFirstHitAdvantage) firstHitAdvantage = 0;
    if (hit.drain && !isHarmless) HealthDrain(hit.drain->attackPower, hit.drain->character);
}

DamageResult HXBaseEnemy::Resolve(const Hit& hit) {
    if (cannotBeKilled) health = Max(health, 1);
    // A crumb of health would survive this blow, and then be rounded away to a living 0.
    if (health < HXResources::SINGLE_EPSILON) {
        // Overkill stays negative; only a positive remainder is brought down to 0.
        health = Min(health, 0);
        if (hit.startsDeathFall) SetDeath(hit.knockback.x, hit.knockback.y + hit.lift);
        // Only the size of the spin is taken here: a knockback of -10 gives 15, and one of 4 gives
        // 6, which is raised to 8.
        const float spin =
            Max(Abs(hit.spin.value_or(hit.knockback.x * kSpinPerKnockback)), kSlowestDeathSpin);
        deathSpinSpeed = hit.spinsByFacing && direction == FACING_LEFT ? spin : -spin;
        return KILLED;
    }
    if (hit.hitSfx) HXAudio::PlayHitSfx(*hit.hitSfx);
    if (hit.sfxClip) HXAudio::PlaySfx(hit.sfxClip);
    return DAMAGED;
}

DamageResult HXBaseEnemy::ApplyDamageDirectly(const DirectDamage& direct) {
    // The limit itself still lets damage through: with a limit of 5, invincibility 5 is no
    // protection but 6 is. A negative limit counts as 0.
    const bool isProtected = invincibility > Max(direct.invincibilityToDealDamageLimit, 0);
    if (direct.faction == faction || (isProtected && !direct.ignoreInvincibility)) return NO_DAMAGE;

    health -= direct.damage;
    // Keeps the longer of the two times, where TakeHit overwrites it.
    invincibility = Max(invincibility, direct.attackEnemyInvTime);
    if (direct.nullifyFinishBadges) ClearFinishBadges();
    if (direct.spark) damageEffects.hitSpark(direct.spark->PointFrom(position));
    return Resolve({.knockback = direct.attackKnockback,
                    .spinsByFacing = true,
                    .sfxClip = ClipOf(direct.hxAudioHitSfx)});
}

bool HXBaseEnemy::RegisterCustomDamageInstance(const CustomDamageInstance& instance) {
    if (!CheckCustomDamageInstanceRegisteringConditions(instance)) return false;
    // New instances go to the back, so a full list drops its oldest.
    if (customDamage.size() >= kMaxCustomDamageInstances) customDamage.erase(customDamage.begin());
    customDamage.push_back(instance);
    return true;
}

DamageResult HXBaseEnemy::CheckCustomDamageInstances() {
    const CustomDamageInstance* best = nullptr;
    Contact bestContact = NO_CONTACT;
    for (const CustomDamageInstance& instance : customDamage) {
        // Rank is compared before contact, which spares the box test for an instance that could
        // not win. One that outranks the best but misses does not displace it.
        if (best && !instance.Outranks(*best)) continue;
        if (const Contact contact = instance.ContactWith(*this)) {
            best = &instance;
            bestContact = contact;
        }
    }
    // `best` points into customDamage, so the list must not change while the instance is being
    // applied.
    return best ? TakeCustomDamage(bestContact, *best) : NO_DAMAGE;
}

DamageResult HXBaseEnemy::TakeCustomDamage(Contact contact, const CustomDamageInstance& instance) {
    invincibility = instance.attackEnemyInvTime;
    if (contact == ON_BLOCK_BOX) {
        if (instance.spark) damageEffects.hitBlock(instance.spark->PointFrom(CentreOf(hbBlock)));
        return BLOCKED;
    }
    Receive(instance.damage);
    firstHitAdvantage = 0;
    damageSource = instance.damageSource;
    if (instance.spark) damageEffects.hitSpark(instance.spark->PointFrom(CentreOf(hbWeakpoint)));
    return Resolve({.knockback = instance.attackKnockback,
                    .lift = 0,
                    .spinsByFacing = true,
                    .sfxClip = ClipOf(instance.hxAudioHitSfx)});
}

}  // namespace headlong
