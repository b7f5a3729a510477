#include "game/save/hx_save_manager.hpp"
#include "support/stage_bot.hpp"

namespace headlong {
namespace {

class AerieMuseumTest : public StageBot, public testing::WithParamInterface<HXCharacterID> {};

// The hero runs the dark museum by keys alone, from the entrance hall round its three loops to the crab in
// the hangar and on to the results, which are kept as the museum's own.
TEST_P(AerieMuseumTest, TheHeroRunsTheMuseumBeatsThePincerAndReachesTheResults) {
    const StageRun run = PlayStage("AerieMuseum", GetParam());
    EXPECT_TRUE(run.bossBeaten) << "stuck by x " << run.furthestX;
    EXPECT_TRUE(run.results) << "stuck by x " << run.furthestX;
    EXPECT_EQ(run.loops, 3);
    EXPECT_EQ(HXStage::currentStage->stageName, HXSaveManager::GetStageName(3));
    StepUntil([] { return HXSaveManager::timeRecord[3] > 0; });
    EXPECT_GT(HXSaveManager::timeRecord[3], 0) << "the results keep no time for the museum";
    RecordProperty("seconds", run.frames / 60);
    RecordProperty("bossSeconds", run.bossFrames / 60);
    RecordProperty("knockOuts", run.knockOuts);
}

std::string HeroName(const testing::TestParamInfo<HXCharacterID>& hero) {
    constexpr std::string_view kNames[] = {"Zeriv", "Vadod", "VadodOnTheBike", "Dadaz", "Rerir"};
    return std::string(kNames[static_cast<int>(hero.param)]);
}

INSTANTIATE_TEST_SUITE_P(EveryHero, AerieMuseumTest,
                         testing::Values(HXCharacterID::ZERIV, HXCharacterID::VADOD, HXCharacterID::DADAZ,
                                         HXCharacterID::RERIR),
                         HeroName);

}  // namespace
}  // namespace headlong
