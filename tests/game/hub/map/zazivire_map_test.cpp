/*
 * Walks from the palace to a coast screen and checks the two places found there, first on the
 * world map and then on the classic tile map. The world map tests set the story flags before they
 * enter, then drive the map with key presses and read back the screen and location it settles on.
 * The classic test only opens its map and reads two tiles. Expected places are indices into the
 * maps' own lists, so reordering that content breaks these tests.
 */
#include "engine/audio/audio_clip.hpp"
#include "engine/content/catalog.hpp"
#include "engine/input/key_code.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/hub/map/menu_classic.hpp"
#include "game/hub/map/menu_world_map.hpp"
#include "game/hud/elements/menu_text.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/save/hx_save_manager.hpp"
#include "game/save/progress.hpp"
#include "support/world_map_test.hpp"

namespace headlong {
namespace {

using Save = HXSaveManager;

// Locations on map screen 1, except kCoastScreen, which is a screen, and kZazivireRush and
// kRestArea, which are stage IDs. kThunderFalls and kRestArea are both 9 but are not
// interchangeable.
constexpr int kPalace = 5;
constexpr int kThunderFalls = 9;
constexpr int kToTheCoast = 18;
constexpr int kCoastScreen = 6;
constexpr int kZazivireRush = 24;
constexpr int kRestArea = 9;

/// Zazivire's coast, the world map's screen 6, reached by the turning off the road north of the palace.
using ZazivireMapTest = AdventureMapTest;

TEST_F(ZazivireMapTest, UntilTheChaseIsWonTheRoadNorthOfThePalaceGoesStraightToTheFalls) {
    OpenStoryTo(38);
    // Cleared by hand, so the shut turning rests on flag 39 alone, whatever OpenStoryTo leaves
    // there.
    Save::storyFlag[39] = 0;
    const Ref<MenuWorldMap> map = EnterAt(1, kPalace);
    EXPECT_FALSE(map->maps[1].locations[kToTheCoast].icon->object->IsActive());
    Walk(map, KeyCode::UpArrow);
    EXPECT_EQ(map->currentLocation, kThunderFalls);
    Walk(map, KeyCode::DownArrow);
    EXPECT_EQ(map->currentLocation, kPalace) << "and back";
}

TEST_F(ZazivireMapTest, TheTurningLeadsToTheCoastWhereTheHarbourAndThenTheCampOpenAndTheRoadLeadsBack) {
    OpenStoryTo(39);
    const Ref<MenuWorldMap> map = EnterAt(1, kPalace);
    Press(KeyCode::UpArrow);
    // Both conditions are needed: the state alone could still be the default one just after the
    // press, before the hero has set off.
    StepUntil([&] { return map->currentLocation != kPalace && map->state == &MenuWorldMap::State_Default; });
    ASSERT_EQ(map->currentLocation, kToTheCoast);
    Press(KeyCode::Z);
    StepUntil([&] { return map->currentMap == kCoastScreen && map->state == &MenuWorldMap::State_Default; });
    ASSERT_EQ(map->currentMap, kCoastScreen);
    EXPECT_EQ(map->currentLocation, 0);
    EXPECT_EQ(map->currentBGM, FindAsset<AudioClip>("Map - Zazivire"));
    Step(120);
    Shoot("zazivire_coast");

    const HXMap& coast = map->maps[kCoastScreen];
    ASSERT_GE(coast.locations.Count(), 3);
    const HXMapLocation& rush = coast.locations[1];
    EXPECT_EQ(rush.icon->paragraph[0], "Zazivire Rush");
    EXPECT_EQ(rush.type, HXMapLocationType::STAGE);
    EXPECT_EQ(rush.pointers.stageID, kZazivireRush);
    // The flags form a chain: the harbour needs 39, its own stage's story flag is 40, and 40 is
    // what the camp needs.
    EXPECT_EQ(rush.requirements.self, 39);
    EXPECT_EQ(Progress::GetStoryFlag(kZazivireRush), 40);
    const HXMapLocation& camp = coast.locations[2];
    EXPECT_EQ(camp.icon->paragraph[0], "Rest Area");
    EXPECT_EQ(camp.type, HXMapLocationType::HUB);
    EXPECT_EQ(camp.pointers.stageID, kRestArea);
    EXPECT_EQ(camp.requirements.self, 40);

    Walk(map, KeyCode::RightArrow);
    EXPECT_EQ(map->currentLocation, 1);
    Press(KeyCode::RightArrow);
    // A fixed number of steps, as there is no change to wait for.
    Step(30);
    EXPECT_EQ(map->currentLocation, 1) << "the camp waits for the harbour's flag";

    // Location 0 is the way back: confirming there returns to screen 1, at the turning and not at
    // the palace.
    Walk(map, KeyCode::LeftArrow);
    Press(KeyCode::Z);
    StepUntil([&] { return map->currentMap == 1 && map->state == &MenuWorldMap::State_Default; });
    EXPECT_EQ(map->currentLocation, kToTheCoast);
}

TEST_F(ZazivireMapTest, TheHarboursFlagOpensTheRoadToTheCamp) {
    OpenStoryTo(40);
    const Ref<MenuWorldMap> map = EnterAt(kCoastScreen, 1);
    Walk(map, KeyCode::RightArrow);
    EXPECT_EQ(map->currentLocation, 2);
}

using ZazivireClassicTest = ClassicMapTest;

// The harbour's tile stands on the second country east of the first, and the camp's below it, each behind the
// tile before it.
TEST_F(ZazivireClassicTest, TheHarboursTileAndTheCampsSideTileStandOnTheEastCountry) {
    const Ref<MenuClassic> map = OpenMap();
    const Array<MenuClassicTile>& tiles = map->stages;
    ASSERT_GE(tiles.Count(), 34);
    const MenuClassicTile& rush = tiles[32];
    EXPECT_EQ(rush.stageID, kZazivireRush);
    EXPECT_FALSE(rush.hub);
    EXPECT_EQ(rush.stageRequirement[0], 30) << "the chase's";
    EXPECT_EQ(Vec2(rush.icon->object->Position()), Vec2(1200, -580));
    const MenuClassicTile& camp = tiles[33];
    EXPECT_EQ(camp.stageID, kRestArea);
    EXPECT_TRUE(camp.hub);
    // This requirement is a tile index, 32, the harbour's tile read above.
    EXPECT_EQ(camp.stageRequirement[0], 32);
    EXPECT_EQ(Vec2(camp.icon->object->Position()), Vec2(1200, -736));
    EXPECT_EQ(HXCamera::stageCamera->xBoundaryR, 2160);
}

}  // namespace
}  // namespace headlong
