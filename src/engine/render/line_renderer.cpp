/*
 * Draws a line as a ribbon of triangles. `Draw` first measures the whole length, then walks the
 * points again and sets two corners at each, half the width to either side. `PointAt` settles both
 * the space and the indexes beyond the ends, so neighbours need no special case.
 */
#include "engine/render/line_renderer.hpp"

#include "engine/content/description.hpp"
#include "engine/math/polygon.hpp"
#include "engine/render/draw_list.hpp"
#include "engine/render/mesh.hpp"

namespace headlong {

DESCRIBE_CLASS(LineRenderer, Renderer) {
    FIELDS(points, useWorldSpace, loop, startWidth, endWidth, startColor, endColor, tileLength);
}

Vec3 LineRenderer::PointAt(int index) const {
    // With four points, index 4 is point 0 in a loop and point 3 otherwise.
    const Vec3 point = points[loop ? WrapIndex(index, points.Count()) : Clamp(index, 0, points.Count() - 1)];
    return useWorldSpace ? point : object->World() * point;
}

Vec2 LineRenderer::SidewaysAt(int index) const {
    const Vec2 here(PointAt(index));
    return MitreNormal(Vec2(PointAt(index - 1)), here, Vec2(PointAt(index + 1)));
}

void LineRenderer::Draw(DrawList& list) const {
    if (points.Count() < 2) return;
    // A loop visits its first point again at the end, so that the seam has corners with the final
    // width, colour and u.
    const int last = loop ? points.Count() : points.Count() - 1;
    const auto stepTo = [&](int index) { return Distance(Vec2(PointAt(index - 1)), Vec2(PointAt(index))); };
    float length = 0;
    for (int i = 1; i <= last; ++i) length += stepTo(i);
    // Points that all coincide would make `share` divide by zero; this form stops NaN too.
    if (!(length > 0)) return;

    static std::vector<MeshVertex> corners;
    static std::vector<int> triangles;
    corners.clear();
    triangles.clear();
    float travelled = 0;
    for (int i = 0; i <= last; ++i) {
        if (i > 0) {
            travelled += stepTo(i);
            // Each step joins the last two corners to the next two: for i = 1, 0 1 2 and 2 1 3.
            triangles.insert(triangles.end(), {2 * i - 2, 2 * i - 1, 2 * i, 2 * i, 2 * i - 1, 2 * i + 1});
        }
        const float share = travelled / length;
        const float u = tileLength > 0 ? travelled / tileLength : share;
        const Vec3 side(SidewaysAt(i) * (Lerp(startWidth, endWidth, share) / 2), 0);
        corners.push_back({PointAt(i) + side, {u, 0}, Lerp(startColor, endColor, share)});
        corners.push_back({PointAt(i) - side, {u, 1}, corners.back().color});
    }
    // `PointAt` has already applied the object's transform where it is wanted, so the list must
    // not apply it again.
    list.SetSpace({});
    list.Triangles(corners, triangles, color);
}

}  // namespace headlong
