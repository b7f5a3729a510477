#pragma once

#include "game/items/effects/scatter.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/hx_base_object.hpp"
#include "game/runtime/stage/stage_time.hpp"

namespace headlong {

inline bool IsInEarshot(Vec2 at, float soundRange) {
    return HXCamera::stageCamera->View().Grown(Vec2(soundRange)).Contains(at);
}

/// Counts the ticks that a shot spends out of view in a row, and says when it has been a second.
/// The view is taken to lie a little up and to the right of where it is.
inline bool HasLeftTheView(const HXBaseObject& shot, float& offScreenTimer) {
    constexpr float kShift = 64;
    const bool isSeen = shot.OnScreen(kShift, kShift, kShift, kShift);
    offScreenTimer = isSeen ? 0 : offScreenTimer + StageTime::deltaTime;
    return offScreenTimer >= StageTime::kTicksPerSecond;
}

}  // namespace headlong
