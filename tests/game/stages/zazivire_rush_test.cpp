#include "game/bosses/zazivire/boss_zazivire.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"
#include "support/stage_run_test.hpp"

namespace headlong {
namespace {

constexpr int kZazivireRush = 24;

class ZazivireRushTest : public EveryHeroStageTest {};

// The hero runs the harbour by keys alone, past the tubes and the lasers, and along the shore with Zazivire's
// beam after them, out into the open where the rocket carries them off; the results are the stage's own and
// raise its story flag.
TEST_P(ZazivireRushTest, TheHeroOutrunsTheChaserAndLeavesOnTheRocket) {
    const StageRun run = RunToResults({.scene = "ZazivireRush", .id = kZazivireRush});
    if (HasFatalFailure()) return;
    EXPECT_LT(run.frames, 3 * 60 * 60) << "within three minutes on the clock";
}

// Out on the open shore the chaser has gone outdoors and, once the hero takes the card, watches them leave.
TEST_F(StageBot, TheChaserGoesOutdoorsAndSeesTheHeroOffOnTheRocket) {
    PlayIn("ZazivireRush", HXCharacterID::ZERIV);
    BossZazivire& chaser = *FindFirst<BossZazivire>(Inactive::Include);
    player->position = {14400, -776};
    StepUntil([&] { return chaser.state == &BossZazivire::State_Default; });
    player->position = {28800, -776};
    StepUntil([&] { return chaser.state == &BossZazivire::State_Outdoor; });
    player->position = {30030, -776};
    StepUntil([&] { return chaser.state == &BossZazivire::State_Victory; });
    const Ref<Object> rocket = FindObject("Front Rocket");
    const float from = rocket->Position().x;
    Step(200);
    EXPECT_LT(rocket->Position().x, from - 300) << "the rocket carries the hero off";
    EXPECT_NEAR(player->position.x, rocket->Position().x, 30);
}

INSTANTIATE_TEST_SUITE_P(EveryHero, ZazivireRushTest, testing::ValuesIn(kEveryHero), HeroName);

}  // namespace
}  // namespace headlong
