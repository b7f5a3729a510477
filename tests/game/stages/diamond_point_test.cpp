#include <cstdlib>
#include <fstream>

#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"
#include "support/stage_bot.hpp"

namespace headlong {
namespace {

constexpr int kDiamondPoint = 22;
/// A first run's length on the stage clock: at most three minutes.
constexpr int kFirstRunClock = 180 * 100;

class DiamondPointTest : public StageBot, public testing::WithParamInterface<HXCharacterID> {};

// The hero runs the crown by keys alone, over the walk or through the grotto, along the summit and into the
// golmech's chamber, whose fight brings the results: kept as the stage's own, within three minutes on the
// clock, and raising its story flag, which clears the volcano's mission.
TEST_P(DiamondPointTest, TheHeroRunsTheCrownBeatsTheGolmechAndReachesTheResults) {
    const StageRun run = PlayStage("DiamondPoint", GetParam());
    ASSERT_TRUE(run.results) << "stuck by x " << run.furthestX << " after " << run.knockOuts << " knock-outs";
    EXPECT_EQ(HXStage::currentStage->stageName, HXSaveManager::GetStageName(kDiamondPoint));
    StepUntil([] { return HXSaveManager::timeRecord[kDiamondPoint] > 0; });
    EXPECT_GT(HXSaveManager::timeRecord[kDiamondPoint], 0);
    EXPECT_LT(HXSaveManager::timeRecord[kDiamondPoint], kFirstRunClock);
    EXPECT_GE(HXSaveManager::storyFlag[HXSaveManager::GetStoryFlag(kDiamondPoint)], 1);
    // `HEADLONG_KEYS` names a file for Zeriv's keys, which the bench keeps for measuring the stage.
    if (const char* keys = std::getenv("HEADLONG_KEYS"); keys && GetParam() == HXCharacterID::ZERIV)
        std::ofstream(keys) << Keys();
    RecordProperty("seconds", run.frames / 60);
    RecordProperty("clock", HXSaveManager::timeRecord[kDiamondPoint] / 100);
    RecordProperty("knockOuts", run.knockOuts);
}

std::string HeroName(const testing::TestParamInfo<HXCharacterID>& hero) {
    constexpr std::string_view kNames[] = {"Zeriv", "Vadod", "VadodOnTheBike", "Dadaz", "Rerir"};
    return std::string(kNames[static_cast<int>(hero.param)]);
}

INSTANTIATE_TEST_SUITE_P(EveryHero, DiamondPointTest,
                         testing::Values(HXCharacterID::ZERIV, HXCharacterID::VADOD, HXCharacterID::DIZIRADAV,
                                         HXCharacterID::DADAZ, HXCharacterID::RERIR),
                         HeroName);

}  // namespace
}  // namespace headlong
