#pragma once

#include <string_view>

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
