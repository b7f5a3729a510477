#pragma once

#include "game/runtime/hx_base_object.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {

/// Zuvuv, in his fight and in his race, takes a step of his own by his vertical speed on top of the terrain's
/// in the air, so that he leaps twice as high and drops twice as fast as his speed says; on the ground he
/// keeps no vertical speed.
inline void StepInTheAir(HXBaseObject& zuvuv) {
    if (zuvuv.onGround) {
        zuvuv.velocity.y = 0;
    } else {
        zuvuv.position.y += zuvuv.velocity.y * HXStage::deltaTime;
    }
}

}  // namespace headlong
