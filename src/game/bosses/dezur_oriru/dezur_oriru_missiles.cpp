// The Titan Armor's part in the missiles: its own homing missiles, fought from the mech, and its aim of the
// stage's barrage on foot.

#include "game/bosses/dezur_oriru/dezur_oriru.hpp"

namespace headlong {

void DezurOriru::AimTheBarrage() {}

void DezurOriru::ClearHomingMissiles() {}

void DezurOriru::LaunchHomingMissile(Vec2 /*from*/, Vec2 /*velocity*/) {}

}  // namespace headlong
