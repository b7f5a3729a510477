#pragma once

namespace headlong {

/// Degrees from level past which a face is too steep to stand on or to creep up: whoever comes at it too
/// slowly slips back down, and a body that lands on it is seated against it.
inline constexpr float kSheerFrom = 60;

/// Whether a face of this ground angle is sheer, facing either way.
constexpr bool IsSheer(float groundAngle) {
    return (groundAngle > kSheerFrom && groundAngle < 90) ||
           (groundAngle > 270 && groundAngle < 360 - kSheerFrom);
}

}  // namespace headlong
