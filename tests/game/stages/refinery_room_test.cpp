#include <cstdlib>
#include <fstream>

#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"
#include "support/stage_bot.hpp"

namespace headlong {
namespace {

constexpr int kRefineryRoom = 25;

class RefineryRoomTest : public StageBot, public testing::WithParamInterface<HXCharacterID> {};

// The hero runs the refinery by keys alone, through the teleporter gates or over the gantries, into the test
// bay, where the Rail Driver's knock-out brings the results, kept as the refinery's own within three minutes
// on the clock, which raise its story flag.
TEST_P(RefineryRoomTest, TheHeroRunsTheRefineryAndBeatsTheRailDriver) {
    const StageRun run = PlayStage("RefineryRoom", GetParam());
    ASSERT_TRUE(run.results) << "stuck by x " << run.furthestX << " after " << run.knockOuts << " knock-outs";
    EXPECT_EQ(HXStage::currentStage->stageName, HXSaveManager::GetStageName(kRefineryRoom));
    EXPECT_LT(run.frames, 3 * 60 * 60) << "three minutes on the clock";
    StepUntil([] { return HXSaveManager::timeRecord[kRefineryRoom] > 0; });
    EXPECT_GT(HXSaveManager::timeRecord[kRefineryRoom], 0);
    EXPECT_GE(HXSaveManager::storyFlag[HXSaveManager::GetStoryFlag(kRefineryRoom)], 1);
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

INSTANTIATE_TEST_SUITE_P(EveryHero, RefineryRoomTest,
                         testing::Values(HXCharacterID::ZERIV, HXCharacterID::VADOD, HXCharacterID::DIZIRADAV,
                                         HXCharacterID::DADAZ, HXCharacterID::RERIR),
                         HeroName);

}  // namespace
}  // namespace headlong
