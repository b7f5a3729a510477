#include <algorithm>

#include "game/bosses/titan_armor/background_dezur_oriru.hpp"
#include "game/bosses/titan_armor/missile_rain.hpp"
#include "game/bosses/tunnel_driver/tunnel_driver.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/damage/foe.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"
#include "game/stage_objects/zj/zj_sand_obelisk.hpp"
#include "support/stage_run_test.hpp"

namespace headlong {
namespace {

constexpr int kZizirEzezuv = 16;
constexpr float kDropAt = 420;               ///< Where the dropship lets the hero go,
constexpr float kDropSlack = 10;             ///< give or take its last step.
constexpr Vec2 kTunnelFloor{6620, -1268};    ///< Where a hero lands who drops into the tunnel.
constexpr float kByTheObelisk = 7700;        ///< Where she strikes the tunnel's obelisk,
constexpr float kBurrowsShortBy = 300;       ///< and how far behind her the digger goes down, at most.
constexpr int kThreeMinutes = 3 * 60 * 100;  ///< Hundredths of a second on the stage clock.

class ZizirEzezuvTest : public EveryHeroStageTest {};

// The hero runs the ruins by keys alone under the walker's barrage, over the ruin walk past the obelisk,
// over or through the tunnel, to the temple hall, where it beats the Titan Armor; the armour's card brings
// the results, which are kept as the stage's own and raise its story flag, within three minutes on the clock.
TEST_P(ZizirEzezuvTest, TheHeroRunsTheRuinsUnderTheBarrageAndReachesTheResults) {
    const StageRun run =
        RunToResults({.scene = "ZizirEzezuv", .id = kZizirEzezuv, .clockLimit = kThreeMinutes});
    if (HasFatalFailure()) return;
    EXPECT_TRUE(run.bossBeaten);
}

// The walker shells a hero out in the open and holds its fire while the hero shelters under the canopy;
// past the valley its barrage is of homing missiles, and the hero speaks of them.
TEST_F(StageBot, TheWalkerShellsTheOpenFloorButNotUnderTheCanopy) {
    PlayIn("ZizirEzezuv", HXCharacterID::ZERIV);
    MissileRain& rain = *FindFirst<MissileRain>();
    HXPlayer& hero = *HXStage::currentStage->GetPlayerInstance_HXPlayer();
    StepUntil([&] { return rain.state == &MissileRain::State_Firing; }, 900);
    EXPECT_FALSE(rain.homing) << "rockets before the valley";
    StepUntil([&] { return rain.state == &MissileRain::State_Idle; }, 900);
    hero.position = {2200, -780};
    hero.velocity = {};
    for (int tick = 0; tick < 900; ++tick) {
        hero.position.x = 2200;
        Step();
        ASSERT_TRUE(rain.IsPlayerInSafeZone());
        ASSERT_NE(rain.state, &MissileRain::State_Firing) << "at " << tick;
    }

    hero.position = {9300, -768};
    hero.SetEnabled(false);
    StepUntil([&] { return rain.state == &MissileRain::State_Firing; }, 900);
    EXPECT_TRUE(rain.homing);
    StepUntil([] { return HXSaveManager::activatedDialogZones[1]; }, 120);
    StepUntil([&] { return std::ranges::count(soundsPlayed, "Line Zeriv Homing") == 1; }, 300);
}

// A dropship carries the hero in under the title card, which holds the clock until she has been dropped
// at the ship's place.
TEST_F(StageBot, ADropshipCarriesTheHeroInBeforeTheClockStarts) {
    Enter("ZizirEzezuv");
    const Ref<HXPlayer> hero = HXStage::currentStage->GetPlayerInstance_HXPlayer();
    ASSERT_GE(StepUntil([&] { return hero->position.x > kDropAt - kDropSlack; }, 400), 0);
    EXPECT_FALSE(HXStage::timeEnabled) << "the clock waits for the drop";
    StepUntil([] { return HXStage::timeEnabled; }, 120);
    EXPECT_NEAR(hero->position.x, kDropAt, kDropSlack);
}

// A hero who drops into the tunnel wakes the digging machine under its floor, which drives after her along
// it once and burrows away short of the obelisk: a chase, and no fight that anyone must win.
TEST_F(StageBot, TheDiggerChasesAHeroThroughTheTunnelOnceAndBurrowsAway) {
    PlayIn("ZizirEzezuv", HXCharacterID::ZERIV);
    const Ref<TunnelDriver> driver = FindFirst<TunnelDriver>(Inactive::Include);
    ASSERT_TRUE(driver);
    EXPECT_FALSE(Foe::Of(*driver));
    player->position = kTunnelFloor;
    player->velocity = {};
    ASSERT_GE(StepUntil([&] { return driver->state == &TunnelDriver::State_Move; }, 120), 0);
    float reached = 0;
    StepUntil([&] {
        if (!driver || !driver->object->IsActive()) return true;
        reached = driver->position.x;
        player->position.x = kByTheObelisk;
        return false;
    });
    EXPECT_GT(reached, kByTheObelisk - kBurrowsShortBy);
    EXPECT_LT(reached, kByTheObelisk);
}

INSTANTIATE_TEST_SUITE_P(EveryHero, ZizirEzezuvTest, testing::ValuesIn(kEveryHero), HeroName);

}  // namespace
}  // namespace headlong
