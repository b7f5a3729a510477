/*
 * Geometry for paths and filled outlines: widened corners, signed area, and triangles by ear
 * clipping. `Triangulate` takes its winding from `SignedArea`, so outlines in either direction
 * work.
 */
#include "engine/math/polygon.hpp"

#include <numeric>

namespace headlong {

Vec2 MitreNormal(Vec2 previous, Vec2 corner, Vec2 next) {
    constexpr float kLongestMitre = 2;
    const Vec2 before = LeftNormal(previous, corner);
    const Vec2 after = LeftNormal(corner, next);
    const Vec2 between = Normalized(before + after);
    // Divides by the cosine of half the turn, so a right angle gives a length of 1.41. The floor
    // of 1/2 keeps sharp bends to 2. Where one step has no length, the larger dot product comes
    // from the other.
    return between / Max(Max(Dot(between, before), Dot(between, after)), 1 / kLongestMitre);
}

double SignedArea(std::span<const Vec2> outline) {
    double doubleArea = 0;
    for (size_t i = 0; i < outline.size(); ++i) {
        const Vec2 from = outline[i];
        const Vec2 to = outline[(i + 1) % outline.size()];
        doubleArea += double{from.x} * to.y - double{to.x} * from.y;
    }
    return doubleArea / 2;
}

Array<int> Triangulate(std::span<const Vec2> outline) {
    const float winding = SignedArea(outline) < 0 ? -1 : 1;
    const auto turn = [&](Vec2 a, Vec2 b, Vec2 c) { return Cross(b - a, c - a) * winding; };
    Array<int> left(outline.size());
    std::iota(left.begin(), left.end(), 0);

    const auto isEar = [&](Vec2 a, Vec2 b, Vec2 c) {
        const auto isInside = [&](int index) {
            const Vec2 p = outline[index];
            // Compared by position, so a repeated point does not block its own corner.
            return p != a && p != b && p != c && turn(a, b, p) >= 0 && turn(b, c, p) >= 0 &&
                   turn(c, a, p) >= 0;
        };
        // A corner on a straight line is cut off at once, as a triangle without area.
        return turn(a, b, c) == 0 || (turn(a, b, c) > 0 && std::ranges::none_of(left, isInside));
    };

    Array<int> triangles;
    // Stops after a full round without an ear, so an outline that crosses itself cannot loop
    // forever.
    for (int at = 0, misses = 0; left.Count() >= 3 && misses < left.Count();) {
        at %= left.Count();
        const int a = left[WrapIndex(at - 1, left.Count())];
        const int b = left[at];
        const int c = left[WrapIndex(at + 1, left.Count())];
        if (isEar(outline[a], outline[b], outline[c])) {
            triangles.insert(triangles.end(), {a, b, c});
            left.erase(left.begin() + at);
            misses = 0;
        } else {
            ++misses;
        }
        ++at;
    }
    return triangles;
}

}  // namespace headlong
