#pragma once

#include <span>

#include "engine/base/asset.hpp"
#include "engine/math/color.hpp"
#include "engine/math/vector.hpp"

namespace headlong {

class Sprite;

/// How a burst of confetti flies.
struct ConfettiLook {
    float baseSpeed = 8;  ///< Pixels a tick of the first piece; each piece adds an eighth of its place.
    /// Given to the pieces in turn, at full alpha; none leaves them white.
    std::span<const Color> colors;
};

/// A burst of confetti: `pieces` leaves fan out from `at`, each 55 degrees further round, starting a pixel
/// further out and flying a little faster than the one before. Pieces the pool cannot give are skipped.
void ConfettiBurst(Vec2 at, int pieces, const Asset<Sprite>& sprite, const ConfettiLook& look);
/// The burst of a harmless target knocked down, all of one colour.
void ConfettiBurst(Vec2 at, int pieces, const Asset<Sprite>& sprite, Color color);

/// A ring of leaves or petals: `count` of them, the i-th at `first` + i·`step` degrees, starting 12 pixels
/// out and drifting outward at `baseSpeed` + a quarter of i pixels a tick, `lift` more upward; each shows one
/// of `sprites` at random (the first, when `randomSprite` is off). Leaves the pool cannot give are skipped.
struct LeafBurst {
    Vec2 at;
    int count = 0;
    float first = 22.5f;
    float step = 45;
    float baseSpeed = 2;
    float lift = 0;
    std::span<const Asset<Sprite>> sprites;
    bool randomSprite = true;

    void Release() const;
};

}  // namespace headlong
