#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"
#include "support/stage_run_test.hpp"

namespace headlong {
namespace {

constexpr int kGravityBubble = 23;

class GravityBubbleTest : public EveryHeroStageTest {};

// The hero runs the islands by keys alone, past the bubble walls, through the jet streams or over the foam
// walks, to the island's edge, where LemonBread's card brings the results, which are kept as the stage's own
// and raise its story flag.
TEST_P(GravityBubbleTest, TheHeroCrossesTheIslandsAndReachesTheResults) {
    RunToResults({.scene = "GravityBubble", .id = kGravityBubble});
}

INSTANTIATE_TEST_SUITE_P(EveryHero, GravityBubbleTest, testing::ValuesIn(kEveryHero), HeroName);

}  // namespace
}  // namespace headlong
