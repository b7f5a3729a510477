/*
 * Measures a point against the outlines of the terrain in the scene. Both queries go through one
 * walk over the edges and hand it a function that keeps the best edge so far, while the walk
 * itself finds out whether the point is enclosed. Nothing is kept between calls, so each query
 * searches the scene again.
 */
#include "game/runtime/terrain/placed_terrain.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/physics/path_terrain.hpp"
#include "engine/scene/world.hpp"

namespace headlong::PlacedTerrain {
namespace {

/// Calls `edge` with each edge of every placed terrain, in world space, and `inside` once for each closed one
/// that holds `point`.
template <class Edge>
bool VisitEdges(Vec2 point, Moved moved, const Edge& edge) {
    bool inside = false;
    for (const Ref<PathTerrain>& terrain : FindAll<PathTerrain>(Inactive::Include)) {
        if (terrain->object->IsTemplate()) continue;
        const Affine& world = terrain->object->World();
        const Vec2 shift = terrain->object == moved.terrain ? moved.by : Vec2(0, 0);
        for (const Array<Vec2>& outline : terrain->ColliderOutlines()) {
            bool crossings = false;
            const int n = outline.Count();
            // A closed path has one more edge, from the last point back to the first. An empty
            // outline gives 0 or -1 edges, so the loop and its remainder by n are not reached.
            const int edges = terrain->path.isClosed ? n : n - 1;
            for (int i = 0; i < edges; ++i) {
                const Vec2 a = world * outline[i] + shift;
                const Vec2 b = world * outline[(i + 1) % n] + shift;
                edge(a, b);
                // Counts the edges to the right of the point; an odd number means inside. For a
                // square from (0, 0) to (4, 4) and the point (1, 2), only the edge at x = 4
                // counts. Level edges fail the first test, so the division is never by zero.
                if ((a.y > point.y) != (b.y > point.y) &&
                    point.x < a.x + (point.y - a.y) / (b.y - a.y) * (b.x - a.x))
                    crossings = !crossings;
            }
            if (terrain->path.isClosed && crossings) inside = true;
        }
    }
    return inside;
}

float DistanceToSegment(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a;
    const float length = ab.x * ab.x + ab.y * ab.y;
    // Clamping keeps the nearest point on the segment: from (0, 0) to (10, 0), the point (13, 4)
    // gives t = 1.3, cut to 1, and a distance of 5. A segment without length is measured from its
    // start.
    const float t =
        length > 0 ? std::clamp(((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / length, 0.0f, 1.0f) : 0;
    const Vec2 nearest = a + ab * t;
    return std::hypot(p.x - nearest.x, p.y - nearest.y);
}

}  // namespace

float DistanceTo(Vec2 point, Moved moved) {
    float nearest = std::numeric_limits<float>::infinity();
    const bool inside = VisitEdges(
        point, moved, [&](Vec2 a, Vec2 b) { nearest = std::min(nearest, DistanceToSegment(point, a, b)); });
    return inside ? 0 : nearest;
}

std::optional<float> Below(Vec2 point, float depth, Moved moved) {
    std::optional<float> highest;
    VisitEdges(point, moved, [&](Vec2 a, Vec2 b) {
        // Upright edges have no single height at this x and would divide by zero.
        if (a.x == b.x || point.x < std::min(a.x, b.x) || point.x > std::max(a.x, b.x)) return;
        const float y = a.y + (point.x - a.x) / (b.x - a.x) * (b.y - a.y);
        // Both limits count. From height 10 with depth 5, an edge at 7 is kept and one at 4 is
        // dropped.
        if (y > point.y || y < point.y - depth) return;
        if (!highest || y > *highest) highest = y;
    });
    return highest;
}

}  // namespace headlong::PlacedTerrain
