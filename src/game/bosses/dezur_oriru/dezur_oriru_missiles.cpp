// The Titan Armor's part in the missiles: its own homing missiles, fought from the mech, and its aim of the
// stage's barrage on foot.

#include <vector>

#include "game/bosses/dezur_oriru/dezur_oriru.hpp"
#include "game/bosses/titan_armor/missile_rain.hpp"
#include "game/bosses/titan_armor/titan_homing_missile.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {

// Below half of its health, the barrage beyond its line turns to homing missiles.
void DezurOriru::AimTheBarrage() {
    if (!missileRain) return;
    if (playerIsSmall) missileRain->SetTarget();
    if (health < startHealth / 2 && missileRain->minXForHoming > 0) missileRain->minXForHoming = 0;
}

void DezurOriru::ClearHomingMissiles() {
    if (!TitanHomingMissile::IsRegistered()) return;
    std::vector<Ref<TitanHomingMissile>> flying;
    for (TitanHomingMissile& missile : TitanHomingMissile::Active()) flying.emplace_back(&missile);
    for (const Ref<TitanHomingMissile>& missile : flying) HXStage::DestroyStageObject(missile);
}

void DezurOriru::LaunchHomingMissile(Vec2 from) {
    headlong::LaunchHomingMissile({.at = from,
                                   .heading = direction == FACING_RIGHT ? 0.0f : 180.0f,
                                   .target = targetPlayer,
                                   .targetOffset = TitanHomingMissile::GetTargetOffset(),
                                   .faction = faction,
                                   .ignoreTerrain = true,
                                   .reticleOn = targetPlayer});
}

}  // namespace headlong
