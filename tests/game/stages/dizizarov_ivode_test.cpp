#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"
#include "support/stage_run_test.hpp"

namespace headlong {
namespace {

constexpr int kDizizarovIvode = 19;
/// A first run's length on the stage clock: at most three minutes.
constexpr int kFirstRunClock = 180 * 100;

class DizizarovIvodeTest : public EveryHeroStageTest {};

// The hero runs the storm tower by keys alone: through the doors that the circuits open, curled into the gaps
// in the wire, round the spin tower and up its lift, to the card at the lift's foot, which brings the
// results; they are kept as the tower's own and raise its story flag.
TEST_P(DizizarovIvodeTest, TheHeroRunsTheTowerAndReachesTheResults) {
    RunToResults({.scene = "DizizarovIvode", .id = kDizizarovIvode, .clockLimit = kFirstRunClock});
}

INSTANTIATE_TEST_SUITE_P(EveryHero, DizizarovIvodeTest, testing::ValuesIn(kEveryHero), HeroName);

}  // namespace
}  // namespace headlong
