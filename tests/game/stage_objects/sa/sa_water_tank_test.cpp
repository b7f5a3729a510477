/*
 * Sends a water tank along its waypoints and checks what becomes of its rider and of the tank
 * itself at the end of the trip. The tests follow the change between State_Stop and
 * State_MoveForward together with currentWaypoint, since these show which leg the tank is on.
 */
#include "game/stage_objects/sa/sa_water_tank.hpp"

#include "engine/physics/collider.hpp"
#include "engine/scene/world.hpp"
#include "support/player_test.hpp"

namespace headlong {
namespace {

using WaterTankTest = PlayerTest;

// The tank waits 150 ticks; its first leg has no length, its second runs up and right.
constexpr std::string_view kTank = R"(
- template: SAWaterTank
  name: Tank
  at: [1300, -700]
  SAWaterTank: {pathWaypoints: [[0, 0], [0, 0], [200, 100]], stopDuration: 150, moveSpeed: 4}
)";

TEST_F(WaterTankTest, ItCarriesItsRiderUpTheLineAndLeavesItThereAsItJumpsHome) {
    Play(HXCharacterID::DADAZ, kTank);
    SAWaterTank& tank = *FindObject<SAWaterTank>("Tank", Inactive::Include);
    StandOn({1300, -652}, tank.colliderPlatform[0]);
    ASSERT_EQ(tank.state, &SAWaterTank::State_Stop) << "still waiting";
    StepUntil([&] { return tank.state == &SAWaterTank::State_MoveForward; }, 200);
    Step();
    EXPECT_EQ(tank.currentWaypoint, 2) << "the leg of no length is done in one frame";
    // Taken before the climb, so the later offsets show whether the rider kept his place on the
    // tank.
    const Vec2 riderFromTank = player->position - tank.position;
    // -620 is 80 of the 100 up, short of the end at (1500, -600), so the rider is compared while
    // the tank still moves.
    StepUntil([&] { return tank.position.y > -620; }, 60);
    EXPECT_NEAR(player->position.x - tank.position.x, riderFromTank.x, 1.5f) << "carried along";
    EXPECT_NEAR(player->position.y - tank.position.y, riderFromTank.y, 1.5f) << "and up";
    EXPECT_TRUE(player->onGround);

    StepUntil([&] { return tank.state == &SAWaterTank::State_Stop; }, 120);
    EXPECT_EQ(tank.position, Vec2(1300, -700)) << "home in one jump";
    // The line ends at x 1500 and the tank is back at 1300, so beyond 1450 he cannot have gone
    // home with it.
    EXPECT_GT(player->position.x, 1450) << "the rider is left at the end of the line";
}

TEST_F(WaterTankTest, OneThatEndsWithItsTripIsNeverActiveAgain) {
    Play(HXCharacterID::RERIR, R"(
- template: SAWaterTank
  name: Tank
  at: [1300, -700]
  SAWaterTank: {pathWaypoints: [[0, 0], [100, 0]], stopDuration: 5, deactivateAtEnd: true}
)");
    SAWaterTank& tank = *FindObject<SAWaterTank>("Tank", Inactive::Include);
    StepUntil([&] { return tank.currentWaypoint == 0 && tank.state == &SAWaterTank::State_Stop; }, 100);
    // Time enough for a hero nearby to wake it again, if anything could.
    Step(60);
    EXPECT_FALSE(tank.object->IsActive()) << "though the hero stands close by";
}

}  // namespace
}  // namespace headlong
