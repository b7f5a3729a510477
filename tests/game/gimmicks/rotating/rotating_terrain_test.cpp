/*
 * Exercises slabs of terrain that turn on request, or on a timer, and then come to rest. A turn is
 * begun with a direct call, stepped until the slab is idle again, and its length, end angle and
 * passengers are checked. Passengers are the hero, a ladder, a hamster ball and an enemy, each
 * with its own rule for being carried or switched off. Expected places come from rotating an
 * offset about the slab's centre at (1400, -600). A second turn brings the slab back, which some
 * tests use to check that things are restored.
 */
#include "game/gimmicks/rotating/rotating_terrain.hpp"

#include <fmt/format.h>

#include "engine/physics/collider.hpp"
#include "engine/scene/time.hpp"
#include "game/gimmicks/climbing/hx_ladder_trigger.hpp"
#include "game/gimmicks/rides/hamster_ball.hpp"
#include "support/player_test.hpp"
#include "support/test_enemy.hpp"

namespace headlong {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class RotatingTerrainTest : public PlayerTest {
protected:
    /// A slab of rock in the air, with `fields` for its `RotatingTerrain`.
    Ref<RotatingTerrain> PlaceSlab(std::string_view fields, std::string_view more = "") {
        // The plain pair of braces after the component's name is a slot, so the fields passed in
        // must bring their own braces.
        Play(HXCharacterID::ZERIV,
             fmt::format(
                 "- {{template: Rotating Terrain, name: Slab, at: [1400, -600], RotatingTerrain: {}}}\n{}",
                 fields, more));
        return FindObject<RotatingTerrain>("Slab");
    }

    /// The hero standing on the middle of the slab's top.
    void StandOnSlab() {
        // Dropped from 60 above the slab's centre with all speeds cleared, then stepped until he
        // lands, so the tests begin with him at rest on it.
        player->position = {1400, -540};
        player->object->SetPosition(player->position);
        player->velocity = {};
        player->groundVel = 0;
        player->onGround = false;
        StepUntil([&] { return player->onGround; });
    }

    // Returns the number of ticks the turn took; the slab must be idle when it is called, or the
    // count covers only part of a turn.
    int TurnTicks(RotatingTerrain& slab) {
        slab.Rotate();
        return StepUntil([&] { return slab.state == &RotatingTerrain::State_Idle; });
    }
};

TEST_F(RotatingTerrainTest, ATurnGoesTheShortWayInItsTimeAndTheNextComesBack) {
    const auto slab = PlaceSlab("{targetRot: 270, rotSpeed: 90}");
    slab->Rotate();
    Step(30);
    // The short way to 270 is 90 degrees backwards, so halfway the angle is 360 - 45 = 315. The
    // long way would pass 135 instead.
    EXPECT_NEAR(slab->object->Angle(), 315, 1.6);
    // The 30 ticks already stepped are added, as the wait counts only its own; 90 degrees at 90 a
    // second take 60.
    const int ticks = 30 + StepUntil([&] { return slab->state == &RotatingTerrain::State_Idle; });
    EXPECT_NEAR(ticks, 60, 1);
    EXPECT_NEAR(slab->object->Angle(), 270, 0.01);
    // The direction flips at the end of each turn: -1 once the slab is turned, 1 once it is back.
    EXPECT_EQ(slab->rotDir, -1);

    EXPECT_NEAR(TurnTicks(*slab), 60, 1);
    EXPECT_NEAR(DeltaAngle(0, slab->object->Angle()), 0, 0.01);
    EXPECT_EQ(slab->rotDir, 1);
}

TEST_F(RotatingTerrainTest, ASlowTurnSlowsTheGameJustForItsLength) {
    const auto slab =
        PlaceSlab("{targetRot: 90, rotSpeed: 90, gameSpeed: 0.5, sfxSlowdown: Terrain Slowdown}");
    // Drops the sounds made while the stage was set up, since the check below compares the whole
    // list in order.
    soundsPlayed.clear();
    slab->Rotate();
    Step(2);
    EXPECT_FLOAT_EQ(Time::timeScale, 0.5f);
    EXPECT_THAT(soundsPlayed, ElementsAre("Terrain Slowdown", "Terrain Turn"));
    // A second of game time is two of real time.
    const int frames = StepUntil([&] { return slab->state == &RotatingTerrain::State_Idle; });
    EXPECT_NEAR(frames + 2, 120, 2);
    EXPECT_FALSE(slab->gscrSlowdownOnRotation);
    // The time scale is read two steps after the turn has ended, which leaves it time to go back
    // to 1.
    Step(2);
    EXPECT_FLOAT_EQ(Time::timeScale, 1);
}

TEST_F(RotatingTerrainTest, ARiderTurnsWithItAndIsGivenBackWhenHurtOrWhenTheTurnEnds) {
    const auto slab = PlaceSlab("{targetRot: 30, rotSpeed: 30}");
    StandOnSlab();
    const Vec2 offset = player->position - Vec2(1400, -600);
    slab->Rotate();
    // Half of a one-second turn, so the slab is at about 15 degrees and still has some way to go
    // for the checks that follow.
    Step(30);
    const Vec2 expected = Vec2(1400, -600) + Rotated(offset, slab->object->Angle());
    EXPECT_NEAR(player->position.x, expected.x, 2.5);
    EXPECT_NEAR(player->position.y, expected.y, 2.5);
    EXPECT_NEAR(player->angle, slab->object->Angle(), 3);

    // Paused in the middle, nothing turns; it goes on when the game does.
    const float progress = slab->progress;
    HXStage::SetStageRunning(false, false);
    Step(20);
    EXPECT_FLOAT_EQ(slab->progress, progress);
    HXStage::SetStageRunning(true, false);

    // Knocked off, the hero is no longer carried.
    player->AddHit(1, {-4, 4}, Reaching());
    StepUntil([&] { return !player->onGround; }, 5);
    Step(2);
    // The slab is still turning here: about 37 of its 60 ticks have passed at most. The hero was
    // let go because of the hit and not because the turn ended.
    EXPECT_EQ(slab->Carrier().carriedPlayer, nullptr);
    StepUntil([&] { return slab->state == &RotatingTerrain::State_Idle; });
    StepUntil([&] { return player->IsIn(&HXPlayer::State_Ground); }, 200);
}

TEST_F(RotatingTerrainTest, ATurnKicksEveryPlayerOffClimbingAndCarriesTheLadder) {
    const auto slab = PlaceSlab(
        "{targetRot: 90, rotSpeed: 90, GrabbedObjects: [{name: Ladder, g: Slab Ladder, disableOnRotation: "
        "true, "
        "disableDuringRotate: true}, {name: Gone, g: ~}]}",
        "- {template: Ladder, name: Slab Ladder, at: [1500, -800], HXLadderTrigger: {ladderDimensions: [-12, "
        "176, "
        "12, 0]}}");
    const auto ladder = FindObject<HXLadderTrigger>("Slab Ladder", Inactive::Include);
    // Two entries were listed; the one whose object is null has been dropped.
    EXPECT_EQ(slab->GrabbedObjects.size(), 1u);
    ASSERT_EQ(slab->Carrier().ladders.size(), 1u);

    // The hero stands far from the ladder, and still goes up in the air.
    slab->Rotate();
    // No step has run since the turn was requested, so the kick into the air, the climbing timer
    // and the disabled ladder are all effects of the call itself.
    EXPECT_TRUE(player->IsIn(&HXPlayer::State_InAir));
    EXPECT_EQ(player->barTimer, 10);
    EXPECT_FALSE(ladder->IsEnabled());
    StepUntil([&] { return slab->state == &RotatingTerrain::State_Idle; });
    // The ladder's foot has gone a quarter turn round the slab's middle, and it stays off there.
    EXPECT_NEAR(ladder->position.x, 1400 + 200, 1);
    EXPECT_NEAR(ladder->position.y, -600 + 100, 1);
    EXPECT_FALSE(ladder->IsEnabled());

    TurnTicks(*slab);
    // Being off belonged to the turned position, so the turn back switches the ladder on again.
    EXPECT_TRUE(ladder->IsEnabled());
    EXPECT_NEAR(ladder->position.x, 1500, 1);
}

TEST_F(RotatingTerrainTest, AHamsterBallIsCarriedWithItsStartAndLaunchTurnedAndAnAirbornePlayerIsDrawnIn) {
    const auto slab = PlaceSlab(
        "{targetRot: 90, rotSpeed: 90, movePlayerToCenter: true, GrabbedObjects: [{name: Ball, g: Slab "
        "Ball}]}",
        "- {template: Hamster Ball, name: Slab Ball, at: [1500, -560], HamsterBall: {LaunchVector: [1, 0]}}");
    const auto ball = FindObject<HamsterBall>("Slab Ball", Inactive::Include);
    // The entry holds its object as a hamster ball, whose start and launch direction must turn as
    // well as its place.
    ASSERT_EQ(slab->GrabbedObjects[0].ball, ball);
    player->position = {1300, -700};
    player->object->SetPosition(player->position);
    player->onGround = false;
    slab->Rotate();
    Step();
    // An eightieth of the way to the middle in the first tick.
    EXPECT_GT(player->position.x, 1300);
    StepUntil([&] { return slab->state == &RotatingTerrain::State_Idle; });
    // The offset (100, 40) becomes (-40, 100) after a quarter turn, and the launch direction (1,
    // 0) becomes (0, 1).
    EXPECT_NEAR(ball->startPos.x, 1400 - 40, 1);
    EXPECT_NEAR(ball->startPos.y, -600 + 100, 1);
    EXPECT_NEAR(ball->LaunchVector.x, 0, 1e-4);
    EXPECT_NEAR(ball->LaunchVector.y, 1, 1e-4);
    EXPECT_NEAR(ball->angle, 90, 0.01);
}

TEST_F(RotatingTerrainTest, AnEnemyIsCarriedOnlyWhileItStandsOnItFromWhereverItWalkedTo) {
    const auto slab = PlaceSlab(
        "{targetRot: 90, rotSpeed: 30, GrabbedObjects: [{name: Walker, g: Slab Walker, isEnemy: true}]}",
        "- {name: Slab Walker, at: [1300, -560], layer: 8, TestEnemy: {activationMode: ALWAYS_ACTIVE}}");
    const auto walker = FindObject<TestEnemy>("Slab Walker");
    // Sets by hand what the enemy stands on. Both the flag and the collider are changed, so that
    // it is either on this very slab or on nothing.
    const auto stand = [&](bool on) {
        walker->onGround = on;
        walker->colliderGround = on ? slab->object->Get<Collider>() : nullptr;
    };
    stand(false);
    slab->Rotate();
    Step(10);
    // Listed as carried but off the ground, the enemy has not moved after ten ticks of turning.
    EXPECT_EQ(walker->position, Vec2(1300, -560));

    // It walks on during the turn, somewhere else, and is carried from there.
    walker->position = {1450, -560};
    walker->object->SetPosition(walker->position);
    stand(true);
    const float before = slab->object->Angle();
    // One tick turns the slab by about half a degree, which moves the offset (50, 40) by roughly
    // (-0.35, 0.44). The tolerance of 0.05 is small enough to tell that from standing still, or
    // from being carried from the old place.
    Step();
    const float turned = DeltaAngle(before, slab->object->Angle());
    const Vec2 expected = Vec2(1400, -600) + Rotated(Vec2(50, 40), turned);
    EXPECT_GT(turned, 0);
    EXPECT_NEAR(walker->position.x, expected.x, 0.05);
    EXPECT_NEAR(walker->position.y, expected.y, 0.05);
    EXPECT_TRUE(walker->disablePositionSnap);
}

TEST_F(RotatingTerrainTest, ATimedSlabTurnsByItselfAndTheCheckRefusesATurnThatNeverEnds) {
    Play(HXCharacterID::ZERIV, "- {template: Timed Rotating Terrain, name: Slab, at: [1400, -600]}");
    const auto slab = FindObject<RotatingTerrain>("Slab");
    // Nothing asks for this turn; the slab's own timer must begin it within 301 ticks.
    StepUntil([&] { return slab->state == &RotatingTerrain::State_Rotating; }, 301);

    Place("{template: Rotating Terrain, RotatingTerrain: {targetRot: 0}}");
    EXPECT_THAT(TakeFaults(), ElementsAre(HasSubstr("targetRot must be above 0")));
}

}  // namespace
}  // namespace headlong
