#include <cstdlib>
#include <fstream>

#include "engine/physics/collider.hpp"
#include "engine/scene/world.hpp"
#include "game/save/hx_save_manager.hpp"
#include "game/stage_objects/rg/rg_cliff_platform.hpp"
#include "support/player_test.hpp"
#include "support/stage_bot.hpp"

namespace headlong {
namespace {

constexpr int kRustGraveyard = 6;

class RustGraveyardTest : public StageBot, public testing::WithParamInterface<HXCharacterID> {};

// The hero runs the scrapyard by keys alone: through the snowball runs, over or through the trenches, past
// the crushers, down into the flooded pit, where it beats the spider for its card, and on to the results,
// which raise the scrapyard's story flag.
TEST_P(RustGraveyardTest, TheHeroRunsTheScrapyardAndBeatsTheSpiderForItsCard) {
    const StageRun run = PlayStage("RustGraveyard", GetParam());
    EXPECT_TRUE(run.results) << "stuck by x " << run.furthestX << " after " << run.frames << " at "
                             << player->position.x << "," << player->position.y << " lives lost "
                             << run.knockOuts;
    EXPECT_EQ(HXStage::currentStage->stageName, HXSaveManager::GetStageName(kRustGraveyard));
    StepUntil([] { return HXSaveManager::timeRecord[kRustGraveyard] > 0; });
    EXPECT_GT(HXSaveManager::timeRecord[kRustGraveyard], 0);
    EXPECT_TRUE(run.bossBeaten);
    EXPECT_GE(HXSaveManager::storyFlag[HXSaveManager::GetStoryFlag(kRustGraveyard)], 1);
    // `HEADLONG_KEYS` names a file for Zeriv's keys, which the bench keeps for measuring the stage.
    if (const char* keys = std::getenv("HEADLONG_KEYS"); keys && GetParam() == HXCharacterID::ZERIV)
        std::ofstream(keys) << Keys();
    RecordProperty("seconds", run.frames / 60);
    RecordProperty("knockOuts", run.knockOuts);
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

std::string HeroName(const testing::TestParamInfo<HXCharacterID>& hero) {
    constexpr std::string_view kNames[] = {"Zeriv", "Vadod", "VadodOnTheBike", "Dadaz", "Rerir"};
    return std::string(kNames[static_cast<int>(hero.param)]);
}

INSTANTIATE_TEST_SUITE_P(EveryHero, RustGraveyardTest,
                         testing::Values(HXCharacterID::ZERIV, HXCharacterID::VADOD, HXCharacterID::DADAZ,
                                         HXCharacterID::RERIR),
                         HeroName);

}  // namespace
}  // namespace headlong
