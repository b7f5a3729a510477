/*
 * Tells the hero's foes from other enemies by a cast across to `Foe`, and searches the active
 * enemies for one.
 */
#include "game/runtime/damage/foe.hpp"

#include "game/runtime/damage/hx_base_enemy.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {

const Foe* Foe::Of(const HXBaseEnemy& enemy) {
    const auto* foe = dynamic_cast<const Foe*>(&enemy);
    return foe && foe->IsFoeOfTheHero() ? foe : nullptr;
}

Ref<HXBaseEnemy> Foe::Find() {
    Ref<HXBaseEnemy> found;
    for (const Ref<HXBaseEnemy>& enemy : HXStage::GetActiveEnemies()) {
        const Foe* foe = Of(*enemy);
        if (!foe) continue;
        // A foe whose fight has begun displaces one still waiting, never the reverse; among equals
        // the first found stays.
        if (!found || (foe->IsActivated() && !Of(*found)->IsActivated())) found = enemy;
    }
    return found;
}

}  // namespace headlong
