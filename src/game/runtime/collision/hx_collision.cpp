/*
 * Tests pairs of hit boxes, circles and line segments for contact, and pushes one upright box out
 * of another. The turned-box overloads end in the one that takes two poses, which looks at the
 * smaller box from the larger one's frame, so that one of the two can be treated as upright.
 * `SolidAABB` works out a vertical and a sideways exit and takes the nearer. Nothing is kept
 * between calls, and only `SolidAABB` changes an object.
 */
#include "game/runtime/collision/hx_collision.hpp"

#include <array>
#include <optional>

namespace headlong {
namespace {

using Corners = std::array<Vec2, 4>;

/// The corners at the ends of the top, left, right and bottom edge.
constexpr std::pair<int, int> kBoxEdges[] = {{0, 1}, {0, 2}, {1, 3}, {2, 3}};

/// A solid's sides stop this short of its corners, so that nothing catches on the joint between two.
constexpr float kCornerClearance = 1;

// The order (top left, top right, bottom left, bottom right) is what the indices in `kBoxEdges`
// rely on.
Corners CornersOf(const HXHitBox& box) {
    return {{{box.left, box.top}, {box.right, box.top}, {box.left, box.bottom}, {box.right, box.bottom}}};
}

// Mirroring only swaps and negates left and right, so the result is the same before and after it.
Vec2 ReachOf(const HXHitBox& box) {
    return {Max(Abs(box.left), Abs(box.right)), Max(Abs(box.top), Abs(box.bottom))};
}

float GirthOf(const HXHitBox& box) {
    return box.Width() + box.Height();
}

HXHitBox InWorld(const HXHitBox& box, Vec2 at) {
    return {.left = at.x + box.left,
            .top = at.y + box.top,
            .right = at.x + box.right,
            .bottom = at.y + box.bottom};
}

// Turns the corners about the box's own object first, then shifts them, then undoes the frame's
// turn. The result is relative to the frame's position, where the frame's own box is upright.
// Scale is not looked at, so `box` must already be mirrored.
Corners CornersSeenFrom(const BoxPose& frame, const BoxPose& pose, const HXHitBox& box) {
    Corners corners = CornersOf(box);
    for (Vec2& corner : corners) {
        if (pose.useRotation) corner = Rotated(corner, pose.angle);
        corner += pose.position - frame.position;
        if (frame.useRotation) corner = Rotated(corner, -frame.angle);
    }
    return corners;
}

bool EdgesCross(const Corners& a, const Corners& b) {
    for (const auto& [fromA, toA] : kBoxEdges) {
        for (const auto& [fromB, toB] : kBoxEdges) {
            if (HXCollision::CheckLineIntersection(a[fromA], a[toA], b[fromB], b[toB])) return true;
        }
    }
    return false;
}

/// The smaller box cannot hold the larger, so only its own corners need be looked for inside the other.
bool Overlap(const BoxPose& largePose, const HXHitBox& large, const BoxPose& smallPose,
             const HXHitBox& small) {
    const Corners corners = CornersSeenFrom(largePose, smallPose, small);
    const auto isInside = [&](Vec2 p) {
        return large.left < p.x && p.x < large.right && large.bottom < p.y && p.y < large.top;
    };
    // Corners alone miss boxes that cross like a plus sign: a 10 by 50 box centred on a 100 by 10
    // one has no corner inside it, yet their edges cross. The edge test also counts shared ends,
    // which is why boxes that only touch overlap here.
    return std::ranges::any_of(corners, isInside) || EdgesCross(CornersOf(large), corners);
}

/// A way out of a solid, along one axis.
struct Exit {
    HXCollision::Side side;
    // 0 for x and 1 for y, used as an index into both position and velocity.
    int axis;
    float outward;  ///< 1 or -1.
    float to;       ///< Where the object's position goes on that axis.

    float DistanceFrom(Vec2 position) const { return Abs(to - position[axis]); }
};

/// `solid` is in the world and `box` relative to `at`.
std::optional<Exit> SidewaysExit(const HXHitBox& solid, Vec2 solidAt, const HXHitBox& box, Vec2 at) {
    // With a solid's top at 100, a box whose bottom is at 99 or higher gets no sideways exit, so
    // something standing on it is not pushed off its side.
    if (solid.top - kCornerClearance <= at.y + box.bottom ||
        solid.bottom + kCornerClearance >= at.y + box.top)
        return {};
    // The object's position against the solid's picks the side, not the edges of the boxes.
    // Contact counts from the exact touch on, so an object resting against the side is still
    // reported.
    if (at.x > solidAt.x) {
        if (at.x + box.left <= solid.right)
            return Exit{HXCollision::SIDE_RIGHT, 0, 1, solid.right - box.left};
    } else if (at.x + box.right >= solid.left) {
        return Exit{HXCollision::SIDE_LEFT, 0, -1, solid.left - box.right};
    }
    return {};
}

std::optional<Exit> VerticalExit(const HXHitBox& solid, Vec2 solidAt, const HXHitBox& box, Vec2 at) {
    if (solid.left + kCornerClearance >= at.x + box.right ||
        solid.right - kCornerClearance <= at.x + box.left)
        return {};
    if (at.y > solidAt.y) {
        // With a solid's top at 100 and a box bottom of -30, the object goes to y = 130, where the
        // two edges just meet.
        if (at.y + box.bottom <= solid.top) return Exit{HXCollision::SIDE_TOP, 1, 1, solid.top - box.bottom};
    } else if (at.y + box.top >= solid.bottom) {
        return Exit{HXCollision::SIDE_BOTTOM, 1, -1, solid.bottom - box.top};
    }
    return {};
}

}  // namespace

bool HXCollision::CheckAABB(const HXBaseObject& objectA, const HXHitBox& rectA, const HXBaseObject& objectB,
                            const HXHitBox& rectB, OverlapOptions options) {
    if (!rectA.enabled || !rectB.enabled) return false;
    if (options.checkLayers && objectA.collisionLayer != objectB.collisionLayer) return false;
    const HXHitBox a =
        InWorld(rectA.MirroredIf(objectA.scale.x < 0 && !options.ignoreScaleA), objectA.position);
    const HXHitBox b =
        InWorld(rectB.MirroredIf(objectB.scale.x < 0 && !options.ignoreScaleB), objectB.position);
    // Strict on all four sides, so boxes that share only an edge do not overlap.
    return a.left < b.right && a.right > b.left && a.top > b.bottom && a.bottom < b.top;
}

bool HXCollision::CheckOOBB(const HXBaseObject& objectA, const HXHitBox& rectA, const HXBaseObject& objectB,
                            const HXHitBox& rectB, OverlapOptions options) {
    return CheckOOBB(BoxPose::Of(objectA), rectA, BoxPose::Of(objectB), rectB, options);
}

bool HXCollision::CheckOOBB(const HXBaseObject& objectA, const HXHitBox& rectA, const BoxPose& poseB,
                            const HXHitBox& rectB, OverlapOptions options) {
    return CheckOOBB(BoxPose::Of(objectA), rectA, poseB, rectB, options);
}

bool HXCollision::CheckOOBB(const BoxPose& poseA, const HXHitBox& rectA, const BoxPose& poseB,
                            const HXHitBox& rectB, OverlapOptions options) {
    if (!rectA.enabled || !rectB.enabled) return false;
    if (options.checkLayers && poseA.collisionLayer != poseB.collisionLayer) return false;
    const Vec2 apart = poseA.position - poseB.position;
    const Vec2 reach = ReachOf(rectA) + ReachOf(rectB);
    if (Dot(apart, apart) > Dot(reach, reach)) return false;

    // Mirroring has to come before `Overlap`, which never reads the scale.
    const HXHitBox a = rectA.MirroredIf(poseA.scale.x < 0 && !options.ignoreScaleA);
    const HXHitBox b = rectB.MirroredIf(poseB.scale.x < 0 && !options.ignoreScaleB);
    return GirthOf(a) > GirthOf(b) ? Overlap(poseA, a, poseB, b) : Overlap(poseB, b, poseA, a);
}

bool HXCollision::CheckLineIntersection(Vec2 p1, Vec2 p2, Vec2 p3, Vec2 p4) {
    const Vec2 first = p2 - p1;
    const Vec2 second = p3 - p4;
    const Vec2 offset = p1 - p3;
    // The lines meet at the fraction part / whole along each segment, and both fractions must lie
    // in 0 to 1. For (0,0)-(4,0) and (1,-1)-(1,1) they are 2/8 and 4/8.
    const float whole = Cross(second, first);
    // Comparing with `whole` instead of dividing by it avoids a division by zero; since `whole`
    // may be negative, the range is ordered by Min and Max.
    const auto isWithin = [&](float part) { return Min(whole, 0) <= part && part <= Max(whole, 0); };
    // `whole` is 0 for parallel segments and for one without length. Without this check, segments
    // on the same line would pass, as all the products are then 0.
    return whole != 0 && isWithin(Cross(offset, second)) && isWithin(Cross(first, offset));
}

bool HXCollision::CheckCircle(const HXBaseObject& objectA, float radiusA, const HXBaseObject& objectB,
                              float radiusB) {
    const Vec2 apart = objectA.position - objectB.position;
    const float reach = radiusA + radiusB;
    // Strict, so circles of radius 3 and 4 whose centres are exactly 7 apart do not touch.
    return Dot(apart, apart) < reach * reach;
}

HXCollision::Side HXCollision::SolidAABB(const HXBaseObject& objectA, const HXHitBox& rectA,
                                         HXBaseObject& objectB, const HXHitBox& rectB, SolidOptions options) {
    const HXHitBox solid =
        InWorld(rectA.MirroredIf(objectA.scale.x < 0 && !options.ignoreScaleA), objectA.position);
    // Left relative to its object, since an exit is given as a new object position rather than a
    // new box edge.
    const HXHitBox box = rectB.MirroredIf(objectB.scale.x < 0 && !options.ignoreScaleB);
    const Vec2 at = objectB.position;

    std::optional<Exit> exit = VerticalExit(solid, objectA.position, box, at);
    const std::optional<Exit> sideways = SidewaysExit(solid, objectA.position, box, at);
    // On a tie the vertical exit stays.
    if (sideways && (!exit || sideways->DistanceFrom(at) < exit->DistanceFrom(at))) exit = sideways;
    if (!exit) return SIDE_NONE;

    if (options.allowAlteringPosition) objectB.position[exit->axis] = exit->to;
    float& speed = objectB.velocity[exit->axis];
    // Only speed into the solid is stopped: on its top, where `outward` is 1, a fall of -5 becomes
    // 0 while a jump of 5 is kept. The side is returned whether or not anything was altered.
    if (options.allowAlteringVelocity && speed * exit->outward < 0) speed = 0;
    return exit->side;
}

}  // namespace headlong
