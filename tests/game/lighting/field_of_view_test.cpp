/*
 * Builds the view mesh around an eye point and checks its outline against open air, a wall and a
 * one-way platform. `Look` loads a stage with one view and steps it once so that the mesh exists,
 * `Outline` takes the rim of that mesh, and `HasPointNear` searches it. Rim points are relative to
 * the eye, so the expected values are offsets and not stage positions.
 */
#include <fmt/format.h>

#include "engine/render/mesh.hpp"
#include "engine/scene/world.hpp"
#include "game/lighting/field_of_view.hpp"
#include "support/stage_test.hpp"

namespace headlong {
namespace {

// The wall and the platform below are placed by numbers that assume this point, so they must move
// with it.
constexpr Vec2 kEye{200, -300};

/// A view at `kEye`, among whatever a test places.
class FieldOfViewTest : public StageTest {
protected:
    // The range of 100 and the cut distance of 20 are fixed here because the expected points are
    // worked out from them.
    Ref<FieldOfView> Look(std::string_view fields, std::string_view scenery = "") {
        LoadStage(
            fmt::format("- {{template: Field Of View, name: View, at: [{}, {}], FieldOfView: {{viewRange: "
                        "100, cutDistance: 20, {}}}}}\n{}",
                        kEye.x, kEye.y, fields, scenery));
        Step();
        return FindObject<FieldOfView>("View");
    }

    static std::vector<Vec2> Outline(const FieldOfView& view) {
        std::vector<Vec2> points;
        // Vertex 0 is the centre of the fan, at the eye, and not part of the rim.
        for (int i = 1; i < view.viewMesh->vertices.Count(); ++i)
            points.push_back(Vec2(view.viewMesh->vertices[i].position));
        return points;
    }

    static bool HasPointNear(const std::vector<Vec2>& points, Vec2 wanted) {
        return std::ranges::any_of(points, [&](Vec2 point) { return Length(point - wanted) < 0.01f; });
    }
};

// The box is 20 wide, so its near face is at 240, which is 40 from the eye. It reaches 200 up and
// down, beyond the view's range.
constexpr std::string_view kWallAt250 =
    "- {name: Wall, at: [250, -300], layer: 8, tag: Terrain Solid, BoxCollider: {size: [20, 400]}}";
// Stands 20 from the eye, between it and the wall, across the ray that goes straight right.
constexpr std::string_view kPlatformAt220 =
    "- {name: Ledge, at: [220, -300], layer: 8, tag: Terrain Platform, EdgeCollider: {points: [[0, -50], [0, "
    "50]]}}";

TEST_F(FieldOfViewTest, WithNothingInRangeItIsARegularPolygonOfItsRange) {
    const Ref<FieldOfView> view = Look("meshResolution: 36, terrainMask: 0xf00");
    const std::vector<Vec2> points = Outline(*view);
    // 360 / 36 = 10 rays, plus a last point that repeats the first to close the circle. The fan
    // then has ten triangles.
    ASSERT_EQ(points.size(), 11u);
    for (const Vec2 point : points) EXPECT_NEAR(Length(point), 100, 1e-3f);
    EXPECT_NEAR(points.front().x, points.back().x, 1e-3f);
    EXPECT_NEAR(points.front().y, points.back().y, 1e-3f);
    EXPECT_EQ(view->viewMesh->parts[0].Count(), 10 * 3);
    EXPECT_NEAR(points[1].x, SinDeg(36) * 100, 1e-3f);  // Clockwise from up.
}

TEST_F(FieldOfViewTest, AWallStopsTheRaysAndPullsThePointsBackAlongItsNormal) {
    // Steps of 90 degrees give four directions and the closing point, five in all, and only the
    // ray to the right meets the wall.
    const Ref<FieldOfView> view = Look("meshResolution: 90, terrainMask: 0xf00", kWallAt250);
    const std::vector<Vec2> points = Outline(*view);
    // The wall's face is 40 to the right; the point moves 20 back towards the eye.
    EXPECT_TRUE(HasPointNear(points, {20, 0}));
    // Each edge between wall and open air adds points from its search.
    EXPECT_GT(points.size(), 5u);
}

TEST_F(FieldOfViewTest, OneWayPlatformsNeitherBlockTheViewNorLoseTheirLayer) {
    // Both masks include layer 8, where the wall and the ledge are. The second also includes layer
    // 2.
    for (const std::string_view mask : {"0xf00", "0xf04"}) {
        const Ref<FieldOfView> view = Look(fmt::format("meshResolution: 90, terrainMask: {}", mask),
                                           fmt::format("{}\n{}", kWallAt250, kPlatformAt220));
        // Had the ledge stopped the ray, its point would be at 20 - 20 = 0 and not at the wall's
        // 40 - 20 = 20.
        EXPECT_TRUE(HasPointNear(Outline(*view), {20, 0})) << mask;
        EXPECT_EQ(FindObject("Ledge")->Layer(), 8) << mask;
    }
}

TEST_F(FieldOfViewTest, FollowsItsTarget) {
    const Ref<FieldOfView> view = Look("terrainMask: 0xf00", "- {name: Walker, at: [600, -200]}");
    view->target = FindObject("Walker");
    Step();
    EXPECT_EQ(Vec2(view->object->Position()), Vec2(600, -200));
}

TEST_F(FieldOfViewTest, AStepOfLessThanADegreeBetweenRaysIsRefused) {
    LoadStage();
    // With a step of 0 degrees no number of rays would close the circle. The mistake must come
    // back as a single fault that names the field.
    Place("{template: Field Of View, FieldOfView: {meshResolution: 0}}");
    EXPECT_THAT(TakeFaults(), testing::ElementsAre(testing::HasSubstr("meshResolution")));
}

}  // namespace
}  // namespace headlong
