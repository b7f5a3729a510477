#include "engine/audio/audio_clip.hpp"
#include "engine/content/catalog.hpp"
#include "engine/input/key_code.hpp"
#include "game/hub/map/menu_world_map.hpp"
#include "game/hud/elements/menu_text.hpp"
#include "game/save/hx_save_manager.hpp"
#include "support/world_map_test.hpp"

namespace headlong {
namespace {

using Save = HXSaveManager;

constexpr int kRozeriScreen = 3;
constexpr int kAdventureSquare = 2;
constexpr int kToTheIsland = 5;
constexpr int kIslandScreen = 4;

/// The floating island's screen, reached by skyship from Adventure Square.
class IslandMapTest : public AdventureMapTest {
protected:
    static void Open(int last) {
        for (int flag = 1; flag <= 40; ++flag) Save::storyFlag[flag] = flag <= last ? 2 : 0;
    }
    Ref<MenuWorldMap> EnterAtTheSquare() {
        Save::lastMap = kRozeriScreen;
        Save::lastMapLocation = kAdventureSquare;
        const Ref<MenuWorldMap> map = EnterMap();
        StepUntil([&] { return map->state == &MenuWorldMap::State_Default; });
        return map;
    }
    void Walk(const Ref<MenuWorldMap>& map, KeyCode key) {
        Press(key);
        StepUntil([&] { return map->state == &MenuWorldMap::State_Walking; }, 30);
        StepUntil([&] { return map->state == &MenuWorldMap::State_Default; });
    }
};

// The landing north of the square waits for the bridge's mission (flag 27); then the skyship takes the hero
// to the island's screen, whose bridge is open, whose port waits for the bridge's own flag 31 and whose storm
// tower waits for the port's 32.
TEST_F(IslandMapTest, TheSkyshipFromTheSquareReachesTheIslandWhosePortWaitsForTheBridge) {
    Open(26);
    Ref<MenuWorldMap> map = EnterAtTheSquare();
    Press(KeyCode::UpArrow);
    Step(30);
    EXPECT_EQ(map->currentLocation, kAdventureSquare) << "the landing opened before the bridge's mission";

    Open(27);
    map = EnterAtTheSquare();
    Walk(map, KeyCode::UpArrow);
    ASSERT_EQ(map->currentLocation, kToTheIsland);
    Press(KeyCode::Z);
    StepUntil([&] { return map->currentMap == kIslandScreen && map->state == &MenuWorldMap::State_Default; });
    ASSERT_EQ(map->currentMap, kIslandScreen);
    EXPECT_EQ(map->currentBGM, FindAsset<AudioClip>("Map - Floating Island"));
    const HXMap& island = map->maps[kIslandScreen];
    ASSERT_EQ(island.locations.Count(), 4);
    EXPECT_EQ(island.locations[1].icon->paragraph[0], "Sky Bridge");
    EXPECT_EQ(island.locations[1].pointers.stageID, 18);
    EXPECT_EQ(island.locations[2].type, HXMapLocationType::HUB);
    EXPECT_EQ(island.locations[2].pointers.stageID, 7);
    Walk(map, KeyCode::RightArrow);
    EXPECT_EQ(map->currentLocation, 1);
    Press(KeyCode::RightArrow);
    Step(30);
    EXPECT_EQ(map->currentLocation, 1) << "the port opened before the bridge was crossed";

    Save::storyFlag[31] = 1;
    Save::lastMap = kIslandScreen;
    Save::lastMapLocation = 1;
    map = EnterMap();
    StepUntil([&] { return map->state == &MenuWorldMap::State_Default; });
    Walk(map, KeyCode::RightArrow);
    EXPECT_EQ(map->currentLocation, 2);
    Press(KeyCode::RightArrow);
    Step(30);
    EXPECT_EQ(map->currentLocation, 2) << "the storm tower opened before the port's flag";

    // The port's flag 32 opens the road east to the storm tower.
    Save::storyFlag[32] = 1;
    Save::lastMapLocation = 2;
    map = EnterMap();
    StepUntil([&] { return map->state == &MenuWorldMap::State_Default; });
    Walk(map, KeyCode::RightArrow);
    ASSERT_EQ(map->currentLocation, 3);
    EXPECT_EQ(map->maps[kIslandScreen].locations[3].pointers.stageID, 19);
}

}  // namespace
}  // namespace headlong
