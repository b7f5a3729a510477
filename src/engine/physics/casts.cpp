/*
 * Turns each kind of cast into a sweep and runs it through one template, which has the broad phase
 * propose colliders, tests them exactly and keeps the nearest hits in the caller's span. The forms
 * that return a single hit go the same way with a span of one. No results are kept here between
 * casts.
 */
#include "engine/physics/casts.hpp"

#include "engine/physics/broad_phase.hpp"
#include "engine/physics/sweep.hpp"

namespace headlong::Physics {
namespace {

constexpr float kFarthest = 1e6f;

// Equal fractions go to the older collider, so the result doesn't hang on the order in which the
// tree yields them.
bool ComesBefore(const CastHit& a, const CastHit& b) {
    return a.fraction != b.fraction ? a.fraction < b.fraction : BroadPhase::IsOlder(*a.collider, *b.collider);
}

template <class Shape>
int Cast(const Shape& sweep, std::uint32_t layers, std::span<CastHit> hits) {
    std::ranges::fill(hits, CastHit{});
    const Rect area = sweep.Area();
    // An infinity or NaN in one term spoils the whole sum, so one test covers both the box and the
    // motion. The span is already cleared by now, so the caller reads misses.
    if (!std::isfinite(area.Size().x + area.Size().y + sweep.motion.x + sweep.motion.y)) return 0;

    size_t count = 0;
    BroadPhase::Current().Query(area, layers, [&](Collider& collider, const WorldShape& shape) {
        if (!shape.Bounds().Overlaps(area)) return;
        const Contact contact = sweep.Against(shape);
        if (contact.fraction > 1) return;
        CastHit hit{&collider, contact.point, contact.normal, contact.fraction * Length(sweep.motion),
                    contact.fraction};
        // An insertion that keeps the span sorted. With room for two and 0.2 and 0.6 stored, a hit
        // at 0.4 changes places with 0.6, which then finds no room and drops out.
        for (CastHit& earlier : hits.first(count)) {
            if (ComesBefore(hit, earlier)) std::swap(hit, earlier);
        }
        if (count < hits.size()) hits[count++] = hit;
    });
    return static_cast<int>(count);
}

Vec2 Motion(Vec2 direction, float distance) {
    // A negative distance becomes 0, a test for overlap, and an infinite one becomes `kFarthest`,
    // so that the motion stays finite.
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
    return Cast(LineSweep{{from, to - from}}, layers, hits);
}

int RayCast(Vec2 origin, Vec2 direction, float distance, std::uint32_t layers, std::span<CastHit> hits) {
    return Cast(LineSweep{{origin, Motion(direction, distance)}}, layers, hits);
}

int CircleCast(Vec2 centre, float radius, Vec2 direction, float distance, std::uint32_t layers,
               std::span<CastHit> hits) {
    return Cast(CircleSweep{{centre, Motion(direction, distance)}, Abs(radius)}, layers, hits);
}

int BoxCast(Vec2 centre, Vec2 size, float angle, Vec2 direction, float distance, std::uint32_t layers,
            std::span<CastHit> hits) {
    // A box that is all skin would graze everything.
    const Vec2 halfSize = glm::max(glm::abs(size) * 0.5f, 2 * Sweep::kSkin);
    return Cast(BoxSweep{{centre, Motion(direction, distance)}, halfSize, Direction(angle)}, layers, hits);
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
