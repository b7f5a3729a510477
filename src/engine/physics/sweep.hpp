#pragma once

#include "engine/physics/world_shape.hpp"

// The geometry of casts. It is solved in closed form: iterative solvers, tuned for metres, tilt the normals
// of edges that are thousands of pixels long.

namespace headlong {

/// Where a moving shape first touches another.
struct Contact {
    float fraction = kInfinity;  ///< Of the motion. Above 1 is a miss.
    Vec2 point;
    Vec2 normal;
};

/// A shape on its way from `start`. One that merely touches a surface is stopped going into it, but is free
/// to slide along it or to leave.
struct Sweep {
    /// A point this close to an edge is on it: far out in a stage, floats are only good to about this.
    static constexpr float kSkin = 0.01f;

    Vec2 start;
    Vec2 motion;

    /// All that it passes over, if it reaches `extent` from its centre.
    Rect AreaFor(Vec2 extent) const {
        const Vec2 end = start + motion;
        return Rect{glm::min(start, end), glm::max(start, end)}.Grown(extent + kSkin);
    }
    Contact Overlap() const { return {0, start, {}}; }
};

struct LineSweep : Sweep {
    Rect Area() const { return AreaFor({0, 0}); }
    Contact Against(const WorldShape& shape) const;
};

struct CircleSweep : Sweep {
    float radius = 0;

    Rect Area() const { return AreaFor(Vec2(radius)); }
    Contact Against(const WorldShape& shape) const;
};

struct BoxSweep : Sweep {
    Vec2 halfSize;
    Vec2 right;  ///< The unit vector of its own x axis.

    Vec2 Up() const { return {-right.y, right.x}; }
    /// How far it reaches from its centre along a unit vector.
    float Reach(Vec2 axis) const {
        return Abs(Dot(right, axis)) * halfSize.x + Abs(Dot(Up(), axis)) * halfSize.y;
    }

    Rect Area() const { return AreaFor({Reach({1, 0}), Reach({0, 1})}); }
    Contact Against(const WorldShape& shape) const;
};

}  // namespace headlong
