/*
 * Drives the two map menus to known states for tests. The adventure fixture writes the save's
 * static fields before entering the scene, then steps until the map's state shows that it is
 * ready.
 */
#include "support/world_map_test.hpp"

#include <fmt/format.h>

#include "engine/scene/world.hpp"
#include "game/hud/elements/menu_text.hpp"
#include "game/save/hx_save_manager.hpp"

namespace headlong {

void AdventureMapTest::SetUp() {
    HXSaveManager::guardTutorialSeen = true;
    HXSaveManager::lastMap = 1;
    HXSaveManager::lastMapLocation = 0;
}

Ref<MenuWorldMap> AdventureMapTest::EnterMap() {
    Enter("AdventureMenu");
    const Ref<MenuWorldMap> map = FindFirst<MenuWorldMap>();
    Step();
    return map;
}

void AdventureMapTest::OpenStoryTo(int last) {
    // Flags count from 1, so `last` of 3 sets flags 1, 2 and 3, and 0 sets none.
    for (int flag = 1; flag <= last; ++flag) HXSaveManager::storyFlag[flag] = 2;
}

Ref<MenuWorldMap> AdventureMapTest::EnterAt(int screen, int location) {
    HXSaveManager::lastMap = screen;
    HXSaveManager::lastMapLocation = location;
    const Ref<MenuWorldMap> map = EnterMap();
    StepUntil([&] { return map->state == &MenuWorldMap::State_Default; });
    return map;
}

void AdventureMapTest::Walk(const Ref<MenuWorldMap>& map, KeyCode key) {
    Press(key);
    // Right after the key press the map may still be in its default state, so waiting for that
    // alone could return before the walk began.
    StepUntil([&] { return map->state == &MenuWorldMap::State_Walking; }, 30);
    StepUntil([&] { return map->state == &MenuWorldMap::State_Default; });
}

HXMapLocation& AdventureMapTest::AddScreen(const Ref<MenuWorldMap>& map, std::string_view icon) {
    HXMap& screen = map->maps.emplace_back();
    // Doubled braces come out of the formatter as single ones; only `{}` takes the icon's text.
    screen.mapObj =
        Place(fmt::format("{{name: Further Screen, active: false, layer: 8, children: [{}]}}", icon));
    screen.mapHeight = 360;
    // Each added screen gets its own road entry, keeping the two lists growing together.
    map->roadMap.emplace_back();
    HXMapLocation& place = screen.locations.emplace_back();
    // The screen was placed inactive, so the search must include inactive children to find the
    // icon.
    place.icon = screen.mapObj->GetInChildren<MenuText>(Inactive::Include);
    return place;
}

Ref<MenuClassic> ClassicMapTest::OpenMap() {
    Enter("ClassicMenu");
    return FindFirst<MenuClassic>();
}

Ref<MenuClassic> ClassicMapTest::EnterMap() {
    const Ref<MenuClassic> map = OpenMap();
    StepUntil([&] { return map->state == &MenuClassic::State_Default; });
    return map;
}

}  // namespace headlong
