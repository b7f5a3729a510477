/*
 * Moves the hero to the x of one trap or the other and follows the warning, flight, beam and fade
 * that this sets off. A trap does not go while the other is under way, and the one that fired last
 * stays spent until the other has fired. The tests rely on that turn-taking, so the order in which
 * the hero visits Near and Far matters.
 */
#include "game/stage_objects/go/go_zidar_ava_trap.hpp"

#include "game/hud/notices/warning.hpp"
#include "game/items/projectiles/projectile_basic.hpp"
#include "game/save/hx_save_manager.hpp"
#include "support/player_test.hpp"

namespace headlong {
namespace {

using ZidarAvaTrapTest = PlayerTest;

constexpr std::string_view kTwoTraps = R"(
- {template: GOZidarAvaTrap, name: Near, at: [1200, -700], GOZidarAvaTrap: {waterLanding: true, waterHeight: -900}}
- {template: GOZidarAvaTrap, name: Far, at: [1700, -700]}
)";

TEST_F(ZidarAvaTrapTest, WarnsThenBurstsThroughTheWaterWithItsBeamAndFades) {
    Play(HXCharacterID::ZERIV, kTwoTraps);
    GOZidarAvaTrap& near = *FindObject<GOZidarAvaTrap>("Near", Inactive::Include);
    player->position.x = 1200;
    Step();
    ASSERT_TRUE(near.go);
    const Ref<Warning> warning = FindFirst<Warning>();
    ASSERT_TRUE(warning);
    EXPECT_EQ(warning->duration, GOZidarAvaTrap::kWarningTicks);
    EXPECT_EQ(StepUntil([&] { return near.state == &GOZidarAvaTrap::State_Flying; }), 30);
    EXPECT_EQ(StepUntil([&] { return near.splash; }, 60), 10) << "from under the view, 40 past the water";
    EXPECT_EQ(CountActive<ProjectileBasic>(), 12) << "three bubbles from each of four splashes";

    // Cleared first, so that the name found below can only have been written since.
    HXSaveManager::previousBoss.clear();
    player->position = {1200, -650};
    Step(10);
    EXPECT_EQ(near.position.y, -700) << "up to its placed height";
    // A hit counts whether it shows as damage or as invincibility time.
    EXPECT_GT(player->healthDamage + (player->invincibilityTime > 0 ? 1 : 0), 0);
    EXPECT_EQ(HXSaveManager::previousBoss, "ZidarAva");

    // The 20 are the 10 ticks of flight up to the splash and the 10 stepped since, so the 80 run
    // from the start of the flight.
    EXPECT_EQ(20 + StepUntil([&] { return near.done; }, 200), 80) << "60 of beam, then 20 of fading";
}

TEST_F(ZidarAvaTrapTest, TheLastToFireStaysSpentAndOnlyOneFliesAtATime) {
    Play(HXCharacterID::ZERIV, kTwoTraps);
    GOZidarAvaTrap& near = *FindObject<GOZidarAvaTrap>("Near", Inactive::Include);
    GOZidarAvaTrap& far = *FindObject<GOZidarAvaTrap>("Far", Inactive::Include);
    player->position.x = 1200;
    Step();
    player->position.x = 1700;
    Step(40);
    EXPECT_FALSE(far.go) << "the other is under way";
    player->position.x = 1200;
    StepUntil([&] { return near.done; }, 200);
    Step(30);
    EXPECT_FALSE(near.go) << "spent";
    player->position.x = 1700;
    StepUntil([&] { return far.done; }, 300);
    EXPECT_TRUE(far.done);
    EXPECT_FALSE(near.done) << "another has fired since";
    player->position.x = 1200;
    Step(3);
    EXPECT_TRUE(near.go);
}

}  // namespace
}  // namespace headlong
