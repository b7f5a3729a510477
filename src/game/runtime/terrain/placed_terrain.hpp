#pragma once

#include <optional>

#include "engine/math/vector.hpp"

namespace headlong {
class Object;
}

namespace headlong {

/// The terrain that a scene places, read from its paths before any collider takes its shape: content checks
/// run while the scene is still being built, when nothing can be cast against yet.
namespace PlacedTerrain {

/// A piece of terrain that will have moved by the time it matters, such as a floor that carries the hero
/// down to a fight.
struct Moved {
    const Object* terrain = nullptr;
    Vec2 by{0, 0};
};

/// How far `point` lies from the nearest edge of the scene's terrain; 0 within a closed one, and infinity in
/// a scene without terrain.
float DistanceTo(Vec2 point, Moved moved = {});

/// The height of the first terrain edge straight below `point`, no deeper than `depth`.
std::optional<float> Below(Vec2 point, float depth, Moved moved = {});

}  // namespace PlacedTerrain
}  // namespace headlong
