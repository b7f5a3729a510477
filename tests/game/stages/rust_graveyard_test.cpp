#include <cstdlib>
#include <fstream>

#include "game/save/hx_save_manager.hpp"
#include "support/stage_bot.hpp"

namespace headlong {
namespace {

constexpr int kRustGraveyard = 6;

class RustGraveyardTest : public StageBot, public testing::WithParamInterface<HXCharacterID> {};

// The hero runs the scrapyard by keys alone: through the snowball runs, over or through the trenches, past
// the crushers, to the card at the far end and the results.
TEST_P(RustGraveyardTest, TheHeroRunsTheScrapyardToTheCardAndTheResults) {
    const StageRun run = PlayStage("RustGraveyard", GetParam());
    EXPECT_TRUE(run.results) << "stuck by x " << run.furthestX << " after " << run.frames << " at "
                             << player->position.x << "," << player->position.y << " lives lost "
                             << run.knockOuts;
    EXPECT_EQ(HXStage::currentStage->stageName, HXSaveManager::GetStageName(kRustGraveyard));
    StepUntil([] { return HXSaveManager::timeRecord[kRustGraveyard] > 0; });
    EXPECT_GT(HXSaveManager::timeRecord[kRustGraveyard], 0);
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

INSTANTIATE_TEST_SUITE_P(EveryHero, RustGraveyardTest,
                         testing::Values(HXCharacterID::ZERIV, HXCharacterID::VADOD, HXCharacterID::DADAZ,
                                         HXCharacterID::RERIR),
                         HeroName);

}  // namespace
}  // namespace headlong
