#include <cstdlib>
#include <fstream>

#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"
#include "support/stage_bot.hpp"

namespace headlong {
namespace {

constexpr int kZazivireChase = 32;
/// A first run's length on the stage clock: at most three minutes.
constexpr int kFirstRunClock = 180 * 100;

class ZazivireChaseTest : public StageBot, public testing::WithParamInterface<HXCharacterID> {};

// The ship takes the hero off the quay and the bot flies it by keys alone through the storm, the tenders'
// lanes and the mines, and shoots the crab off the fortress's stern; the escape brings the results, which are
// kept as the stage's own and raise its story flag.
TEST_P(ZazivireChaseTest, TheShipChasesTheFortressAndBeatsItsGuardToTheResults) {
    const StageRun run = PlayStage("ZazivireChase", GetParam());
    ASSERT_TRUE(run.results) << "stuck by x " << run.furthestX << " after " << run.knockOuts << " knock-outs";
    EXPECT_EQ(HXStage::currentStage->stageName, HXSaveManager::GetStageName(kZazivireChase));
    StepUntil([] { return HXSaveManager::timeRecord[kZazivireChase] > 0; });
    EXPECT_LT(HXSaveManager::timeRecord[kZazivireChase], kFirstRunClock);
    EXPECT_GE(HXSaveManager::storyFlag[HXSaveManager::GetStoryFlag(kZazivireChase)], 1);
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

INSTANTIATE_TEST_SUITE_P(EveryHero, ZazivireChaseTest,
                         testing::Values(HXCharacterID::ZERIV, HXCharacterID::VADOD, HXCharacterID::DIZIRADAV,
                                         HXCharacterID::DADAZ, HXCharacterID::RERIR),
                         HeroName);

}  // namespace
}  // namespace headlong
