#include <cstdlib>
#include <fstream>

#include "game/save/hx_save_manager.hpp"
#include "support/stage_bot.hpp"

namespace headlong {
namespace {

constexpr int kSnowfields = 8;

class SnowfieldsTest : public StageBot, public testing::WithParamInterface<HXCharacterID> {};

// The hero runs the snowfields by keys alone: through the snowball runs, over the ridges or along the fields,
// through the ice cave, past Sivarod and down the pit to the wolf of armour, whose card brings the results.
TEST_P(SnowfieldsTest, TheHeroRunsTheSnowfieldsThroughBothFightsToTheResults) {
    const StageRun run = PlayStage("Snowfields", GetParam());
    EXPECT_TRUE(run.results) << "stuck by x " << run.furthestX << " after " << run.frames << " at "
                             << player->position.x << "," << player->position.y << " lives lost "
                             << run.knockOuts;
    EXPECT_EQ(HXStage::currentStage->stageName, HXSaveManager::GetStageName(kSnowfields));
    StepUntil([] { return HXSaveManager::timeRecord[kSnowfields] > 0; });
    EXPECT_GT(HXSaveManager::timeRecord[kSnowfields], 0);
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

INSTANTIATE_TEST_SUITE_P(EveryHero, SnowfieldsTest,
                         testing::Values(HXCharacterID::ZERIV, HXCharacterID::VADOD, HXCharacterID::DADAZ,
                                         HXCharacterID::RERIR),
                         HeroName);

}  // namespace
}  // namespace headlong
