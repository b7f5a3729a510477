#include <cstdlib>
#include <fstream>

#include "game/save/hx_save_manager.hpp"
#include "support/stage_bot.hpp"

namespace headlong {
namespace {

constexpr int kPylonHighway = 9;

class PylonHighwayTest : public StageBot, public testing::WithParamInterface<HXCharacterID> {};

// The hero runs the highway by keys alone: through the barricades, over the gap between the spans, past the
// door machine on its ramp and over the girder gate, to the train machine on the racing road and the results.
TEST_P(PylonHighwayTest, TheHeroRunsTheHighwayBeatsTheTrainAndReachesTheResults) {
    const StageRun run = PlayStage("PylonHighway", GetParam());
    EXPECT_TRUE(run.bossBeaten) << "stuck by x " << run.furthestX;
    EXPECT_TRUE(run.results) << "stuck by x " << run.furthestX << " after " << run.frames << " at "
                             << player->position.x << "," << player->position.y << " lives lost "
                             << run.knockOuts;
    EXPECT_EQ(HXStage::currentStage->stageName, HXSaveManager::GetStageName(kPylonHighway));
    StepUntil([] { return HXSaveManager::timeRecord[kPylonHighway] > 0; });
    EXPECT_GT(HXSaveManager::timeRecord[kPylonHighway], 0);
    EXPECT_GT(HXSaveManager::storyFlag[HXSaveManager::GetStoryFlag(kPylonHighway)], 0)
        << "its flag is raised";
    // `HEADLONG_KEYS` names a file for Zeriv's keys, which the bench keeps for measuring the stage.
    if (const char* keys = std::getenv("HEADLONG_KEYS"); keys && GetParam() == HXCharacterID::ZERIV)
        std::ofstream(keys) << Keys();
    RecordProperty("seconds", run.frames / 60);
    RecordProperty("bossSeconds", run.bossFrames / 60);
    RecordProperty("knockOuts", run.knockOuts);
}

std::string HeroName(const testing::TestParamInfo<HXCharacterID>& hero) {
    constexpr std::string_view kNames[] = {"Zeriv", "Vadod", "VadodOnTheBike", "Dadaz", "Rerir"};
    return std::string(kNames[static_cast<int>(hero.param)]);
}

INSTANTIATE_TEST_SUITE_P(EveryHero, PylonHighwayTest,
                         testing::Values(HXCharacterID::ZERIV, HXCharacterID::VADOD, HXCharacterID::DADAZ,
                                         HXCharacterID::RERIR),
                         HeroName);

}  // namespace
}  // namespace headlong
