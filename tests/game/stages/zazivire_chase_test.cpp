#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"
#include "support/stage_run_test.hpp"

namespace headlong {
namespace {

constexpr int kZazivireChase = 32;
/// A first run's length on the stage clock: at most three minutes.
constexpr int kFirstRunClock = 180 * 100;

class ZazivireChaseTest : public EveryHeroStageTest {};

// The ship takes the hero off the quay and the bot flies it by keys alone through the storm, the tenders'
// lanes and the mines, and shoots the crab off the fortress's stern; the escape brings the results, which are
// kept as the stage's own and raise its story flag.
TEST_P(ZazivireChaseTest, TheShipChasesTheFortressAndBeatsItsGuardToTheResults) {
    RunToResults({.scene = "ZazivireChase", .id = kZazivireChase, .clockLimit = kFirstRunClock});
}

INSTANTIATE_TEST_SUITE_P(EveryHero, ZazivireChaseTest, testing::ValuesIn(kEveryHero), HeroName);

}  // namespace
}  // namespace headlong
