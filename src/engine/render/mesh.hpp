#pragma once

#include "engine/base/array.hpp"
#include "engine/math/color.hpp"
#include "engine/math/vector.hpp"

namespace headlong {

struct MeshVertex {
    Vec3 position;
    Vec2 uv;
    Color color = kWhite;
};

/// Triangles, seen from both sides. Changing them costs nothing more than the change.
struct Mesh {
    Array<MeshVertex> vertices;
    /// Three indexes for each triangle. Each part has its own material.
    Array<Array<int>> parts;
};

}  // namespace headlong
