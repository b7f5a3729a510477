/*
 * Plays short stages of flip panels and buzz saws and checks their timing against the hero. The
 * panel test sets HXStage::platformTimer by hand, so it reaches a phase of the cycle by assignment
 * instead of waiting, then follows isOpen through to the floor collider, the leaf's material and
 * the hero's fall. The saw test reads the swing from the angle field, then puts the hero in a
 * still blade's way with and without invincibility time.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>

#include "engine/physics/collider.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/world.hpp"
#include "game/runtime/hx_resources.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/stage_objects/sa/sa_buzz_saw.hpp"
#include "game/stage_objects/sa/sa_flip_platform.hpp"
#include "support/player_test.hpp"

namespace headlong {
namespace {

using HazardTest = PlayerTest;

// The shared clock runs 1 a tick; at the default speed a panel's cycle of 360 degrees takes 120 ticks.
TEST_F(HazardTest, AFlipPanelKeepsTheSharedBeatAndItsClipsCarryItsFloor) {
    Play(HXCharacterID::ZERIV, R"(
- {template: SAFlipPlatform, name: Beat Panel, at: [1200, -700]}
- {template: SAFlipPlatform, name: Early, at: [1400, -700], SAFlipPlatform: {retractOffset: 90}}
- {template: SAFlipPlatform, name: Behind, at: [1600, -700], SAFlipPlatform: {retractOffset: -300}}
)");
    const auto panel = [&](std::string_view name) {
        return FindObject<SAFlipPlatform>(name, Inactive::Include);
    };
    struct Case {
        std::string_view name;
        float clock;
        bool open;
    };
    // At 3 degrees a tick the eight steps count too: Beat Panel set to 10 is looked at near tick
    // 18, 54 degrees, and is shut; set to 80 it is near 264 and open. Early adds its 90, so 40
    // gives 234, open. Behind comes to -246, which must count as 114, shut.
    for (const Case& c : {Case{"Beat Panel", 10, false}, Case{"Beat Panel", 80, true},
                          Case{"Early", 40, true}, Case{"Early", 90, false}, Case{"Behind", 10, false}}) {
        SCOPED_TRACE(fmt::format("{} at {}", c.name, c.clock));
        HXStage::platformTimer = c.clock;
        Step(8);
        EXPECT_EQ(panel(c.name)->isOpen, c.open);
        EXPECT_EQ(panel(c.name)->object->Get<BoxCollider>()->IsEnabled(), !c.open) << "its floor";
    }

    // Shut, it holds a hero up; it blinks before it opens, and drops the hero when it does.
    HXStage::platformTimer = 0;
    StandOn({1200, -690}, panel("Beat Panel")->object->Get<BoxCollider>());
    // Clock 40 is 120 degrees into the cycle, shortly before the opening, so the wait below takes
    // in the whole blink.
    HXStage::platformTimer = 40;
    const Ref<Renderer> leaf = panel("Beat Panel")->parts[0];
    bool blinked = false;
    StepUntil([&] {
        // The flash material does not stay on, so a single sighting is kept while the steps go on.
        blinked = blinked || leaf->material == HXResources::material[HXResources::MATERIAL_LOWFLASH];
        return panel("Beat Panel")->isOpen;
    });
    EXPECT_TRUE(blinked);
    EXPECT_GT(player->position.y, -700) << "it stood until the panel opened";
    StepUntil([&] { return player->onGround && player->position.y < -760; }, 60);
    EXPECT_LT(player->position.y, -760) << "dropped to the floor below";
    EXPECT_EQ(leaf->material, HXResources::material[HXResources::MATERIAL_DEFAULT]);
}

TEST_F(HazardTest, ASawSwingsAboutItsPlacedAngleAndCutsOnlyAHeroWithNoInvincibilityLeft) {
    Play(HXCharacterID::DADAZ, R"(
- {template: SABuzzSaw, name: Still, at: [1300, -500], angle: 20, SABuzzSaw: {moveSpeed: 0}}
- {template: SABuzzSaw, name: Swinging, at: [1400, -500], SABuzzSaw: {moveSpeed: 3, radius: 30}}
- {template: SABuzzSaw, name: Low, at: [1160, -620], SABuzzSaw: {moveSpeed: 0}}
)");
    const SABuzzSaw& still = *FindObject<SABuzzSaw>("Still", Inactive::Include);
    const SABuzzSaw& swinging = *FindObject<SABuzzSaw>("Swinging", Inactive::Include);
    float lowest = 0, highest = 0;
    // The run has to span a full swing, since both ends, -30 and 30, must be seen.
    for (int tick = 0; tick < 130; ++tick) {
        Step();
        lowest = Min(lowest, swinging.angle);
        highest = Max(highest, swinging.angle);
        EXPECT_FLOAT_EQ(still.angle, 20);
    }
    EXPECT_NEAR(lowest, -30, 0.1f);
    EXPECT_NEAR(highest, 30, 0.1f);

    // The low saw's blade stands at the hero's height, just ahead.
    player->invincibilityTime = 30;
    player->position = {1160, -768};
    Step();
    EXPECT_EQ(player->healthDamage, 0) << "a hero still flashing is passed over";
    player->invincibilityTime = 0;
    const float health = player->health;
    Step(3);
    EXPECT_LT(player->health, health);
}

}  // namespace
}  // namespace headlong
