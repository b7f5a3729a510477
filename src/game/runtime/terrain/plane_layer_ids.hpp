#pragma once

#include <cstdint>

#include "engine/base/enum.hpp"

namespace headlong {

/// The masks of layers 8 to 11. They are drawn together, but a body meets the terrain of only one of them,
/// which is how paths cross.
enum class PlaneLayerIDs : std::uint32_t {
    FG_PLANE_A = 256,
    FG_PLANE_B = 512,
    FG_PLANE_C = 1024,
    FG_PLANE_D = 2048
};
DESCRIBE_ENUM(PlaneLayerIDs, FG_PLANE_A, FG_PLANE_B, FG_PLANE_C, FG_PLANE_D)

/// As a body's `collisionLayer`.
constexpr std::uint32_t MaskOf(PlaneLayerIDs plane) {
    return static_cast<std::uint32_t>(plane);
}

}  // namespace headlong
