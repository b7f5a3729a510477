#pragma once

#include "engine/base/enum.hpp"

namespace headlong {

// clang-format off
/// What a projectile ends in.
enum class HXExplodeType {
    NONE, EXPLOSION, SMOKEBLAST, WHITEBURST, WOODBURST, EARTHBURST, WATERBURST, FIREBURST, METALBURST,
    EGGBOMB, ICEWALL, BIGEXPLOSION, WARHEADEXPLOSION, SPLASHBOMB,
};
DESCRIBE_ENUM(HXExplodeType, NONE, EXPLOSION, SMOKEBLAST, WHITEBURST, WOODBURST, EARTHBURST, WATERBURST,
    FIREBURST, METALBURST, EGGBOMB, ICEWALL, BIGEXPLOSION, WARHEADEXPLOSION, SPLASHBOMB)
// clang-format on

/// The burst of an element, from wood (0) to metal (4).
constexpr HXExplodeType BurstOfElement(int element) {
    return static_cast<HXExplodeType>(static_cast<int>(HXExplodeType::WOODBURST) + element);
}

}  // namespace headlong
