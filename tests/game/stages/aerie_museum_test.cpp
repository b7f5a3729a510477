#include "game/save/hx_save_manager.hpp"
#include "support/stage_run_test.hpp"

namespace headlong {
namespace {

class AerieMuseumTest : public EveryHeroStageTest {};

// The hero runs the dark museum by keys alone, from the entrance hall round its three loops to the crab in
// the hangar and on to the results, which are kept as the museum's own.
TEST_P(AerieMuseumTest, TheHeroRunsTheMuseumBeatsThePincerAndReachesTheResults) {
    const StageRun run = RunToResults({.scene = "AerieMuseum", .id = 3});
    if (HasFatalFailure()) return;
    EXPECT_TRUE(run.bossBeaten) << "stuck by x " << run.furthestX;
    EXPECT_EQ(run.loops, 3);
}

INSTANTIATE_TEST_SUITE_P(EveryHero, AerieMuseumTest, testing::ValuesIn(kHeroesOnFoot), HeroName);

}  // namespace
}  // namespace headlong
