/*
 * Delivers one armed hit through the enemy's damage check: the first contact disarms the striker
 * and stores the result. Aiming at a foe chooses which of its parts to stand on.
 */
#include "support/test_striker.hpp"

#include <optional>

#include "engine/content/description.hpp"
#include "game/runtime/damage/boss_weakpoint.hpp"
#include "game/runtime/damage/damage_slots.hpp"
#include "game/runtime/damage/foe.hpp"
#include "game/runtime/damage/hx_base_enemy.hpp"

namespace headlong {
namespace {

DamageResult DamageCheck_TestStriker(HXBaseEnemy& enemy, TestStriker& striker) {
    if (!striker.armed) return NO_DAMAGE;
    const Contact contact = enemy.ContactWith(striker, striker.box, striker.options);
    if (!contact) return NO_DAMAGE;
    striker.armed = false;
    striker.hit.from = striker.position;
    striker.lastResult = enemy.TakeHit(contact, striker.hit);
    return striker.lastResult;
}

const FillsDamageSlot<TestStriker> check(DamageSlot::ProjectileBasic, DamageCheck_TestStriker);

}  // namespace

REGISTER_CLASS(TestStriker, HXBaseObject);

void TestStriker::StrikeTheFoe(HXBaseEnemy& foe, const Hit& with) {
    Ref<HXBaseEnemy> part = &foe;
    for (const Ref<BossWeakpoint>& weakpoint : Foe::Of(foe)->Weakpoints()) {
        // A part whose parent is the foe replaces any earlier choice, so the last such one wins;
        // another part counts only while nothing is chosen yet. An open other part followed by a
        // parented one yields the parented one.
        const bool passesOn = weakpoint->parentObject == &foe;
        if (weakpoint->KO || (!passesOn && (!weakpoint->hbWeakpoint.enabled || part != &foe))) continue;
        part = weakpoint;
    }
    const std::optional<Foe::WeakSpot> own = part == &foe ? Foe::Of(foe)->OwnWeakSpot() : std::nullopt;
    const Vec2 at = own ? own->at : part->position;
    // While a blow is still pending only the position follows the part; `with` is ignored and the
    // armed hit stays.
    if (armed) {
        position = at;
        return;
    }
    part->invincibility = 0;
    Strike(at, with);
}

}  // namespace headlong
