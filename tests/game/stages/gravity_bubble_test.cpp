#include <cstdlib>
#include <fstream>

#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"
#include "support/stage_bot.hpp"

namespace headlong {
namespace {

constexpr int kGravityBubble = 23;

class GravityBubbleTest : public StageBot, public testing::WithParamInterface<HXCharacterID> {};

// The hero runs the islands by keys alone, past the bubble walls, through the jet streams or over the foam
// walks, to the island's edge, where LemonBread's card brings the results, which are kept as the stage's own
// and raise its story flag.
TEST_P(GravityBubbleTest, TheHeroCrossesTheIslandsAndReachesTheResults) {
    const StageRun run = PlayStage("GravityBubble", GetParam());
    ASSERT_TRUE(run.results) << "stuck by x " << run.furthestX << " after " << run.knockOuts << " knock-outs";
    EXPECT_EQ(HXStage::currentStage->stageName, HXSaveManager::GetStageName(kGravityBubble));
    StepUntil([] { return HXSaveManager::timeRecord[kGravityBubble] > 0; });
    EXPECT_GT(HXSaveManager::timeRecord[kGravityBubble], 0);
    EXPECT_GE(HXSaveManager::storyFlag[HXSaveManager::GetStoryFlag(kGravityBubble)], 1);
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

INSTANTIATE_TEST_SUITE_P(EveryHero, GravityBubbleTest,
                         testing::Values(HXCharacterID::ZERIV, HXCharacterID::VADOD, HXCharacterID::DIZIRADAV,
                                         HXCharacterID::DADAZ, HXCharacterID::RERIR),
                         HeroName);

}  // namespace
}  // namespace headlong
