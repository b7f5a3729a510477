#pragma once

#include <vector>

#include "engine/math/vector.hpp"

namespace headlong {

/// The red signs standing in the world (not those snapped to their foe), where they are drawn.
std::vector<Rect> SignsShown();

}  // namespace headlong
