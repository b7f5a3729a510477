/*
 * Builds damage that an attacker queues on an enemy and decides what that damage touches. The
 * constructors clean the values and choose how contact is judged: with a source through a box,
 * without one by hitting anywhere. The two enabling methods replace that box, and `ContactWith`
 * reads it together with the source.
 */
#include "game/runtime/damage/custom_damage_instance.hpp"

#include <tuple>

#include "game/runtime/damage/hx_base_enemy.hpp"

namespace headlong {

CustomDamageInstance::CustomDamageInstance(Ref<HXBaseObject> source, std::string_view side,
                                           const CustomDamageValues& values)
    : CustomDamageValues(values), damageSource(source), faction(side), spark(SparkPlacement{}) {
    // Negative damage would heal and negative invincibility means nothing, so both stop at 0.
    damage = Max(damage, 0);
    attackEnemyInvTime = Max(attackEnemyInvTime, 0);
    // Without a source `box` stays empty, which `ContactWith` takes as a hit anywhere, and the
    // spark has no point to lean towards.
    if (!source) return;
    box = Box{};
    spark->source = source->position;
}

CustomDamageInstance::CustomDamageInstance(HXBaseEnemy& source, const CustomDamageValues& values)
    : CustomDamageInstance(&source, source.faction, values) {}

bool CustomDamageInstance::EnableOOBBCheckWithDamageSourceProperties(const HXHitBox& hitBox,
                                                                     OverlapOptions options) {
    if (!damageSource) return false;
    box = Box{hitBox, std::nullopt, options};
    return true;
}

void CustomDamageInstance::EnableOOBBCheckWithCustomProperties(const BoxPose& pose, const HXHitBox& hitBox,
                                                               OverlapOptions options) {
    box = Box{hitBox, pose, options};
}

Contact CustomDamageInstance::ContactWith(const HXBaseEnemy& target) const {
    if (faction == target.faction) return NO_CONTACT;
    if (!box) return ON_WEAKPOINT;
    // A box without a pose of its own is placed by the source, which the next line dereferences.
    if (!box->pose && !damageSource) return NO_CONTACT;

    const BoxPose pose = box->pose ? *box->pose : BoxPose::Of(*damageSource);
    const auto touches = [&](const HXHitBox& targetBox) {
        return HXCollision::CheckOOBB(target, targetBox, pose, box->hitBox, box->options);
    };
    // The weak point is tested first, so a box that touches both counts as a hit and not as a
    // block.
    if (touches(target.hbWeakpoint)) return ON_WEAKPOINT;
    return touches(target.hbBlock) ? ON_BLOCK_BOX : NO_CONTACT;
}

bool CustomDamageInstance::Outranks(const CustomDamageInstance& other) const {
    // The invincibility is negated so that less ranks higher: at equal priority and damage, 20
    // ticks beat 60, as -20 > -60. Of two equal instances neither outranks the other.
    return std::tuple(priority, damage, -attackEnemyInvTime) >
           std::tuple(other.priority, other.damage, -other.attackEnemyInvTime);
}

}  // namespace headlong
