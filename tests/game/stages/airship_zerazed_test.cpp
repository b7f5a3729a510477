#include "game/save/hx_save_manager.hpp"
#include "support/stage_run_test.hpp"

namespace headlong {
namespace {

class AirshipZerazedTest : public EveryHeroStageTest {};

// The hero runs the fleet by keys alone, riding the missiles and barrels from ship to ship, to the stern's
// goal and on to the results, which raise the airship's story flag.
TEST_P(AirshipZerazedTest, TheHeroRunsTheFleetFromBowToSternAndReachesTheResults) {
    RunToResults({.scene = "AirshipZerazed", .id = 4});
}

INSTANTIATE_TEST_SUITE_P(EveryHero, AirshipZerazedTest, testing::ValuesIn(kHeroesOnFoot), HeroName);

}  // namespace
}  // namespace headlong
