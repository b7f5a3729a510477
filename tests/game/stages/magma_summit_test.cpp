#include <cstdlib>
#include <fstream>

#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"
#include "support/stage_bot.hpp"

namespace headlong {
namespace {

constexpr int kMagmaSummit = 21;
/// A first run's length on the stage clock: at most three minutes.
constexpr int kFirstRunClock = 180 * 100;

class MagmaSummitTest : public StageBot, public testing::WithParamInterface<HXCharacterID> {};

// The hero climbs the volcano's flank by keys alone, through its heat, over or under the shelf, past the
// drill nests and down into the crater, where the drill worm's fall raises the floor again and the card on
// the rim brings the results, within three minutes on the clock; they are kept as the summit's and raise its
// flag.
TEST_P(MagmaSummitTest, TheHeroClimbsTheSummitBeatsTheDrillWormAndReachesTheResults) {
    const StageRun run = PlayStage("MagmaSummit", GetParam());
    ASSERT_TRUE(run.results) << "stuck by x " << run.furthestX << " after " << run.knockOuts << " knock-outs";
    EXPECT_EQ(HXStage::currentStage->stageName, HXSaveManager::GetStageName(kMagmaSummit));
    StepUntil([] { return HXSaveManager::timeRecord[kMagmaSummit] > 0; });
    EXPECT_LT(HXSaveManager::timeRecord[kMagmaSummit], kFirstRunClock);
    EXPECT_GE(HXSaveManager::storyFlag[HXSaveManager::GetStoryFlag(kMagmaSummit)], 1);
    // `HEADLONG_KEYS` names a file for Zeriv's keys, which the bench keeps for measuring the stage.
    if (const char* keys = std::getenv("HEADLONG_KEYS"); keys && GetParam() == HXCharacterID::ZERIV)
        std::ofstream(keys) << Keys();
    RecordProperty("seconds", run.frames / 60);
    RecordProperty("clock", HXSaveManager::timeRecord[kMagmaSummit] / 100);
    RecordProperty("knockOuts", run.knockOuts);
}

std::string HeroName(const testing::TestParamInfo<HXCharacterID>& hero) {
    constexpr std::string_view kNames[] = {"Zeriv", "Vadod", "VadodOnTheBike", "Dadaz", "Rerir"};
    return std::string(kNames[static_cast<int>(hero.param)]);
}

INSTANTIATE_TEST_SUITE_P(EveryHero, MagmaSummitTest,
                         testing::Values(HXCharacterID::ZERIV, HXCharacterID::VADOD, HXCharacterID::DIZIRADAV,
                                         HXCharacterID::DADAZ, HXCharacterID::RERIR),
                         HeroName);

}  // namespace
}  // namespace headlong
