#include <cstdlib>
#include <fstream>

#include "game/save/hx_save_manager.hpp"
#include "support/stage_bot.hpp"

namespace headlong {
namespace {

constexpr int kDuzorOvudi1 = 11;

class DuzorOvudi1Test : public StageBot, public testing::WithParamInterface<HXCharacterID> {};

// The hero runs the opera by keys alone: across the front, over the plates or through the dressing rooms,
// through the flooded undercroft past the machine's ambushes and over the drums, and beats ZidarAva in the
// cistern from its piers. The results keep the stage's time and raise its flag.
TEST_P(DuzorOvudi1Test, TheHeroRunsTheOperaAndBeatsTheWaterMachine) {
    const StageRun run = PlayStage("DuzorOvudi1", GetParam(), 60 * 60 * 5);
    ASSERT_TRUE(run.results) << "stuck by x " << run.furthestX << " after " << run.frames << ", lives lost "
                             << run.knockOuts << (run.bossBeaten ? ", the machine beaten" : "");
    EXPECT_EQ(HXStage::currentStage->stageName, HXSaveManager::GetStageName(kDuzorOvudi1));
    StepUntil([&] { return HXSaveManager::timeRecord[kDuzorOvudi1] > 0; });
    EXPECT_GE(HXSaveManager::storyFlag[HXSaveManager::GetStoryFlag(kDuzorOvudi1)], 1);
    // `HEADLONG_KEYS` names a file for Zeriv's keys, which the bench keeps for measuring the stage.
    if (const char* keys = std::getenv("HEADLONG_KEYS"); keys && GetParam() == HXCharacterID::ZERIV)
        std::ofstream(keys) << Keys();
    RecordProperty("seconds", run.frames / 60);
    RecordProperty("bossSeconds", run.bossFrames / 60);
}

std::string HeroName(const testing::TestParamInfo<HXCharacterID>& hero) {
    constexpr std::string_view kNames[] = {"Zeriv", "Vadod", "VadodOnTheBike", "Dadaz", "Rerir"};
    return std::string(kNames[static_cast<int>(hero.param)]);
}

INSTANTIATE_TEST_SUITE_P(EveryHero, DuzorOvudi1Test,
                         testing::Values(HXCharacterID::ZERIV, HXCharacterID::VADOD, HXCharacterID::DIZIRADAV,
                                         HXCharacterID::DADAZ, HXCharacterID::RERIR),
                         HeroName);

}  // namespace
}  // namespace headlong
