#include "support/world_map_test.hpp"

#include "engine/scene/world.hpp"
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

}  // namespace headlong
