#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"
#include "support/stage_run_test.hpp"

namespace headlong {
namespace {

constexpr int kDiamondPoint = 22;
/// A first run's length on the stage clock: at most three minutes.
constexpr int kFirstRunClock = 180 * 100;

class DiamondPointTest : public EveryHeroStageTest {};

// The hero runs the crown by keys alone, over the walk or through the grotto, along the summit and into the
// golmech's chamber, whose fight brings the results: kept as the stage's own, within three minutes on the
// clock, and raising its story flag, which clears the volcano's mission.
TEST_P(DiamondPointTest, TheHeroRunsTheCrownBeatsTheGolmechAndReachesTheResults) {
    RunToResults({.scene = "DiamondPoint", .id = kDiamondPoint, .clockLimit = kFirstRunClock});
}

INSTANTIATE_TEST_SUITE_P(EveryHero, DiamondPointTest, testing::ValuesIn(kEveryHero), HeroName);

}  // namespace
}  // namespace headlong
