#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"
#include "support/stage_run_test.hpp"

namespace headlong {
namespace {

constexpr int kMagmaSummit = 21;
/// A first run's length on the stage clock: at most three minutes.
constexpr int kFirstRunClock = 180 * 100;

class MagmaSummitTest : public EveryHeroStageTest {};

// The hero climbs the volcano's flank by keys alone, through its heat, over or under the shelf, past the
// drill nests and down into the crater, where the drill worm's fall raises the floor again and the card on
// the rim brings the results, within three minutes on the clock; they are kept as the summit's and raise its
// flag.
TEST_P(MagmaSummitTest, TheHeroClimbsTheSummitBeatsTheDrillWormAndReachesTheResults) {
    RunToResults({.scene = "MagmaSummit", .id = kMagmaSummit, .clockLimit = kFirstRunClock});
}

INSTANTIATE_TEST_SUITE_P(EveryHero, MagmaSummitTest, testing::ValuesIn(kEveryHero), HeroName);

}  // namespace
}  // namespace headlong
