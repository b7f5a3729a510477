#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"
#include "support/stage_run_test.hpp"

namespace headlong {
namespace {

constexpr int kLunarCannon = 28;

class LunarCannonTest : public EveryHeroStageTest {};

// The hero runs the crater's rim, rides the lifts down to the breech and beats Lunar Command at its console,
// whose card brings the results, kept as the cannon's own and raising its story flag, within three minutes.
TEST_P(LunarCannonTest, TheHeroRidesDownToTheBreechAndReachesTheResults) {
    RunToResults({.scene = "LunarCannon", .id = kLunarCannon, .clockLimit = 3 * 60 * 100});
}

INSTANTIATE_TEST_SUITE_P(EveryHero, LunarCannonTest, testing::ValuesIn(kEveryHero), HeroName);

}  // namespace
}  // namespace headlong
