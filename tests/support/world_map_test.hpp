#pragma once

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
};

}  // namespace headlong
