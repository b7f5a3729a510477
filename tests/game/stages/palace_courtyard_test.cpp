#include <cstdlib>
#include <fstream>

#include "game/save/hx_save_manager.hpp"
#include "support/stage_bot.hpp"

namespace headlong {
namespace {

constexpr int kPalaceCourtyard = 14;

class PalaceCourtyardTest : public StageBot, public testing::WithParamInterface<HXCharacterID> {};

// The hero runs the gardens by keys alone, past the fountain heads, through the serpent's lawn once its gate
// has burst and the battle in the subway, to the palace court and on to the results, which are kept as the
// courtyard's own and raise its story flag.
TEST_P(PalaceCourtyardTest, TheHeroRunsTheGardensAndReachesTheResults) {
    const StageRun run = PlayStage("PalaceCourtyard", GetParam());
    ASSERT_TRUE(run.results) << "stuck by x " << run.furthestX << " after " << run.knockOuts << " knock-outs";
    EXPECT_EQ(HXStage::currentStage->stageName, HXSaveManager::GetStageName(kPalaceCourtyard));
    StepUntil([] { return HXSaveManager::timeRecord[kPalaceCourtyard] > 0; });
    EXPECT_GT(HXSaveManager::timeRecord[kPalaceCourtyard], 0);
    EXPECT_GE(HXSaveManager::storyFlag[HXSaveManager::GetStoryFlag(kPalaceCourtyard)], 1);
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

INSTANTIATE_TEST_SUITE_P(EveryHero, PalaceCourtyardTest,
                         testing::Values(HXCharacterID::ZERIV, HXCharacterID::VADOD, HXCharacterID::DIZIRADAV,
                                         HXCharacterID::DADAZ, HXCharacterID::RERIR),
                         HeroName);

}  // namespace
}  // namespace headlong
