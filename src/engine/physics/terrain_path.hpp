#pragma once

#include "engine/content/value_types.hpp"

namespace headlong {

/// Which way a stretch of terrain faces. `Top` is a floor.
enum class TerrainFacing { Top, Left, Right, Bottom, None = 100 };
DESCRIBE_ENUM(TerrainFacing, Top, Left, Right, Bottom, None)

/// Exact diagonals and the zero vector count as `Top` or `Bottom`.
TerrainFacing FacingOf(Vec2 normal);

/// A run of lines and arcs, with the solid side on its right: floors run left to right.
/// Content writes it as a text of steps; see docs/content.md.
struct TerrainPath {
    Array<Vec2> vertices;
    bool isClosed = false;

    /// Runs of vertex indexes, each sharing its last with the next, and the way each faces.
    Array<Array<int>> segments;
    Array<TerrainFacing> segmentFacings;

    static TerrainPath Parse(const Node& node);
};

template <>
struct TypeFor<TerrainPath> final : PlainType<TerrainPath, TypeFor<TerrainPath>> {
    void Read(void* value, const Node& node, Object*) const override {
        Cast(value) = TerrainPath::Parse(node);
    }
};

}  // namespace headlong
