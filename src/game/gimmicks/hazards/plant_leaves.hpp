#pragma once

#include "engine/base/asset.hpp"
#include "engine/math/vector.hpp"

namespace headlong {

class Sprite;

/// One leaf that drifts off at `floatingSpeed` and sways down for a random 50 to 100 ticks, as plants shed
/// them when they are shaken or burst.
void DropLeaf(Vec2 at, const Asset<Sprite>& leafSprite, Vec2 floatingSpeed);

}  // namespace headlong
