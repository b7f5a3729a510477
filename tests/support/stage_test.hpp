#pragma once

#include <string>

#include "game/runtime/hx_stage.hpp"
#include "support/engine_test.hpp"

namespace headlong {

class MenuText;

/// An `EngineTest` in a stage.
class StageTest : public EngineTest {
protected:
    /// Lines of a scene: a short floor with the hero's spawn point over it.
    static constexpr std::string_view kHeroOnFloor = R"(
- {template: Earth Terrain, at: [0, -300], PathTerrain: {path: 'by 900 0, fill -99'}}
- {template: Spawn Point, at: [100, -260]}
)";

    /// Loads the stage kit and a YAML list of further objects, a line or block for each, and steps until the
    /// objects are registered.
    void LoadStage(std::string_view objects = "");

    /// Loads a real scene, and steps until its objects are registered.
    void Enter(std::string_view scene);

    /// A stage of `kHeroOnFloor`, paused by the pause key a second after it starts.
    void LoadPausedStage();

    /// Opens the cutscene pause menu with the pause key and, once it has slid in, chooses to skip.
    void SkipFromTheCutscenePause();

    /// Hands out `count` copies of the basic shot's pool, spoils each (power 99, not spent on a hit, through
    /// the terrain) and gives them back, so that a shot handed out next shows whether its spawner sets its
    /// own.
    static void SpoilPooledShots(int count);

    /// What a menu text shows.
    static std::string Shown(const Ref<MenuText>& text);

    template <class T>
    static int CountActive() {
        int count = 0;
        for ([[maybe_unused]] T& active : T::Active()) ++count;
        return count;
    }
};

}  // namespace headlong
