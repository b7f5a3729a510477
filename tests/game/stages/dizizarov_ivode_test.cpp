#include <cstdlib>
#include <fstream>

#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"
#include "support/stage_bot.hpp"

namespace headlong {
namespace {

constexpr int kDizizarovIvode = 19;
/// A first run's length on the stage clock: at most three minutes.
constexpr int kFirstRunClock = 180 * 100;

class DizizarovIvodeTest : public StageBot, public testing::WithParamInterface<HXCharacterID> {};

// The hero runs the storm tower by keys alone: through the doors that the circuits open, curled into the gaps
// in the wire, round the spin tower and up its lift, to the card at the lift's foot, which brings the
// results; they are kept as the tower's own and raise its story flag.
TEST_P(DizizarovIvodeTest, TheHeroRunsTheTowerAndReachesTheResults) {
    const StageRun run = PlayStage("DizizarovIvode", GetParam());
    ASSERT_TRUE(run.results) << "stuck by x " << run.furthestX << " after " << run.knockOuts << " knock-outs";
    EXPECT_EQ(HXStage::currentStage->stageName, HXSaveManager::GetStageName(kDizizarovIvode));
    StepUntil([] { return HXSaveManager::timeRecord[kDizizarovIvode] > 0; });
    EXPECT_GT(HXSaveManager::timeRecord[kDizizarovIvode], 0);
    EXPECT_LT(HXSaveManager::timeRecord[kDizizarovIvode], kFirstRunClock);
    EXPECT_GE(HXSaveManager::storyFlag[HXSaveManager::GetStoryFlag(kDizizarovIvode)], 1);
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

INSTANTIATE_TEST_SUITE_P(EveryHero, DizizarovIvodeTest,
                         testing::Values(HXCharacterID::ZERIV, HXCharacterID::VADOD, HXCharacterID::DIZIRADAV,
                                         HXCharacterID::DADAZ, HXCharacterID::RERIR),
                         HeroName);

}  // namespace
}  // namespace headlong
