#pragma once

#include "engine/math/vector.hpp"
#include "game/items/effects/hx_explode_type.hpp"

namespace headlong {

/// The blast that a thrown ball or bomb leaves where it goes off: a fiery one, a puff of smoke or a white
/// flash. Any other kind leaves nothing.
void SpawnThrownBlast(HXExplodeType type, Vec2 at);

}  // namespace headlong
