#include <cstdlib>
#include <fstream>

#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"
#include "support/stage_bot.hpp"

namespace headlong {
namespace {

constexpr int kTorrentGate = 15;
constexpr int kThreeMinutes = 3 * 60 * 100;  ///< Hundredths of a second on the stage clock.

class TorrentGateTest : public StageBot, public testing::WithParamInterface<HXCharacterID> {};

// The hero runs the gorge by keys alone, by whichever rides take it, to the card over the plunge pool, which
// brings the results, kept as the gorge's own, and raises its story flag; within three minutes on the clock.
TEST_P(TorrentGateTest, TheHeroRunsTheGorgeAndReachesTheResults) {
    const StageRun run = PlayStage("TorrentGate", GetParam());
    ASSERT_TRUE(run.results) << "stuck by x " << run.furthestX << " after " << run.knockOuts << " knock-outs";
    EXPECT_EQ(HXStage::currentStage->stageName, HXSaveManager::GetStageName(kTorrentGate));
    StepUntil([] { return HXSaveManager::timeRecord[kTorrentGate] > 0; });
    EXPECT_GT(HXSaveManager::timeRecord[kTorrentGate], 0);
    EXPECT_LT(HXSaveManager::timeRecord[kTorrentGate], kThreeMinutes);
    EXPECT_GE(HXSaveManager::storyFlag[HXSaveManager::GetStoryFlag(kTorrentGate)], 1);
    // `HEADLONG_KEYS` names a file for Zeriv's keys, which the bench keeps for measuring the stage.
    if (const char* keys = std::getenv("HEADLONG_KEYS"); keys && GetParam() == HXCharacterID::ZERIV)
        std::ofstream(keys) << Keys();
    RecordProperty("seconds", run.frames / 60);
    RecordProperty("knockOuts", run.knockOuts);
}

std::string HeroName(const testing::TestParamInfo<HXCharacterID>& hero) {
    constexpr std::string_view kNames[] = {"Zeriv", "Vadod", "VadodOnTheBike", "Dadaz", "Rerir"};
    return std::string(kNames[static_cast<int>(hero.param)]);
}

INSTANTIATE_TEST_SUITE_P(EveryHero, TorrentGateTest,
                         testing::Values(HXCharacterID::ZERIV, HXCharacterID::VADOD, HXCharacterID::DIZIRADAV,
                                         HXCharacterID::DADAZ, HXCharacterID::RERIR),
                         HeroName);

}  // namespace
}  // namespace headlong
