#include <cstdlib>
#include <fstream>

#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"
#include "support/stage_bot.hpp"

namespace headlong {
namespace {

constexpr int kInversionEngine = 27;
/// A first run's length on the stage clock: at most three minutes.
constexpr int kFirstRunClock = 180 * 100;

class InversionEngineTest : public StageBot, public testing::WithParamInterface<HXCharacterID> {};

// The hero runs the engine decks by keys alone, ahead of the hunt or hidden from it under the vents, over or
// under the strips of the upper route, through the door that a curled-up hero opens, past the double at the
// engine's heart to Kakugan, whose card brings the results within three minutes on the clock; they are kept
// as the engine's and raise its flag.
TEST_P(InversionEngineTest, TheHeroRunsTheEngineDecksBeatsKakuganAndReachesTheResults) {
    const StageRun run = PlayStage("InversionEngine", GetParam());
    ASSERT_TRUE(run.results) << "stuck by x " << run.furthestX << " after " << run.knockOuts << " knock-outs";
    EXPECT_EQ(HXStage::currentStage->stageName, HXSaveManager::GetStageName(kInversionEngine));
    StepUntil([] { return HXSaveManager::timeRecord[kInversionEngine] > 0; });
    EXPECT_LT(HXSaveManager::timeRecord[kInversionEngine], kFirstRunClock);
    EXPECT_GE(HXSaveManager::storyFlag[HXSaveManager::GetStoryFlag(kInversionEngine)], 1);
    // `HEADLONG_KEYS` names a file for Zeriv's keys, which the bench keeps for measuring the stage.
    if (const char* keys = std::getenv("HEADLONG_KEYS"); keys && GetParam() == HXCharacterID::ZERIV)
        std::ofstream(keys) << Keys();
    RecordProperty("seconds", run.frames / 60);
    RecordProperty("clock", HXSaveManager::timeRecord[kInversionEngine] / 100);
    RecordProperty("knockOuts", run.knockOuts);
}

std::string HeroName(const testing::TestParamInfo<HXCharacterID>& hero) {
    constexpr std::string_view kNames[] = {"Zeriv", "Vadod", "VadodOnTheBike", "Dadaz", "Rerir"};
    return std::string(kNames[static_cast<int>(hero.param)]);
}

INSTANTIATE_TEST_SUITE_P(EveryHero, InversionEngineTest,
                         testing::Values(HXCharacterID::ZERIV, HXCharacterID::VADOD, HXCharacterID::DIZIRADAV,
                                         HXCharacterID::DADAZ, HXCharacterID::RERIR),
                         HeroName);

}  // namespace
}  // namespace headlong
