#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"
#include "support/stage_run_test.hpp"

namespace headlong {
namespace {

constexpr int kInversionEngine = 27;
/// A first run's length on the stage clock: at most three minutes.
constexpr int kFirstRunClock = 180 * 100;

class InversionEngineTest : public EveryHeroStageTest {};

// The hero runs the engine decks by keys alone, ahead of the hunt or hidden from it under the vents, over or
// under the strips of the upper route, through the door that a curled-up hero opens, past the double at the
// engine's heart to Kakugan, whose card brings the results within three minutes on the clock; they are kept
// as the engine's and raise its flag.
TEST_P(InversionEngineTest, TheHeroRunsTheEngineDecksBeatsKakuganAndReachesTheResults) {
    RunToResults({.scene = "InversionEngine", .id = kInversionEngine, .clockLimit = kFirstRunClock});
}

INSTANTIATE_TEST_SUITE_P(EveryHero, InversionEngineTest, testing::ValuesIn(kEveryHero), HeroName);

}  // namespace
}  // namespace headlong
