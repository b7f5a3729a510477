/*
 * Checks how the world map draws its roads and pins and how the hero travels along them. Most
 * tests enter the map, change its nodes, gates or vehicle data in place, and call Draw_Roads again
 * to apply a change that affects the drawing. The helpers then count or locate what was drawn by
 * looking at the children of road and icon objects. Walks are driven by key presses and end when
 * the map returns to its default state.
 */
#include <fmt/format.h>

#include <algorithm>

#include "engine/animation/animator.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/content/catalog.hpp"
#include "engine/render/line_renderer.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/world.hpp"
#include "game/hub/map/menu_world_map.hpp"
#include "game/hud/elements/menu_text.hpp"
#include "game/save/hx_save_manager.hpp"
#include "support/world_map_test.hpp"

namespace headlong {
namespace {

using Save = HXSaveManager;
using Type = HXMapLocationType;

// Locations on map 1, used as indices by Node and as values of currentLocation; they are not stage
// ids.
constexpr int kRodova = 0;
constexpr int kSezirPark = 1;
constexpr int kAerie = 2;
constexpr int kMeetingSpot = 3;
constexpr int kTemple = 4;

class WorldMapRoadsTest : public AdventureMapTest {
protected:
    // The base setup runs first, so the start location and flag 0 set here are not overwritten by
    // it. Tests that start elsewhere change lastMapLocation before EnterMap.
    void SetUp() override {
        AdventureMapTest::SetUp();
        Save::lastMapLocation = kSezirPark;
        Save::storyFlag[0] = 3;  // gate 0, which is always open
    }
    // Returns a reference into the live map, so a test's changes are seen by the next Draw_Roads
    // or walk.
    static HXMapLocation& Node(const Ref<MenuWorldMap>& map, int location) {
        return map->maps[1].locations[location];
    }
    /// The pieces under a road object that show the same sprite as the template.
    static Array<Vec3> Pieces(const Ref<Object>& road, const Ref<Object>& original) {
        // Pieces are recognised by sprite alone and returned in child order, which lets tests tell
        // earlier drawings from later ones.
        const Asset<Sprite> sprite = original->Get<SpriteRenderer>()->sprite;
        Array<Vec3> at;
        for (const Object* child : road->Children())
            if (const Ref<SpriteRenderer> shown = child->Get<SpriteRenderer>();
                shown && shown->sprite == sprite)
                at.push_back(child->Position());
        return at;
    }
    // A pin is recognised by its Animator, so any other animated child of the icon would be
    // counted too.
    static int Pins(const Ref<Object>& icon) {
        int n = 0;
        for (const Object* child : icon->Children()) n += static_cast<bool>(child->Get<Animator>());
        return n;
    }
    static int Dots(const Ref<MenuWorldMap>& map, int m) {
        return Pieces(map->roadMap[m], map->pfRoad[MenuWorldMap::ROAD_DOT]).Count();
    }
    void WalkUntilIdle(const Ref<MenuWorldMap>& map) {
        StepUntil([&] { return map->state == &MenuWorldMap::State_Default; });
    }
};

TEST_F(WorldMapRoadsTest, ARoadHasADotEveryEightUnitsFromWhereItIsDrawnAndCornersAtBothEnds) {
    const Ref<MenuWorldMap> map = EnterMap();
    // An empty road object takes the place of the one filled on entry, so only the pieces drawn
    // below are counted.
    map->roadMap[1] = CreateObject("Probe");
    const Vec3 from(100, -300, 0);
    map->DrawRoadDots(1, from, from + Vec3(20, 0, 0), Type::STAGE, Type::STAGE, true);
    const Array<Vec3> dots = Pieces(map->roadMap[1], map->pfRoad[MenuWorldMap::ROAD_DOT]);
    // On a road of 20 units the dots fall at 8 and 16 from the start, giving x 108 and 116; the
    // next, at 24, would lie beyond the end.
    ASSERT_EQ(dots.Count(), 2);
    EXPECT_FLOAT_EQ(dots[0].x, 108);
    EXPECT_FLOAT_EQ(dots[1].x, 116);
    const Array<Vec3> corners = Pieces(map->roadMap[1], map->pfRoad[MenuWorldMap::ROAD_CORNER]);
    ASSERT_EQ(corners.Count(), 2);
    EXPECT_FLOAT_EQ(corners[0].x, 100);
    EXPECT_FLOAT_EQ(corners[1].x, 120);
    const Ref<LineRenderer> line = map->roadMap[1]->GetInChildren<LineRenderer>();
    ASSERT_TRUE(line);
    // The line's points run against the drawing direction: index 1 is the start and index 0 the
    // end.
    EXPECT_EQ(line->points[1], from);
    EXPECT_EQ(line->points[0], from + Vec3(20, 0, 0));
    // Depth 1 sets the line apart from the road's own points, which have z 0.
    EXPECT_EQ(line->object->Position(), Vec3(0, 0, 1));

    // Drawn back from the other end, its dots fall between the first ones, and a road of no length has none.
    map->DrawRoadDots(1, from + Vec3(20, 0, 0), from, Type::STAGE, Type::STAGE, false);
    map->DrawRoadDots(1, from, from, Type::STAGE, Type::STAGE, false);
    const Array<Vec3> both = Pieces(map->roadMap[1], map->pfRoad[MenuWorldMap::ROAD_DOT]);
    // The two earlier dots come first. The new ones are counted from x 120, so they stand at 112
    // and 104, and the road of no length adds nothing.
    ASSERT_EQ(both.Count(), 4);
    EXPECT_FLOAT_EQ(both[2].x, 112);
    EXPECT_FLOAT_EQ(both[3].x, 104);
}

TEST_F(WorldMapRoadsTest, ARoadBehindGateZeroIsWalkedThoughNeverDrawn) {
    Save::lastMapLocation = kRodova;
    Save::storyFlag[1] = Save::storyFlag[3] = 2;
    const Ref<MenuWorldMap> map = EnterMap();
    // Proves that this map draws dots before its gates are changed, so the later count of zero
    // means something.
    EXPECT_GT(Dots(map, 1), 0);
    for (HXMapLocation& node : map->maps[1].locations) {
        HXMapRequirement& gates = node.requirements;
        // Only the four road gates are zeroed; the places' own gates stay as they were. Flag 0 was
        // raised in SetUp, so these roads are open to walk.
        gates.up = gates.down = gates.left = gates.right = 0;
    }
    map->Draw_Roads(1);
    // Redrawing replaces the earlier dots instead of adding to them, or the count would not fall
    // to zero.
    EXPECT_EQ(Dots(map, 1), 0);
    Press(KeyCode::RightArrow);
    ASSERT_EQ(map->state, &MenuWorldMap::State_Walking);
    WalkUntilIdle(map);
    EXPECT_EQ(map->currentLocation, kTemple);
}

TEST_F(WorldMapRoadsTest, ANodeThatDrawsNoCornersLeavesThemToTheOtherEnd) {
    Save::storyFlag[1] = 2;
    const Ref<MenuWorldMap> map = EnterMap();
    Node(map, kRodova).requirements.dontDrawCorners = true;
    map->Draw_Roads(1);
    const Array<Vec3> corners = Pieces(map->roadMap[1], map->pfRoad[MenuWorldMap::ROAD_CORNER]);
    // Only the drawings from the two hubs, each of a road to it, have them.
    ASSERT_EQ(corners.Count(), 4);
    EXPECT_EQ(corners[0], Node(map, kMeetingSpot).icon->object->Position());
    EXPECT_EQ(corners[2], Node(map, kTemple).icon->object->Position());
}

TEST_F(WorldMapRoadsTest, NewPinsGoOnUnclearedStagesAndOnExitsToThem) {
    struct Case {
        const char* what;
        int sezirStage;  ///< Sezir Park's stage id.
        int sezirGate;
        bool sezirPinned;
        bool exitPinned;  ///< A way to the first map, which has Sezir Park, from another.
    };
    // The first two rows differ only in the gate: with gate 0 the park keeps its pin, but the exit
    // loses its own. The last two step just outside the time records, at -1 and at the first index
    // past the end, where neither pin may appear.
    const Case cases[] = {
        {"an open stage without a record", 2, 1, true, true},
        {"a stage behind gate 0 leads no exit to it", 2, 0, true, false},
        {"a stage id below the records", -1, 1, false, false},
        {"a stage id past the records", Save::timeRecord.Count(), 1, false, false},
    };
    Save::storyFlag[1] = Save::storyFlag[3] = 2;
    // Stages 1 and 3 get a record, which leaves the park as the uncleared stage that can pin the
    // exit.
    Save::timeRecord[1] = Save::timeRecord[3] = 6000;
    const Ref<MenuWorldMap> map = EnterMap();
    // The exit sits on an extra screen added at the end of the list, which is why it is redrawn
    // below as maps.Count() - 1.
    HXMapLocation& way = AddScreen(map, "{template: World Map Exit, at: [150, -220]}");
    way.type = Type::EXIT;
    way.pointers = {.mapID = 1, .locationID = kRodova};
    const Ref<Object> sezir = Node(map, kSezirPark).icon->object;
    const Ref<Object> exit = way.icon->object;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Node(map, kSezirPark).pointers.stageID = c.sezirStage;
        Node(map, kSezirPark).requirements.self = c.sezirGate;
        // Pins stay on an icon from one drawing to the next, so each row compares the count before
        // and after instead of expecting a total.
        const int sezirBefore = Pins(sezir);
        const int exitBefore = Pins(exit);
        map->Draw_Roads(1);
        map->Draw_Roads(map->maps.Count() - 1);
        EXPECT_EQ(Pins(sezir) - sezirBefore, c.sezirPinned ? 1 : 0);
        EXPECT_EQ(Pins(exit) - exitBefore, c.exitPinned ? 1 : 0);
    }
}

TEST_F(WorldMapRoadsTest, ALockedBattleIsWalkedPastAndOnceOpenItStopsTheWalk) {
    struct Case {
        const char* what;
        int battleFlag;
        int stopsAt;
        bool battleShown;
        KeyCode back;  ///< Towards the first stage.
    };
    // With flag 9 down, a single press carries the hero from the first stage through the temple to
    // the park; with it raised, the same press ends at the temple.
    const Case cases[] = {
        {"locked", 0, kSezirPark, false, KeyCode::LeftArrow},
        {"open", 2, kTemple, true, KeyCode::LeftArrow},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Save::storyFlag[1] = Save::storyFlag[2] = Save::storyFlag[3] = 2;
        Save::storyFlag[9] = static_cast<std::uint8_t>(c.battleFlag);
        Save::lastMapLocation = kRodova;
        const Ref<MenuWorldMap> map = EnterMap();
        // The temple as a battle that opens with flag 9, and is passed through on to the park until then.
        HXMapLocation& temple = Node(map, kTemple);
        temple.type = Type::BATTLE;
        temple.requirements.self = 9;
        temple.requirements.skipIfLocked = true;
        temple.requirements.skipRight = kSezirPark;
        temple.requirements.skipLeft = kRodova;
        // The temple was changed after the map had drawn itself, so its icon and skip setting are
        // brought up to date by drawing again.
        map->Draw_Roads(1);
        EXPECT_EQ(temple.icon->object->IsActive(), c.battleShown);
        // Drawing also turns skipIfLocked off once the gate is open, which is what makes the walk
        // stop there.
        EXPECT_EQ(temple.requirements.skipIfLocked, !c.battleShown);
        // Emptied just before the key press, so that the arrival count covers this walk alone.
        soundsPlayed.clear();
        Press(KeyCode::RightArrow);
        WalkUntilIdle(map);
        EXPECT_EQ(map->currentLocation, c.stopsAt);
        // One arrival, at the end of the whole walk.
        EXPECT_EQ(std::ranges::count(soundsPlayed, map->sfxStage->name), 1);
        Step(20);
        Shoot(fmt::format("world_map_battle_{}", c.what));
        // Back to the first stage, past a locked battle the other way too.
        Press(c.back);
        WalkUntilIdle(map);
        EXPECT_EQ(map->currentLocation, kRodova);
    }
}

TEST_F(WorldMapRoadsTest, AWalkBetweenTwoVehicleStopsIsMadeByVehicleAndOneToAnotherPlaceOnFoot) {
    Save::storyFlag[1] = 2;
    Save::lastMapLocation = kRodova;
    Save::storyFlag[3] = 2;  // the map's first scene has been seen
    const Ref<MenuWorldMap> map = EnterMap();
    HXMap& coast = map->maps[1];
    // Both ends of the walk are stops here, which is the condition for going by vehicle.
    coast.vehicleLocations = {kRodova, kTemple};
    coast.vehicle = {map->mapSprites[0], map->mapSprites[2]};
    coast.sfxVehicle = FindAsset<AudioClip>("Item Get");
    soundsPlayed.clear();
    Press(KeyCode::RightArrow);
    EXPECT_TRUE(map->vehicleMode);
    EXPECT_EQ(map->playerSpriteRenderer->sprite, coast.vehicle[0]);
    // The shadow shows the same vehicle sprite as the hero while riding; on foot its sprite is
    // empty, as checked below.
    EXPECT_EQ(map->playerShadowRenderer->sprite, coast.vehicle[0]);
    WalkUntilIdle(map);
    EXPECT_EQ(std::ranges::count(soundsPlayed, "Item Get"), 1);
    EXPECT_EQ(std::ranges::count(soundsPlayed, map->sfxWalk->name), 0);
    EXPECT_TRUE(map->vehicleMode);  // it stands at a stop

    // The hero still stands at a stop, but the place he heads for no longer is one, so he leaves
    // the vehicle as soon as he sets off.
    coast.vehicleLocations = {kTemple};
    Press(KeyCode::LeftArrow);
    EXPECT_FALSE(map->vehicleMode);
    EXPECT_FALSE(map->playerShadowRenderer->sprite);
    WalkUntilIdle(map);
    // The list of sounds was not cleared between the walks, so a count still at 1 means that the
    // second added no vehicle sound.
    EXPECT_EQ(std::ranges::count(soundsPlayed, "Item Get"), 1);
    EXPECT_GT(std::ranges::count(soundsPlayed, map->sfxWalk->name), 0);
}

}  // namespace
}  // namespace headlong
