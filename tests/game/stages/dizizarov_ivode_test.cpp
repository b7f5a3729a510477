#include <fmt/format.h>

#include "engine/scene/world.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"
#include "support/player_test.hpp"
#include "support/stage_run_test.hpp"

namespace headlong {
namespace {

constexpr int kDizizarovIvode = 19;
/// A first run's length on the stage clock: at most three minutes.
constexpr int kFirstRunClock = 180 * 100;

class DizizarovIvodeTest : public EveryHeroStageTest {};

// The hero runs the storm tower by keys alone: through the doors that the circuits open, curled into the gaps
// in the wire, round the spin tower and up its lift, to the card at the lift's foot, which brings the
// results; they are kept as the tower's own and raise its story flag.
TEST_P(DizizarovIvodeTest, TheHeroRunsTheTowerAndReachesTheResults) {
    RunToResults({.scene = "DizizarovIvode", .id = kDizizarovIvode, .clockLimit = kFirstRunClock});
}

class IvodeLiftTest : public PlayerTest, public testing::WithParamInterface<HXCharacterID> {};

// A hero who runs into the lift's cage with right held and never presses up gets the lift climbing: with the
// fish from its stand, which she sets in by waiting in the cage, or without it, when the cage says what it
// runs on and the fish swims to her.
TEST_P(IvodeLiftTest, AHeroHoldingRightIntoTheCageGetsTheLiftClimbingWithTheFishOrWithout) {
    constexpr float kFromTheStand = 16350;
    constexpr float kPastTheStand = 16750;
    for (const float from : {kFromTheStand, kPastTheStand}) {
        SCOPED_TRACE(fmt::format("from {}", from));
        HXSaveManager::ResetStageFlags();
        PlayIn("DizizarovIvode", GetParam());
        const Ref<Object> lift = FindObject("Ivode Lift", Inactive::Include);
        const Ref<Object> notice = FindObject("Need Notice", Inactive::Include);
        const float liftFrom = lift->Position().y;
        player->position = {from, -768};
        Hold(kRight);
        bool told = false;
        StepUntil(
            [&] {
                KeepTheHeroAlive();
                told = told || (notice && notice->IsActiveInScene());
                return lift->Position().y > liftFrom + 100;
            },
            10 * 60);
        EXPECT_GT(lift->Position().y, liftFrom + 100) << "the lift climbs";
        EXPECT_EQ(told, from == kPastTheStand) << "only a hero without the fish is told of it";
        ReleaseAll();
    }
}

INSTANTIATE_TEST_SUITE_P(EveryHero, IvodeLiftTest, testing::ValuesIn(kEveryHero), HeroName);
INSTANTIATE_TEST_SUITE_P(EveryHero, DizizarovIvodeTest, testing::ValuesIn(kEveryHero), HeroName);

}  // namespace
}  // namespace headlong
