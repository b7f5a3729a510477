#pragma once

#include <cstdint>

namespace headlong {

class HXPlayer;

/// Seconds that a hero needs to leave a sign on the floor that spans `left` to `right`, the span over which
/// her middle is within its reach: a moment to read it, then a run from the speed she has to its nearer edge
/// with room for her beyond it before a wall, braking first if she is moving the other way. So a hero who
/// stands in a sign against a wall leaves it by its far edge, across the whole sign. No time for a hero
/// already clear of it.
float SecondsToLeave(const HXPlayer& hero, float left, float right, std::uint32_t terrainMask);

}  // namespace headlong
