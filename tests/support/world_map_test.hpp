#pragma once

#include <string_view>

#include "engine/input/key_code.hpp"
#include "game/hub/map/menu_classic.hpp"
#include "game/hub/map/menu_world_map.hpp"
#include "support/stage_test.hpp"

namespace headlong {

/// The adventure's world map, entered where a game that has seen the guard lesson left it: the first place
/// of map one.
class AdventureMapTest : public StageTest {
protected:
    void SetUp() override;
    /// Enters "AdventureMenu" and steps the map's first frame.
    Ref<MenuWorldMap> EnterMap();
    /// Gives the open map one more screen, hidden, holding the one place whose icon `icon` describes.
    HXMapLocation& AddScreen(const Ref<MenuWorldMap>& map, std::string_view icon);

    /// Raises every story flag up to `last` as far as the map takes them.
    static void OpenStoryTo(int last);
    /// Enters the map at `location` of `screen` and steps until it waits for the player.
    Ref<MenuWorldMap> EnterAt(int screen, int location);
    /// Walks the road that `key` takes, to its end.
    void Walk(const Ref<MenuWorldMap>& map, KeyCode key);
};

/// Classic mode's board of tiles, entered as the save stands.
class ClassicMapTest : public StageTest {
protected:
    /// Enters "ClassicMenu", stepping only until its objects are registered.
    Ref<MenuClassic> OpenMap();
    /// Enters "ClassicMenu" and steps until the map waits for the player.
    Ref<MenuClassic> EnterMap();
};

}  // namespace headlong
