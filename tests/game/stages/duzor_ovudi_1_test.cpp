#include <cmath>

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

class DuzorOvudi1WellTest : public PlayerTest, public testing::WithParamInterface<HXCharacterID> {};

// A hero who falls short of a drum into either deep well climbs out with right held and a jump tapped now and
// then, as anyone tries in water, long before her air runs out and without losing a petal.
TEST_P(DuzorOvudi1WellTest, AHeroWhoFallsIntoAWellClimbsOutByTappedJumps) {
    constexpr float kWells[] = {8000, 10000};
    constexpr float kWellWidth = 500;
    constexpr float kTapEvery = 1.5f;  // Seconds.
    constexpr float kClimbedOutWithin = 15;
    for (const float well : kWells) {
        SCOPED_TRACE(well);
        PlayIn("DuzorOvudi1", GetParam());
        player->position = {well + 60, -900};
        player->velocity = {};
        const float health = player->health;
        Hold(kRight);
        bool out = false;
        for (int frame = 0; frame < kClimbedOutWithin * 60 && !out; ++frame) {
            std::fmod(frame / 60.0f, kTapEvery) < 1.0f / 6 ? Hold(kJump) : Release(kJump);
            Step();
            out = player->position.x > well + kWellWidth + 100 && player->position.y > -850;
        }
        EXPECT_TRUE(out) << "still in the well at " << player->position.x << ", " << player->position.y;
        EXPECT_EQ(player->health, health);
        ReleaseAll();
    }
}

INSTANTIATE_TEST_SUITE_P(EveryHero, DuzorOvudi1WellTest, testing::ValuesIn(kEveryHero), HeroName);
INSTANTIATE_TEST_SUITE_P(EveryHero, DuzorOvudi1Test, testing::ValuesIn(kEveryHero), HeroName);

}  // namespace
}  // namespace headlong
