#include "game/save/hx_save_manager.hpp"
#include "support/player_test.hpp"
#include "support/stage_run_test.hpp"

namespace headlong {
namespace {

constexpr int kDuzorOvudi1 = 11;

class DuzorOvudi1Test : public EveryHeroStageTest {};

// The hero runs the opera by keys alone: across the front, over the plates or through the dressing rooms,
// through the flooded undercroft past the machine's ambushes and over the drums, and beats ZidarAva in the
// cistern from its piers. The results keep the stage's time and raise its flag.
TEST_P(DuzorOvudi1Test, TheHeroRunsTheOperaAndBeatsTheWaterMachine) {
    RunToResults({.scene = "DuzorOvudi1", .id = kDuzorOvudi1, .frameLimit = 60 * 60 * 5});
}

class DuzorOvudi1GrubsTest : public PlayerTest {};

// The grubs that the hero wakes in the opera stay behind: once the hero has run on, each buries itself again
// at its hole, so that none follows her down into the cistern to bite through her fight with the water
// machine.
TEST_F(DuzorOvudi1GrubsTest, NoGrubWokenOnTheWayFollowsTheHeroIntoTheCistern) {
    PlayIn("DuzorOvudi1", HXCharacterID::ZERIV);
    EXPECT_GE(ExpectNoWokenGrubFollowsPast({22700, -780}, 22300), 4u);
}

INSTANTIATE_TEST_SUITE_P(EveryHero, DuzorOvudi1Test, testing::ValuesIn(kEveryHero), HeroName);

}  // namespace
}  // namespace headlong
