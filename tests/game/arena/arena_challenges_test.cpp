#include "game/arena/arena_spawner.hpp"
#include "game/save/hx_save_manager.hpp"
#include "support/stage_bot.hpp"

namespace headlong {
namespace {

class ArenaChallengeTest : public StageBot, public testing::WithParamInterface<HXCharacterID> {};

// A new player takes the ladder's first rung by keys: every round's foes come down and fall, and the results
// record the challenge.
TEST_P(ArenaChallengeTest, TheHeroClearsTheBeginnersGauntlet) {
    HXSaveManager::currentArenaChallenge = 1;
    const StageRun run = PlayStage("BeginnersGauntlet", GetParam());
    EXPECT_TRUE(run.results) << "stuck by x " << run.furthestX;
    StepUntil([] { return HXSaveManager::challengeRecord[1] > 0; });
    RecordProperty("seconds", run.frames / 60);
    RecordProperty("knockOuts", run.knockOuts);
}

std::string HeroName(const testing::TestParamInfo<HXCharacterID>& hero) {
    constexpr std::string_view kNames[] = {"Zeriv", "Vadod", "VadodOnTheBike", "Dadaz", "Rerir"};
    return std::string(kNames[static_cast<int>(hero.param)]);
}

INSTANTIATE_TEST_SUITE_P(EveryHero, ArenaChallengeTest,
                         testing::Values(HXCharacterID::ZERIV, HXCharacterID::VADOD, HXCharacterID::DADAZ,
                                         HXCharacterID::RERIR),
                         HeroName);

}  // namespace
}  // namespace headlong
