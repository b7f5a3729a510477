#include "engine/physics/casts.hpp"

#include <box2d/b2_distance.h>

#include "engine/physics/broad_phase.hpp"

namespace headlong::Physics {
namespace {

/// A point this close to an edge is on it: far out in a stage, floats are only good to about this.
constexpr float kSkin = 0.01f;
constexpr float kFarthest = 1e6f;
constexpr float kMiss = 2;

struct Contact {
    float fraction = kMiss;
    Vec2 point;
    Vec2 normal;
};

/// A convex shape around the origin, on its way from `start`.
struct Sweep {
    Vec2 start;
    Vec2 motion;
    std::array<b2Vec2, 4> corners{b2Vec2(0, 0)};
    int cornerCount = 1;
    float radius = 0;
    Vec2 extent{0, 0};

    Rect Area() const {
        const Vec2 end = start + motion;
        return Rect{glm::min(start, end), glm::max(start, end)}.Grown(extent + kSkin);
    }
    Contact Overlap() const { return {0, start, {}}; }
};

bool Reaches(const WorldShape::Edge& edge, const Rect& area) {
    return Max(edge.from.y, edge.to.y) >= area.min.y && Min(edge.from.y, edge.to.y) <= area.max.y &&
           Max(edge.from.x, edge.to.x) >= area.min.x && Min(edge.from.x, edge.to.x) <= area.max.x;
}

bool IsAlongside(const WorldShape::Edge& edge, Vec2 point) {
    const Vec2 along(edge.normal.y, -edge.normal.x);
    const float a = Dot(edge.from - point, along);
    const float b = Dot(edge.to - point, along);
    return Min(a, b) <= kSkin && Max(a, b) >= -kSkin;
}

Contact LineAgainstCircle(const Sweep& line, const WorldShape& circle) {
    if (circle.Contains(line.start)) return line.Overlap();
    const Vec2 offset = line.start - circle.Centre();
    const float a = Dot(line.motion, line.motion);
    const float b = Dot(offset, line.motion);
    const float discriminant = b * b - a * (Dot(offset, offset) - circle.Radius() * circle.Radius());
    if (b >= 0 || discriminant < 0) return {};
    const float fraction = Max((-b - std::sqrt(discriminant)) / a, 0.0f);
    return {fraction, line.start + line.motion * fraction, Normalized(offset + line.motion * fraction)};
}

// Lines are the hot path, and sensors snap to their hits, so they are solved exactly instead of by iteration.
Contact LineAgainst(const Sweep& line, const Rect& area, const WorldShape& shape) {
    if (shape.IsCircle()) return LineAgainstCircle(line, shape);
    Contact nearest;
    bool startsOnEdge = false;
    for (const WorldShape::Edge& edge : shape.EdgesNear(area.min.x, area.max.x)) {
        if (!Reaches(edge, area)) continue;
        float height = Dot(line.start - edge.from, edge.normal);
        float approach = -Dot(line.motion, edge.normal);
        startsOnEdge |= Abs(height) <= kSkin && IsAlongside(edge, line.start);

        Vec2 normal = edge.normal;
        if (!shape.IsFilled() && approach < 0) {
            normal = Vec2() - normal;
            height = -height;
            approach = -approach;
        }
        if (approach <= 0 || height < -kSkin || height > approach) continue;
        const float fraction = Max(height, 0.0f) / approach;
        Vec2 point = line.start + line.motion * fraction;
        if (fraction >= nearest.fraction || !IsAlongside(edge, point)) continue;
        if (normal.x == 0) point.y = edge.from.y;
        if (normal.y == 0) point.x = edge.from.x;
        nearest = {fraction, point, normal};
    }
    const bool overlaps = startsOnEdge ? line.motion == Vec2() : shape.Contains(line.start);
    return overlaps ? line.Overlap() : nearest;
}

/// `vertices` are measured from the sweep's start, which keeps the numbers small.
Contact SweepAgainstConvex(const Sweep& sweep, std::span<const b2Vec2> vertices, float radius) {
    b2ShapeCastInput cast;
    cast.proxyA.Set(vertices.data(), static_cast<int>(vertices.size()), radius);
    cast.proxyB.Set(sweep.corners.data(), sweep.cornerCount, sweep.radius);
    cast.transformA.SetIdentity();
    cast.transformB.SetIdentity();
    cast.translationB = {sweep.motion.x, sweep.motion.y};

    const b2DistanceInput apart{cast.proxyA, cast.proxyB, cast.transformA, cast.transformB, false};
    b2SimplexCache cache{};
    b2DistanceOutput gap;
    b2Distance(&gap, &cache, &apart);
    const float clearance = gap.distance - radius - sweep.radius;
    const Vec2 away = Normalized({gap.pointB.x - gap.pointA.x, gap.pointB.y - gap.pointA.y});
    if (clearance < -kSkin || away == Vec2()) return sweep.Overlap();
    if (clearance <= 2 * kSkin) {
        if (sweep.motion == Vec2()) return sweep.Overlap();
        if (Dot(away, sweep.motion) >= 0) return {};
        return {0, sweep.start + Vec2(gap.pointA.x, gap.pointA.y) + away * radius, away};
    }

    b2ShapeCastOutput hit;
    if (sweep.motion == Vec2() || !b2ShapeCast(&hit, &cast)) return {};
    return {hit.lambda, sweep.start + Vec2(hit.point.x, hit.point.y), {hit.normal.x, hit.normal.y}};
}

Contact SweepAgainst(const Sweep& sweep, const Rect& area, const WorldShape& shape) {
    const auto relative = [&](Vec2 point) {
        return b2Vec2(point.x - sweep.start.x, point.y - sweep.start.y);
    };
    if (shape.Contains(sweep.start)) return sweep.Overlap();
    if (shape.IsCircle())
        return SweepAgainstConvex(sweep, std::array{relative(shape.Centre())}, shape.Radius());

    Contact nearest;
    for (const WorldShape::Edge& edge : shape.EdgesNear(area.min.x, area.max.x)) {
        if (!Reaches(edge, area)) continue;
        Contact contact = SweepAgainstConvex(sweep, std::array{relative(edge.from), relative(edge.to)}, 0);
        if (contact.fraction >= nearest.fraction) continue;
        constexpr float kSameDirection = 0.99999f;
        const float alignment = Dot(contact.normal, edge.normal);
        if (Abs(alignment) > kSameDirection)
            contact.normal = alignment > 0 ? edge.normal : Vec2() - edge.normal;
        nearest = contact;
    }
    return nearest;
}

bool ComesBefore(const CastHit& a, const CastHit& b) {
    return a.fraction != b.fraction ? a.fraction < b.fraction : BroadPhase::IsOlder(*a.collider, *b.collider);
}

template <auto kAgainst>
int Cast(const Sweep& sweep, std::uint32_t layers, std::span<CastHit> hits) {
    std::ranges::fill(hits, CastHit{});
    const Rect area = sweep.Area();
    if (!std::isfinite(sweep.start.x + sweep.start.y + sweep.motion.x + sweep.motion.y + sweep.extent.x +
                       sweep.extent.y))
        return 0;

    size_t count = 0;
    BroadPhase::Current().Query(area, layers, [&](Collider& collider, const WorldShape& shape) {
        if (!shape.Bounds().Overlaps(area)) return;
        const Contact contact = kAgainst(sweep, area, shape);
        if (contact.fraction > 1) return;
        CastHit hit{&collider, contact.point, contact.normal, contact.fraction * Length(sweep.motion),
                    contact.fraction};
        for (CastHit& earlier : hits.first(count)) {
            if (ComesBefore(hit, earlier)) std::swap(hit, earlier);
        }
        if (count < hits.size()) hits[count++] = hit;
    });
    return static_cast<int>(count);
}

Vec2 Motion(Vec2 direction, float distance) {
    return Normalized(direction) * Clamp(distance, 0.0f, kFarthest);
}

template <class Fill>
CastHit Nearest(Fill fill) {
    CastHit hit;
    fill(std::span(&hit, 1));
    return hit;
}

}  // namespace

int LineCast(Vec2 from, Vec2 to, std::uint32_t layers, std::span<CastHit> hits) {
    return Cast<LineAgainst>(Sweep{.start = from, .motion = to - from}, layers, hits);
}

int RayCast(Vec2 origin, Vec2 direction, float distance, std::uint32_t layers, std::span<CastHit> hits) {
    return Cast<LineAgainst>(Sweep{.start = origin, .motion = Motion(direction, distance)}, layers, hits);
}

int CircleCast(Vec2 centre, float radius, Vec2 direction, float distance, std::uint32_t layers,
               std::span<CastHit> hits) {
    const Sweep sweep{.start = centre,
                      .motion = Motion(direction, distance),
                      .radius = Abs(radius),
                      .extent = Vec2(Abs(radius))};
    return Cast<SweepAgainst>(sweep, layers, hits);
}

int BoxCast(Vec2 centre, Vec2 size, float angle, Vec2 direction, float distance, std::uint32_t layers,
            std::span<CastHit> hits) {
    const Vec2 a = Rotated(size * 0.5f, angle);
    const Vec2 b = Rotated(size * Vec2(-0.5f, 0.5f), angle);
    const Sweep sweep{.start = centre,
                      .motion = Motion(direction, distance),
                      .corners = {{{a.x, a.y}, {b.x, b.y}, {-a.x, -a.y}, {-b.x, -b.y}}},
                      .cornerCount = 4,
                      .extent = glm::max(glm::abs(a), glm::abs(b))};
    return Cast<SweepAgainst>(sweep, layers, hits);
}

CastHit LineCast(Vec2 from, Vec2 to, std::uint32_t layers) {
    return Nearest([&](auto hits) { LineCast(from, to, layers, hits); });
}

CastHit RayCast(Vec2 origin, Vec2 direction, float distance, std::uint32_t layers) {
    return Nearest([&](auto hits) { RayCast(origin, direction, distance, layers, hits); });
}

CastHit CircleCast(Vec2 centre, float radius, Vec2 direction, float distance, std::uint32_t layers) {
    return Nearest([&](auto hits) { CircleCast(centre, radius, direction, distance, layers, hits); });
}

CastHit BoxCast(Vec2 centre, Vec2 size, float angle, Vec2 direction, float distance, std::uint32_t layers) {
    return Nearest([&](auto hits) { BoxCast(centre, size, angle, direction, distance, layers, hits); });
}

}  // namespace headlong::Physics
