#include "engine/physics/collider.hpp"
#include "engine/scene/world.hpp"
#include "game/save/hx_save_manager.hpp"
#include "game/stage_objects/rg/rg_cliff_platform.hpp"
#include "support/player_test.hpp"
#include "support/stage_run_test.hpp"

namespace headlong {
namespace {

constexpr int kRustGraveyard = 6;

class RustGraveyardTest : public EveryHeroStageTest {};

// The hero runs the scrapyard by keys alone: through the snowball runs, over or through the trenches, past
// the crushers, down into the flooded pit, where it beats the spider for its card, and on to the results,
// which raise the scrapyard's story flag.
TEST_P(RustGraveyardTest, TheHeroRunsTheScrapyardAndBeatsTheSpiderForItsCard) {
    const StageRun run = RunToResults({.scene = "RustGraveyard", .id = kRustGraveyard});
    if (HasFatalFailure()) return;
    EXPECT_TRUE(run.bossBeaten);
}

using RustGraveyardClimbTest = PlayerTest;

// The upper route: the first pair of ledges, stood on in turn, carries the slowest hero high enough that a
// running jump from the top one lands on the girder walk.
TEST_F(RustGraveyardClimbTest, TheFirstLedgesLiftAHeroWithinAJumpOfTheGirderWalk) {
    PlayIn("RustGraveyard", HXCharacterID::DADAZ);
    player->position = {5200, -830};
    Step(5);
    RGCliffPlatform& low = *FindObject<RGCliffPlatform>("Ledge A Low", Inactive::Include);
    RGCliffPlatform& high = *FindObject<RGCliffPlatform>("Ledge A High", Inactive::Include);
    for (RGCliffPlatform* next : {&high, &low, &high, &low}) {
        StandOn(next->position + Vec2(0, 8), next->object->Get<Collider>());
        Step();
        StepUntil([&] { return !low.Swinging() && !high.Swinging(); }, 120);
    }
    const RGCliffPlatform& top = low.position.y > high.position.y ? low : high;
    StandOn(top.position + Vec2(0, 8), top.object->Get<Collider>());
    Hold(kRight);
    Step(6);
    Press(kJump);
    Hold(kJump);
    StepUntil([&] { return player->onGround && player->position.x > 5560; }, 240);
    ReleaseAll();
    EXPECT_GT(player->position.y, -460) << "on the girder walk, whose deck is at -440";
}

INSTANTIATE_TEST_SUITE_P(EveryHero, RustGraveyardTest, testing::ValuesIn(kHeroesOnFoot), HeroName);

}  // namespace
}  // namespace headlong
