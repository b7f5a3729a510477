/*
 * Checks zones that act on a player without input: belts that carry, pushers that eject and a zone
 * that grants invincibility. The tests place the player inside or outside a zone by writing its
 * position, step the stage, and compare the distance moved or the time granted. Leaving a zone and
 * entering it again matters for the last of these, so that test moves the player out and back.
 */
#include "game/gimmicks/zones/hx_conveyor.hpp"

#include <fmt/format.h>

#include "support/player_test.hpp"

namespace headlong {
namespace {

class ConveyorTest : public PlayerTest {};

// Two belts share one spot. Together they move the player 50 pixels in 10 ticks, 5 a tick: 2 from
// the second belt and 3 from the one left at its default.
TEST_F(ConveyorTest, BeltsCarryWhatStandsOnThemAndAddUp) {
    Play(HXCharacterID::DADAZ,
         "- {template: Conveyor, at: [2000, -800]}\n"
         "- {template: Conveyor, at: [2000, -800], HXConveyor: {pushSpeed: 2}}");
    player->position.x = 2000;
    Step(2);
    const float x = player->position.x;
    Step(10);
    EXPECT_NEAR(player->position.x - x, 50, 0.5);

    // In the air nothing carries it.
    player->position.y += 80;
    // Lifting the player is not enough; it must also count as off the ground, or the belts would
    // still carry it.
    player->onGround = false;
    player->velocity = {};
    const float airborne = player->position.x;
    Step(3);
    EXPECT_EQ(player->position.x, airborne);
}

TEST_F(ConveyorTest, AFastBeltInChaseModeMakesThePlayerRunAgainstIt) {
    // The two speeds lie on either side of the chase limit, so 8 switches the mode on and 6 leaves
    // it off.
    for (const float speed : {8.0f, 6.0f}) {
        Play(HXCharacterID::DADAZ,
             fmt::format("- {{template: Fast Conveyor, at: [2000, -800], HXConveyor: {{pushSpeed: {}}}}}",
                         speed));
        player->position.x = 2000;
        Step(3);
        EXPECT_EQ(player->chaseMode, speed > HXConveyor::kChaseSpeed);
        if (!player->chaseMode) continue;
        EXPECT_EQ(player->direction, FACING_LEFT);
        EXPECT_EQ(player->platformVelocity.x, 8);
        Hold(kLeft);
        Step(20);
        EXPECT_NEAR(player->groundVel, -11, 0.01);
    }
}

TEST_F(ConveyorTest, APusherMovesAPlayerToJustOutsideItAndNeverBack) {
    Play(HXCharacterID::DADAZ);
    const auto pusher = Place<HXPusher>("{template: Pusher, at: [1000, -768]}");
    const float x = player->position.x;
    Step();
    EXPECT_NEAR(player->position.x - x, 8, 0.01);
    Step(20);
    // At 8 pixels a tick, 21 ticks could cover 168, but the last push is cut short so that the
    // player's near side just meets the pusher's edge, 64 from its middle.
    EXPECT_NEAR(player->position.x, 1000 + 64 + player->halfWidth, 0.01);
    EXPECT_TRUE(pusher->pusherActivated);

    pusher->StopScrollingAndDeactivate(false);
    player->position.x = 1000;
    Step(5);
    EXPECT_NEAR(player->position.x, 1000, 0.5);
}

TEST_F(ConveyorTest, AnInstantPusherWaitsForItsActivationBox) {
    Play(HXCharacterID::DADAZ,
         "- {template: Pusher, at: [1000, -768], HXPusher: {instantEjection: true, "
         "pushVelocity: [-4, 0], hbActivationZone: {left: 200, top: 64, right: 300, bottom: -64, "
         "enabled: true}}}");
    Step(5);
    EXPECT_NEAR(player->position.x, 1000, 0.5);
    // The activation box is relative to the pusher at 1000, so it spans 1200 to 1300 and 1250 is
    // its middle. One step there arms the pusher.
    player->position.x = 1250;
    Step();
    player->position.x = 1000;
    Step();
    // The push of -4 only picks the left side here: the whole way out is covered in a single step.
    EXPECT_NEAR(player->position.x, 1000 - 64 - player->halfWidth, 0.01);
}

TEST_F(ConveyorTest, AnImmunityZoneServesOnlyTheFirstToEnterIt) {
    Play(HXCharacterID::DADAZ);
    Place("{template: Immunity Zone, at: [1000, -768]}");
    Step();
    EXPECT_GE(player->invincibilityTime, 29);
    // Cleared by hand while the player stays inside, to show that staying does not renew the
    // grant.
    player->invincibilityTime = 0;
    Step(5);
    EXPECT_EQ(player->invincibilityTime, 0);
    player->position.x += 300;
    Step(2);
    player->position.x -= 300;
    Step();
    EXPECT_GE(player->invincibilityTime, 29);
}

}  // namespace
}  // namespace headlong
