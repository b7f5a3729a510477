/*
 * Tells whether a player's touch box overlaps any active crush zone, with layers compared as well;
 * the first match ends the search.
 */
#include "game/gimmicks/zones/hx_crush_zone.hpp"

#include "engine/content/description.hpp"
#include "game/runtime/collision/hx_collision.hpp"
#include "game/runtime/stage_player.hpp"

namespace headlong {

DESCRIBE_CLASS(HXCrushZone, HXBaseObject) {
    FIELDS(hbTouch);
}

bool HXCrushZone::AnyHolds(const StagePlayer& player) {
    for (const HXCrushZone& zone : Active()) {
        if (HXCollision::CheckOOBB(zone, zone.hbTouch, player, player.hbTouch, {.checkLayers = true}))
            return true;
    }
    return false;
}

}  // namespace headlong
