/*
 * Plays through menus and maps by pressing keys and watching which scene runs and which state a
 * menu is in. Each helper waits for its screen to be ready, acts, and leaves the game where the
 * next can take over: `Restart` ends at the main menu, `ConfirmOnTo` goes on from there, and the
 * map helpers lead to a stage that `PlayToResults` plays. Most waits press keys inside the
 * condition given to `StepUntil`, and those presses run frames of their own, so a limit counts
 * checks and more frames than that may pass.
 */
#include "support/journey_test.hpp"

#include "engine/base/startup.hpp"
#include "engine/platform/user_files.hpp"
#include "engine/scene/scenes.hpp"
#include "engine/scene/world.hpp"
#include "game/hub/map/menu_world_map_confirm.hpp"
#include "game/menus/new_game/menu_tutorial_prompt.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"

namespace headlong {
namespace {

constexpr int kConfirmEvery = 30;
constexpr int kPanelTapEvery = 20;
constexpr int kFirstStage = 1;

bool Running(std::string_view scene) {
    // The name alone is not enough, as a load may still be under way.
    return Scenes::CurrentName() == scene && !Scenes::IsLoading();
}

}  // namespace

void JourneyTest::ConfirmOnTo(std::string_view scene, int limit) {
    int tick = 0;
    StepUntil(
        [&] {
            // Counting up first puts the first confirmation at the 30th check, not at once.
            if (++tick % kConfirmEvery == 0) {
                // Moves off the choice that Return would otherwise confirm, which is how the
                // tutorial is declined.
                if (FindFirst<MenuTutorialPrompt>()) Press(KeyCode::DownArrow);
                Tap(KeyCode::Return);
            }
            return Running(scene);
        },
        limit);
}

void JourneyTest::Restart() {
    // The save manager outlives scene loads, and a new program makes its own, which reads the files again.
    if (HXSaveManager::currentSave) Destroy(HXSaveManager::currentSave->object);
    Step();
    OnStartup::RunAll();
    // Set after the startup code and before the main menu loads, so the new session uses this
    // test's folder.
    UserFiles::SetFolder(dataFolder.Path());
    // A time for the first stage still in memory here would mean that the old session survived,
    // and a later check of the saved files would prove nothing.
    ASSERT_FALSE(HXSaveManager::timeRecord.HasIndex(kFirstStage) &&
                 HXSaveManager::timeRecord[kFirstStage] != 0);
    Load("MainMenu");
}

Ref<MenuWorldMap> JourneyTest::AwaitWorldMap() {
    StepUntil(
        [] {
            const Ref<MenuWorldMap> map = FindFirst<MenuWorldMap>();
            return HXStage::objectsRegistered && map && map->state == &MenuWorldMap::State_Default;
        },
        3600);
    // Null if the wait ran out with no map in the scene, which is why `WalkTo` asserts it.
    return FindFirst<MenuWorldMap>();
}

void JourneyTest::WalkTo(KeyCode key, int screen, int place) {
    const Ref<MenuWorldMap> map = AwaitWorldMap();
    ASSERT_TRUE(map);
    Press(key);
    StepUntil(
        [&] {
            // Waits for the default state as well as the place, so that the map is ready for the
            // next key on return.
            return map->currentMap == screen && map->currentLocation == place &&
                   map->state == &MenuWorldMap::State_Default;
        },
        1200);
    ASSERT_EQ(map->currentMap, screen);
    ASSERT_EQ(map->currentLocation, place);
}

Ref<MenuClassic> JourneyTest::AwaitClassicMap() {
    int tick = 0;
    StepUntil(
        [&] {
            const Ref<MenuClassic> map = FindFirst<MenuClassic>();
            // What the board shows by itself, such as the first stage's capsule, is read and closed.
            if (map && map->state == &MenuClassic::State_WaitForMenu && ++tick % kConfirmEvery == 0)
                Tap(KeyCode::Return);
            return HXStage::objectsRegistered && map && map->state == &MenuClassic::State_Default &&
                   map->StageRevealCheck() < 0;
        },
        3600);
    return FindFirst<MenuClassic>();
}

void JourneyTest::MoveTo(KeyCode key, int tile) {
    const Ref<MenuClassic> map = AwaitClassicMap();
    ASSERT_TRUE(map);
    Press(key);
    // There is no wait here, unlike in `WalkTo`: the cursor must have arrived within the two
    // frames that `Press` runs.
    ASSERT_EQ(map->currentTile, tile);
}

void JourneyTest::EnterPlace(std::string_view scene) {
    Press(kJump);
    int tick = 0;
    StepUntil(
        [&] {
            const Ref<MenuWorldMapConfirm> panel = FindFirst<MenuWorldMapConfirm>();
            const bool starting = panel && panel->state == &MenuWorldMapConfirm::State_Transition;
            // Taps stop once the panel begins its transition; from then on this only waits for the
            // scene.
            if (panel && !starting && ++tick % kPanelTapEvery == 0) Tap(kJump);
            return Running(scene);
        },
        1200);
}

StageRun JourneyTest::PlayToResults(std::string_view map) {
    const StageRun run = PlayLoadedStage();
    // A run without results has nothing to confirm, so it is returned at once for the caller to
    // judge.
    if (run.results) ConfirmOnTo(map);
    return run;
}

}  // namespace headlong
