/*
 * Covers a platform that can be knocked away and drifts back, a tile that is lit by shots and
 * burns whoever stands on it, and a door that opens only while its lift stands still. Each test
 * loads a small stage, finds its object by name and counts ticks against the object's own fields.
 * The hero's place, health and invincibility are often overwritten so that one effect can be seen
 * alone.
 */
#include "engine/physics/collider.hpp"
#include "game/items/projectiles/projectile_basic.hpp"
#include "game/player/hx_player.hpp"
#include "game/stage_objects/af/af_keyfish_moveable.hpp"
#include "game/stage_objects/bf/bf_burn_tile.hpp"
#include "game/stage_objects/bf/bf_lift_door.hpp"
#include "game/stage_objects/bf/bf_pushable_platform.hpp"
#include "support/player_test.hpp"

namespace headlong {
namespace {

using PushablePlatformTest = PlayerTest;

TEST_F(PushablePlatformTest,
       AKnockOfTwelveReachesItsLimitInTenTicksWaitsNinetyAndDriftsBackInOneHundredTwenty) {
    Play(HXCharacterID::ZERIV, "- {template: Pushable Platform, name: Platform, at: [1400, -700]}");
    BFPushablePlatform& platform = *FindObject<BFPushablePlatform>("Platform", Inactive::Include);
    StandOn({1400, -688}, platform.object->Get<Collider>());
    const float heroFrom = player->position.y;
    // The knock is written straight into the velocity: 12 a tick for 10 ticks is 120, which takes
    // the platform from -700 to -580.
    platform.velocity.y = 12;
    Step(10);
    EXPECT_EQ(platform.position.y, -580);
    Step();
    EXPECT_EQ(platform.velocity.y, 0) << "held at its limit";
    EXPECT_NEAR(player->position.y - heroFrom, 120, 1) << "its rider goes up with it";
    // Together with the tick above, these make up the 90 ticks of waiting.
    Step(89);
    EXPECT_EQ(platform.position.y, -580) << "it waits at its limit";
    const int back = StepUntil([&] { return !platform.IsAway(); }, 200);
    EXPECT_NEAR(back, 120, 1);
    // One more tick lets the hero's carried speed be cleared after the platform has come to rest.
    Step();
    EXPECT_EQ(player->platformVelocity, Vec2(0, 0)) << "carried by nothing once it rests";
}

TEST_F(PushablePlatformTest, ASolidPlatformStopsAHeroRunningIntoItsSide) {
    Play(HXCharacterID::VADOD, "- {template: Pushable Platform, name: Platform, at: [1200, -760]}");
    Hold(kRight);
    Step(120);
    EXPECT_LT(player->position.x, 1200 - 64) << "the platform's box blocks the way";
}

class BurnTileTest : public PlayerTest {
protected:
    BFBurnTile& PlaceTile(std::string_view fields = "") {
        Play(HXCharacterID::DADAZ,
             fmt::format("- {{template: Burn Tile, name: Tile, at: [1000, -800]{}}}", fields));
        // Invincibility left over from the start of the stage would hide a burn.
        player->invincibilityTime = 0;
        return *FindObject<BFBurnTile>("Tile", Inactive::Include);
    }
    void Shoot(std::string_view faction) {
        // The shot starts 10 above the tile and moves down; the single tick after it is enough for
        // a shot of the right faction to light the tile.
        SpawnShot({.at = {1000, -790}, .velocity = {0, -1}, .faction = faction});
        Step();
    }
};

TEST_F(BurnTileTest, OnlyABoltOfItsFactionLightsItAndItsFlamesHurtWhoeverStandsInThem) {
    BFBurnTile& tile = PlaceTile();
    // The hero waits well to the side, so that its health is still untouched when it is read
    // below.
    player->position.x = 1400;
    Shoot("Enemy");
    EXPECT_FALSE(tile.IsBurning());
    Shoot("gun");
    ASSERT_TRUE(tile.IsBurning());
    // Frames below kFireFrames are the ones with flames, so the hero is sent in once the tile has
    // reached them.
    StepUntil([&] { return tile.currentFrame < BFBurnTile::kFireFrames; }, 10);
    const float health = player->health;
    player->position.x = 1000;
    Step(2);
    EXPECT_LT(player->health, health);
    // Burnt out, it cools through its later frames to the unlit one.
    StepUntil([&] { return !tile.IsBurning(); }, 400);
    StepUntil([&] { return tile.currentFrame == tile.frames.Count() - 1; }, 60);
    EXPECT_EQ(tile.currentFrame, tile.frames.Count() - 1);
}

TEST_F(BurnTileTest, WithADelayOfThirtyItHurtsEveryThirtyOneTicksAndStartsAgainWhenTheHeroStepsOff) {
    // The very long burn keeps the tile alight for the whole count, so the damage delay alone
    // decides when it hurts.
    BFBurnTile& tile = PlaceTile(", BFBurnTile: {burnLength: 100000, damageDelay: 30}");
    player->position.x = 1400;
    Shoot("gun");
    StepUntil([&] { return tile.currentFrame < BFBurnTile::kFireFrames; }, 10);
    const Vec2 onIt{1000, player->position.y};
    int hurts = 0;
    // A delay of 30 puts a hurt on every 31st tick, and 62 ticks hold exactly two. Health is
    // refilled and invincibility cleared before each tick, so every hurt is counted once and none
    // is masked by the one before.
    for (int i = 0; i < 62; ++i) {
        player->position = onIt;
        player->invincibilityTime = 0;
        player->health = player->healthMax;
        Step();
        if (player->health < player->healthMax) ++hurts;
    }
    EXPECT_EQ(hurts, 2) << "on the 31st and the 62nd tick";
    // Ten more ticks bring the next delay part of the way along, so the zero below shows a restart
    // and not a timer that never ran.
    Step(10);
    player->position.x = 1400;
    Step();
    EXPECT_EQ(tile.delayTimer, 0);
}

using LiftDoorTest = PlayerTest;

// A door on a slab of the forge, as the storm tower's lift has them.
TEST_F(LiftDoorTest, ItRollsUpForAHeroNearWhileItsLiftStandsAndShutsTheMomentTheLiftMoves) {
    Play(HXCharacterID::ZERIV, R"(
- template: Forge Block
  name: Lift
  at: [1050, -900]
  AFKeyfishMoveable: {moveSpeed: [0, 3], activationMode: ALWAYS_ACTIVE}
  children: [{template: Lift Door, name: Door, at: [0, 260], BFLiftDoor: {parentLift: ..}}]
)");
    AFKeyfishMoveable& lift = *FindObject<AFKeyfishMoveable>("Lift", Inactive::Include);
    BFLiftDoor& door = *FindObject<BFLiftDoor>("Door", Inactive::Include);
    Step(12);
    EXPECT_TRUE(door.isOpen) << "the hero stands within its reach";
    EXPECT_EQ(door.doorOffset, 128);
    EXPECT_EQ(door.segments[3]->LocalPosition().y, 0) << "the lowest slat rolled up to the top";
    EXPECT_FALSE(door.object->Get<Collider>()->IsEnabled());
    // A trip of 300 at 3 a tick takes about 100 ticks, well inside the limit of 200 below.
    lift.targetPos = lift.start - Vec2(0, 300);
    Step(2);
    EXPECT_FALSE(door.isOpen) << "the lift moves 3 pixels a tick";
    // The collider is back on while the slats have come down only 24 of their 128, so the way is
    // blocked before the door looks shut.
    EXPECT_TRUE(door.object->Get<Collider>()->IsEnabled());
    EXPECT_EQ(door.doorOffset, 128 - 24);
    StepUntil([&] { return lift.Resting(); }, 200);
    Step(12);
    EXPECT_TRUE(door.isOpen) << "standing again with the hero near";
    // The door hangs at x 1050, so the hero is now 350 away from it.
    player->position.x = 1400;
    Step(12);
    EXPECT_FALSE(door.isOpen) << "no hero within 96 pixels";
    EXPECT_EQ(door.doorOffset, 0);
    EXPECT_EQ(door.segments[0]->LocalPosition().y, -32);
}

}  // namespace
}  // namespace headlong
