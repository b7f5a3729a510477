#include "engine/scene/world.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"
#include "support/stage_run_test.hpp"

namespace headlong {
namespace {

constexpr int kSkyBridge = 18;

class SkyBridgeTest : public EveryHeroStageTest {};

// The hero runs the bridge by keys alone, blown up and across by its fans, wins the battle on the landing
// stage, wrecks its beacons, crosses the last span and beats Zizadir in the gatehouse, whose card brings the
// results, kept as the bridge's own.
TEST_P(SkyBridgeTest, TheHeroRunsTheBridgeAndReachesTheResults) {
    const StageRun run = RunToResults({.scene = "SkyBridge", .id = kSkyBridge});
    if (HasFatalFailure()) return;
    EXPECT_LT(run.frames, 180 * 60) << "within three minutes";
}

INSTANTIATE_TEST_SUITE_P(EveryHero, SkyBridgeTest, testing::ValuesIn(kEveryHero), HeroName);

}  // namespace
}  // namespace headlong
