#pragma once

#include "engine/base/asset.hpp"
#include "engine/math/color.hpp"
#include "engine/math/vector.hpp"

namespace headlong {

class Sprite;

/// The burst of a harmless target knocked down: `pieces` leaves of confetti fan out from `at`, each 55
/// degrees further round, starting a pixel further out and flying a little faster than the one before. Pieces
/// the pool cannot give are skipped.
void ConfettiBurst(Vec2 at, int pieces, const Asset<Sprite>& sprite, Color color);

}  // namespace headlong
