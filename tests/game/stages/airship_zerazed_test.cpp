#include <cstdlib>
#include <fstream>

#include "game/save/hx_save_manager.hpp"
#include "support/stage_bot.hpp"

namespace headlong {
namespace {

class AirshipZerazedTest : public StageBot, public testing::WithParamInterface<HXCharacterID> {};

// The hero runs the fleet by keys alone, riding the missiles and barrels from ship to ship, to the stern's
// goal and on to the results, which raise the airship's story flag.
TEST_P(AirshipZerazedTest, TheHeroRunsTheFleetFromBowToSternAndReachesTheResults) {
    const StageRun run = PlayStage("AirshipZerazed", GetParam());
    EXPECT_TRUE(run.results) << "stuck by x " << run.furthestX;
    EXPECT_EQ(HXStage::currentStage->stageName, HXSaveManager::GetStageName(4));
    EXPECT_GE(HXSaveManager::storyFlag[9], 1) << "the results raise the airship's flag";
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

INSTANTIATE_TEST_SUITE_P(EveryHero, AirshipZerazedTest,
                         testing::Values(HXCharacterID::ZERIV, HXCharacterID::VADOD, HXCharacterID::DADAZ,
                                         HXCharacterID::RERIR),
                         HeroName);

}  // namespace
}  // namespace headlong
