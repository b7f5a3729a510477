#pragma once

#include <array>

namespace headlong::results_layout {

// Where the results screen's digits sit, from the x of their panel.
constexpr std::array<float, 3> kCoreDigitX{-14, 0, 14};
constexpr std::array<float, 4> kCrystalDigitX{66, 80, 94, 108};

}  // namespace headlong::results_layout
