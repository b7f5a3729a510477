#pragma once

#include "engine/math/vector.hpp"

namespace headlong {

template <class T>
class Description;

/// A point of a flying segment's path. The view travels from each node to the next at the first one's speed.
struct SchmupNode {
    Vec2 position;
    float speed = 0;       ///< Pixels per second, along the stretch that starts here.
    bool stopped = false;  ///< A mark for whoever authors the path; the flight does not read it.
    float dist = 0;        ///< The stretch's length; worked out at the start, 0 for the last node.

    static void Describe(Description<SchmupNode>& type);

    void CalcDistanceTo(const SchmupNode& next) { dist = Distance(position, next.position); }
};

}  // namespace headlong
