/*
 * Checks the volcano's branch on both maps: the world map's screen, reached by walking from
 * Adventure Square, and the matching tiles of the classic board. The world map tests raise story
 * flags first, then enter the map, and compare where the hero can and cannot walk. The classic
 * tests only read the tiles' links and requirements after opening the board.
 */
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

// Two kinds of number follow: the screens index the map's list of screens, while the square and
// the road south are locations on screen 3.
constexpr int kRozeriScreen = 3;
constexpr int kAdventureSquare = 2;
constexpr int kToTheVolcano = 6;
constexpr int kVolcanoScreen = 5;
// From here on the numbers are stage ids, which differ from both the location on a screen and the
// tile index on the classic board.
constexpr int kAncientForge = 20;
constexpr int kMagmaSummit = 21;
constexpr int kDiamondPoint = 22;
constexpr int kDizizarovIvode = 19;

/// The volcano's screen of the world map, reached from Adventure Square by the road south.
using VolcanoMapTest = AdventureMapTest;

TEST_F(VolcanoMapTest, TheRoadSouthOfTheSquareWaitsForTheForgesMission) {
    OpenStoryTo(27);
    // Flag 28 is the gate under test, so it is lowered explicitly rather than left to whatever it
    // held before.
    Save::storyFlag[28] = 0;
    const Ref<MenuWorldMap> map = EnterAt(kRozeriScreen, kAdventureSquare);
    EXPECT_FALSE(map->maps[kRozeriScreen].locations[kToTheVolcano].icon->object->IsActive());
    Press(KeyCode::DownArrow);
    // Thirty steps give a walk time to begin, so an unchanged location means that the key press
    // was refused.
    Step(30);
    EXPECT_EQ(map->currentLocation, kAdventureSquare);
}

TEST_F(VolcanoMapTest, TheRoadLeadsToTheVolcanoWhereAncientForgeOpensWithItsMissionAndTheRoadLeadsBack) {
    OpenStoryTo(28);
    const Ref<MenuWorldMap> map = EnterAt(kRozeriScreen, kAdventureSquare);
    Walk(map, KeyCode::DownArrow);
    ASSERT_EQ(map->currentLocation, kToTheVolcano);
    Press(KeyCode::Z);
    // Both conditions are needed: the new screen must be current and the map idle again before it
    // takes the next key.
    StepUntil(
        [&] { return map->currentMap == kVolcanoScreen && map->state == &MenuWorldMap::State_Default; });
    ASSERT_EQ(map->currentMap, kVolcanoScreen);
    EXPECT_EQ(map->currentLocation, 0);
    EXPECT_EQ(map->currentBGM, FindAsset<AudioClip>("Map - Volcano"));

    const HXMapLocation& forge = map->maps[kVolcanoScreen].locations[1];
    EXPECT_EQ(forge.icon->paragraph[0], "Ancient Forge");
    EXPECT_EQ(forge.type, HXMapLocationType::STAGE);
    EXPECT_EQ(forge.pointers.stageID, kAncientForge);
    EXPECT_EQ(forge.requirements.self, 28);
    EXPECT_EQ(Progress::GetStoryFlag(kAncientForge), 34) << "its results open what lies beyond";
    Walk(map, KeyCode::RightArrow);
    EXPECT_EQ(map->currentLocation, 1);

    // Location 0 is the way back. Using it must put the hero on the road's location on screen 3,
    // the one he left from, and not on the square.
    Walk(map, KeyCode::LeftArrow);
    Press(KeyCode::Z);
    StepUntil([&] { return map->currentMap == kRozeriScreen && map->state == &MenuWorldMap::State_Default; });
    EXPECT_EQ(map->currentLocation, kToTheVolcano);
}

// Beyond the forge the road climbs to the crater, open with the forge's flag 34, and on to the crystal peak,
// open with the crater's 35.
TEST_F(VolcanoMapTest, TheRoadClimbsFromTheForgeToTheCraterAndThePeakEachOpenedByTheOneBefore) {
    // Flags 33, 34 and 35 cover the point before the crater's gate, the crater's own gate and the
    // peak's.
    for (const int last : {33, 34, 35}) {
        SCOPED_TRACE(last);
        OpenStoryTo(last);
        const Ref<MenuWorldMap> map = EnterAt(kVolcanoScreen, 1);
        // The furthest location for each flag: 33 gives 1 (the forge), 34 gives 2 (the crater) and
        // 35 gives 3 (the peak).
        const int reached = last < 34 ? 1 : last < 35 ? 2 : 3;
        // Two walks are enough to get from location 1 to 3; with flag 33 the loop stops before the
        // first.
        for (int step = 0; step < 2; ++step) {
            if (map->currentLocation == reached) break;
            Walk(map, KeyCode::RightArrow);
        }
        // One press beyond the expected end shows that the next place is still shut or, at the
        // peak, that the road ends.
        Press(KeyCode::RightArrow);
        Step(30);
        EXPECT_EQ(map->currentLocation, reached);
    }
    // The loop's map has gone out of scope, so the one in the scene is looked up again.
    const HXMap& volcano = FindFirst<MenuWorldMap>()->maps[kVolcanoScreen];
    ASSERT_EQ(volcano.locations.Count(), 4);
    EXPECT_EQ(volcano.locations[2].pointers.stageID, kMagmaSummit);
    EXPECT_EQ(volcano.locations[3].pointers.stageID, kDiamondPoint);
    EXPECT_EQ(Progress::GetStoryFlag(kMagmaSummit), 35);
}

class VolcanoClassicTest : public ClassicMapTest {};

// Ancient Forge's tile stands beside the jungle ruins and opens after the island's tower, Dizizarov Ivode;
// the volcano's three follow in a row.
TEST_F(VolcanoClassicTest, TheForgesTileFollowsTheIslandsTowerAndTheVolcanosTilesFollowInARow) {
    const Ref<MenuClassic> map = OpenMap();
    const Array<MenuClassicTile>& tiles = map->stages;
    ASSERT_GE(tiles.Count(), 29);
    const MenuClassicTile& forge = tiles[28];
    EXPECT_EQ(forge.stageID, kAncientForge);
    ASSERT_EQ(forge.stageRequirement.Count(), 1);
    // A requirement holds a tile index, not a stage id, so it is looked up in the board before its
    // stage is compared.
    EXPECT_EQ(tiles[forge.stageRequirement[0]].stageID, kDizizarovIvode);
    EXPECT_EQ(forge.left, 20);
    EXPECT_EQ(tiles[20].right, 28);
    // Index order is not the order of play: tile 28 opens 24, which opens 27.
    EXPECT_EQ(tiles[24].stageID, kMagmaSummit);
    EXPECT_EQ(tiles[24].stageRequirement, Array<int>{28});
    EXPECT_EQ(tiles[27].stageID, kDiamondPoint);
    EXPECT_EQ(tiles[27].stageRequirement, Array<int>{24});
}

}  // namespace
}  // namespace headlong
