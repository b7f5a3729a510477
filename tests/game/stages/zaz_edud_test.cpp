#include "game/save/hx_save_manager.hpp"
#include "support/stage_bot.hpp"

namespace headlong {
namespace {

constexpr int kZazEdud = 10;

class ZazEdudTest : public StageBot, public testing::WithParamInterface<HXCharacterID> {};

// The hero runs the park by keys alone, past or aboard its rides, to the card at the far end and on to the
// results, which are kept as the park's own and raise its story flag.
TEST_P(ZazEdudTest, TheHeroRunsTheParkAndReachesTheResults) {
    const StageRun run = PlayStage("ZazEdud", GetParam());
    ASSERT_TRUE(run.results) << "stuck by x " << run.furthestX;
    EXPECT_EQ(HXStage::currentStage->stageName, HXSaveManager::GetStageName(kZazEdud));
    StepUntil([] { return HXSaveManager::timeRecord[kZazEdud] > 0; });
    EXPECT_GT(HXSaveManager::timeRecord[kZazEdud], 0) << "the results keep no time for the park";
    EXPECT_GE(HXSaveManager::storyFlag[HXSaveManager::GetStoryFlag(kZazEdud)], 1);
    RecordProperty("seconds", run.frames / 60);
    RecordProperty("knockOuts", run.knockOuts);
}

std::string HeroName(const testing::TestParamInfo<HXCharacterID>& hero) {
    constexpr std::string_view kNames[] = {"Zeriv", "Vadod", "VadodOnTheBike", "Dadaz", "Rerir"};
    return std::string(kNames[static_cast<int>(hero.param)]);
}

INSTANTIATE_TEST_SUITE_P(EveryHero, ZazEdudTest,
                         testing::Values(HXCharacterID::ZERIV, HXCharacterID::VADOD, HXCharacterID::DADAZ,
                                         HXCharacterID::RERIR),
                         HeroName);

}  // namespace
}  // namespace headlong
