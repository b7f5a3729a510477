/*
 * Checks the overlap tests between objects, the pushing of one object out of another, and the
 * sweeps of a moving shot against terrain. The first fixture needs no stage: it compares two bare
 * objects, mostly with the upright and the oriented test side by side. The second loads a one-way
 * platform and a rock and sets the shot's position and velocity by hand, without stepping. Box
 * edges are given as left, top, right, bottom, with y pointing up.
 */
#include "game/runtime/collision/hx_collision.hpp"

#include "engine/physics/collider.hpp"
#include "support/stage_test.hpp"

namespace headlong {
namespace {

constexpr HXHitBox kSquare = HXHitBox::Around(10, 10);

class HXCollisionTest : public testing::Test {
protected:
    /// What `CheckAABB` and `CheckOOBB` say.
    std::pair<bool, bool> Overlaps(const HXHitBox& boxA, const HXHitBox& boxB,
                                   OverlapOptions options = {}) const {
        return {HXCollision::CheckAABB(a, boxA, b, boxB, options),
                HXCollision::CheckOOBB(a, boxA, b, boxB, options)};
    }

    static constexpr std::pair kBoth{true, true};
    static constexpr std::pair kNeither{false, false};
    HXBaseObject a;
    HXBaseObject b;
};

TEST_F(HXCollisionTest, TouchingCountsOnlyForOrientedBoxes) {
    b.position = {20, 0};
    // The edges meet at x = 10. The upright test wants a real overlap, as do circles, where 5 + 15
    // equals the distance of 20.
    EXPECT_EQ(Overlaps(kSquare, HXHitBox::Around(10, 20)), std::pair(false, true));
    EXPECT_FALSE(HXCollision::CheckCircle(a, 5, b, 15));
    EXPECT_TRUE(HXCollision::CheckCircle(a, 5, b, 15.1f));
    b.position = {};
    EXPECT_EQ(Overlaps(kSquare, kSquare), kBoth);
}

TEST_F(HXCollisionTest, ANegativeScaleMirrorsABoxWithoutResizingIt) {
    constexpr HXHitBox kReach{0, 10, 20, -10, true};
    a.scale.x = -3;
    b.position = {-25, 0};
    // The mirrored box covers -20 to 0 and the square -35 to -15. From -31 the square ends at -21
    // and misses, whereas a box enlarged three times would reach -60 and hit.
    EXPECT_EQ(Overlaps(kReach, kSquare), kBoth);
    EXPECT_EQ(Overlaps(kReach, kSquare, {.ignoreScaleA = true}), kNeither);
    b.position = {-31, 0};
    EXPECT_EQ(Overlaps(kReach, kSquare), kNeither);
    b.position = {25, 0};
    b.scale.x = -1;
    EXPECT_EQ(Overlaps(kSquare, kReach), kBoth);
    EXPECT_EQ(Overlaps(kSquare, kReach, {.ignoreScaleB = true}), kNeither);
}

TEST_F(HXCollisionTest, DisabledBoxesMissAndLayersCountOnRequest) {
    EXPECT_EQ(Overlaps(kSquare, {-9, 9, 9, -9, false}), kNeither);
    EXPECT_EQ(Overlaps({-9, 9, 9, -9, false}, kSquare), kNeither);
    EXPECT_EQ(Overlaps(kSquare, kSquare, {.checkLayers = true}), kBoth);
    b.collisionLayer = 512;
    EXPECT_EQ(Overlaps(kSquare, kSquare), kBoth);
    EXPECT_EQ(Overlaps(kSquare, kSquare, {.checkLayers = true}), kNeither);
}

// The lance is 100 long, and turned by 45 degrees it passes through (50, 50), about 71 along its
// length. The first and last cases have one box wholly within the other, so no edges cross and a
// test of edges alone would miss them.
TEST_F(HXCollisionTest, OrientedBoxesTurnWithTheirObjects) {
    const struct {
        const char* what;
        BoxPose pose;
        HXHitBox box;
        Vec2 squareAt;
        bool overlaps;
    } cases[] = {
        {"inside a large box", {{}, 30, true}, HXHitBox::Around(90, 90), {20, 20}, true},
        {"run through by a lance", {{}, 45, true}, {0, 1, 100, -1, true}, {50, 50}, true},
        {"lance turned the other way", {{}, -45, true}, {0, 1, 100, -1, true}, {50, 50}, false},
        {"angle not in use", {{}, 45, false}, {0, 1, 100, -1, true}, {50, 50}, false},
        {"mirrored, then turned", {{}, 45, true, {-1, 1, 1}}, {0, 1, 100, -1, true}, {-50, -50}, true},
        {"a small box swung in", {{}, 90, true}, {20, 2, 24, -2, true}, {0, 22}, true},
    };
    for (const auto& c : cases) {
        const BoxPose square{.position = c.squareAt};
        // Both orders are tried, as the answer must not depend on which box comes first.
        EXPECT_EQ(HXCollision::CheckOOBB(c.pose, c.box, square, kSquare), c.overlaps) << c.what;
        EXPECT_EQ(HXCollision::CheckOOBB(square, kSquare, c.pose, c.box), c.overlaps) << c.what;
    }
    EXPECT_TRUE(HXCollision::CheckLineIntersection({0, 0}, {4, 0}, {4, 0}, {4, 4}));
    // Segments lying on the same line do not count as crossing, even where they overlap.
    EXPECT_FALSE(HXCollision::CheckLineIntersection({0, 0}, {4, 0}, {2, 0}, {6, 0}));
}

TEST_F(HXCollisionTest, ASolidPushesOutTheShorterWayAndStopsMotionIntoIt) {
    using enum HXCollision::Side;
    // The two squares touch at a distance of 20. At (17, 15) the overlap is 3 sideways and 5
    // upwards, so the way out is to the right. A tie of 4 and 4 goes to the bottom, and a corner
    // overlap of just 0.5 each way is let go. Velocity is cleared on the pushed axis only if it
    // points inwards.
    const struct {
        Vec2 at;
        Vec2 velocity;
        HXCollision::Side side;
        Vec2 endsAt;
        Vec2 endVelocity;
    } cases[] = {
        {{0, 20}, {1, -2}, SIDE_TOP, {0, 20}, {1, 0}},
        {{0, 18}, {1, 2}, SIDE_TOP, {0, 20}, {1, 2}},
        {{17, 15}, {-1, -2}, SIDE_RIGHT, {20, 15}, {0, -2}},
        {{-17, 0}, {1, 2}, SIDE_LEFT, {-20, 0}, {0, 2}},
        {{16, -16}, {-1, 2}, SIDE_BOTTOM, {16, -20}, {-1, 0}},
        {{19.5f, 19.5f}, {-1, -1}, SIDE_NONE, {19.5f, 19.5f}, {-1, -1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(fmt::format("{}, {}", c.at.x, c.at.y));
        b.position = c.at;
        b.velocity = c.velocity;
        // This call reports the side and must change nothing. It has to come first, since the next
        // call moves the object.
        EXPECT_EQ(HXCollision::SolidAABB(a, kSquare, b, kSquare,
                                         {.allowAlteringPosition = false, .allowAlteringVelocity = false}),
                  c.side);
        EXPECT_EQ(b.position, c.at);
        EXPECT_EQ(b.velocity, c.velocity);
        // A solid box blocks even when it is marked as disabled.
        EXPECT_EQ(HXCollision::SolidAABB(a, {-10, 10, 10, -10, false}, b, kSquare), c.side);
        EXPECT_EQ(b.position, c.endsAt);
        EXPECT_EQ(b.velocity, c.endVelocity);
    }
}

class TerrainSweepTest : public StageTest {
protected:
    TerrainSweepTest() {
        LoadStage(R"(
            - {template: One-Way Platform, at: [-64, 0]}
            - {template: Rock Terrain, name: Rock, at: [936, 0]})");
        shot.collisionLayer = 256;
    }

    static constexpr Vec2 kOnPlatform{0, 0};
    static constexpr Vec2 kOnRock{1000, 0};
    HXBaseObject shot;
};

TEST_F(TerrainSweepTest, PlatformsBlockOnlyWhatComesDownOnThem) {
    // The position is where the move ended, so the sweep starts at position minus velocity. The
    // first shot goes from 30 above to 30 below and would miss the platform if just its end were
    // tested.
    const struct {
        const char* what;
        Vec2 endsAt;
        Vec2 velocity;
        bool touches;
        bool blocks;
        bool blocksWithHack;
    } cases[] = {
        {"falling right through a platform", kOnPlatform + Vec2(0, -30), {0, -60}, true, true, true},
        {"rising through it", kOnPlatform + Vec2(0, 30), {0, 60}, true, false, false},
        {"into its end", kOnPlatform + Vec2(-60, 0), {30, 0}, true, false, false},
        {"at rest in it", kOnPlatform, {}, true, false, false},
        {"not there yet", kOnPlatform + Vec2(0, 9), {0, -60}, false, false, false},
        {"into the side of a rock", kOnRock + Vec2(-60, -30), {30, 0}, true, true, true},
        {"out of it", kOnRock + Vec2(0, 30), {0, 28}, true, true, false},
        {"at rest in it", kOnRock, {}, true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        shot.position = c.endsAt;
        shot.velocity = c.velocity;
        EXPECT_EQ(HXCollision::CheckTerrainCircle(shot, 8), c.touches);
        EXPECT_EQ(HXCollision::CheckTerrainOOBB(shot, HXHitBox::Around(8, 8), false), c.touches);
        // With the hack, a shot that rests in a rock or is on its way out is no longer blocked,
        // while one flying into it still is.
        for (const bool hack : {false, true}) {
            const bool expected = hack ? c.blocksWithHack : c.blocks;
            EXPECT_EQ(HXCollision::CheckTerrainCircleThroughPlatforms(shot, 8, hack), expected);
            // Takes the full size, so 16 matches the half extents of 8 above.
            EXPECT_EQ(
                HXCollision::CheckTerrainBoxThroughPlatforms(shot, Vec2(16), {.enableSolidsHack = hack}),
                expected);
        }
    }
}

TEST_F(TerrainSweepTest, ASweptBoxHasItsOffsetDoubledAndIsTurnedAndGrown) {
    shot.position = kOnRock + Vec2(0, 23);
    // The box's centre is 8 below the shot, doubled to 16. With its half height of 8 it reaches 24
    // down and passes the surface 23 below; undoubled it would end 7 short.
    EXPECT_TRUE(HXCollision::CheckTerrainOOBB(shot, {-8, 0, 8, -16}));
    EXPECT_FALSE(HXCollision::CheckTerrainBoxThroughPlatforms(shot, Vec2(32)));
    // Half of 32 is 16, too short for 23; times 1.5 it is 24 and touches.
    EXPECT_TRUE(HXCollision::CheckTerrainBoxThroughPlatforms(shot, Vec2(32), {.hitBoxSizeMultiplier = 1.5f}));

    constexpr HXHitBox kRod = HXHitBox::Around(30, 2);
    shot.velocity = {0, -1};
    // The rod lies flat, yet this sweep turns it along the velocity, so it reaches 30 downwards.
    // The oriented test goes by the shot's own angle and needs the 90 degrees set below.
    EXPECT_TRUE(HXCollision::CheckTerrainBoxThroughPlatforms(shot, kRod));
    EXPECT_FALSE(HXCollision::CheckTerrainOOBB(shot, kRod));
    shot.angle = 90;
    EXPECT_TRUE(HXCollision::CheckTerrainOOBB(shot, kRod));
}

TEST_F(TerrainSweepTest, TerrainAtAPointIsFoundOnItsOwnLayerOnly) {
    EXPECT_EQ(HXCollision::GetTerrainAtPoint(kOnRock + Vec2(0, -32), 256, 4), FindObject<Collider>("Rock"));
    EXPECT_FALSE(HXCollision::CheckTerrainCircle(kOnRock, 512, 4));
    // Five above the surface, a radius of 4 falls one unit short.
    EXPECT_FALSE(HXCollision::CheckTerrainCircle(kOnRock + Vec2(0, 5), 256, 4));
}

}  // namespace
}  // namespace headlong
