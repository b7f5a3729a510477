/*
 * Lets a spent gimmick return in two steps: its start must leave the grown view, which arms a
 * flag, then enter it, which spends the flag.
 */
#include "game/gimmicks/respawn_watch.hpp"

#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/hx_base_object.hpp"

namespace headlong {

bool InView(Vec2 point, Vec2 margin) {
    return HXCamera::stageCamera->View().Grown(margin).Contains(point);
}

bool RespawnWatch::ShouldReappear(const HXBaseObject& gimmick, Vec2 start) {
    if (!InView(start, gimmick.activationRange + kExtraRange)) {
        readyToReset = true;
        return false;
    }
    if (!readyToReset) return false;
    readyToReset = false;
    return true;
}

}  // namespace headlong
