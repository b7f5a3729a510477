/*
 * Drives the ground and air movement of a single body one tick at a time, and checks where it
 * ends, how fast it goes and which colliders it reports. A test builds terrain from path strings,
 * puts the body into a ground or air state by writing its fields, runs Process360Movement and
 * reads the result. Nothing else moves the body, so positions follow from start, speed and the
 * half sizes 10 and 20. Terrain added earlier in a test stays solid until it is disabled.
 */
#include <utility>

#include "engine/content/description.hpp"
#include "engine/physics/collider.hpp"
#include "game/runtime/stage_object.hpp"
#include "game/runtime/terrain/conveyor_push.hpp"
#include "game/runtime/terrain/sensors.hpp"
#include "support/stage_test.hpp"

namespace headlong {
namespace {

/// A body 20 wide and 40 tall that moves only when the test says so.
class ProbeBody final : public StageObject<ProbeBody, HXBase360> {
public:
    int squishes = 0;

    void ProcessTerrainCheckSquish() override { ++squishes; }
};
// Registration lets the stage description in the fixture create this class by its name.
REGISTER_CLASS(ProbeBody, HXBase360);

class MovementTest : public StageTest {
protected:
    MovementTest() {
        LoadStage(
            "- {name: Body, layer: 8, ProbeBody: {halfWidth: 10, halfHeight: 20, activationMode: "
            "ALWAYS_ACTIVE}}");
        body = FindObject<ProbeBody>("Body");
    }

    // The fill height is where the solid ends, measured from the path. A fill below the path gives
    // ground whose top is the path; the roof at 200 with fill 100 occupies 100 to 200, so its
    // underside is at 100.
    Ref<Collider> Ground(std::string_view path, std::string_view kind = "Earth Terrain") {
        return Place<Collider>(fmt::format("{{template: {}, PathTerrain: {{path: '{}'}}}}", kind, path));
    }
    Ref<Collider> Floor() { return Ground("from -500 0, to 500 0, fill -99"); }
    Ref<Collider> Platform(std::string_view path) { return Ground(path, "One-Way Platform"); }

    // Writes the state directly without looking for ground, so position and angle must already
    // suit the surface: on flat ground at 0 the centre belongs at y = 20.
    void Stand(Vec2 at, float groundVel, float groundAngle = 0) {
        body->position = at;
        body->groundVel = groundVel;
        body->groundAngle = groundAngle;
        body->onGround = true;
    }
    // Leaves groundVel and groundAngle as they were; a landing has to overwrite them.
    void Fly(Vec2 at, Vec2 velocity) {
        body->position = at;
        body->velocity = velocity;
        body->onGround = false;
    }
    void Move(int ticks = 1) {
        for (int i = 0; i < ticks; ++i) body->Process360Movement();
    }

    Ref<ProbeBody> body;
};

TEST_F(MovementTest, LandingTurnsAFallIntoASpeedThatSuitsTheSlope) {
    // At 45 degrees a fall of 8 outweighs a sideways 3 and becomes 6.72 downhill, which is 0.84 of
    // the fall, while a sideways 7 is kept. At 65 degrees the whole 8 is taken. Slopes of 295 and
    // 315 degrees mirror the sign.
    const struct {
        float slope;
        Vec2 velocity;
        float groundVel;
    } cases[] = {{0, {3, -8}, 3},   {20, {3, -8}, 3},  {45, {3, -8}, -6.72f}, {45, {7, -8}, 7},
                 {65, {0, -8}, -8}, {295, {0, -8}, 8}, {315, {3, -8}, 6.72f}, {340, {-3, -8}, -3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.slope);
        const Vec2 end = Direction(c.slope) * 300.0f;
        const Ref<Collider> slope =
            Ground(fmt::format("from {} {}, to {} {}, fill -400", -end.x, -end.y, end.x, end.y));
        // The surface passes through the origin, so its uphill side stands higher under the body.
        // The extra height grows with the slope: the start is y = 24 on the flat, 32 at 45 degrees
        // and about 41 at 65.
        Fly({0, 24 + 8 * Abs(end.y / end.x)}, c.velocity);
        Move();
        EXPECT_TRUE(body->onGround);
        EXPECT_NEAR(body->groundAngle, c.slope, 0.01f);
        EXPECT_NEAR(body->groundVel, c.groundVel, 0.001f);
        EXPECT_EQ(body->colliderGround, slope);
        // Otherwise the next case could land on this slope, since both pass through the origin.
        slope->SetEnabled(false);
    }
}

TEST_F(MovementTest, AWallStopsARunnerExactlyAtItsSideAndPushesOutOneAtRest) {
    Floor();
    const Ref<Collider> wall = Ground("from 100 99, to 200 99, fill 0");
    // The centre would reach 100, but the wall's side is there, so the body stops one half width
    // short, at 90.
    Stand({75, 20}, 25);
    Move();
    EXPECT_EQ(body->position, Vec2(90, 20));
    EXPECT_EQ(body->groundVel, 0);
    EXPECT_EQ(body->colliderWall, wall);

    // The left edge, 195, is inside the wall that ends at 200. Even without speed the body is
    // moved out to 210, and the next tick walks away freely.
    Stand({205, 20}, 0);
    Move();
    EXPECT_EQ(body->position, Vec2(210, 20));
    body->groundVel = 2;
    Move();
    EXPECT_EQ(body->position, Vec2(212, 20));
    EXPECT_FALSE(body->colliderWall);
}

TEST_F(MovementTest, ALowStepIsClimbedWhenItIsGroundAndBlocksWhenItIsAnObstacle) {
    Floor();
    const Ref<Collider> step = Ground("from 50 8, to 200 8, fill 0");
    Stand({0, 20}, 4);
    Move(20);
    EXPECT_EQ(body->position, Vec2(80, 28));

    // Without its tag the same collider counts as an obstacle: the body halts at 50 - 10 = 40
    // rather than rising to 8 + 20 = 28.
    step->object->tag = {};
    Stand({0, 20}, 4);
    Move(20);
    EXPECT_EQ(body->position, Vec2(40, 20));
}

TEST_F(MovementTest, TheGroundAngleIsTheAverageOfWhatTheFeetGrip) {
    Ground("from -99 0, to 0 0, to 173.2 100, fill -99");
    // After one tick the body spans -16 to 4 and straddles the bend at 0, so the angle lies
    // between 0 and the 30 degrees of the slope.
    Stand({-8, 20}, 2);
    Move();
    EXPECT_NEAR(body->groundAngle, 5.9f, 0.05f);
    Move(20);
    EXPECT_NEAR(body->groundAngle, 30, 0.01f);
}

TEST_F(MovementTest, ABodyFliesOnWhereTheGroundEndsOrTurnsPastItsGrip) {
    Ground("from -100 -100, to 0 0, to 0 -200, close");
    // The centre is set 20 out from the slope at a right angle. The lip is about 28 away and eight
    // ticks cover 64, so the body leaves it and keeps its speed along 45 degrees, while its ground
    // angle returns to 0.
    Stand(Vec2(-20, -20) + Direction(135) * 20.0f, 8, 45);
    Move(8);
    EXPECT_FALSE(body->onGround);
    EXPECT_EQ(body->groundAngle, 0);
    EXPECT_LT(Distance(body->velocity, Direction(45) * 8.0f), 0.001f);

    Ground("from 400 0, to 500 0, to 600 58, fill -99");
    // The ground bends by about 30 degrees at 500, more than this limit of 20. The right edge
    // passes the bend within four ticks.
    body->angleGripLimitDecline = 20;
    Stand({480, 20}, 4);
    Move(4);
    EXPECT_FALSE(body->onGround);
}

TEST_F(MovementTest, TheLandingSpeedOutlastsAWallForTwoTicksUnlessDropped) {
    Floor();
    Ground("from 100 99, to 200 99, fill 0");
    for (const bool dropped : {false, true}) {
        // The landing is at x = 84 and the next tick reaches 88. The third is held at 90 by the
        // wall yet still reports 4, unless the timer was dropped; the fourth reports 0 either way.
        Fly({80, 22}, {4, -5});
        Move();
        if (dropped) body->DropGroundFallbackTimer();
        Move(2);
        EXPECT_EQ(body->groundVel, dropped ? 0 : 4);
        Move();
        EXPECT_EQ(body->groundVel, 0);
    }
}

TEST_F(MovementTest, WallsAndCeilingsTakeOnlyTheSpeedThatGoesIntoThem) {
    const Ref<Collider> wall = Ground("from 100 300, to 200 300, fill -99");
    const Ref<Collider> roof = Ground("from -300 200, to 0 200, fill 100");
    Fly({88, 0}, {4, 6});
    Move();
    EXPECT_EQ(body->position, Vec2(90, 6));
    EXPECT_EQ(body->velocity, Vec2(0, 6));
    EXPECT_EQ(body->colliderWall, wall);

    Fly({-100, 78}, {4, 6});
    Move();
    EXPECT_EQ(body->position, Vec2(-96, 80));
    EXPECT_EQ(body->velocity, Vec2(4, 0));
    EXPECT_EQ(body->colliderRoof, roof);
    EXPECT_EQ(body->ceilingAngle, 180);
    EXPECT_FALSE(body->onGround);
}

TEST_F(MovementTest, APlatformIsPassedFromBelowAndFromTheSideAndLandedOnFromAbove) {
    const Ref<Collider> platform = Platform("from -50 0, to 50 0");
    Fly({-80, 0}, {8, 0});
    Move(20);
    EXPECT_EQ(body->position, Vec2(80, 0));
    Fly({0, -30}, {0, 7});
    Move(10);
    EXPECT_EQ(body->position, Vec2(0, 40));
    // The climb covered the full 70 units, so nothing stopped it. An angle of 180 therefore does
    // not by itself mean that a roof was hit.
    EXPECT_EQ(body->ceilingAngle, 180);
    body->velocity.y = -7;
    Move(10);
    EXPECT_EQ(body->position, Vec2(0, 20));
    EXPECT_EQ(body->colliderGround, platform);
}

TEST_F(MovementTest, APlatformJuttingFromAWallDoesNotTurnABodyRunningUpIt) {
    Ground("from 100 300, to 200 300, fill -300");
    Platform("from 100 0, to 60 30");
    // Angle 90 puts the feet against the wall at x = 100. Forty ticks of 3 climb from -40 to 80,
    // straight through the slanted platform.
    Stand({80, -40}, 3, 90);
    Move(40);
    EXPECT_TRUE(body->onGround);
    EXPECT_LT(Distance(body->position, {80, 80}), 0.01f);
}

TEST_F(MovementTest, SensorsKeepTheirFrameAtRestAndMirrorTheirOffset) {
    Floor();
    body->sensorOffsetX = 4;
    body->scale.x = -1;
    Stand({0, 20}, 0, 10);
    Move();
    // The mirrored offset is unrotated: turning it by the 10 degrees given to Stand would make y
    // differ from 0.
    EXPECT_EQ(body->collisionSensors[Sensor::kFloorCentre].start, Vec2(-4, 0));
    for (const auto& [angle, quadrant] : {std::pair{44.9f, 0}, {45, 1}, {135, 2}, {314.9f, 3}, {315, 0}}) {
        Stand({0, 300}, 0, angle);
        // Move uses up this request, so it is made anew for each angle. The bounds belong to the
        // quadrant they open: 45 is already 1, and 315 is 0 again.
        body->mustRotate = true;
        Move();
        EXPECT_EQ(body->quadrant, quadrant) << angle;
        EXPECT_FALSE(body->mustRotate);
    }
}

TEST_F(MovementTest, ABodyIgnoresItsOwnColliderAndWithoutTerrainCollisionEverything) {
    body->colliderBody = body->object->Add<BoxCollider>();
    Fly({}, {3, -4});
    Move();
    EXPECT_EQ(body->position, Vec2(3, -4));
    EXPECT_TRUE(body->colliderBody->IsEnabled());

    Floor();
    body->terrainCollision = false;
    // The body starts inside the floor. With terrain collision off it is not pushed out and simply
    // moves 3 along its angle, upwards.
    Stand({0, -30}, 3, 90);
    Move();
    EXPECT_LT(Distance(body->position, {0, -27}), 0.001f);
}

TEST_F(MovementTest, TheTerrainCheckPushesOutSquishesAndPutsBack) {
    body->playerTerrainCheck = true;
    Platform("from -50 310, to 50 310");
    Fly({0, 300}, {});
    Move();
    EXPECT_EQ(body->position, Vec2(0, 300));

    Ground("from -50 99, to 50 99, fill 10");
    // The tiny upward speed leaves the body practically where it was put, so a larger shift comes
    // from the terrain check.
    const auto stayAt = [&](Vec2 at) {
        Fly(at, {0, 0.001f});
        Move();
    };
    stayAt({});
    EXPECT_NEAR(body->position.y, -16, 0.01f);
    EXPECT_EQ(body->squishes, 0);

    // The gap from -24 to 10 is 34 high and the body is 40, so no push can free it.
    Ground("from -50 -24, to 50 -24, fill -99");
    stayAt({});
    EXPECT_EQ(body->squishes, 1);

    // At the centre of a block 400 wide and 400 high the body is squished again and put back at
    // (0, 300), where this test first moved it, not at the later spot near -16.
    Ground("from 400 200, to 800 200, fill -200");
    stayAt({600, 0});
    EXPECT_EQ(body->squishes, 2);
    EXPECT_EQ(body->position, Vec2(0, 300));
}

TEST_F(MovementTest, ConveyorsPushOnlyWhatStandsOnTheGround) {
    Floor();
    const auto previous = std::exchange(
        pushByConveyors, [](HXBaseObject& pushed, const HXHitBox& box) { pushed.position.x += box.Width(); });
    Fly({0, 30}, {0, -6});
    Move();
    EXPECT_EQ(body->position.x, 0);
    Move();
    EXPECT_EQ(body->position.x, 20);
    pushByConveyors = previous;
}

TEST_F(MovementTest, TheLogTellsAWholeStepInOneEntryWhenStageAndBodyBothAsk) {
    Floor();
    Ground("from 100 99, to 200 99, fill 0");
    Fly({60, 22}, {13, -5});
    HXStage::logCollisionData = true;
    Move();
    EXPECT_EQ(logged.Count("Process360Movement"), 0);

    body->logCollisionData = true;
    Fly({60, 22}, {13, -5});
    Move(2);
    // Matching across the line break shows that the heading and the starting position share one
    // entry.
    EXPECT_EQ(logged.Count("Process360Movement() begins for \"Body\"\n  Starting position"), 2);
    // The second tick starts at 73 and ends at 86, which leaves the 14 to the wall at 100. Its
    // speed of 13 is walked as two steps of 6.5.
    for (const char* line : {"\n    AirCollision() begins", "is split into 2 steps of stepVel = 6.500000\n",
                             "Wall collision on sensor 6: distance = 14.000; point = (100.000, 20.000)"}) {
        EXPECT_GE(logged.Count(line), 1) << line;
    }
    EXPECT_EQ(logged.Count("closest collider's tag is \"Terrain Solid\""), 2);
}

}  // namespace
}  // namespace headlong
