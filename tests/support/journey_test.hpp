#pragma once

#include <string_view>

#include "engine/input/key_code.hpp"
#include "game/hub/map/menu_classic.hpp"
#include "game/hub/map/menu_world_map.hpp"
#include "support/stage_bot.hpp"

namespace headlong {

/// The game as a player meets it, from the program's start, by keys alone, on a data folder that outlives
/// each restart.
class JourneyTest : public StageBot {
protected:
    /// Confirms whatever each screen offers, but declines the tutorial, until `scene` is running.
    void ConfirmOnTo(std::string_view scene, int limit = 3600);
    /// The program starting afresh, on the same data folder, at its main menu; nothing of the game it played
    /// is left in memory.
    void Restart();

    /// Steps until the world map, its scene begun, waits for the player, and returns it.
    Ref<MenuWorldMap> AwaitWorldMap();
    /// Walks the world map's road that `key` takes, and steps until the hero waits at `place` of `screen`.
    void WalkTo(KeyCode key, int screen, int place);
    /// Steps until the classic board waits for the player, its reveals done, and returns it.
    Ref<MenuClassic> AwaitClassicMap();
    /// Moves the classic board's cursor by `key`, which must bring it to tile `tile`.
    void MoveTo(KeyCode key, int tile);

    /// Picks the place under the hero or the cursor and starts it from its panel, by the jump key, until
    /// `scene` is running.
    void EnterPlace(std::string_view scene);
    /// Plays the stage just entered to its results, and confirms them until `map` runs again.
    StageRun PlayToResults(std::string_view map);
};

}  // namespace headlong
