#include <cstdlib>
#include <fstream>

#include "engine/scene/world.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"
#include "support/stage_bot.hpp"

namespace headlong {
namespace {

constexpr int kSkyBridge = 18;

class SkyBridgeTest : public StageBot, public testing::WithParamInterface<HXCharacterID> {};

// The hero runs the bridge by keys alone, blown up and across by its fans, wins the battle on the landing
// stage, wrecks its beacons, crosses the last span and beats Zizadir in the gatehouse, whose card brings the
// results, kept as the bridge's own.
TEST_P(SkyBridgeTest, TheHeroRunsTheBridgeAndReachesTheResults) {
    const StageRun run = PlayStage("SkyBridge", GetParam());
    ASSERT_TRUE(run.results) << "stuck by x " << run.furthestX << " after " << run.knockOuts << " knock-outs";
    EXPECT_EQ(HXStage::currentStage->stageName, HXSaveManager::GetStageName(kSkyBridge));
    StepUntil([] { return HXSaveManager::timeRecord[kSkyBridge] > 0; });
    EXPECT_GT(HXSaveManager::timeRecord[kSkyBridge], 0);
    EXPECT_GE(HXSaveManager::storyFlag[HXSaveManager::GetStoryFlag(kSkyBridge)], 1);
    // `HEADLONG_KEYS` names a file for Zeriv's keys, which the bench keeps for measuring the stage.
    if (const char* keys = std::getenv("HEADLONG_KEYS"); keys && GetParam() == HXCharacterID::ZERIV)
        std::ofstream(keys) << Keys();
    EXPECT_LT(run.frames, 180 * 60) << "within three minutes";
    RecordProperty("seconds", run.frames / 60);
    RecordProperty("knockOuts", run.knockOuts);
}

std::string HeroName(const testing::TestParamInfo<HXCharacterID>& hero) {
    constexpr std::string_view kNames[] = {"Zeriv", "Vadod", "VadodOnTheBike", "Dadaz", "Rerir"};
    return std::string(kNames[static_cast<int>(hero.param)]);
}

INSTANTIATE_TEST_SUITE_P(EveryHero, SkyBridgeTest,
                         testing::Values(HXCharacterID::ZERIV, HXCharacterID::VADOD, HXCharacterID::DIZIRADAV,
                                         HXCharacterID::DADAZ, HXCharacterID::RERIR),
                         HeroName);

}  // namespace
}  // namespace headlong
