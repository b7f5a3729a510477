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

constexpr int kPalace = 5;
constexpr int kZerazed = 6;
constexpr int kToTheOpera = 15;
constexpr int kOperaScreen = 2;

/// The Opera's screen of the world map, reached from the palace by the road east to the quay.
class OperaMapTest : public AdventureMapTest {
protected:
    /// Every flag up to `last` raised as far as the map takes it.
    static void Open(int last) {
        for (int flag = 1; flag <= last; ++flag) Save::storyFlag[flag] = 2;
    }
    Ref<MenuWorldMap> EnterAtThePalace() {
        Save::lastMap = 1;
        Save::lastMapLocation = kPalace;
        const Ref<MenuWorldMap> map = EnterMap();
        StepUntil([&] { return map->state == &MenuWorldMap::State_Default; });
        return map;
    }
    void WalkRight(const Ref<MenuWorldMap>& map) {
        Press(KeyCode::RightArrow);
        StepUntil([&] { return map->state == &MenuWorldMap::State_Walking; }, 30);
        StepUntil([&] { return map->state == &MenuWorldMap::State_Default; });
    }
};

TEST_F(OperaMapTest, UntilTheGlobeHasShownTheWayThePalaceRoadEastGoesStraightToTheFleet) {
    Open(17);
    const Ref<MenuWorldMap> map = EnterAtThePalace();
    EXPECT_FALSE(map->maps[1].locations[kToTheOpera].icon->object->IsActive());
    WalkRight(map);
    EXPECT_EQ(map->currentLocation, kZerazed);
}

// A file may keep a place on the Opera's screen from before the globe showed the way there: the hero stands
// on the first place of map one instead, until the globe's flag opens the quay.
TEST_F(OperaMapTest, APlaceKeptOnItsScreenBeforeTheGlobeFallsBackToTheFirstPlaceOfMapOne) {
    constexpr int kAuditorium = 3;
    const struct {
        std::uint8_t globeFlag;
        int map, location;
    } cases[] = {{0, 1, 0}, {1, kOperaScreen, kAuditorium}, {2, kOperaScreen, kAuditorium}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.globeFlag);
        Open(17);
        Save::storyFlag[18] = c.globeFlag;
        Save::lastMap = kOperaScreen;
        Save::lastMapLocation = kAuditorium;
        const Ref<MenuWorldMap> map = EnterMap();
        EXPECT_EQ(map->currentMap, c.map);
        EXPECT_EQ(map->currentLocation, c.location);
        EXPECT_TRUE(map->CurrentMap().mapObj->IsActive());
        EXPECT_FALSE(map->maps[3 - c.map].mapObj->IsActive());
    }
}

TEST_F(OperaMapTest, TheQuayLeadsToTheOperaWhosePlacesOpenStageByStage) {
    Open(18);
    const Ref<MenuWorldMap> map = EnterAtThePalace();
    WalkRight(map);
    ASSERT_EQ(map->currentLocation, kToTheOpera);
    Press(KeyCode::Z);
    StepUntil([&] { return map->currentMap == kOperaScreen && map->state == &MenuWorldMap::State_Default; });
    ASSERT_EQ(map->currentMap, kOperaScreen);
    EXPECT_EQ(map->currentLocation, 0);
    EXPECT_EQ(map->currentBGM, FindAsset<AudioClip>("Map - Opera"));

    // In the order, each behind the flag of the stage before it.
    const HXMap& opera = map->maps[kOperaScreen];
    const struct {
        const char* name;
        int stageID, gate;
        HXMapLocationType type;
    } places[] = {{"Duzor Ovudi 1", 11, 18, HXMapLocationType::STAGE},
                  {"Duzor Ovudi 2", 12, 19, HXMapLocationType::STAGE},
                  {"Auditorium", 13, 20, HXMapLocationType::STAGE},
                  {"Palace Courtyard", 14, 21, HXMapLocationType::STAGE},
                  {"City Hall", 5, 22, HXMapLocationType::HUB}};
    ASSERT_EQ(opera.locations.Count(), 7);  // and the road east to the river country
    for (int i = 0; i < 5; ++i) {
        const HXMapLocation& place = opera.locations[i + 1];
        EXPECT_EQ(place.icon->paragraph[0], places[i].name);
        EXPECT_EQ(place.pointers.stageID, places[i].stageID) << places[i].name;
        EXPECT_EQ(place.requirements.self, places[i].gate) << places[i].name;
        EXPECT_EQ(place.type, places[i].type) << places[i].name;
        EXPECT_EQ(place.icon->object->IsActive(), i == 0) << places[i].name;
    }
    WalkRight(map);
    EXPECT_EQ(map->currentLocation, 1);
    Press(KeyCode::UpArrow);
    Step(30);
    EXPECT_EQ(map->currentLocation, 1);  // the fly tower waits for the first stage's flag
}

// The results of each stage raise the flag that opens the next place.
TEST_F(OperaMapTest, EachOperaStagesFlagOpensTheNextPlace) {
    const Ref<MenuWorldMap> map = EnterMap();
    const HXMap& opera = map->maps[kOperaScreen];
    for (int i = 1; i + 1 < opera.locations.Count() && opera.locations[i + 1].type != HXMapLocationType::EXIT;
         ++i) {
        const HXMapLocation& stage = opera.locations[i];
        EXPECT_EQ(Progress::GetStoryFlag(stage.pointers.stageID), opera.locations[i + 1].requirements.self)
            << stage.icon->paragraph[0];
    }
}

// Stages 1 to 10 cleared and the arena's ladder won make eleven star cards: the map fades into the globe.
TEST_F(OperaMapTest, ElevenStarCardsFromTheFirstTenStagesAndTheArenaStartTheGlobeScene) {
    for (int stage = 1; stage <= 10; ++stage) Save::timeRecord[stage] = 6000;
    Open(17);
    EnterMap();
    EXPECT_EQ(Save::lastEventScene, "");
    Save::challengeRecord[Progress::REQUIRED_HUB_CHALLENGE] = 1;
    ASSERT_EQ(Progress::TotalStarCards(), 11);
    EnterMap();
    EXPECT_EQ(Save::lastEventScene, "Cutscene_RoyalPalace_Globe");
}

TEST_F(OperaMapTest, OnceTheAuditoriumIsWonThePalaceIsShutWhileItsCourtyardIsFoughtOver) {
    Open(21);
    const Ref<MenuWorldMap> map = EnterAtThePalace();
    const HXMapRequirement& palace = map->maps[1].locations[kPalace].requirements;
    EXPECT_EQ(palace.self, 39);
    EXPECT_EQ(palace.right, 8);  // its roads stay as they were
    EXPECT_FALSE(map->maps[kOperaScreen].locations[5].icon->object->IsActive());
}

class OperaClassicTest : public ClassicMapTest {};

// West of the snowfields: the Opera's first tile waits for the snowfields and for eleven star cards, and City
// Hall stands beside the Courtyard's.
TEST_F(OperaClassicTest, TheOperasTilesFollowTheSnowfieldsWithCityHallBesideTheCourtyard) {
    const Ref<MenuClassic> map = OpenMap();
    const Array<MenuClassicTile>& tiles = map->stages;
    ASSERT_GE(tiles.Count(), 19);
    const struct {
        int index, stageID, after;
        bool hub;
    } expected[] = {{14, 11, 11, false},
                    {15, 12, 14, false},
                    {16, 13, 15, false},
                    {17, 14, 16, false},
                    {18, 5, 17, true}};
    for (const auto& e : expected) {
        const MenuClassicTile& tile = tiles[e.index];
        EXPECT_EQ(tile.stageID, e.stageID) << e.index;
        EXPECT_EQ(tile.hub, e.hub) << e.index;
        ASSERT_EQ(tile.stageRequirement.Count(), 1) << e.index;
        EXPECT_EQ(tile.stageRequirement[0], e.after) << e.index;
    }
    EXPECT_EQ(tiles[14].starCardRequirement, 11);
    EXPECT_EQ(tiles[14].Unlocked(), tiles[14].Count() >= 11);
    EXPECT_EQ(tiles[11].left, 14);
    EXPECT_EQ(tiles[17].right, 18);
    EXPECT_EQ(tiles[18].left, 17);
}

}  // namespace
}  // namespace headlong
