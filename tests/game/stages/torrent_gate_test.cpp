#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"
#include "support/stage_run_test.hpp"

namespace headlong {
namespace {

constexpr int kTorrentGate = 15;
constexpr int kThreeMinutes = 3 * 60 * 100;  ///< Hundredths of a second on the stage clock.

class TorrentGateTest : public EveryHeroStageTest {};

// The hero runs the gorge by keys alone, by whichever rides take it, to the card over the plunge pool, which
// brings the results, kept as the gorge's own, and raises its story flag; within three minutes on the clock.
TEST_P(TorrentGateTest, TheHeroRunsTheGorgeAndReachesTheResults) {
    RunToResults({.scene = "TorrentGate", .id = kTorrentGate, .clockLimit = kThreeMinutes});
}

INSTANTIATE_TEST_SUITE_P(EveryHero, TorrentGateTest, testing::ValuesIn(kEveryHero), HeroName);

}  // namespace
}  // namespace headlong
