/*
 * Plays both rides on missiles from boarding to rest. The racked ones are set off together by a
 * touch, launch one after the other and climb to a target height. The straight one waits for a
 * boss bar to leave, flies in, stops for the hero and carries the hero to its end. In both, the
 * hero is held in the ball state during the flight and must be standing again soon after the
 * missile rests.
 */
#include "game/stage_objects/as/as_missile_ride.hpp"

#include "engine/physics/collider.hpp"
#include "engine/scene/world.hpp"
#include "game/hud/boss/hx_boss_hud.hpp"
#include "game/player/hx_player.hpp"
#include "game/stage_objects/as/as_missile_ride_straight.hpp"
#include "support/player_test.hpp"

namespace headlong {
namespace {

using MissileRideTest = PlayerTest;

// Being out of the ball state is not enough, as a hero just let go may still be in the air.
bool StandsFree(const HXPlayer& hero) {
    return !hero.IsIn(&HXPlayer::State_Ball) && hero.onGround;
}

TEST_F(MissileRideTest, ATouchSwingsTheRacksUpAndTheMissilesClimbInTurnToRestAsPlatforms) {
    Play(HXCharacterID::ZERIV, R"(
- {template: ASMissileRack, name: First Rack, at: [1060, -690], edit: {Missile: {ASMissileRide: {targetHeight: -400}}}}
- {template: ASMissileRack, name: Second Rack, at: [1280, -690], edit: {Missile: {ASMissileRide: {targetHeight: -400}}}}
)");
    // The missile is a child of its rack, so it is looked up through the rack's name, even if it
    // is switched off.
    const Ref<ASMissileRide> ridden =
        FindObject("First Rack")->GetInChildren<ASMissileRide>(Inactive::Include);
    const Ref<ASMissileRide> other =
        FindObject("Second Rack")->GetInChildren<ASMissileRide>(Inactive::Include);
    EXPECT_FLOAT_EQ(ridden->angle, 336.5f) << "hanging nose-down";

    Hold(kRight);
    StepUntil([&] { return ridden->state == &ASMissileRide::State_Open; }, 120);
    ReleaseAll();
    EXPECT_TRUE(player->IsIn(&HXPlayer::State_Ball));
    EXPECT_EQ(other->state, &ASMissileRide::State_Open) << "boarding one sets off the others";

    const int launch = StepUntil([&] { return ridden->state == &ASMissileRide::State_Launch; });
    EXPECT_EQ(ridden->parentObject->Angle(), 0) << "the rack has swung level";
    // Counted from the first missile's launch: the second follows about 10 ticks later.
    EXPECT_NEAR(StepUntil([&] { return other->state == &ASMissileRide::State_Launch; }), 10, 1);
    EXPECT_GE(launch, 118);
    EXPECT_FALSE(other->object->Get<Collider>()->IsEnabled()) << "without a rider it flies through";
    EXPECT_TRUE(player->IsIn(&HXPlayer::State_Ball)) << "the rider is held through the flight";
    EXPECT_NEAR(player->position.x, ridden->position.x, 60);

    StepUntil([&] { return ridden->state == &ASMissileRide::State_Rest; });
    EXPECT_EQ(ridden->angle, 0);
    // The target height is a world height, not a climb from the rack at -690, and the missile may
    // come to rest a little above it.
    EXPECT_GE(ridden->position.y, -400);
    EXPECT_LT(StepUntil([&] { return StandsFree(*player); }, 30), 30) << "set down on its back";
    const Vec2 restedAt = ridden->position;
    Step(30);
    EXPECT_EQ(ridden->position, restedAt) << "it stays where it stopped";
    EXPECT_TRUE(player->onGround) << "a platform under the rider";
    StepUntil([&] { return other->state == &ASMissileRide::State_Rest; });
    // The collider that was off during the riderless flight is back, so this one can be stood on
    // too.
    EXPECT_TRUE(other->object->Get<Collider>()->IsEnabled());
}

TEST_F(MissileRideTest, TheStraightOneComesWhenTheBossBarLeavesAndCarriesAHeroWhoStepsOnFromTheGround) {
    Play(HXCharacterID::VADOD, R"(
- {template: Boss Hud, name: Bar}
- template: ASMissileRideStraight
  name: Missile
  at: [-400, -790]
  ASMissileRideStraight: {start: [1950, 0], end: [5700, 0], targetBossHud: Bar}
)");
    ASMissileRideStraight& missile = *FindObject<ASMissileRideStraight>("Missile", Inactive::Include);
    // A second with the bar still in place shows that the missile does not come by itself.
    Step(60);
    EXPECT_EQ(missile.position.y, ASMissileRideStraight::kParkedY);
    FindFirst<HXBossHud>()->MoveOut();
    Step(2);
    EXPECT_EQ(missile.position.y, -790) << "called in";

    // The hero hangs over the place where it stops, and lands only once it has stopped.
    StepUntil([&] {
        // Set again on each tick, or gravity would bring the hero down before the missile has
        // stopped.
        player->position = {1050, -690};
        player->velocity = {};
        // The stop has to be read from the speed, because the missile is still in State_Approach
        // after it.
        return missile.velocity.x == 0;
    });
    // Start and end are offsets from the placed position: -400 + 1950 is 1550, and 500 short of
    // that is 1050.
    EXPECT_NEAR(missile.position.x, 1050, 2) << "it stops 500 pixels short of its start";
    Step(3);
    EXPECT_EQ(missile.state, &ASMissileRideStraight::State_Approach) << "no boarding from the air";
    StepUntil([&] { return missile.state == &ASMissileRideStraight::State_Fly; }, 60);
    EXPECT_TRUE(player->IsIn(&HXPlayer::State_Ball));

    StepUntil([&] { return missile.state == &ASMissileRideStraight::State_Rest; }, 900);
    EXPECT_NEAR(missile.position.x, -400 + 5700, 40) << "at full speed it brakes to a stop at its end";
    EXPECT_LT(StepUntil([&] { return StandsFree(*player); }, 30), 30) << "set down on its back";
    EXPECT_NEAR(player->position.x, missile.position.x, 1) << "slid to the middle";
}

}  // namespace
}  // namespace headlong
