#include "support/test_striker.hpp"

#include "engine/content/description.hpp"
#include "game/runtime/damage/damage_slots.hpp"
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

}  // namespace headlong
