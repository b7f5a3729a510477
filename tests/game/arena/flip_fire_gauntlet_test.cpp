/*
 * Lets the stage bot play one arena stage once for each of five heroes, and checks that the run
 * reaches the results and that a record is kept under the challenge number set beforehand.
 */
#include "game/save/hx_save_manager.hpp"
#include "support/stage_bot.hpp"

namespace headlong {
namespace {

class FlipFireGauntletTest : public StageBot, public testing::WithParamInterface<HXCharacterID> {};

// By keys, among the running fire pieces: every round's foes come down on their beams and fall, and the
// results record the challenge.
TEST_P(FlipFireGauntletTest, TheHeroClearsItsThreeRoundsAmongTheFlames) {
    HXSaveManager::currentArenaChallenge = 7;
    const StageRun run = PlayStage("FlipFireGauntlet", GetParam());
    EXPECT_TRUE(run.results) << "stuck by x " << run.furthestX << " after " << run.frames << " frames and "
                             << run.knockOuts << " knock-outs";
    // The record is waited for separately, as it need not be there yet when the run ends.
    StepUntil([&] { return HXSaveManager::challengeRecord[7] > 0; });
    EXPECT_GT(HXSaveManager::challengeRecord[7], 0);
    RecordProperty("seconds", run.frames / 60);
    RecordProperty("knockOuts", run.knockOuts);
}

std::string HeroName(const testing::TestParamInfo<HXCharacterID>& hero) {
    // Indexed by the character's value, so the order must follow the enum. GoogleTest takes only
    // letters, digits and underscores here, hence no spaces.
    constexpr std::string_view kNames[] = {"Zeriv", "Vadod", "VadodOnTheBike", "Dadaz", "Rerir"};
    return std::string(kNames[static_cast<int>(hero.param)]);
}

INSTANTIATE_TEST_SUITE_P(EveryHero, FlipFireGauntletTest,
                         testing::Values(HXCharacterID::ZERIV, HXCharacterID::VADOD, HXCharacterID::DIZIRADAV,
                                         HXCharacterID::DADAZ, HXCharacterID::RERIR),
                         HeroName);

}  // namespace
}  // namespace headlong
