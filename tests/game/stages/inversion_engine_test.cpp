#include "engine/scene/world.hpp"
#include "game/gimmicks/hazards/falling_column.hpp"
#include "game/runtime/damage/foe.hpp"
#include "game/runtime/damage/hx_base_enemy.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"
#include "support/player_test.hpp"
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

using EngineHeartTest = PlayerTest;

// A hero who sets off the heart's column and at once turns back out under it is not shut out of the machine's
// hall: the column waits while she is back outside, and drops behind her once she runs in again, when the
// machine wakes.
TEST_F(EngineHeartTest, TheColumnWaitsForAHeroWhoTurnsBackAndDropsBehindHerWhenSheComesIn) {
    PlayIn("InversionEngine", HXCharacterID::DADAZ);
    const Ref<FallingColumn> column = FindObject<FallingColumn>("Heart Column", Inactive::Include);
    const Ref<HXBaseEnemy> machine = FindObject<HXBaseEnemy>("Kakugan", Inactive::Include);
    player->position = {11450, -768};
    Hold(kRight);
    StepUntil([&] { return player->position.x > column->parentObject->triggerXPosition; }, 900);
    Release(kRight);
    Hold(kLeft);
    StepUntil([&] {
        KeepTheHeroAlive();
        return player->position.x < 11450;
    });
    Release(kLeft);
    StepSeconds(3);
    EXPECT_FALSE(column->hasFallen) << "it waits for her";
    Hold(kRight);
    StepUntil([&] {
        KeepTheHeroAlive();
        return column->hasFallen;
    });
    EXPECT_GT(player->position.x, column->position.x) << "it drops behind her";
    StepUntil([&] {
        KeepTheHeroAlive();
        return Foe::Of(*machine)->IsActivated();
    });
}

INSTANTIATE_TEST_SUITE_P(EveryHero, InversionEngineTest, testing::ValuesIn(kEveryHero), HeroName);

}  // namespace
}  // namespace headlong
