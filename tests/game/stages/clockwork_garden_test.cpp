#include <cstdlib>
#include <fstream>

#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"
#include "support/stage_bot.hpp"

namespace headlong {
namespace {

constexpr int kClockworkGarden = 26;
/// A first run's length on the stage clock: at most three minutes.
constexpr int kFirstRunClock = 180 * 100;

class ClockworkGardenTest : public StageBot, public testing::WithParamInterface<HXCharacterID> {};

// The hero runs the garden by keys alone, over or under the glass walks, up the shaft's rail and past the
// tanks, to the rose bed, where Rosebud's fall brings the results within three minutes on the clock; they
// are kept as the garden's and raise its flag.
TEST_P(ClockworkGardenTest, TheHeroRunsTheGardenBeatsRosebudAndReachesTheResults) {
    const StageRun run = PlayStage("ClockworkGarden", GetParam());
    ASSERT_TRUE(run.results) << "stuck by x " << run.furthestX << " after " << run.knockOuts << " knock-outs";
    EXPECT_EQ(HXStage::currentStage->stageName, HXSaveManager::GetStageName(kClockworkGarden));
    StepUntil([] { return HXSaveManager::timeRecord[kClockworkGarden] > 0; });
    EXPECT_LT(HXSaveManager::timeRecord[kClockworkGarden], kFirstRunClock);
    EXPECT_GE(HXSaveManager::storyFlag[HXSaveManager::GetStoryFlag(kClockworkGarden)], 1);
    // `HEADLONG_KEYS` names a file for Zeriv's keys, which the bench keeps for measuring the stage.
    if (const char* keys = std::getenv("HEADLONG_KEYS"); keys && GetParam() == HXCharacterID::ZERIV)
        std::ofstream(keys) << Keys();
    RecordProperty("seconds", run.frames / 60);
    RecordProperty("clock", HXSaveManager::timeRecord[kClockworkGarden] / 100);
    RecordProperty("knockOuts", run.knockOuts);
}

std::string HeroName(const testing::TestParamInfo<HXCharacterID>& hero) {
    constexpr std::string_view kNames[] = {"Zeriv", "Vadod", "VadodOnTheBike", "Dadaz", "Rerir"};
    return std::string(kNames[static_cast<int>(hero.param)]);
}

INSTANTIATE_TEST_SUITE_P(EveryHero, ClockworkGardenTest,
                         testing::Values(HXCharacterID::ZERIV, HXCharacterID::VADOD, HXCharacterID::DIZIRADAV,
                                         HXCharacterID::DADAZ, HXCharacterID::RERIR),
                         HeroName);

}  // namespace
}  // namespace headlong
