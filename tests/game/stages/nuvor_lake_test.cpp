#include <cstdlib>
#include <fstream>

#include "engine/scene/world.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"
#include "support/stage_bot.hpp"

namespace headlong {
namespace {

constexpr int kNuvorLake = 17;

class NuvorLakeTest : public StageBot, public testing::WithParamInterface<HXCharacterID> {};

// The hero runs the shore by keys alone, over the bridges and past the bubbles, across the combiner island,
// and on in the mech to the Monster Cube, whose card brings the results, kept as the lake's own.
TEST_P(NuvorLakeTest, TheHeroRunsTheLakeAndReachesTheResults) {
    const StageRun run = PlayStage("NuvorLake", GetParam());
    ASSERT_TRUE(run.results) << "stuck by x " << run.furthestX << " after " << run.knockOuts << " knock-outs";
    EXPECT_EQ(HXStage::currentStage->stageName, HXSaveManager::GetStageName(kNuvorLake));
    StepUntil([] { return HXSaveManager::timeRecord[kNuvorLake] > 0; });
    EXPECT_GT(HXSaveManager::timeRecord[kNuvorLake], 0);
    EXPECT_GE(HXSaveManager::storyFlag[HXSaveManager::GetStoryFlag(kNuvorLake)], 1);
    // `HEADLONG_KEYS` names a file for Zeriv's keys, which the bench keeps for measuring the stage.
    if (const char* keys = std::getenv("HEADLONG_KEYS"); keys && GetParam() == HXCharacterID::ZERIV)
        std::ofstream(keys) << Keys();
    EXPECT_LT(run.frames, 180 * 60) << "within three minutes";
    RecordProperty("seconds", run.frames / 60);
    RecordProperty("knockOuts", run.knockOuts);
}

class NuvorLakeClassicTest : public StageBot {
protected:
    void TearDown() override {
        HXSaveManager::gameMode = HXGameMode::DEMO;
        StageBot::TearDown();
    }
};

// Classic play runs no sequences: the mech waits beyond the combiners and the cube rises as the hero comes
// near, and the bot plays the lake through to the results all the same.
TEST_F(NuvorLakeClassicTest, InClassicPlayTheHeroStillReachesTheResults) {
    HXSaveManager::gameMode = HXGameMode::CLASSIC;
    const StageRun run = PlayStage("NuvorLake", HXCharacterID::ZERIV);
    EXPECT_TRUE(run.bossBeaten);
    ASSERT_TRUE(run.results) << "stuck by x " << run.furthestX << " after " << run.knockOuts << " knock-outs";
    EXPECT_LT(run.frames, 180 * 60) << "within three minutes";
    RecordProperty("seconds", run.frames / 60);
    RecordProperty("knockOuts", run.knockOuts);
}

std::string HeroName(const testing::TestParamInfo<HXCharacterID>& hero) {
    constexpr std::string_view kNames[] = {"Zeriv", "Vadod", "VadodOnTheBike", "Dadaz", "Rerir"};
    return std::string(kNames[static_cast<int>(hero.param)]);
}

INSTANTIATE_TEST_SUITE_P(EveryHero, NuvorLakeTest,
                         testing::Values(HXCharacterID::ZERIV, HXCharacterID::VADOD, HXCharacterID::DIZIRADAV,
                                         HXCharacterID::DADAZ, HXCharacterID::RERIR),
                         HeroName);

}  // namespace
}  // namespace headlong
