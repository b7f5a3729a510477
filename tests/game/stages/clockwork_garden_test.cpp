#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"
#include "support/stage_run_test.hpp"

namespace headlong {
namespace {

constexpr int kClockworkGarden = 26;
/// A first run's length on the stage clock: at most three minutes.
constexpr int kFirstRunClock = 180 * 100;

class ClockworkGardenTest : public EveryHeroStageTest {};

// The hero runs the garden by keys alone, over or under the glass walks, up the shaft's rail and past the
// tanks, to the rose bed, where Rosebud's fall brings the results within three minutes on the clock; they
// are kept as the garden's and raise its flag.
TEST_P(ClockworkGardenTest, TheHeroRunsTheGardenBeatsRosebudAndReachesTheResults) {
    RunToResults({.scene = "ClockworkGarden", .id = kClockworkGarden, .clockLimit = kFirstRunClock});
}

INSTANTIATE_TEST_SUITE_P(EveryHero, ClockworkGardenTest, testing::ValuesIn(kEveryHero), HeroName);

}  // namespace
}  // namespace headlong
