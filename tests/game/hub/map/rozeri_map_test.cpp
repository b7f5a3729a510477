#include "engine/audio/audio_clip.hpp"
#include "engine/content/catalog.hpp"
#include "engine/input/key_code.hpp"
#include "game/hub/map/menu_classic.hpp"
#include "game/hub/map/menu_world_map.hpp"
#include "game/hud/elements/menu_text.hpp"
#include "game/save/hx_save_manager.hpp"
#include "game/save/progress.hpp"
#include "support/world_map_test.hpp"

namespace headlong {
namespace {

using Save = HXSaveManager;

constexpr int kOperaScreen = 2;
constexpr int kCityHall = 5;
constexpr int kToRozeri = 6;
constexpr int kRozeriScreen = 3;

/// The river country's screen of the world map, reached from City Hall by the road east.
class RozeriMapTest : public AdventureMapTest {
protected:
    static void Open(int last) { OpenStoryTo(last); }
    Ref<MenuWorldMap> EnterAtCityHall() { return EnterAt(kOperaScreen, kCityHall); }
};

TEST_F(RozeriMapTest, TheRoadEastOfCityHallWaitsForTheMayorsToast) {
    Open(22);
    Save::storyFlag[23] = 0;
    const Ref<MenuWorldMap> map = EnterAtCityHall();
    EXPECT_FALSE(map->maps[kOperaScreen].locations[kToRozeri].icon->object->IsActive());
    Press(KeyCode::RightArrow);
    Step(30);
    EXPECT_EQ(map->currentLocation, kCityHall);
}

TEST_F(RozeriMapTest, TheRoadLeadsToTheRiverCountryWhosePlacesOpenInStoryOrder) {
    Open(23);
    const Ref<MenuWorldMap> map = EnterAtCityHall();
    Walk(map, KeyCode::RightArrow);
    ASSERT_EQ(map->currentLocation, kToRozeri);
    Press(KeyCode::Z);
    StepUntil([&] { return map->currentMap == kRozeriScreen && map->state == &MenuWorldMap::State_Default; });
    ASSERT_EQ(map->currentMap, kRozeriScreen);
    EXPECT_EQ(map->currentLocation, 0);
    EXPECT_EQ(map->currentBGM, FindAsset<AudioClip>("Map - Rozeri"));

    const HXMap& rozeri = map->maps[kRozeriScreen];
    const struct {
        const char* name;
        int stageID, gate;
        HXMapLocationType type;
    } places[] = {{"Torrent Gate", 15, 23, HXMapLocationType::STAGE},
                  {"Adventure Square", 6, 24, HXMapLocationType::HUB},
                  {"Zizir Ezezuv", 16, 26, HXMapLocationType::STAGE},
                  {"Nuvor Lake", 17, 29, HXMapLocationType::STAGE}};
    // With the skyship landing, the road to the volcano, and the drifting isles east of the lake.
    ASSERT_EQ(rozeri.locations.Count(), 8);
    const HXMapLocation& isles = rozeri.locations[7];
    EXPECT_EQ(isles.icon->paragraph[0], "Gravity Bubble");
    EXPECT_EQ(isles.pointers.stageID, 23);
    EXPECT_EQ(isles.requirements.self, 37);
    EXPECT_EQ(rozeri.locations[4].right, 7) << "beside Nuvor Lake";
    for (int i = 0; i < 4; ++i) {
        const HXMapLocation& place = rozeri.locations[i + 1];
        EXPECT_EQ(place.icon->paragraph[0], places[i].name);
        EXPECT_EQ(place.pointers.stageID, places[i].stageID) << places[i].name;
        EXPECT_EQ(place.requirements.self, places[i].gate) << places[i].name;
        EXPECT_EQ(place.type, places[i].type) << places[i].name;
        EXPECT_EQ(place.icon->object->IsActive(), i == 0) << places[i].name;
    }
    // Each stage's results open the next place; the square's bout starts the missions, whose first leads on.
    EXPECT_EQ(Progress::GetStoryFlag(15), rozeri.locations[2].requirements.self);
    EXPECT_EQ(Progress::GetStoryFlag(16), rozeri.locations[4].requirements.self);

    Walk(map, KeyCode::RightArrow);
    EXPECT_EQ(map->currentLocation, 1);
    Press(KeyCode::RightArrow);
    Step(30);
    EXPECT_EQ(map->currentLocation, 1);  // the square waits for Torrent Gate's flag
}

TEST_F(RozeriMapTest, TheRoadBackWestReturnsToCityHall) {
    Open(24);
    const Ref<MenuWorldMap> map = EnterAt(kRozeriScreen, 1);
    Walk(map, KeyCode::LeftArrow);
    ASSERT_EQ(map->currentLocation, 0);
    Press(KeyCode::Z);
    StepUntil([&] { return map->currentMap == kOperaScreen && map->state == &MenuWorldMap::State_Default; });
    EXPECT_EQ(map->currentLocation, kToRozeri);
}

class RozeriClassicTest : public ClassicMapTest {};

// West of the Opera's front: Torrent Gate waits for the Courtyard, the square stands below it, and the jungle
// ruins and the lake follow up the western fields, each behind the tile before it.
TEST_F(RozeriClassicTest, TheRiverCountrysTilesFollowTheCourtyardEachBehindTheOneBefore) {
    const Ref<MenuClassic> map = OpenMap();
    const Array<MenuClassicTile>& tiles = map->stages;
    ASSERT_GE(tiles.Count(), 23);
    const struct {
        int index, stageID, after;
        bool hub;
    } expected[] = {{19, 15, 17, false}, {20, 16, 19, false}, {21, 17, 20, false}, {22, 6, 19, true}};
    for (const auto& e : expected) {
        const MenuClassicTile& tile = tiles[e.index];
        EXPECT_EQ(tile.stageID, e.stageID) << e.index;
        EXPECT_EQ(tile.hub, e.hub) << e.index;
        ASSERT_EQ(tile.stageRequirement.Count(), 1) << e.index;
        EXPECT_EQ(tile.stageRequirement[0], e.after) << e.index;
    }
    // The lane: the Opera's front west to Torrent Gate, down to the square, up to the ruins and the lake.
    EXPECT_EQ(tiles[14].left, 19);
    EXPECT_EQ(tiles[19].right, 14);
    EXPECT_EQ(tiles[19].down, 22);
    EXPECT_EQ(tiles[22].up, 19);
    EXPECT_EQ(tiles[19].up, 20);
    EXPECT_EQ(tiles[20].down, 19);
    EXPECT_EQ(tiles[20].up, 21);
    EXPECT_EQ(tiles[21].down, 20);
}

}  // namespace
}  // namespace headlong
