#include "engine/scene/world.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"
#include "support/stage_run_test.hpp"

namespace headlong {
namespace {

constexpr int kNuvorLake = 17;

class NuvorLakeTest : public EveryHeroStageTest {};

// The hero runs the shore by keys alone, over the bridges and past the bubbles, across the combiner island,
// and on in the mech to the Monster Cube, whose card brings the results, kept as the lake's own.
TEST_P(NuvorLakeTest, TheHeroRunsTheLakeAndReachesTheResults) {
    const StageRun run = RunToResults({.scene = "NuvorLake", .id = kNuvorLake});
    if (HasFatalFailure()) return;
    EXPECT_LT(run.frames, 180 * 60) << "within three minutes";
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

INSTANTIATE_TEST_SUITE_P(EveryHero, NuvorLakeTest, testing::ValuesIn(kEveryHero), HeroName);

}  // namespace
}  // namespace headlong
