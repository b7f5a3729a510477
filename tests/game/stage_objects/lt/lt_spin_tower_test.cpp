/*
 * Sets a hero and mines on a turning tower whose rail is a circle of radius 450 seen from the
 * side. The hero drops from above to start the ride, holding left shifts it along the rail by up
 * to 40 degrees, and StopTower slows the tower until its rail lies down as solid ground. The
 * tower's clip is off, so the mines that ride it are those a test lays with SpawnMineAtRotation.
 * Angles come from x over the radius, so two tests go past the edge to show that the results stay
 * finite.
 */
#include <cmath>

#include "engine/physics/collider.hpp"
#include "engine/scene/time.hpp"
#include "engine/scene/world.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/hx_resources.hpp"
#include "game/stage_objects/lt/lt_rail_mine.hpp"
#include "game/stage_objects/lt/lt_spin_tower.hpp"
#include "support/player_test.hpp"

namespace headlong {
namespace {

class SpinTowerTest : public PlayerTest {
protected:
    static constexpr Vec2 kTowerAt{1600, -600};

    /// A tower whose clip lays no mines, so that the test lays its own.
    LTSpinTower& PlaceTower(std::string_view extra = "") {
        Play(HXCharacterID::ZERIV, fmt::format(R"(
- {{template: Spin Tower, name: Tower, at: [{}, {}], Animator: {{enabled: false}}{}}}
- {{template: LT Rail Mine, name: Model Mine}}
)",
                                               kTowerAt.x, kTowerAt.y, extra));
        return *FindObject<LTSpinTower>("Tower", Inactive::Include);
    }

    /// Drops the hero onto the rail from above and steps until the ride starts.
    void Mount(LTSpinTower& tower) {
        // High enough above the rail to come down on it; a hero below it starts no ride.
        player->position = kTowerAt + Vec2(0, 120);
        player->velocity = {0, 0};
        StepUntil([&] { return tower.state == &LTSpinTower::State_Spinning; }, 120);
    }
};

TEST_F(SpinTowerTest, ItsRideSpansFortyDegreesEitherSideAndItsAnglesStayFiniteBeyondItsEdge) {
    LTSpinTower& tower = PlaceTower();
    // The limit is 450 x sin 40, or 289.25, either side of the tower's middle.
    EXPECT_NEAR(tower.minX, kTowerAt.x - 289.25f, 0.01f);
    EXPECT_NEAR(tower.maxX, kTowerAt.x + 289.25f, 0.01f);
    struct Case {
        float dx;
        float platformAngle;
    };
    // The platform angle is the arc cosine of dx / 450: ratios of 1, 0 and -1 give 0, 90 and 180.
    // At 600 and -900 the ratio leaves that range, where an arc cosine is not a number, so the
    // angle has to stay at the nearer end.
    for (const Case c : {Case{450, 0}, Case{0, 90}, Case{-450, 180}, Case{600, 0}, Case{-900, 180}}) {
        const float x = kTowerAt.x + c.dx;
        EXPECT_NEAR(tower.GetPlatformAngleAtX(x), c.platformAngle, 0.01f) << c.dx;
        EXPECT_TRUE(std::isfinite(tower.GetOffsetAtX(x))) << c.dx;
        // With three waves round the tower the two read alike: sin(u - 270) is cos u.
        EXPECT_NEAR(tower.GetOffsetAtX(x), tower.GetAngleAtX(x), 0.01f) << c.dx;
    }
}

TEST_F(SpinTowerTest, AHeroBelowTheRailIsLeftAloneAndOneThatDropsOntoItRidesAndGrinds) {
    LTSpinTower& tower = PlaceTower();
    Step(30);
    EXPECT_EQ(tower.state, &LTSpinTower::State_Waiting) << "the hero on the floor under the rail";
    Mount(tower);
    ASSERT_EQ(tower.state, &LTSpinTower::State_Spinning);
    EXPECT_EQ(tower.targetPlayer.Get(), player.Get());
    EXPECT_TRUE(player->disablePositionSnap);
    StepUntil([&] { return player->IsIn(&HXPlayer::State_GrindRail); }, 60);
    EXPECT_TRUE(player->IsIn(&HXPlayer::State_GrindRail));
    EXPECT_EQ(player->direction, FACING_LEFT);

    // It speeds up by a degree per second each tick to its target, and its rider turns with the rail.
    tower.rotSpeed2 = 0;
    // rotSpeed is the target and rotSpeed2 the speed now, so from 0 it stands near 45 after 45
    // ticks, halfway to 90.
    tower.rotSpeed = 90;
    Step(45);
    EXPECT_NEAR(tower.rotSpeed2, 45, 1.01f);
    EXPECT_NEAR(player->position.x, tower.object->FindChild("Floor Carrier/Rail Point")->Position().x, 0.5f);
}

TEST_F(SpinTowerTest, HoldingLeftCarriesTheRiderToTheLimitInAboutFiftyThreeTicks) {
    LTSpinTower& tower = PlaceTower();
    Mount(tower);
    StepUntil([&] { return player->onGround; }, 60);
    // Started from the middle, so that the ticks measure the full 40 degrees: 53 of them make
    // about 0.75 a tick.
    tower.angleOffset = 0;
    Hold(kLeft);
    const int ticks = StepUntil([&] { return tower.angleOffset >= 40; }, 120);
    EXPECT_NEAR(ticks, 53, 2);
    Step(10);
    EXPECT_EQ(tower.angleOffset, 40);
    EXPECT_LT(player->position.x, kTowerAt.x - 280) << "the rail's point, far to the left";
}

TEST_F(SpinTowerTest, StoppingAtNinetyTakesNinetyTicksAndLaysTheRailDownAsGround) {
    LTSpinTower& tower = PlaceTower();
    const Ref<Object> gate = CreateObject("Gate");
    gate->SetActive(false);
    tower.activateOnStop = {gate};
    Mount(tower);
    // Both speeds are set, so that braking starts from 90 itself; at a degree per second lost each
    // tick it takes 90 ticks.
    tower.rotSpeed = tower.rotSpeed2 = 90;
    tower.StopTower();
    const int ticks = StepUntil([&] { return tower.state == &LTSpinTower::State_Stopped; }, 200);
    EXPECT_NEAR(ticks, 90, 1);
    EXPECT_TRUE(gate->IsActive());
    EXPECT_FALSE(player->disablePositionSnap);
    const Ref<Object> ground = tower.object->FindChild("Tower Ground");
    ASSERT_TRUE(ground);
    EXPECT_EQ(ground->tag, HXResources::STR_TAG_TERRAINSOLID);
    const Array<Vec2>& points = ground->Get<EdgeCollider>()->Points();
    // One point every 2 pixels from -450 to 448: 898 / 2 + 1 = 450.
    ASSERT_EQ(points.Count(), 450);
    EXPECT_EQ(points.front().x, -450);
    EXPECT_EQ(points.back().x, 448);
}

TEST_F(SpinTowerTest, AHeroAboveTheRailFarBeyondItsEdgeLeavesEveryPoseFinite) {
    LTSpinTower& tower = PlaceTower();
    player->position = kTowerAt + Vec2(600, 200);
    Step(5);
    for (const char* part : {"Floor Carrier", "Floor Carrier/Rail Point"}) {
        const Vec3 at = tower.object->FindChild(part)->Position();
        EXPECT_TRUE(std::isfinite(at.x) && std::isfinite(at.y) && std::isfinite(at.z)) << part;
    }
    EXPECT_TRUE(std::isfinite(tower.angleOffset));
}

TEST_F(SpinTowerTest, MinesTakeTheFirstFreeMountCircleByTheEngineClockAndBurstOnlyInFront) {
    LTSpinTower& tower = PlaceTower();
    const int mounts = tower.minePositions.Count();
    // One call more than there are mounts, to show that the last lays nothing.
    for (int i = 0; i < mounts + 1; ++i) tower.SpawnMineAtRotation(0);
    int riding = 0;
    for (LTRailMine& mine : LTRailMine::Active()) riding += mine.tower ? 1 : 0;
    EXPECT_EQ(riding, mounts) << "a full tower lays no more";

    // A quarter turn a second at 90 degrees a second, whatever the tick count.
    tower.rotSpeed = 90;
    LTRailMine* first = nullptr;
    for (LTRailMine& mine : LTRailMine::Active()) {
        if (mine.mp == 0) first = &mine;
    }
    ASSERT_TRUE(first);
    const float from = first->currentAngle;
    float seconds = 0;
    for (int i = 0; i < 60; ++i) {
        Step();
        // Sums the engine's own frame times, so the angle expected is 90 degrees for each second
        // counted, not for each 60 ticks.
        seconds += Time::deltaTime;
    }
    EXPECT_NEAR(first->currentAngle - from, 90 * seconds, 0.01f);

    // Half a turn round it lies behind the cylinder, where a touch does nothing.
    first->currentAngle = 180;
    Step();
    ASSERT_GT(first->object->Position().z, LTRailMine::kBehindTower);
    player->position = first->position;
    Step();
    EXPECT_TRUE(first->tower) << "behind the tower";
    // Angle 0 is the front. The Step moves the mine there before its position is read for the
    // hero; read sooner, it would still be the one behind the tower.
    first->currentAngle = 0;
    Step();
    player->position = first->position;
    Step();
    EXPECT_FALSE(tower.minePositions[0].inUse) << "burst in front, it frees its mount";
    tower.SpawnMineAtRotation(30);
    EXPECT_TRUE(tower.minePositions[0].inUse) << "the next mine takes the first free mount";
}

}  // namespace
}  // namespace headlong
