/*
 * Plays the drill ride from the catch to the blow-up and checks what becomes of the ride and its
 * hero. The fixture places one drill ahead of the hero and holds right until it enters State_Move,
 * which is the ride itself. From there a test steps until State_Default comes back, which means
 * that the ride is over and the drill is home. Values that belong to the ride have to be sampled
 * while State_Move still lasts. Other cases launch the drill as a projectile, hang it on a carrier
 * or put an enemy in its path.
 */
#include "game/stage_objects/ph/ph_drill_ride.hpp"

#include <fmt/format.h>

#include "game/gimmicks/breakables/hx_breakable.hpp"
#include "game/items/effects/big_explosion.hpp"
#include "support/player_test.hpp"
#include "support/test_enemy.hpp"

namespace headlong {
namespace {

class PHDrillRideTest : public PlayerTest {
protected:
    // The extra YAML is appended after the drill's own entry, so it has to be a list of further
    // objects. It is passed as an argument, so braces in it need no doubling.
    Ref<PHDrillRide> PlayWithDrill(std::string_view templateName, std::string_view more = "") {
        Play(HXCharacterID::ZERIV,
             fmt::format("- {{template: {}, name: Drill, at: [1250, -740]}}\n{}", templateName, more));
        return FindObject<PHDrillRide>("Drill");
    }

    // Returns on the tick of the catch, or after 120 ticks without one; the caller's next
    // expectations then show the miss.
    void RunInto(const Ref<PHDrillRide>& drill) {
        Hold(kRight);
        StepUntil([&] { return drill->state == &PHDrillRide::State_Move; }, 120);
        Release(kRight);
    }
};

TEST_F(PHDrillRideTest, ARiderHangsBehindThroughAWallAndIsThrownOnWithTheRideWhenItBlowsUp) {
    const auto drill =
        PlayWithDrill("Drill Ride", "- {template: Breakable Wall, name: Wall, at: [1900, -740]}");
    const auto wall = FindObject<HXBreakable>("Wall", Inactive::Include);
    RunInto(drill);
    EXPECT_EQ(drill->TargetPlayer(), player.Get());
    EXPECT_EQ(std::ranges::count(soundsPlayed, "Drill Whirr"), 1);
    // The catch itself took the last tick, so the rider's pose and place are compared one tick
    // later.
    Step();
    EXPECT_EQ(player->currentAnimation, "Hanging");
    EXPECT_NEAR(player->position.x, drill->position.x - PHDrillRide::kRiderBehind, 0.01f);
    EXPECT_EQ(player->angle, -90);

    StepUntil([&] { return wall->broken; }, 120);
    EXPECT_EQ(drill->state, &PHDrillRide::State_Move) << "it drills on through";
    EXPECT_EQ(drill->currentSound, 1) << "the next wall sounds the next of its breaking sounds";

    float speedBefore = 0;
    StepUntil(
        [&] {
            // Overwritten on each tick of the ride, so it ends as the speed of the last tick
            // before the blow-up, the one the throw is compared with.
            if (drill->state == &PHDrillRide::State_Move) speedBefore = drill->drillSpeed;
            return drill->state == &PHDrillRide::State_Default;
        },
        200);
    EXPECT_FALSE(drill->TargetPlayer());
    EXPECT_FALSE(player->IsIn(&HXPlayer::State_Ball));
    EXPECT_NEAR(player->velocity.x, speedBefore, 1) << "thrown along the heading at the ride's speed";
    EXPECT_GE(player->invincibilityTime, 13);
    EXPECT_EQ(drill->position, Vec2(1250, -740)) << "home again";
    EXPECT_GT(CountActive<BigExplosion>(), 0);
    EXPECT_TRUE(drill->hbAttack.enabled) << "its point stays sharp at home";
}

TEST_F(PHDrillRideTest, ALaunchedDrillFliesStraightIsCaughtOnlyAfterItsDelayAndGivesAFullRide) {
    const auto drill = PlayWithDrill("Boss Drill");
    drill->position = {1400, -760};
    drill->start = {1400, -760};
    // Position and start both hold the launch point by now, so the reset cannot send the drill
    // back to where it was placed.
    drill->ResetPosition();
    drill->state = &PHDrillRide::State_Projectile;
    Step(3);
    EXPECT_EQ(drill->position.y, -760);
    EXPECT_LT(drill->position.x, 1400) << "along its heading of 180";
    EXPECT_FALSE(drill->TargetPlayer()) << "out of reach";
    // The hero runs into it on its way.
    Hold(kRight);
    StepUntil([&] { return drill->state == &PHDrillRide::State_Move; }, 120);
    Release(kRight);
    EXPECT_GE(drill->genericTimer, 0);
    EXPECT_LT(drill->genericTimer, 1) << "the ride timer starts afresh";
    EXPECT_EQ(drill->drillSpeed, drill->startVelocity);
}

TEST_F(PHDrillRideTest, ADrillOnACarrierFollowsItAndCatchesNobody) {
    Play(HXCharacterID::VADOD, R"(
- name: Carrier
  at: [1300, -700]
  TestEnemy: {activationMode: ALWAYS_ACTIVE}
  children:
    - {template: Drill Ride, name: Drill, at: [-60, -40], PHDrillRide: {parent: Carrier}}
)");
    const auto drill = FindObject<PHDrillRide>("Drill");
    const auto carrier = FindObject<TestEnemy>("Carrier");
    EXPECT_EQ(drill->parentOffset, Vec2(-60, -40));
    carrier->position = {1060, -700};
    Step(2);
    // The carrier's new place plus the offset: 1060 - 60 = 1000 and -700 - 40 = -740.
    EXPECT_EQ(drill->position, Vec2(1000, -740));
    EXPECT_EQ(drill->state, &PHDrillRide::State_Default) << "the hero stands in its grab box";
}

TEST_F(PHDrillRideTest, ADiggerEndsItsRideWhereItsOwnPointMeetsTheGroundNotWhereItsRiderHangs) {
    const auto drill = PlayWithDrill(
        "Drill Ride Digger",
        R"(- {template: Rock Terrain, at: [1800, -900], PathTerrain: {path: "by 0 400, by 64 0, by 0 -400, close"}})");
    RunInto(drill);
    float reached = 0;
    StepUntil(
        [&] {
            // Kept during the ride because a finished ride puts the drill back at its start, x
            // 1250, far from the wall at 1800.
            if (drill->state == &PHDrillRide::State_Move) reached = drill->position.x;
            return drill->state == &PHDrillRide::State_Default;
        },
        200);
    EXPECT_NEAR(reached, 1800, 24) << "at the wall";
    EXPECT_LT(drill->genericTimer, 1);
    EXPECT_FALSE(drill->TargetPlayer());
}

TEST_F(PHDrillRideTest, ItRamsAnEnemyInItsWay) {
    const auto drill = PlayWithDrill("Drill Ride");
    const auto target = PlaceTarget({600, 28});
    RunInto(drill);
    // Stops at the first loss of health, so 1000 - 950 = 50 is the harm of a single blow.
    for (int tick = 0; tick < 120 && target->health == 1000; ++tick) StepWith(*target, 1);
    EXPECT_EQ(target->health, 950);
}

}  // namespace
}  // namespace headlong
