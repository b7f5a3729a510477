/*
 * Works out when a moving point, circle or box first touches a circle or a set of edges. Each
 * pairing yields a `Contact`: an infinite fraction is a miss, and a fraction of 0 with a zero
 * normal is an overlap. A fraction above 1 may also come back, and the caller has to take it as a
 * miss. `AgainstEdges` tries the edges near the sweep and `KeepEarlier` reduces their contacts to
 * one. The skin runs through all of it, so that a shape at rest on a surface can slide or leave,
 * but not go in.
 */
#include "engine/physics/sweep.hpp"

namespace headlong {
namespace {

using Edge = WorldShape::Edge;

constexpr float kSkin = Sweep::kSkin;
constexpr float kParallel = 1e-4f;  ///< The sine of an angle too small to tell from rounding.

bool Reaches(const Edge& edge, const Rect& area) {
    // The comparisons include equality, as the box of a level or upright edge has no thickness.
    return Max(edge.from.y, edge.to.y) >= area.min.y && Min(edge.from.y, edge.to.y) <= area.max.y &&
           Max(edge.from.x, edge.to.x) >= area.min.x && Min(edge.from.x, edge.to.x) <= area.max.x;
}

bool IsAlongside(const Edge& edge, Vec2 point) {
    const Vec2 along(edge.normal.y, -edge.normal.x);
    const float a = Dot(edge.from - point, along);
    const float b = Dot(edge.to - point, along);
    return Min(a, b) <= kSkin && Max(a, b) >= -kSkin;
}

Vec2 NearestPointOn(const Edge& edge, Vec2 point) {
    const Vec2 along = edge.to - edge.from;
    return Lerp(edge.from, edge.to, Dot(point - edge.from, along) / Dot(along, along));
}

/// Without making a negative zero, which would turn a ceiling's angle round.
Vec2 Reversed(Vec2 normal) {
    return Vec2() - normal;
}

/// An overlap comes before a touch at the very start.
void KeepEarlier(Contact& earliest, const Contact& other) {
    // On a tie the contact found first stays, unless the other is an overlap.
    if (other.fraction < earliest.fraction || (other.fraction == 0 && other.normal == Vec2()))
        earliest = other;
}

/// For a sweep that starts no more than a skin from the surface.
Contact FromRest(const Sweep& sweep, float clearance, Vec2 point, Vec2 normal) {
    // Deeper than a skin is an overlap, and so is a mere touch if nothing moves.
    if (clearance < -kSkin || sweep.motion == Vec2()) return sweep.Overlap();
    // The product is -1 when heading straight in and 0 when sliding along, so sliding and leaving
    // are misses.
    if (Dot(normal, Normalized(sweep.motion)) > -kParallel) return {};
    return {0, point, normal};
}

// Treats the moving circle as a point and the disc as one with both radii. With a reach of 5, an
// offset of (-13, 3) and a heading of (1, 0), `ahead` is 13 and `aside` 3. Half the chord is 4, so
// they touch after 9, with a normal of (-0.8, 0.6).
Contact CircleAgainstDisc(const CircleSweep& circle, Vec2 centre, float discRadius) {
    const float reach = circle.radius + discRadius;
    const Vec2 offset = circle.start - centre;
    if (const float clearance = Length(offset) - reach; clearance <= kSkin) {
        return FromRest(circle, clearance, centre + Normalized(offset) * discRadius, Normalized(offset));
    }
    const Vec2 heading = Normalized(circle.motion);
    const float ahead = -Dot(offset, heading);
    const float aside = Abs(Cross(offset, heading));
    // The centre isn't ahead, or the path would dip less than a skin into the disc, which counts
    // as passing by.
    if (ahead <= 0 || aside > reach - kSkin) return {};
    const float distance = ahead - std::sqrt(reach * reach - aside * aside);
    const Vec2 normal = Normalized(offset + heading * distance);
    return {distance / Length(circle.motion), centre + normal * discRadius, normal};
}

Contact CircleAgainstEdge(const CircleSweep& circle, const Edge& edge) {
    const float height = Dot(circle.start - edge.from, edge.normal);
    // The normal is turned to the side on which the circle starts, so an edge stops it from both
    // sides.
    const Vec2 normal = height < 0 ? Reversed(edge.normal) : edge.normal;
    const float clearance = Abs(height) - circle.radius;
    const float approach = -Dot(circle.motion, normal);
    if (clearance <= kSkin) {
        if (IsAlongside(edge, circle.start))
            return FromRest(circle, clearance, circle.start - normal * Abs(height), normal);
    } else {
        // A circle that doesn't get to the edge's line can't get to its ends either, so they need
        // no test. Past this check `approach` is above zero and can be divided by.
        if (clearance > approach) return {};
        const float fraction = clearance / approach;
        const Vec2 point = circle.start + circle.motion * fraction - normal * circle.radius;
        if (IsAlongside(edge, point)) return {fraction, point, normal};
    }
    // The touch falls beyond the edge, which leaves its two ends, taken as discs of no radius.
    Contact earliest = CircleAgainstDisc(circle, edge.from, 0);
    KeepEarlier(earliest, CircleAgainstDisc(circle, edge.to, 0));
    return earliest;
}

/// The corner of a box that leads in a direction, or the middle of the side that does; from its centre.
Vec2 LeadingPoint(const BoxSweep& box, Vec2 direction) {
    const auto side = [&](Vec2 axis) {
        const float alignment = Dot(axis, direction);
        // A side that is square to the direction adds nothing, which gives the middle of the face
        // instead of a corner picked by rounding.
        return Abs(alignment) < kParallel ? Vec2() : axis * Sign(alignment);
    };
    return side(box.right) * box.halfSize.x + side(box.Up()) * box.halfSize.y;
}

/// They touch while their shadows overlap on each of three axes: the edge's normal and the box's two.
Contact BoxAgainstEdge(const BoxSweep& box, const Edge& edge) {
    // A speed along an axis below this share of the motion is taken for rounding, not for
    // movement.
    const float stillness = kParallel * Length(box.motion);
    float widestGap = -kInfinity;
    float enter = -kInfinity;
    float leave = kInfinity;
    Vec2 normal;
    for (Vec2 axis : {edge.normal, box.right, box.Up()}) {
        // With the axis turned along the motion, the shadows meet after `toEnter` and part after
        // `toLeave`. For a box of half size 1 that moves 10 towards an upright edge 5 away, these
        // are 4 and 6, and it enters at 0.4.
        if (Dot(box.motion, axis) < 0) axis = Reversed(axis);
        const float speed = Dot(box.motion, axis);
        const float a = Dot(edge.from - box.start, axis);
        const float b = Dot(edge.to - box.start, axis);
        const float toEnter = Min(a, b) - box.Reach(axis);
        const float toLeave = Max(a, b) + box.Reach(axis);
        const float gap = Max(toEnter, -toLeave);
        widestGap = Max(widestGap, gap);
        if (speed <= stillness) {
            // Shadows that are apart on an axis without movement stay apart, so there can be no
            // hit.
            if (gap >= -kSkin) leave = -kInfinity;
            continue;
        }
        leave = Min(leave, (toLeave - kSkin) / speed);
        // A later axis has to win by more than a skin. The edge's normal comes first and so is
        // kept when a side of the box lies flat on the edge.
        if ((toEnter - kSkin) / speed > enter) {
            enter = toEnter / speed;
            normal = Reversed(axis);
        }
    }
    // The widest gap is negative only if the shadows overlap on all three axes. A moving box must
    // be in deeper than a skin to overlap, while for a still one a touch is enough.
    if (widestGap < (box.motion == Vec2() ? kSkin : -kSkin)) return box.Overlap();
    const float fraction = Max(enter, 0.0f);
    // The shadows part on one axis before they have met on all. This also lets a box go that
    // touches the edge and moves away.
    if (fraction >= leave) return {};

    const bool meetsFace = normal == edge.normal || normal == -edge.normal;
    // The box's own side was met, so the touch is at the end of the edge that sticks out towards
    // the box.
    const Vec2 nearerEnd = Dot(edge.to - edge.from, normal) > 0 ? edge.to : edge.from;
    const Vec2 lead = box.start + box.motion * fraction + LeadingPoint(box, -normal);
    return {fraction, meetsFace ? NearestPointOn(edge, lead) : nearerEnd, normal};
}

/// Seen from the box, the disc comes the other way.
Contact BoxAgainstDisc(const BoxSweep& box, Vec2 centre, float radius) {
    const Vec2 offset = centre - box.start;
    // The sides below are bare edges, and a small disc well inside the box would touch none of
    // them.
    if (Abs(Dot(offset, box.right)) < box.halfSize.x && Abs(Dot(offset, box.Up())) < box.halfSize.y)
        return box.Overlap();
    const CircleSweep disc{{offset, -box.motion}, radius};
    const Vec2 x = box.right * box.halfSize.x;
    const Vec2 y = box.Up() * box.halfSize.y;
    // Opposite sides can share a normal, because `CircleAgainstEdge` turns it towards the disc.
    const Edge sides[] = {{y - x, y + x, box.Up()},
                          {-y - x, x - y, box.Up()},
                          {x - y, x + y, box.right},
                          {-x - y, y - x, box.right}};
    Contact earliest;
    for (const Edge& side : sides) KeepEarlier(earliest, CircleAgainstEdge(disc, side));
    // The contact found so far is relative to the box, so the overlap is made anew from the box's
    // own start.
    if (earliest.fraction == 0 && earliest.normal == Vec2()) return box.Overlap();
    // The fraction carries over, since both motions are equally long. The disc stands still in the
    // world, so the point is measured from its real centre.
    return {earliest.fraction, centre - earliest.normal * radius, Reversed(earliest.normal)};
}

template <class Shape>
Contact AgainstEdges(const Shape& sweep, const WorldShape& shape,
                     Contact (*against)(const Shape&, const Edge&)) {
    constexpr float kSameDirection = 0.999999f;
    const Rect area = sweep.Area();
    Contact earliest;
    for (const Edge& edge : shape.EdgesNear(area.min.x, area.max.x)) {
        if (!Reaches(edge, area)) continue;
        Contact contact = against(sweep, edge);
        // So that the joint of two level edges is as level as they are.
        const float alignment = Dot(contact.normal, edge.normal);
        if (Abs(alignment) > kSameDirection)
            contact.normal = alignment > 0 ? edge.normal : Reversed(edge.normal);
        KeepEarlier(earliest, contact);
    }
    return earliest;
}

}  // namespace

// A filled shape stops the line only where it goes in, whereas an open chain stops it from both
// sides.
Contact LineSweep::Against(const WorldShape& shape) const {
    if (shape.IsCircle()) return CircleAgainstDisc({*this, 0}, shape.Centre(), shape.Radius());
    const Rect area = Area();
    Contact nearest;
    bool startsOnEdge = false;
    for (const Edge& edge : shape.EdgesNear(area.min.x, area.max.x)) {
        if (!Reaches(edge, area)) continue;
        float height = Dot(start - edge.from, edge.normal);
        float approach = -Dot(motion, edge.normal);
        startsOnEdge |= Abs(height) <= kSkin && IsAlongside(edge, start);

        Vec2 normal = edge.normal;
        if (!shape.IsFilled() && approach < 0) {
            normal = Reversed(normal);
            height = -height;
            approach = -approach;
        }
        // Leaving or running along the edge, starting behind it, or ending short of it.
        if (approach <= 0 || height < -kSkin || height > approach) continue;
        const float fraction = Max(height, 0.0f) / approach;
        Vec2 point = start + motion * fraction;
        if (fraction >= nearest.fraction || !IsAlongside(edge, point)) continue;
        // On a level or upright edge the point takes the edge's exact coordinate, free of the
        // rounding in the motion.
        if (normal.x == 0) point.y = edge.from.y;
        if (normal.y == 0) point.x = edge.from.x;
        nearest = {fraction, point, normal};
    }
    // On the boundary, `Contains` could fall either way, so it isn't asked. A line that starts
    // there overlaps only if it doesn't move.
    const bool overlaps = startsOnEdge ? motion == Vec2() : shape.Contains(start);
    return overlaps ? Overlap() : nearest;
}

Contact CircleSweep::Against(const WorldShape& shape) const {
    // A circle deep inside a filled shape may touch none of its edges, so its centre is tested
    // first.
    if (shape.Contains(start)) return Overlap();
    if (shape.IsCircle()) return CircleAgainstDisc(*this, shape.Centre(), shape.Radius());
    return AgainstEdges(*this, shape, CircleAgainstEdge);
}

Contact BoxSweep::Against(const WorldShape& shape) const {
    if (shape.Contains(start)) return Overlap();
    if (shape.IsCircle()) return BoxAgainstDisc(*this, shape.Centre(), shape.Radius());
    return AgainstEdges(*this, shape, BoxAgainstEdge);
}

}  // namespace headlong
