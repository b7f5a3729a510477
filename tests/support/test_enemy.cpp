/*
 * Registers the passive enemy and sets the activation, faction, health and weak-point box it
 * starts with.
 */
#include "support/test_enemy.hpp"

#include "engine/content/description.hpp"

namespace headlong {

REGISTER_CLASS(TestEnemy, HXBaseEnemy);

TestEnemy::TestEnemy() {
    activationMode = ALWAYS_ACTIVE;
    faction = "Enemy";
    health = 20;
    hbWeakpoint = HXHitBox::Around(16, 16);
}

}  // namespace headlong
