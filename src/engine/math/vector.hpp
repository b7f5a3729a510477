/*
 * The vector types, plane geometry on `Vec2`, and the rectangles and transforms built from it.
 * Angles are in degrees and run counter-clockwise. Several functions overload the scalar ones of
 * the same name.
 */
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/math/scalar.hpp"

namespace headlong {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat3 = glm::mat3;
using Mat4 = glm::mat4;

inline float Dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}
// Positive when `b` lies counter-clockwise from `a`: (1, 0) and (0, 1) give 1. Zero when they are
// parallel.
inline float Cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}
inline float Length(Vec2 v) {
    return std::sqrt(Dot(v, v));
}
inline float Distance(Vec2 a, Vec2 b) {
    return Length(b - a);
}
inline Vec2 Floor(Vec2 v) {
    return {Floor(v.x), Floor(v.y)};
}

/// Zero for a vector too short to have a direction.
inline Vec2 Normalized(Vec2 v) {
    const float length = Length(v);
    return length > 1e-5f ? v / length : Vec2();
}

/// The unit vector at an angle, counter-clockwise from the x axis.
inline Vec2 Direction(float degrees) {
    return {CosDeg(degrees), SinDeg(degrees)};
}

/// In [-180, 180].
inline float AngleOf(Vec2 v) {
    return Atan2Deg(v.y, v.x);
}

inline Vec2 Rotated(Vec2 v, float degrees) {
    const Vec2 turn = Direction(degrees);
    return {turn.x * v.x - turn.y * v.y, turn.y * v.x + turn.x * v.y};
}

inline Vec2 Lerp(Vec2 from, Vec2 to, float t) {
    return from + (to - from) * Clamp01(t);
}
inline Vec3 Lerp(Vec3 from, Vec3 to, float t) {
    return from + (to - from) * Clamp01(t);
}

inline Vec2 MoveTowards(Vec2 point, Vec2 target, float maxStep) {
    const float distance = Distance(point, target);
    // A step of 1 from (0, 0) towards (3, 4) ends at (0.6, 0.8). The test for 0 matters when
    // `maxStep` is negative, where the first test fails and the division would be by zero.
    return distance <= maxStep || distance == 0 ? target : point + (target - point) / distance * maxStep;
}

/// An upright rectangle. Its edges belong to it.
struct Rect {
    Vec2 min;
    Vec2 max;

    static Rect Around(Vec2 centre, Vec2 size) { return {centre - size * 0.5f, centre + size * 0.5f}; }

    Vec2 Size() const { return max - min; }
    Vec2 Centre() const { return (min + max) * 0.5f; }
    // The margin goes on every side, so the size grows by twice as much.
    Rect Grown(Vec2 margin) const { return {min - margin, max + margin}; }
    bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    bool Overlaps(const Rect& other) const {
        // Rectangles that only share an edge overlap.
        return min.x <= other.max.x && max.x >= other.min.x && min.y <= other.max.y && max.y >= other.min.y;
    }
    bool operator==(const Rect&) const = default;
};

/// Takes points from one space to another: rotation, scale and shear, then an offset.
struct Affine {
    Mat3 basis{1};
    Vec3 origin;

    Vec3 operator*(Vec3 point) const { return basis * point + origin; }
    Vec2 operator*(Vec2 point) const {
        // Treats the point as lying at z = 0 and drops the z of the result.
        return Vec2(basis[0]) * point.x + Vec2(basis[1]) * point.y + Vec2(origin);
    }
    // The result applies `inner` first, so the inner offset has to pass through the whole outer
    // transform.
    Affine operator*(const Affine& inner) const { return {basis * inner.basis, *this * inner.origin}; }

    /// The smallest upright rectangle around a transformed one.
    Rect BoundsOf(const Rect& rect) const {
        // Adding the absolute extents of both transformed sides covers all four corners, even when
        // mirrored. A 2 by 4 rectangle turned by 90 degrees has sides (0, 2) and (-4, 0), which
        // gives 4 by 2.
        const Vec2 size = rect.Size();
        return Rect::Around(*this * rect.Centre(),
                            glm::abs(Vec2(basis[0]) * size.x) + glm::abs(Vec2(basis[1]) * size.y));
    }
};

}  // namespace headlong
