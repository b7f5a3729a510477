#pragma once

#include "engine/math/vector.hpp"

namespace headlong {

class HXBaseObject;

/// Whether `point` lies within the stage camera's view grown by `margin` on every side.
bool InView(Vec2 point, Vec2 margin);
inline bool InView(Vec2 point, float margin = 0) {
    return InView(point, Vec2(margin));
}

/// How a used-up gimmick comes back: only once its start has been out of sight, beyond its activation range
/// and 100 pixels more, and is in sight again, so that nobody sees it appear.
struct RespawnWatch {
    static constexpr float kExtraRange = 100;

    bool readyToReset = false;

    /// Called every tick while the gimmick waits. True on the tick it should reappear at `start`.
    bool ShouldReappear(const HXBaseObject& gimmick, Vec2 start);
};

}  // namespace headlong
