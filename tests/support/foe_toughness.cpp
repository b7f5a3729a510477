/*
 * Measures a foe and compares two such measurements, that of a copied fight against that of the
 * original. `FoeToughness::Of` gathers health, weak points, bar and the health fields found
 * through the class descriptions, so a new threshold field is compared without a change here.
 * Health is the yardstick for the comparison: thresholds and bar are judged as shares of it.
 * Measure before any blow lands, since current health is what is read.
 */
#include "support/foe_toughness.hpp"

#include <gtest/gtest.h>

#include "engine/content/class_info.hpp"
#include "engine/content/value_types.hpp"
#include "engine/scene/world.hpp"
#include "game/hud/boss/hx_boss_hud.hpp"
#include "game/runtime/damage/boss_weakpoint.hpp"
#include "game/runtime/damage/foe.hpp"
#include "game/runtime/damage/hx_base_enemy.hpp"

namespace headlong {
namespace {

bool NamesAThreshold(std::string_view field) {
    // Case matters: `phaseCHealth` counts, plain `health` does not.
    return field.ends_with("Health") && field != "health";
}

void ReadThresholds(const HXBaseEnemy& foe, std::map<std::string, float>& into) {
    auto* owner = const_cast<Component*>(static_cast<const Component*>(&foe));
    // `typeid` gives the foe's actual class, and the walk climbs from there through the inherited
    // lists, so fields of base classes are found too.
    for (const FieldList* list = &ClassInfo::Of(typeid(foe)).fields; list; list = list->inherited) {
        for (const FieldInfo& field : list->fields) {
            // The type check must come first, as the value is then read through a `float` pointer.
            if (field.type == &TypeOf<float>() && NamesAThreshold(field.name))
                into[std::string(field.name)] = *static_cast<const float*>(field.In(owner).value);
        }
    }
}

}  // namespace

FoeToughness FoeToughness::Of(const HXBaseEnemy& foe) {
    FoeToughness it{.type = typeid(foe), .health = foe.health};
    foe.object->VisitInChildren<BossWeakpoint>(
        [&](BossWeakpoint& part) {
            // One that names no parent yet is its own foe's, which names it as it begins.
            if (!part.parentObject || part.parentObject.Get() == &foe)
                it.weakPoints[part.object->name] = part.health;
        },
        Inactive::Include);
    ReadThresholds(foe, it.thresholds);
    // Without a bar both values stay 0, and the comparison then skips the bar.
    if (const Ref<HXBossHud> bar = foe.object->Get<HXBossHud>()) {
        it.barFull = bar->maxHealth;
        it.petals = bar->maxPetals;
    }
    return it;
}

Ref<HXBaseEnemy> FindFoeOfKind(std::type_index type) {
    for (const Ref<HXBaseEnemy>& enemy : FindAll<HXBaseEnemy>(Inactive::Include)) {
        // The class must match exactly; one derived from it is passed over.
        if (std::type_index(typeid(*enemy)) == type && Foe::Of(*enemy)) return enemy;
    }
    return {};
}

void ExpectNoTougherThanItsOwn(const FoeToughness& copy, const FoeToughness& own) {
    EXPECT_LE(copy.health, own.health);
    for (const auto& [part, health] : copy.weakPoints) {
        // A part that only the copy has is not compared, and neither is one that only the original
        // has.
        if (own.weakPoints.contains(part)) {
            EXPECT_LE(health, own.weakPoints.at(part)) << part;
        }
    }
    // `at` throws for a name that the original lacks, so both measurements should be of the same
    // kind of foe.
    for (const auto& [name, health] : copy.thresholds) {
        // A turn that its own fight never takes is none for the copy either.
        if (own.thresholds.at(name) <= 0) {
            EXPECT_LE(health, 0) << name;
        } else {
            // If the original has 1000 health and turns at 250, a copy with 600 must turn at 150:
            // both are a quarter.
            EXPECT_FLOAT_EQ(health / copy.health, own.thresholds.at(name) / own.health) << name;
        }
    }
    if (own.barFull > 0 && copy.barFull > 0) {
        EXPECT_FLOAT_EQ(copy.barFull / copy.health, own.barFull / own.health);
        if (copy.health == own.health) {
            EXPECT_EQ(copy.petals, own.petals);
        } else {
            EXPECT_LE(copy.petals, own.petals);
        }
    }
}

}  // namespace headlong
