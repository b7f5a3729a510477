/*
 * Builds terrain from short path texts and checks that the collider, the filled mesh and the split
 * into segments agree with the path. Faulty paths are placed the same way and must each leave one
 * fault.
 */
#include "engine/physics/path_terrain.hpp"

#include "engine/math/polygon.hpp"
#include "engine/physics/casts.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "support/engine_test.hpp"

namespace headlong {
namespace {

using enum TerrainFacing;
using testing::ElementsAre;
using testing::HasSubstr;

class PathTerrainTest : public EngineTest {
protected:
    // The template supplies everything but the path, which is the part that varies between tests.
    Ref<PathTerrain> PlaceTerrain(std::string_view path) {
        return Place<PathTerrain>(
            fmt::format("{{template: Earth Terrain, PathTerrain: {{path: '{}'}}}}", path));
    }
};

TEST_F(PathTerrainTest, ColliderAndPictureBothFollowThePath) {
    // The hill runs from (100, 0) to (300, -80), so its middle is at -40. The arc climbs a quarter
    // circle of radius 100 around (300, 20) to (400, 20); at x = 360 that is 20 - 80 = -60. A wall
    // then rises to 70.
    const auto terrain = PlaceTerrain("by 100 0, hill 200 -80, arc 100 90, by 0 50, by 40 0, fill -200");
    const auto heightAt = [](float x) { return Physics::LineCast({x, 500}, {x, -500}, ~0u).point.y; };
    EXPECT_EQ(heightAt(50), 0);
    EXPECT_NEAR(heightAt(200), -40, 0.5f);
    EXPECT_NEAR(heightAt(360), -60, 0.5f);
    EXPECT_EQ(heightAt(420), 70);
    EXPECT_EQ(Physics::LineCast({350, 40}, {450, 40}, ~0u).normal, Vec2(-1, 0));

    const Mesh& mesh = *terrain->object->Get<MeshRenderer>()->mesh;
    double filled = 0;
    // Three indices make one triangle.
    for (int i = 0; i < mesh.parts[0].Count(); i += 3) {
        const auto corner = [&](int n) { return Vec2(mesh.vertices[mesh.parts[0][i + n]].position); };
        filled += Abs(SignedArea(std::array{corner(0), corner(1), corner(2)}));
    }
    // The path runs clockwise, which makes its signed area negative. A gap or an overlap between
    // triangles would alter the sum.
    EXPECT_NEAR(filled, -SignedArea(terrain->path.vertices), 1);
}

TEST_F(PathTerrainTest, SegmentsSplitWhereTheFacingChangesAndOutlinesRepeatThatVertex) {
    const auto terrain =
        PlaceTerrain("to 10 0, to 20 2, to 20 -9, face None, to 0 -9, face auto, to 0 0, close");
    // The slope up to (20, 2) still counts as Top. The last step returns to the start and reuses
    // vertex 0 instead of adding a sixth.
    EXPECT_THAT(terrain->path.segmentFacings, ElementsAre(Top, Right, None, Left));
    EXPECT_THAT(terrain->path.segments,
                ElementsAre(ElementsAre(0, 1, 2), ElementsAre(2, 3), ElementsAre(3, 4), ElementsAre(4, 0)));
    EXPECT_THAT(terrain->ColliderOutlines()[0],
                ElementsAre(Vec2(0, 0), Vec2(10, 0), Vec2(20, 2), Vec2(20, 2), Vec2(20, -9), Vec2(20, -9),
                            Vec2(0, -9), Vec2(0, -9), Vec2(0, 0)));
}

TEST_F(PathTerrainTest, AMistakeInAPathIsReported) {
    // Each message must point to the faulty step or name the broken rule. Filling up to 9 puts the
    // ground above the line, which makes the outline counterclockwise.
    const std::pair<const char*, const char*> cases[] = {
        {"to 9 0, jump 1 2", "jump 1 2"},
        {"to 9, fill -9", "'to 9'"},
        {"to 9 0, arc -5 90, fill -9", "arc -5 90"},
        {"to 9 0, from 1 1", "from 1 1"},
        {"to 9 0, close", "too short"},
        {"to 9 0, fill -9, to 1 1", "nothing can follow"},
        {"to 9 0, to 9 9", "'close' or 'fill'"},
        {"to 9 0, fill 9", "clockwise"},
    };
    for (const auto& [path, message] : cases) {
        PlaceTerrain(path);
        EXPECT_THAT(TakeFaults(), ElementsAre(HasSubstr(message))) << path;
    }
}

}  // namespace
}  // namespace headlong
