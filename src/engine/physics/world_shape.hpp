#pragma once

#include <span>
#include <vector>

#include "engine/math/vector.hpp"

namespace headlong {

/// A collider as it lies in the world: a circle, or edges that are sorted into columns, so that a short
/// cast looks at a handful of them however long the terrain is.
class WorldShape {
public:
    struct Edge {
        Vec2 from;
        Vec2 to;
        Vec2 normal;  ///< Outward, on a filled shape.
    };

    void SetCircle(Vec2 circleCentre, float circleRadius);
    void SetPath(std::span<const Vec2> points, Vec2 offset, const Affine& toWorld, bool filled);

    bool IsCircle() const { return radius > 0; }
    bool IsFilled() const { return isFilled; }
    Vec2 Centre() const { return bounds.Centre(); }
    float Radius() const { return radius; }
    const Rect& Bounds() const { return bounds; }

    /// Every edge that reaches between these two x, and some more; an edge may come more than once.
    std::span<const Edge> EdgesNear(float minX, float maxX) const {
        if (columnStarts.empty()) return {};
        return {edgesByColumn.data() + columnStarts[ColumnAt(minX)],
                edgesByColumn.data() + columnStarts[ColumnAt(maxX) + 1]};
    }

    bool Contains(Vec2 point) const;

private:
    int ColumnAt(float x) const {
        return Clamp(ToInt((x - bounds.min.x) * columnsPerPixel), 0, columnCount - 1);
    }
    void SortIntoColumns(std::span<const Edge> edges);

    Rect bounds;
    float radius = 0;
    bool isFilled = false;
    int columnCount = 1;
    float columnsPerPixel = 0;
    std::vector<Edge> edgesByColumn;
    std::vector<int> columnStarts;
};

}  // namespace headlong
