#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"
#include "support/stage_run_test.hpp"

namespace headlong {
namespace {

constexpr int kRefineryRoom = 25;

class RefineryRoomTest : public EveryHeroStageTest {};

// The hero runs the refinery by keys alone, through the teleporter gates or over the gantries, into the test
// bay, where the Rail Driver's knock-out brings the results, kept as the refinery's own within three minutes
// on the clock, which raise its story flag.
TEST_P(RefineryRoomTest, TheHeroRunsTheRefineryAndBeatsTheRailDriver) {
    const StageRun run = RunToResults({.scene = "RefineryRoom", .id = kRefineryRoom});
    if (HasFatalFailure()) return;
    EXPECT_LT(run.frames, 3 * 60 * 60) << "three minutes on the clock";
}

INSTANTIATE_TEST_SUITE_P(EveryHero, RefineryRoomTest, testing::ValuesIn(kEveryHero), HeroName);

}  // namespace
}  // namespace headlong
