#include "game/arena/arena_spawner.hpp"
#include "game/save/hx_save_manager.hpp"
#include "support/stage_bot.hpp"

namespace headlong {
namespace {

class ArenaChallengeTest : public StageBot, public testing::WithParamInterface<HXCharacterID> {
protected:
    // A new player takes a rung of the ladder by keys: every round's foes come down and fall, and the results
    // record the challenge.
    void Clear(std::string_view scene, int choice, int recordedAs = -1) {
        const int record = recordedAs < 0 ? choice : recordedAs;
        HXSaveManager::currentArenaChallenge = choice;
        const StageRun run = PlayStage(scene, GetParam());
        EXPECT_TRUE(run.results) << "stuck by x " << run.furthestX;
        StepUntil([&] { return HXSaveManager::challengeRecord[record] > 0; });
        RecordProperty("seconds", run.frames / 60);
        RecordProperty("knockOuts", run.knockOuts);
    }
};

TEST_P(ArenaChallengeTest, TheHeroClearsTheBeginnersGauntlet) {
    Clear("BeginnersGauntlet", 1);
}

TEST_P(ArenaChallengeTest, TheHeroAndTheAlliedDoublesClearTheBattlebotBattleRoyale) {
    Clear("BattlebotBattleRoyale", 2);
}

TEST_P(ArenaChallengeTest, TheHeroOutlastsTheOtherDoublesInTheHeroBattleRoyale) {
    Clear("HeroBattleRoyale", 3);
}

// On the training ground's slow targets the hero knocks down what each round's chains bring, ten rounds over.
TEST_P(ArenaChallengeTest, TheHeroClearsTenRoundsOfSlowTargets) {
    Clear("TrainingGround", 0, 21);
}

std::string HeroName(const testing::TestParamInfo<HXCharacterID>& hero) {
    constexpr std::string_view kNames[] = {"Zeriv", "Vadod", "VadodOnTheBike", "Dadaz", "Rerir"};
    return std::string(kNames[static_cast<int>(hero.param)]);
}

INSTANTIATE_TEST_SUITE_P(EveryHero, ArenaChallengeTest,
                         testing::Values(HXCharacterID::ZERIV, HXCharacterID::VADOD, HXCharacterID::DIZIRADAV,
                                         HXCharacterID::DADAZ, HXCharacterID::RERIR),
                         HeroName);

}  // namespace
}  // namespace headlong
