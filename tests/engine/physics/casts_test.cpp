/*
 * Places colliders from YAML and checks what rays, circles and boxes report when swept against
 * them. The parameterised tests run once at the origin and once far out, with positions given
 * relative to `here`, so that lost float precision shows. The others check buffers, hollow shapes,
 * bad input and changes made between two casts.
 */
#include "engine/physics/casts.hpp"

#include <random>

#include "engine/physics/collider.hpp"
#include "support/engine_test.hpp"

namespace headlong {
namespace {

constexpr std::uint32_t kAll = ~0u;
constexpr Vec2 kDown{0, -1};

class CastsTest : public EngineTest {};

/// The same rules hold at the origin and at the far end of the largest stage.
class CastsAnywhereTest : public EngineTest, public testing::WithParamInterface<Vec2> {
protected:
    // Doubled braces are fmt's escape for one, so the text becomes "{at: [0, 0], BoxCollider:
    // ...}".
    Ref<Collider> PlaceHere(std::string_view component) {
        return Place<Collider>(fmt::format("{{at: [{}, {}], {}}}", here.x, here.y, component));
    }

    /// A line, a circle and a box whose lowest points all start at `from`.
    std::array<CastHit, 3> CastEachShape(Vec2 from, Vec2 direction, float distance) const {
        // The circle's centre is raised by its radius of 8 and the box's by half its height of 8,
        // so one expected distance serves all three shapes.
        return {Physics::RayCast(here + from, direction, distance, kAll),
                Physics::CircleCast(here + from + Vec2(0, 8), 8, direction, distance, kAll),
                Physics::BoxCast(here + from + Vec2(0, 4), {16, 8}, 0, direction, distance, kAll)};
    }

    const Vec2 here = GetParam();
};
// Near 49000 neighbouring floats lie 1/256 apart, about 0.004, so the tolerance of 0.03 below
// spans several steps.
INSTANTIATE_TEST_SUITE_P(, CastsAnywhereTest, testing::Values(Vec2(0, 0), Vec2(49000, -49000)));

TEST_P(CastsAnywhereTest, LevelGroundHasAnExactNormal) {
    // All four tops lie at height 0. The two polygons wind opposite ways and the chain runs from
    // right to left, yet the normal must point up for each.
    for (const char* ground : {"BoxCollider: {size: [4000, 64], offset: [0, -32]}",
                               "PolygonCollider: {points: [[-2000, 0], [0, 0], [2000, 0], [0, -900]]}",
                               "PolygonCollider: {points: [[0, -900], [2000, 0], [-2000, 0]]}",
                               "EdgeCollider: {points: [[2000, 0], [0, 0], [-2000, 0]]}"}) {
        SCOPED_TRACE(ground);
        const Ref<Collider> collider = PlaceHere(ground);
        // At 0 the ray meets the vertex that two of the shapes have there; at 3 the circle and the
        // box straddle it.
        for (const float x : {-700.3f, 0.0f, 3.0f}) {
            for (const CastHit& hit : CastEachShape({x, 10}, kDown, 40)) {
                EXPECT_EQ(hit.collider, collider);
                EXPECT_EQ(hit.normal, Vec2(0, 1));
                EXPECT_NEAR(hit.point.y, here.y, 0.03f);
                EXPECT_NEAR(hit.distance, 10, 0.03f);
                EXPECT_NEAR(hit.fraction, 0.25f, 0.001f);
            }
        }
        // Switched off so that the next ground is not hidden by this one, which stays in the
        // scene.
        collider->SetEnabled(false);
    }
}

TEST_P(CastsAnywhereTest, ACastFromInsideHasNoDistanceAndNoNormal) {
    for (const char* solid :
         {"BoxCollider: {size: [400, 400]}", "CircleCollider: {radius: 200}",
          "PolygonCollider: {points: [[-200, -200], [-200, 200], [0, 90], [200, 200], [200, -200]]}"}) {
        SCOPED_TRACE(solid);
        const Ref<Collider> collider = PlaceHere(solid);
        // Distance 0 turns the cast into a plain overlap test, which must give the same answer as
        // a long sweep.
        for (const float distance : {0.0f, 10.0f, 1000.0f}) {
            for (const CastHit& hit : CastEachShape({}, kDown, distance)) {
                EXPECT_EQ(hit.collider, collider);
                EXPECT_EQ(hit.normal, Vec2());
                EXPECT_EQ(hit.distance, 0);
                EXPECT_EQ(hit.fraction, 0);
            }
        }
        collider->SetEnabled(false);
    }
}

TEST_P(CastsAnywhereTest, WhatRestsOnASurfaceIsStoppedGoingInButFreeToLeave) {
    PlaceHere("BoxCollider: {size: [400, 64], offset: [0, -32]}");
    // The shapes touch the surface from the start: moving in hits at once, while moving away or
    // along it hits nothing.
    for (const CastHit& hit : CastEachShape({}, kDown, 5)) EXPECT_EQ(hit.normal, Vec2(0, 1));
    for (const CastHit& hit : CastEachShape({}, {0, 1}, 5)) EXPECT_FALSE(hit);
    for (const CastHit& hit : CastEachShape({}, {1, 0}, 5)) EXPECT_FALSE(hit);
    for (const CastHit& hit : CastEachShape({0, 1}, {}, 0)) EXPECT_FALSE(hit);
}

TEST_P(CastsAnywhereTest, NothingSlipsBetweenTheEdgesOfACurve) {
    constexpr float kRadius = 200;
    Array<Vec2> ring;
    // The remainder turns 360 into 0, so the last point equals the first exactly and the ring has
    // no gap.
    for (int degrees = 0; degrees <= 360; degrees += 5) ring.push_back(Direction(degrees % 360) * kRadius);
    PlaceHere("EdgeCollider: {}").As<EdgeCollider>()->SetPoints(ring);

    // Steps of 1.25 degrees meet the corners, which lie 5 degrees apart, as well as the edges
    // between them.
    for (float degrees = 0; degrees < 360; degrees += 1.25f) {
        const Vec2 out = Direction(degrees);
        const Vec2 from = here + out * 150.0f;
        SCOPED_TRACE(degrees);
        // The ring is 200 - 150 = 50 away, less 20 for the circle's radius or half the box's
        // width. An edge's middle lies 200 * (1 - cos 2.5°), about 0.19, inside the true circle,
        // hence the tolerance of 0.3.
        ASSERT_NEAR(Physics::RayCast(from, out, 80, kAll).distance, 50, 0.3f);
        ASSERT_NEAR(Physics::CircleCast(from, 20, out, 80, kAll).distance, 30, 0.3f);
        ASSERT_NEAR(Physics::BoxCast(from, {40, 2}, degrees, out, 80, kAll).distance, 30, 0.3f);
    }
}

TEST_P(CastsAnywhereTest, SweepsStopWhereOverlapBegins) {
    PlaceHere(
        "PolygonCollider: {points: [[-3000, -40], [-20, 0], [0, 30], [25, -10], [3000, 60], [0, -500]]}");
    PlaceHere("CircleCollider: {radius: 25, offset: [120, 10]}");
    // The fixed seed repeats the sequence, so a failing `i` fails again on the next run.
    std::mt19937 random(1);
    const auto between = [&](float low, float high) {
        return Lerp(low, high, static_cast<float>(random() % 1001) / 1000);
    };
    for (int i = 0; i < 4000; ++i) {
        const Vec2 from = here + Vec2(between(-200, 200), between(100, 140));
        const Vec2 along = Direction(between(200, 340));
        const Vec2 size(between(1, 40), between(1, 40));
        // Odd rounds cast boxes, and every second one of those stays unrotated.
        const float angle = i % 4 == 1 ? 0 : between(0, 360);
        const auto cast = [&](float skip, float distance) {
            const Vec2 start = from + along * skip;
            return i % 2 ? Physics::BoxCast(start, size, angle, along, distance, kAll)
                         : Physics::CircleCast(start, size.x, along, distance, kAll);
        };
        const CastHit hit = cast(0, 600);
        ASSERT_TRUE(hit) << i;
        ASSERT_NEAR(Length(hit.normal), 1, 0.001f) << i;
        ASSERT_LT(Dot(hit.normal, along), 0) << i;
        // The reported point must lie on a surface: a tiny circle there has to overlap something.
        ASSERT_TRUE(Physics::CircleCast(hit.point, 0.05f, {}, 0, kAll)) << i;
        // Backing off along the path by margin opens a gap of margin * -Dot, which is 0.05 at any
        // slant. With a dot of -0.5 the margin is 0.1. The check above that the dot is negative
        // keeps the divisor positive.
        const float margin = 0.05f / -Dot(hit.normal, along);
        ASSERT_FALSE(cast(hit.distance - margin, 0)) << i;
        ASSERT_TRUE(cast(hit.distance + 0.02f, 0)) << i;
    }
}

TEST_F(CastsTest, HitsComeNearestFirstAndTheRestOfTheBufferIsCleared) {
    // Placed out of order, so the nearest-first result cannot come from the order of creation.
    const auto far = Place<Collider>("{at: [300, 0], BoxCollider: {}}");
    const auto near = Place<Collider>("{at: [100, 0], CircleCollider: {}}");
    const auto middle = Place<Collider>("{at: [200, 0], EdgeCollider: {points: [[0, -9], [0, 9], [9, -9]]}}");

    std::array<CastHit, 2> hits;
    // Three colliders lie on the line but the buffer holds two, so the farthest is left out.
    ASSERT_EQ(Physics::LineCast({}, {400, 0}, kAll, hits), 2);
    EXPECT_EQ(hits[0].collider, near);
    EXPECT_EQ(hits[0].normal, Vec2(-1, 0));
    EXPECT_EQ(hits[1].collider, middle);

    // The direction is not of length 1, yet the reach is 120 units, down to x = 280. Were it
    // scaled by 7, the collider at 200 would be hit too. The second entry still holds the earlier
    // hit and must be cleared.
    ASSERT_EQ(Physics::RayCast({400, 0}, {-7, 0}, 120, kAll, hits), 1);
    EXPECT_EQ(hits[0].collider, far);
    EXPECT_FALSE(hits[1]);
    EXPECT_EQ(hits[1].point, Vec2());
    EXPECT_EQ(hits[1].distance, 0);
}

TEST_F(CastsTest, HollowsAndChainsHaveNoInside) {
    Place(
        "{PolygonCollider: {points: [[-90, 90], [-50, 90], [-50, 0], [50, 0], [50, 90], [90, 90], [90, -9], "
        "[-90, -9]]}}");
    // The circle spans -40 to 40 between walls at -50 and 50. Treating the shape as its convex
    // hull would report a hit.
    EXPECT_FALSE(Physics::CircleCast({0, 50}, 40, {}, 0, kAll));
    EXPECT_EQ(Physics::LineCast({0, 50}, {99, 50}, kAll).point, Vec2(50, 50));

    Place("{at: [500, 0], EdgeCollider: {points: [[-50, 0], [0, 90], [50, 0], [-50, 0]]}}");
    // The chain is closed, but a circle within it touches no edge and so overlaps nothing.
    EXPECT_FALSE(Physics::CircleCast({500, 30}, 5, {}, 0, kAll));
    EXPECT_EQ(Physics::LineCast({500, -9}, {500, 9}, kAll).normal, kDown);
}

TEST_F(CastsTest, EveryChangeHoldsForTheVeryNextCast) {
    const Ref<Object> parent = Place("{layer: 8, children: [{name: Box, BoxCollider: {size: [40, 20]}}]}");
    const Ref<BoxCollider> box = parent->GetInChildren<BoxCollider>();
    // Gives the height of the highest hit on the line x = 0, or infinity if the given layers have
    // none.
    const auto top = [](std::uint32_t layers = 1 << 8) {
        const CastHit hit = Physics::LineCast({0, 999}, {0, -999}, layers);
        return hit ? Round(hit.point.y) : kInfinity;
    };
    EXPECT_EQ(top(), 10);
    parent->SetPosition(0, 2);
    EXPECT_EQ(top(), 12);
    parent->SetPosition(0, 500);
    EXPECT_EQ(top(), 510);
    box->SetSize({60, 20});
    parent->SetAngle(90);
    // The 60 unit side now stands upright, so the top is 500 + 30.
    EXPECT_EQ(top(), 530);
    parent->SetLocalScale(-2, 1);
    // A scale of -2 mirrors the box and doubles the upright side to 120: 500 + 60.
    EXPECT_EQ(top(), 560);

    box->SetEnabled(false);
    EXPECT_EQ(top(), kInfinity);
    parent->SetActive(false);
    // Enabling the box under an inactive parent must not bring it back to the casts.
    box->SetEnabled(true);
    EXPECT_EQ(top(), kInfinity);
    parent->SetPosition(0, 0);
    parent->SetActive(true);
    // The move made while inactive has to count once the parent is active again.
    EXPECT_EQ(top(), 60);

    box->object->SetLayer(9);
    EXPECT_EQ(top(), kInfinity);
    EXPECT_EQ(top(1 << 9), 60);
    // Moved right before it is destroyed, so the collider has a fresh change when it goes.
    parent->SetPosition(0, 1);
    Destroy(parent);
    Step();
    EXPECT_EQ(top(kAll), kInfinity);
}

TEST_F(CastsTest, DegenerateShapesAndCastsAreHarmless) {
    Place("{scale: 0, BoxCollider: {}, CircleCollider: {}}");
    Place("{PolygonCollider: {}, EdgeCollider: {points: [[0, 0]]}}");
    EXPECT_FALSE(Physics::LineCast({-9, 0}, {9, 0}, kAll));

    const auto floor = Place<Collider>("{at: [0, -100], BoxCollider: {}}");
    EXPECT_FALSE(Physics::LineCast({0, std::nanf("")}, {0, -100}, kAll));
    // The default box reaches 16 above its centre, which puts its top at -84.
    EXPECT_NEAR(Physics::RayCast({}, kDown, kInfinity, kAll).distance, 84, 0.01f);
    floor->object->SetPosition(std::nanf(""), 0);
    EXPECT_FALSE(Physics::RayCast({}, kDown, 200, kAll));
    // A valid position makes the collider reachable again after a NaN one.
    floor->object->SetPosition(0, -50);
    // A box of no size still hits, much as a ray does.
    EXPECT_EQ(Physics::BoxCast({}, {}, 0, kDown, 200, kAll).collider, floor);
}

}  // namespace
}  // namespace headlong
