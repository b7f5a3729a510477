/*
 * Holds a collider in world space as a circle or as edges, and tells whether a point is inside.
 * Setting a path transforms its points, builds edges with normals and sorts them into vertical
 * columns, and the point test reads only the column at the point's x. A positive radius marks a
 * circle, so each setter puts the other's state out of use.
 */
#include "engine/physics/world_shape.hpp"

#include <numeric>

namespace headlong {
namespace {

constexpr int kEdgesPerColumn = 3;

}  // namespace

void WorldShape::SetCircle(Vec2 circleCentre, float circleRadius) {
    radius = circleRadius;
    isFilled = true;
    bounds = Rect::Around(circleCentre, Vec2(radius * 2));
    columnStarts.clear();
}

void WorldShape::SetPath(std::span<const Vec2> points, Vec2 offset, const Affine& toWorld, bool filled) {
    static std::vector<Edge> edges;
    edges.clear();
    radius = 0;
    isFilled = filled;
    bounds = Rect::Around(toWorld * (points.empty() ? offset : points[0] + offset), {});

    double doubleArea = 0;
    for (size_t i = filled ? 0 : 1; i < points.size(); ++i) {
        const Vec2 from = toWorld * (points[i == 0 ? points.size() - 1 : i - 1] + offset);
        const Vec2 to = toWorld * (points[i] + offset);
        const float length = Distance(from, to);
        // Repeated points would divide by zero in the normal, so they give no edge; nor does a
        // length that is NaN or infinite.
        if (!(length > 0) || !std::isfinite(length)) continue;
        edges.push_back({from, to, Vec2(from.y - to.y, to.x - from.x) / length});
        bounds = {glm::min(bounds.min, to), glm::max(bounds.max, to)};
        doubleArea += double{from.x} * to.y - double{to.x} * from.y;
    }
    // The normals lie left of travel, so with y up a positive area (counter-clockwise) means they
    // point inward. Measured on world points, this covers mirroring transforms too.
    if (filled && doubleArea > 0) {
        for (Edge& edge : edges) edge.normal = Vec2() - edge.normal;
    }
    SortIntoColumns(edges);
}

void WorldShape::SortIntoColumns(std::span<const Edge> edges) {
    columnCount = Max(static_cast<int>(edges.size()) / kEdgesPerColumn, 1);
    columnsPerPixel = bounds.Size().x > 0 ? static_cast<float>(columnCount) / bounds.Size().x : 0;
    const auto forEachColumn = [&](const Edge& edge, auto visit) {
        const int last = ColumnAt(Max(edge.from.x, edge.to.x));
        for (int column = ColumnAt(Min(edge.from.x, edge.to.x)); column <= last; ++column) visit(column);
    };

    // Counted, summed to where each column ends, and filled backwards, which leaves where each starts.
    columnStarts.assign(columnCount + 1, 0);
    // Counts of 2 and 1 become 2, 3, 3 when summed and 0, 2, 3 when filled; the extra last entry
    // keeps the total.
    for (const Edge& edge : edges) forEachColumn(edge, [&](int column) { ++columnStarts[column]; });
    std::partial_sum(columnStarts.begin(), columnStarts.end(), columnStarts.begin());
    edgesByColumn.resize(columnStarts.back());
    for (const Edge& edge : edges)
        forEachColumn(edge, [&](int column) { edgesByColumn[--columnStarts[column]] = edge; });
}

bool WorldShape::Contains(Vec2 point) const {
    if (!isFilled || !bounds.Contains(point)) return false;
    if (IsCircle()) return Distance(point, Centre()) < radius;

    bool inside = false;
    for (const Edge& edge : EdgesNear(point.x, point.x)) {
        // Half-open, so where the outline crosses this x at a vertex, one of the two edges counts
        // and not both.
        if ((edge.from.x <= point.x) == (edge.to.x <= point.x)) continue;
        const bool passesAbove =
            (Cross(edge.to - edge.from, point - edge.from) < 0) == (edge.from.x < edge.to.x);
        inside ^= passesAbove;
    }
    return inside;
}

}  // namespace headlong
