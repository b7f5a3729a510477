/*
 * Turns a blast kind into one effect spawned at the given point, and hands nothing back, so a
 * caller cannot follow or end the blast.
 */
#include "game/enemies/throwers/thrown_blast.hpp"

#include "game/items/effects/explosion.hpp"
#include "game/items/effects/white_burst.hpp"

namespace headlong {

void SpawnThrownBlast(HXExplodeType type, Vec2 at) {
    switch (type) {
        case HXExplodeType::EXPLOSION: Explosion::Spawn(at); break;
        case HXExplodeType::SMOKEBLAST: SmokeBlast::Spawn(at); break;
        case HXExplodeType::WHITEBURST: WhiteBurst::Spawn(at); break;
        default: break;
    }
}

}  // namespace headlong
