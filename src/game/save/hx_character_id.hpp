#pragma once

#include "engine/base/enum.hpp"

namespace headlong {

/// `DIZIRADAV` is Vadod on her motorbike.
enum class HXCharacterID { ZERIV, VADOD, DIZIRADAV, DADAZ, RERIR };
DESCRIBE_ENUM(HXCharacterID, ZERIV, VADOD, DIZIRADAV, DADAZ, RERIR)

inline constexpr int kCharacterCount = 5;

constexpr bool IsVadod(HXCharacterID id) {
    return id == HXCharacterID::VADOD || id == HXCharacterID::DIZIRADAV;
}

/// 0 to 3, with the motorbike counted as its rider; -1 for what is no character.
constexpr int HeroIndex(HXCharacterID id) {
    const int value = static_cast<int>(id);
    if (value < 0 || value >= kCharacterCount) return -1;
    return id >= HXCharacterID::DIZIRADAV ? value - 1 : value;
}

}  // namespace headlong
