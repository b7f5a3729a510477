#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/scenes.hpp"
#include "engine/scene/world.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"
#include "support/stage_run_test.hpp"
#include "support/stage_test.hpp"

namespace headlong {
namespace {

constexpr int kWarshipCore = 30;

class WarshipCoreTest : public EveryHeroStageTest {};

// The hero runs the reactor by keys alone, over the gantries or through the trenches, through the lead-in to
// the last fight, where Zazivire's ending brings the results, which are kept as the core's own and raise
// its story flag.
TEST_P(WarshipCoreTest, TheHeroRunsTheCoreBeatsZazivireAndReachesTheResults) {
    RunToResults({.scene = "WarshipCore", .id = kWarshipCore});
}

// Its results lead on to the credits, in the story and in classic play alike, and the credits roll on to the
// title.
TEST_F(StageBot, WarshipCoresResultsRollTheCreditsOnToTheTitleInBothModes) {
    for (const HXGameMode mode : {HXGameMode::ADVENTURE, HXGameMode::CLASSIC}) {
        SCOPED_TRACE(static_cast<int>(mode));
        HXSaveManager::gameMode = mode;
        HXSaveManager::storyFlag[HXSaveManager::GetStoryFlag(kWarshipCore)] = 0;
        const StageRun run = PlayStage("WarshipCore", HXCharacterID::ZERIV);
        ASSERT_TRUE(run.results) << "stuck by x " << run.furthestX;
        int tick = 0;
        const auto confirmOnTo = [&](std::string_view scene, int limit) {
            return StepUntil(
                [&] {
                    Hold(kAttack);
                    if (++tick % 30 == 0) Tap(KeyCode::Return);
                    return Scenes::CurrentName() == scene && !Scenes::IsLoading();
                },
                limit);
        };
        ASSERT_GE(confirmOnTo("Credits", 3600), 0);
        EXPECT_GE(HXSaveManager::storyFlag[HXSaveManager::GetStoryFlag(kWarshipCore)], 1);
        EXPECT_GT(HXSaveManager::timeRecord[kWarshipCore], 0);
        ASSERT_GE(confirmOnTo("MainMenu", 60 * 60 * 4), 0);
        EXPECT_EQ(HXSaveManager::menuToLoad, HXSaveManager::MENU_TITLE);
        Release(kAttack);
    }
    HXSaveManager::gameMode = HXGameMode::ADVENTURE;
}

class WarshipCoreLookTest : public StageTest {};

// The dark cover that hides the reactor's shaft until the lead-in fades it spans the arena's widest view and
// no more: a hero on the decks before it, up to the last checkpoint's view, sees the backdrop.
TEST_F(WarshipCoreLookTest, TheShaftsCoverHidesTheArenaAloneNotTheDecksBeforeIt) {
    Enter("WarshipCore");
    const Ref<SpriteRenderer> cover = FindObject<SpriteRenderer>("Shaft Cover", Inactive::Include);
    ASSERT_TRUE(cover);
    const Rect covered = cover->Bounds();
    constexpr float kLastCheckpointViewRight = 12100 + 320;
    const Rect widestArenaView{{12628, -984}, {14100, -156}};
    EXPECT_GT(covered.min.x, kLastCheckpointViewRight);
    EXPECT_LE(covered.min.x, widestArenaView.min.x);
    EXPECT_GE(covered.max.x, widestArenaView.max.x);
    EXPECT_LE(covered.min.y, widestArenaView.min.y);
    EXPECT_GE(covered.max.y, widestArenaView.max.y);
}

INSTANTIATE_TEST_SUITE_P(EveryHero, WarshipCoreTest, testing::ValuesIn(kEveryHero), HeroName);

}  // namespace
}  // namespace headlong
