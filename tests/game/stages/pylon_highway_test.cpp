#include "game/save/hx_save_manager.hpp"
#include "support/stage_run_test.hpp"

namespace headlong {
namespace {

constexpr int kPylonHighway = 9;

class PylonHighwayTest : public EveryHeroStageTest {};

// The hero runs the highway by keys alone: through the barricades, over the gap between the spans, past the
// door machine on its ramp and over the girder gate, to the train machine on the racing road and the results.
TEST_P(PylonHighwayTest, TheHeroRunsTheHighwayBeatsTheTrainAndReachesTheResults) {
    const StageRun run = RunToResults({.scene = "PylonHighway", .id = kPylonHighway});
    if (HasFatalFailure()) return;
    EXPECT_TRUE(run.bossBeaten) << "stuck by x " << run.furthestX;
}

INSTANTIATE_TEST_SUITE_P(EveryHero, PylonHighwayTest, testing::ValuesIn(kHeroesOnFoot), HeroName);

}  // namespace
}  // namespace headlong
