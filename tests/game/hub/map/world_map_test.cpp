/*
 * Walks the world map as a player does: a test writes flags, records and the stored place to the
 * save, enters the map, presses keys and steps frames until the map is idle, then reads its
 * position, header, icons and roads. The save must be written first, because entering the map is
 * what opens places and draws roads from it. Other tests change the live map instead, giving it a
 * new screen, an exit or a menu that vanishes. The last two stand the token on one place after
 * another and measure its rectangle against the header, the prompts or the landmarks.
 */
#include "support/world_map_test.hpp"

#include <fmt/format.h>
#include "engine/animation/animator.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/content/catalog.hpp"
#include "engine/content/description.hpp"
#include "engine/render/image.hpp"
#include "engine/render/line_renderer.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/scenes.hpp"
#include "engine/text/text_mesh.hpp"
#include "game/hub/map/menu_world_map.hpp"
#include "game/hub/map/menu_world_map_confirm.hpp"
#include "game/hud/elements/menu_button_graphic.hpp"
#include "game/hud/elements/menu_text.hpp"
#include "game/items/effects/dust.hpp"
#include "game/menus/new_game/menu_tutorial_prompt.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/save/hx_save_manager.hpp"
#include "game/save/slot_data.hpp"
#include "game/story/cutscene_dialog.hpp"

namespace headlong {
namespace {

using Save = HXSaveManager;

constexpr int kRodova = 0;
constexpr int kSezirPark = 1;
constexpr int kAerie = 2;
constexpr int kMeetingSpot = 3;
constexpr int kTemple = 4;
constexpr int kPalace = 5;
constexpr int kZerazed = 6;
constexpr int kPylon = 7;
constexpr int kZazEdud = 8;
constexpr int kThunderFalls = 9;
constexpr int kZediduri = 10;
constexpr int kRustGraveyard = 11;
constexpr int kShadeArsenal = 12;
constexpr int kSnowfields = 13;
constexpr int kArena = 14;
constexpr int kGallery = 19;
/// Zediduri Palace's flag, which counts only at 2: once the rival in its yard is beaten.
constexpr int kYardWon = 14;

class WorldMapTest : public AdventureMapTest {
protected:
    // Sets flags 1 to 3 up to the given one to 2, so OpenRoadsTo(2) writes flags 1 and 2 and
    // leaves 3 alone. Arguments above 3 do no more than 3 does.
    void OpenRoadsTo(int flag) {
        for (const int f : {1, 2, 3})
            if (f <= flag) Save::storyFlag[f] = 2;
    }
    /// Closes the map's scene that the first stage's flag brings.
    void DismissMapScene(const Ref<MenuWorldMap>& map) {
        // The log is optional here, so the helper also serves visits on which no scene opens. A
        // failed ASSERT leaves only this helper; the calling test goes on after it.
        if (const Ref<CutsceneDialog> log = FindFirst<CutsceneDialog>()) Destroy(log->object);
        Step(2);
        ASSERT_EQ(map->state, &MenuWorldMap::State_Default);
    }
    // Steps until the token has arrived. It also serves for a closed road, where the map is still
    // in State_Default and there is no walk to wait for.
    void WalkUntilIdle(const Ref<MenuWorldMap>& map) {
        StepUntil([&] { return map->state == &MenuWorldMap::State_Default; });
    }
    /// Children showing the same sprite as the template.
    static int Count(const Ref<Object>& root, const Ref<Object>& original) {
        // Compares the sprite assets, so pieces are recognised by their picture, whatever their
        // names. Only direct children count, and those without a SpriteRenderer are passed over.
        const Asset<Sprite> sprite = original->Get<SpriteRenderer>()->sprite;
        int n = 0;
        for (const Object* child : root->Children())
            if (const Ref<SpriteRenderer> shown = child->Get<SpriteRenderer>()) n += shown->sprite == sprite;
        return n;
    }
    // A pin is recognised by its Animator. Any other direct child of an icon that had an Animator
    // would be counted as a pin too.
    static int Pins(const Ref<Object>& icon) {
        int n = 0;
        for (const Object* child : icon->Children()) n += static_cast<bool>(child->Get<Animator>());
        return n;
    }
    // Counts the lines drawn directly under the roads object. A road that both of its ends list
    // has two of them.
    static int Lines(const Ref<Object>& root) {
        int n = 0;
        for (const Object* child : root->Children()) n += static_cast<bool>(child->Get<LineRenderer>());
        return n;
    }
};

TEST_F(WorldMapTest, AStoredPlaceThatTheMapDoesNotHaveFallsBackToTheFirstPlaceOfMapOne) {
    // Map 0 is read as map 1 with the location kept, so 0,3 becomes 1,3. The stored pair 1,2
    // exists and comes back unchanged, while 1,40 and 1,-2 lie outside the list on either side and
    // give 1,0.
    const struct {
        int map, location, expectMap, expectLocation;
    } cases[] = {{0, 3, 1, 3},  {7, 0, 1, 0},  {3, 1, 1, 0}, {2, 9, 1, 0},
                 {1, 40, 1, 0}, {1, -2, 1, 0}, {1, 2, 1, 2}};
    for (const auto& c : cases) {
        Save::lastMap = c.map;
        Save::lastMapLocation = c.location;
        // Planted so that the check below can see the entry clear it.
        Save::lastEventScene = "Cutscene_NewGame";
        const Ref<MenuWorldMap> map = EnterMap();
        EXPECT_EQ(map->currentMap, c.expectMap) << c.map << "," << c.location;
        EXPECT_EQ(map->currentLocation, c.expectLocation) << c.map << "," << c.location;
        EXPECT_TRUE(map->CurrentMap().mapObj->IsActive());
        EXPECT_EQ(Save::lastEventScene, "");
        EXPECT_EQ(Save::gameMode, HXGameMode::ADVENTURE);
    }
}

TEST_F(WorldMapTest, AClosedRoadStopsTheWalkButConfirmStillOpensThePanelThatFrame) {
    const Ref<MenuWorldMap> map = EnterMap();
    Hold(KeyCode::RightArrow);
    // Both keys are down in the same frame. The refused walk must not use up that frame, or
    // confirm would go unheard, as both keys are released straight after it.
    Hold(KeyCode::Z);
    Step();
    Release(KeyCode::RightArrow);
    Release(KeyCode::Z);
    EXPECT_EQ(map->currentLocation, 0);
    ASSERT_EQ(map->state, &MenuWorldMap::State_WaitForMenu);
    const Ref<MenuWorldMapConfirm> panel = FindFirst<MenuWorldMapConfirm>();
    ASSERT_TRUE(panel);
    // The panel carries the stage's ID, which is 1, while the place's index on the map is 0.
    EXPECT_EQ(panel->selectedStageID, 1);
    EXPECT_EQ(Shown(panel->stageName), "Rodova Zeruri");
    EXPECT_TRUE(panel->dialogBox);
    EXPECT_FALSE(map->textHeader->IsActive());
}

TEST_F(WorldMapTest, WalkingAnOpenRoadMovesAtTheWalkSpeedAndArrivesWithTheNewHeader) {
    OpenRoadsTo(2);
    // Records are in hundredths of a second: 6507 is 65.07 seconds, one minute and 5.07 seconds,
    // which the header shows as 01'05"07.
    Save::timeRecord[2] = 6507;
    Save::lastMapLocation = kTemple;
    const Ref<MenuWorldMap> map = EnterMap();
    DismissMapScene(map);
    EXPECT_EQ(Shown(map->textLocation), "Still Water Temple");
    EXPECT_EQ(Shown(map->textRecord), "Hub");
    Press(KeyCode::RightArrow);
    ASSERT_EQ(map->state, &MenuWorldMap::State_Walking);
    EXPECT_EQ(map->previousLocation, kTemple);
    EXPECT_EQ(map->lastDirection, MenuWorldMap::DIR_RIGHT);
    // Read after the press, so that the distance covers ten steps of walking and nothing of the
    // frames in which the walk began.
    const float from = map->playerIcon->Position().x;
    Step(10);
    EXPECT_NEAR(map->playerIcon->Position().x - from, 10 * map->playerWalkSpeed, 0.01f);
    EXPECT_GT(CountActive<Dust>(), 0);
    WalkUntilIdle(map);
    Step();
    EXPECT_EQ(map->currentLocation, 1);
    EXPECT_EQ(Shown(map->textLocation), "Sezir Park");
    EXPECT_EQ(Shown(map->textRecord), "01'05\"07");
    // The stage, which has a record, shows sprite 1, and the temple, a hub, shows sprite 2.
    EXPECT_EQ(map->CurrentNode().icon->object->Get<SpriteRenderer>()->sprite, map->mapSprites[1]);
    EXPECT_EQ(map->maps[1].locations[kTemple].icon->object->Get<SpriteRenderer>()->sprite,
              map->mapSprites[2]);
    // Compared exactly, unlike the distance above: however the walk speed divides the road, the
    // token must end on the icon's own x and not merely within a step of it.
    EXPECT_EQ(map->playerIcon->Position().x, map->CurrentNode().icon->object->Position().x);
}

TEST_F(WorldMapTest, EachPlaceOpensTheRoadToTheNextAsTheStoryGoesOn) {
    // One key press from one place under one set of flags. Legs do not build on each other: each
    // wipes the flags and enters the map anew, so its list must name every flag it needs.
    // Neighbouring legs often show one road shut and then open: Up from the park goes nowhere with
    // flags 1 and 2, and reaches the palace once 3 is added.
    struct Leg {
        std::initializer_list<int> flags;  ///< Story flags earned so far.
        int from;
        KeyCode key;
        int to;  ///< Where the walk ends; `from` when the road is still closed.
        std::string_view header;
    };
    // As a new player meets them: the first stage, the temple, the park, past the dark museum to the palace,
    // then the palace's errands.
    const Leg legs[] = {
        {{1}, kRodova, KeyCode::RightArrow, kTemple, "Still Water Temple"},
        {{1}, kTemple, KeyCode::RightArrow, kTemple, "Still Water Temple"},
        {{1, 2}, kTemple, KeyCode::RightArrow, kSezirPark, "Sezir Park"},
        {{1, 2}, kSezirPark, KeyCode::UpArrow, kSezirPark, "Sezir Park"},
        {{1, 2, 3}, kSezirPark, KeyCode::UpArrow, kPalace, "Royal Palace"},
        {{1, 2, 3}, kPalace, KeyCode::DownArrow, kSezirPark, "Sezir Park"},
        {{1, 2, 3, 4}, kPalace, KeyCode::RightArrow, kPalace, "Royal Palace"},
        {{1, 2, 3, 4, 5}, kPalace, KeyCode::DownArrow, kAerie, "Aerie Museum"},
        {{1, 2, 3, 4, 5}, kAerie, KeyCode::UpArrow, kPalace, "Royal Palace"},
        {{1, 2, 3, 4, 5}, kAerie, KeyCode::RightArrow, kAerie, "Aerie Museum"},
        {{1, 2, 3, 4, 5, 8}, kAerie, KeyCode::RightArrow, kGallery, "Gallery"},
        {{1, 2, 3, 4, 5, 8}, kGallery, KeyCode::LeftArrow, kAerie, "Aerie Museum"},
        {{1, 2, 3, 4, 5, 8}, kPalace, KeyCode::RightArrow, kZerazed, "Airship Zerazed"},
        {{1, 2, 3, 4, 5, 8, 9}, kPalace, KeyCode::LeftArrow, kPalace, "Royal Palace"},
        {{1, 2, 3, 4, 5, 8, 9, 6}, kPalace, KeyCode::LeftArrow, kPylon, "Pylon Highway"},
        {{1, 2, 3, 4, 5, 8, 9, 6}, kPylon, KeyCode::UpArrow, kPylon, "Pylon Highway"},
        {{1, 2, 3, 4, 5, 8, 9, 6, 10}, kPylon, KeyCode::UpArrow, kZazEdud, "Zaz Edud"},
        {{1, 2, 3, 4, 5, 8, 9, 6, 10}, kZazEdud, KeyCode::LeftArrow, kZazEdud, "Zaz Edud"},
        {{1, 2, 3, 4, 5, 8, 9, 6, 10, 11}, kZazEdud, KeyCode::LeftArrow, kArena, "The Rerovazozera"},
        {{1, 2, 3, 4, 5, 8, 9, 6, 10, 11}, kArena, KeyCode::RightArrow, kZazEdud, "Zaz Edud"},
        {{1, 2, 3, 4, 5, 8, 9, 6, 10, 11, 12}, kPalace, KeyCode::UpArrow, kPalace, "Royal Palace"},
        {{1, 2, 3, 4, 5, 8, 9, 6, 10, 11, 12, 7}, kThunderFalls, KeyCode::DownArrow, kPalace, "Royal Palace"},
        {{1, 2, 3, 4, 5, 8, 9, 6, 10, 11, 12, 7}, kPalace, KeyCode::UpArrow, kThunderFalls, "Thunder Falls"},
        {{7}, kThunderFalls, KeyCode::UpArrow, kThunderFalls, "Thunder Falls"},
        {{7, 13}, kThunderFalls, KeyCode::UpArrow, kZediduri, "Zediduri Palace"},
        {{7, 13}, kZediduri, KeyCode::LeftArrow, kZediduri, "Zediduri Palace"},
        {{7, 13, kYardWon}, kZediduri, KeyCode::LeftArrow, kRustGraveyard, "Rust Graveyard"},
        {{7, 13, kYardWon}, kRustGraveyard, KeyCode::UpArrow, kRustGraveyard, "Rust Graveyard"},
        {{7, 13, kYardWon, 15}, kRustGraveyard, KeyCode::UpArrow, kShadeArsenal, "Shade Arsenal"},
        {{7, 13, kYardWon, 15}, kShadeArsenal, KeyCode::LeftArrow, kShadeArsenal, "Shade Arsenal"},
        {{7, 13, kYardWon, 15, 16}, kShadeArsenal, KeyCode::DownArrow, kRustGraveyard, "Rust Graveyard"},
        {{7, 13, kYardWon, 15, 16}, kShadeArsenal, KeyCode::LeftArrow, kSnowfields, "Snowfields"},
    };
    for (const Leg& leg : legs) {
        SCOPED_TRACE(fmt::format("from {} with {} flags", leg.from, leg.flags.size()));
        // Flags from the last leg would leave its roads open, so all of them go back to 0. Flag 14
        // cannot be given as 1 like the rest, because entering the map takes a 1 there back to 0.
        Save::storyFlag.assign(Save::storyFlag.Count(), 0);
        // Just earned: the map opens them. The palace's yard is won at 2.
        for (const int flag : leg.flags) Save::storyFlag[flag] = flag == kYardWon ? 2 : 1;
        Save::lastMapLocation = leg.from;
        const Ref<MenuWorldMap> map = EnterMap();
        DismissMapScene(map);
        // A place that the map refused would have put the hero on the first one, and the leg would
        // then test some other road.
        ASSERT_EQ(map->currentLocation, leg.from);
        // The museum stays dark, and is walked past, until its mission begins.
        EXPECT_EQ(map->maps[1].locations[kAerie].icon->object->IsActive(), Save::storyFlag[5] != 0);
        Press(leg.key);
        WalkUntilIdle(map);
        Step();
        EXPECT_EQ(map->currentLocation, leg.to);
        EXPECT_EQ(Shown(map->textLocation), leg.header);
    }
    Step(30);
    Shoot("world_map_snowfields");
}

TEST_F(WorldMapTest, AZediduriVisitLeftBeforeTheYardIsWonKeepsTheScrapyardShut) {
    for (const int flag : {7, 13}) Save::storyFlag[flag] = 2;
    Save::storyFlag[kYardWon] = 1;  // the king has spoken, the rival still stands
    Save::lastMapLocation = kZediduri;
    const Ref<MenuWorldMap> map = EnterMap();
    // Entering the map takes the 1 back to 0. The graveyard needs the flag at 2, so its icon stays
    // dark and the press to the left starts no walk.
    EXPECT_EQ(Save::storyFlag[kYardWon], 0);
    EXPECT_FALSE(map->maps[1].locations[kRustGraveyard].icon->object->IsActive());
    Press(KeyCode::LeftArrow);
    Step();
    EXPECT_EQ(map->currentLocation, kZediduri);
    EXPECT_EQ(map->state, &MenuWorldMap::State_Default);
}

TEST_F(WorldMapTest, EachHubsPanelLeadsIntoItsOwnScene) {
    // A hub's number is not its index on the map: the temple is place 4 but hub 1, and the Meeting
    // Spot is place 3 but hub 8. The panel must carry the hub's number.
    const struct {
        int place;
        int hub;
        std::string_view scene;
    } hubs[] = {{kTemple, 1, "StillWaterTemple"},
                {kPalace, 2, "RoyalPalace"},
                {kZediduri, 3, "ZediduriPalace"},
                {kMeetingSpot, 8, "MeetingSpot"}};
    OpenRoadsTo(3);
    Save::storyFlag[3] = Save::storyFlag[13] = 2;
    for (const auto& c : hubs) {
        Save::lastMapLocation = c.place;
        EnterMap();
        Press(KeyCode::Z);
        const Ref<MenuWorldMapConfirm> panel = FindFirst<MenuWorldMapConfirm>();
        ASSERT_TRUE(panel) << c.scene;
        EXPECT_EQ(panel->selectedStageType, HXMapLocationType::HUB);
        EXPECT_EQ(panel->selectedStageID, c.hub);
        EXPECT_EQ(panel->TargetScene(), c.scene);
    }
}

TEST_F(WorldMapTest, TheTokenIsTheHerosOwnFigureBreathingAtRestAndWalkingTheRoad) {
    // Five heroes share four figures, as DIZIRADAV walks the map with Vadod's.
    const struct {
        HXCharacterID hero;
        std::string_view figure;
    } heroes[] = {{HXCharacterID::ZERIV, "Zeriv"},
                  {HXCharacterID::VADOD, "Vadod"},
                  {HXCharacterID::DIZIRADAV, "Vadod"},
                  {HXCharacterID::DADAZ, "Dadaz"},
                  {HXCharacterID::RERIR, "Rerir"}};
    for (const auto& c : heroes) {
        SCOPED_TRACE(c.figure);
        Save::character = c.hero;
        OpenRoadsTo(1);
        const Ref<MenuWorldMap> map = EnterMap();
        DismissMapScene(map);
        // Reads the renderer at each call, so it follows the animation instead of keeping the
        // first frame's name.
        const auto shown = [&] { return std::string(map->playerSpriteRenderer->sprite->name); };
        EXPECT_EQ(shown(), fmt::format("{} Token Idle 0", c.figure));
        Step(30);
        // By now the animation may be on any of its frames, so only the part of the name before
        // the frame number is compared.
        EXPECT_TRUE(shown().starts_with(fmt::format("{} Token Idle ", c.figure))) << shown();
        Press(KeyCode::RightArrow);
        Step(8);
        ASSERT_EQ(map->state, &MenuWorldMap::State_Walking);
        EXPECT_TRUE(shown().starts_with(fmt::format("{} Token Walking ", c.figure))) << shown();
    }
}

TEST_F(WorldMapTest, APassThroughNodeContinuesTheWalkWithoutStopping) {
    OpenRoadsTo(1);
    Save::lastMapLocation = kMeetingSpot;
    Enter("AdventureMenu");
    const Ref<MenuWorldMap> map = FindFirst<MenuWorldMap>();
    // The first stage is passed through on the way down, as if still locked, and the walk goes on to the
    // park.
    HXMapRequirement& rodova = map->maps[1].locations[kRodova].requirements;
    // The requirement is changed on the live map before the test's first step. skipIfLocked turns
    // the stage into a place to pass, and skipDown says where a walk that comes in downwards goes
    // on to.
    rodova.skipIfLocked = true;
    rodova.skipDown = kSezirPark;
    Step();
    Press(KeyCode::DownArrow);
    // currentLocation already names the place being walked to, so it turns to the park while the
    // token is still on the road. That is why the state is still Walking here and previousLocation
    // holds the stage just passed.
    StepUntil([&] { return map->currentLocation == kSezirPark; });
    EXPECT_EQ(map->state, &MenuWorldMap::State_Walking);
    EXPECT_EQ(map->previousLocation, kRodova);
    WalkUntilIdle(map);
    EXPECT_EQ(map->currentLocation, kSezirPark);
}

// Where the hero stands, the header names the place: the palace once its courtyard has shut it, and the
// Opera's quay by what it is.
TEST_F(WorldMapTest, TheHeaderNamesAShutHubAndTheOperasQuay) {
    struct Case {
        int map, location;
        std::string_view name, record;
    };
    const Case cases[] = {{1, kPalace, "Royal Palace", "Closed"}, {2, 0, "Ferry Quay", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Flags 1 to 21 all stand at 2, which is far enough on for the palace to read "Closed"
        // where an open hub reads "Hub".
        for (int flag = 1; flag <= 21; ++flag) Save::storyFlag[flag] = 2;
        Save::lastMap = c.map;
        Save::lastMapLocation = c.location;
        const Ref<MenuWorldMap> map = EnterMap();
        StepUntil([&] { return map->state == &MenuWorldMap::State_Default; }, 300);
        ASSERT_EQ(map->currentMap, c.map);
        ASSERT_EQ(map->currentLocation, c.location);
        EXPECT_EQ(Shown(map->textLocation), c.name);
        EXPECT_EQ(Shown(map->textRecord), c.record);
        // Return chooses on the map, so its menu is offered on Escape.
        const Ref<MenuButtonGraphic> menuPrompt = FindObject<MenuButtonGraphic>("Menu Prompt");
        // The prompt and its binding are both checked first, because the next line dereferences
        // the binding.
        ASSERT_TRUE(menuPrompt && menuPrompt->shownBinding);
        EXPECT_EQ(*menuPrompt->shownBinding, "Escape");
        StepSeconds(1.5f);
        Shoot(fmt::format("map_header_{}", c.map));
        Press(KeyCode::Space);  // looking around, the roads stay
        Step(30);
        Shoot(fmt::format("map_looking_{}", c.map));
    }
}

TEST_F(WorldMapTest, RoadsAreDrawnOncePerOpenGateWithDotsEveryEightUnits) {
    OpenRoadsTo(1);
    const Ref<MenuWorldMap> map = EnterMap();
    const Ref<Object> roads = map->roadMap[1];
    ASSERT_TRUE(roads);
    EXPECT_EQ(roads->Parent(), map->maps[1].mapObj);
    const auto icon = [&](int place) { return map->maps[1].locations[place].icon->object; };
    const auto at = [&](int place) { return Vec2(icon(place)->Position()); };
    // Both ends list each of the first stage's roads: the temple lies 100 from it, 12 dots from each end,
    // and the Meeting Spot 84, 10 dots.
    ASSERT_EQ(Distance(at(kRodova), at(kTemple)), 100);
    ASSERT_EQ(Distance(at(kRodova), at(kMeetingSpot)), 84);
    // Dots stand at the multiples of 8 that fit on a road: 100 / 8 is 12.5 and gives 12, 84 / 8 is
    // 10.5 and gives 10. Drawn from both ends, that makes 24 + 20 = 44.
    EXPECT_EQ(Count(roads, map->pfRoad[MenuWorldMap::ROAD_DOT]), 2 * 12 + 2 * 10);
    EXPECT_EQ(Count(roads, map->pfRoad[MenuWorldMap::ROAD_CORNER]), 8);
    // Two roads, each drawn from both ends, make four lines. The eight corners above come to two
    // for each line.
    EXPECT_EQ(Lines(roads), 4);
    // The icons hang under the roads object, so hiding the roads would hide the places with them.
    EXPECT_EQ(icon(kRodova)->Parent(), roads);
    for (const int later : {kSezirPark, kAerie, kPalace, kZerazed, kPylon, kZazEdud, kThunderFalls, kZediduri,
                            kRustGraveyard, kShadeArsenal, kSnowfields})
        EXPECT_FALSE(icon(later)->IsActive()) << later;  // their flags are 0
    EXPECT_TRUE(icon(kTemple)->IsActive());
    EXPECT_TRUE(icon(kMeetingSpot)->IsActive());
    // The stage has no record, so it carries a new pin; a hub never does.
    EXPECT_EQ(Pins(icon(kRodova)), 1);
    EXPECT_EQ(Pins(icon(kTemple)), 0);
    EXPECT_EQ(Pins(icon(kMeetingSpot)), 0);
}

// Off the road beside the museum, the Gallery carries a pin as the stages do, once the museum has opened it
// and until an exhibit there has been unveiled, so that the way to it shows among the pins of the stages.
TEST_F(WorldMapTest, TheGalleryIsPinnedOnceItOpensUntilAnExhibitThereIsUnveiled) {
    struct Case {
        const char* what;
        bool museumWon;
        bool exhibitUnveiled;
        int pins;
    };
    const Case cases[] = {
        {"shut", false, false, 0},
        {"open, never entered", true, false, 1},
        {"an exhibit unveiled", true, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Save::storyFlag.assign(Save::storyFlag.Count(), 0);
        for (const int flag : {1, 2, 3, 4, 5}) Save::storyFlag[flag] = 1;
        // Flag 8 is the one that opens the road from the museum to the Gallery, and it also
        // decides whether the Gallery's icon is shown.
        Save::storyFlag[8] = c.museumWon ? 1 : 0;
        // The unlocks are static and outlast a visit, so every case starts with none, or an
        // exhibit unveiled by one case would remove the pin in the next.
        SlotData::galleryUnlock.assign(SlotData::galleryUnlock.Count(), false);
        SlotData::galleryUnlock[0] = c.exhibitUnveiled;
        Save::lastMapLocation = kPalace;
        const Ref<MenuWorldMap> map = EnterMap();
        const Ref<Object> gallery = map->maps[1].locations[kGallery].icon->object;
        EXPECT_EQ(gallery->IsActive(), c.museumWon);
        EXPECT_EQ(Pins(gallery), c.pins);
    }
    // The last case leaves an exhibit unveiled in static data, which would otherwise stay there
    // after this test.
    SlotData::galleryUnlock.assign(SlotData::galleryUnlock.Count(), false);
}

TEST_F(WorldMapTest, OnAFreshSaveTheFirstPlaceShowsItsPinBesideTheHero) {
    const Ref<MenuWorldMap> map = EnterMap();
    // It is the only place shown, and no road leads on from it yet.
    for (const int place : {kSezirPark, kAerie, kMeetingSpot, kTemple, kPalace})
        EXPECT_FALSE(map->maps[1].locations[place].icon->object->IsActive()) << place;
    EXPECT_EQ(Lines(map->roadMap[1]), 0);
    StepSeconds(1.5f);  // past the fade
    Shoot("map_fresh");
    const Image screen = Screenshot();
    // The view is 640 units wide, so a picture 1280 pixels wide has a scale of 2.
    const float scale = static_cast<float>(screen.Width()) / 640;
    const HXCamera& camera = *HXCamera::stageCamera;
    const Vec3 rodova = map->maps[1].locations[0].icon->object->Position();
    // The pin's yellow head floats up and to the right of the place, clear of the token.
    const float x = rodova.x + 29 - (camera.xpos - 320);
    // Heights grow upwards in the world and downwards in the picture. The row is therefore the
    // view's top edge, ypos + 180, less the height of the pin's head, while the column is counted
    // from the left edge at xpos - 320.
    const float y = (camera.ypos + 180) - (rodova.y + 44);
    int yellow = 0;
    // Samples 13 by 13 points, one unit apart, around the middle of the head. More than 60 of the
    // 169 must be yellow, so the head need not fill the whole patch.
    for (int dy = -6; dy <= 6; ++dy) {
        for (int dx = -6; dx <= 6; ++dx) {
            const Pixel p = screen.At(static_cast<int>((x + dx) * scale), static_cast<int>((y + dy) * scale));
            yellow += p.r > 200 && p.g > 160 && p.b < 120;
        }
    }
    EXPECT_GT(yellow, 60);
}

// Needs no scene, as it repeats the spacing sum with the map's constant alone. For a road of 20,
// 20 / 8 is 2.5 and 20 / 2.5 is a step of 8 again, so t takes 8 and 16 and stops before 24. The
// division has to stay in floating point: rounded down to 2 it would give a step of 10 and put a
// dot on the far end.
TEST(WorldMapRoads, AShortRoadHasNoDotOnEitherEnd) {
    // A road of 20 gets dots at 8 and 16 from the end it is drawn from.
    int dots = 0;
    const float d = 20;
    for (float t = d / (d / MenuWorldMap::kRoadDotSpacing); t <= d;
         t += d / (d / MenuWorldMap::kRoadDotSpacing))
        ++dots;
    EXPECT_EQ(dots, 2);
}

TEST_F(WorldMapTest, AnExitWipesToTheNextScreenAfterTwentyFourTicks) {
    const Ref<MenuWorldMap> map = EnterMap();
    HXMapLocation& square = AddScreen(map, "{template: World Map Node, at: [300, -200]}");
    square.type = HXMapLocationType::HUB;
    // The added screen is the last in the list, so its index is one less than the count.
    const int further = map->maps.Count() - 1;
    map->maps[further].music = FindAsset<AudioClip>("Town Theme");
    // Fetched only after the screen is added, since a growing list of maps may move the nodes and
    // leave an earlier reference dangling.
    HXMapLocation& exit = map->CurrentNode();
    exit.type = HXMapLocationType::EXIT;
    exit.pointers.mapID = further;
    exit.pointers.locationID = 0;
    Press(KeyCode::Z);
    ASSERT_EQ(map->state, &MenuWorldMap::State_MapTransition);
    // One tick short of the change, the old screen must still be the current one.
    Step(23);
    EXPECT_EQ(map->currentMap, 1);
    StepUntil([&] { return map->state == &MenuWorldMap::State_Default; });
    EXPECT_EQ(map->currentMap, further);
    EXPECT_EQ(map->currentLocation, 0);
    EXPECT_FALSE(map->maps[1].mapObj->IsActive());
    EXPECT_TRUE(map->maps[further].mapObj->IsActive());
    EXPECT_EQ(map->currentBGM, map->maps[further].music);
}

TEST_F(WorldMapTest, CameraModeScrollsFasterAndFasterAndSnapsBackOnLeaving) {
    const Ref<MenuWorldMap> map = EnterMap();
    HXCamera& camera = *HXCamera::stageCamera;
    const float resting = camera.ypos;
    Press(KeyCode::Space);
    ASSERT_EQ(map->state, &MenuWorldMap::State_Camera);
    EXPECT_TRUE(map->cameraBorder->IsActive());
    EXPECT_TRUE(map->roadMap[1]->IsActive()) << "the roads and places stay in view while looking around";
    EXPECT_TRUE(map->maps[1].locations[kRodova].icon->object->IsActiveInScene());
    EXPECT_FALSE(map->textHeader->IsActive());
    Hold(KeyCode::UpArrow);
    Step(10);
    // Ten held steps bring the timer to 1.5, about 0.15 a step. The 60 steps that follow run it up
    // to kScrollMax, where it has to stop.
    EXPECT_NEAR(map->movementTimer, 1.5f, 0.01f);
    EXPECT_GT(camera.ypos, resting);
    Step(60);
    EXPECT_EQ(map->movementTimer, MenuWorldMap::kScrollMax);
    // However long the key is held, the camera may not rise past -yCenter.
    EXPECT_LE(camera.ypos, -camera.yCenter);
    const float scrolled = camera.ypos;
    Release(KeyCode::UpArrow);
    Press(KeyCode::Space);
    EXPECT_EQ(map->state, &MenuWorldMap::State_Default);
    // One step is all the camera gets to come down from the scrolled height.
    Step();
    EXPECT_LT(camera.ypos, scrolled);
    EXPECT_TRUE(map->roadMap[1]->IsActive());
}

TEST_F(WorldMapTest, TheGuardTutorialPromptOpensOnlyOncePerSave) {
    Save::guardTutorialSeen = false;
    Save::lastMapLocation = 1;
    OpenRoadsTo(1);
    const Ref<MenuWorldMap> map = EnterMap();
    // The mark is already set while the prompt is still open, so it does not depend on how the
    // prompt is closed.
    EXPECT_TRUE(Save::guardTutorialSeen);
    ASSERT_EQ(map->state, &MenuWorldMap::State_WaitForMenu);
    EXPECT_TRUE(FindFirst<MenuTutorialPrompt>());
    EXPECT_TRUE(FindFirst<MenuTutorialPrompt>()->toGuardTutorial);
    Destroy(map->targetMenu);
    Step(2);
    EXPECT_EQ(map->state, &MenuWorldMap::State_Default);
    Press(KeyCode::LeftArrow);
    WalkUntilIdle(map);
    Press(KeyCode::RightArrow);
    WalkUntilIdle(map);
    Step();
    EXPECT_EQ(map->state, &MenuWorldMap::State_Default);
}

TEST_F(WorldMapTest, PausingWithoutAPauseMenuHandsTheMapBackAtOnce) {
    const Ref<MenuWorldMap> map = EnterMap();
    // With no menu to open, the map still goes into its waiting state, finds nothing there to wait
    // for and takes control back on the next step. It also sets the badge timer, as it does after
    // a real menu.
    map->menuPause = {};
    Tap(KeyCode::Escape);
    EXPECT_EQ(map->state, &MenuWorldMap::State_WaitForMenu);
    Step();
    EXPECT_EQ(map->state, &MenuWorldMap::State_Default);
    EXPECT_TRUE(map->textHeader->IsActive());
    EXPECT_GE(map->badgeCheckTimer, MenuWorldMap::kBadgeCheckHold);
}

// A missions menu that destroys its own object as soon as it begins and never reports itself busy.
// It brings about the case in which the map waits for a menu that is already gone.
class GoneMissions final : public MapMissionMenu {
public:
    static void Describe(Description<GoneMissions>& type);
    void Begin() override { Destroy(object); }
    bool Busy() const override { return false; }
};
// Registers the type by name, so that the text passed to Place can create it. It has no fields to
// describe, and the cast only keeps the unused parameter from raising a warning.
DESCRIBE_CLASS(GoneMissions, Component) {
    (void)type;
}

TEST_F(WorldMapTest, AMissionsMenuThatDestroysItselfHandsTheMapBack) {
    const Ref<MenuWorldMap> map = EnterMap();
    map->newMission = Place("{name: Missions, GoneMissions: {}}")->Get<GoneMissions>();
    // Puts the map by hand into the state it has with a missions menu up. targetMenu must point at
    // the same object, because the wait ends when that object is gone.
    map->targetMenu = map->newMission->object;
    map->state = &MenuWorldMap::State_WaitForMenu_ButCanPause;
    Step(3);
    // The reference reads as empty once its object is destroyed, although nothing here reset it.
    EXPECT_FALSE(map->newMission);
    EXPECT_EQ(map->state, &MenuWorldMap::State_Default);
    EXPECT_TRUE(map->textHeader->IsActive());
}

TEST_F(WorldMapTest, TimeCapsulesSettleAndTheHuntMarksItsNodes) {
    Save::storyFlag[46] = 1;
    Save::timeRecord[1] = 6000;  // no new stage to pin
    // A capsule left at 2 is settled to 4 on entry, while one at 1 stays at 1.
    Save::timeCapsules[3] = 2;
    Save::timeCapsules[0] = 1;
    const Ref<MenuWorldMap> map = EnterMap();
    EXPECT_EQ(Save::timeCapsules[3], 4);
    EXPECT_EQ(Save::timeCapsules[0], 1);
    const Ref<Object> rodova = map->maps[1].locations[kRodova].icon->object;
    EXPECT_EQ(Pins(rodova), 0);  // eleven still to find, and no place on the map to find them at

    // Every capsule found and done: the hunt's last marker goes on the first stage.
    for (int capsule = 0; capsule < Save::timeCapsules.Count(); ++capsule) Save::timeCapsules[capsule] = 4;
    // The pins are placed on entry, so the changed capsules show only on a new visit. The map is
    // looked up again because the earlier reference belongs to the visit before.
    EnterMap();
    EXPECT_EQ(Pins(FindFirst<MenuWorldMap>()->maps[1].locations[kRodova].icon->object), 1);
}

// On every screen the hero's token, stood on any place, is seen whole: below the header and clear of the
// prompts.
TEST_F(WorldMapTest, EveryPlaceShowsTheTokenClearOfTheHeaderAndThePrompts) {
    constexpr float kTokenHeight =
        48;  ///< From a token's soles, its picture's pivot, to the top of its head.
    constexpr float kTokenHalfWidth = 16;
    OpenStoryTo(50);
    const int screens = EnterAt(1, kRodova)->maps.Count();
    // Screens count from 1; a stored map of 0 is read as map 1, so entry 0 is not visited.
    for (int screen = 1; screen < screens; ++screen) {
        const int places = FindFirst<MenuWorldMap>()->maps[screen].locations.Count();
        for (int place = 0; place < places; ++place) {
            const Ref<MenuWorldMap> map = EnterAt(screen, place);
            const std::string name = map->maps[screen].locations[place].icon->paragraph[0];
            // Without these two checks, a place that the map refused would be measured at the
            // first place of map 1 and pass under the wrong name.
            ASSERT_EQ(map->currentMap, screen) << name;
            ASSERT_EQ(map->currentLocation, place) << name;
            Step(30);  // the camera settles
            const Vec2 soles(map->playerIcon->Position());
            // The token's position is at its soles, so the rectangle rises from there: at 100,50
            // it runs from 84,50 to 116,98.
            const Rect token{soles - Vec2(kTokenHalfWidth, 0), soles + Vec2(kTokenHalfWidth, kTokenHeight)};
            for (const char* part : {"Band", "Prompt Strip"}) {
                const Rect hud = map->textHeader->FindChild(part)->Get<SpriteRenderer>()->Bounds();
                EXPECT_FALSE(token.Overlaps(hud)) << name << " under the " << part;
            }
        }
    }
}

// On the coast, where the landmarks stand close to their places, the hero's token at any place hides no more
// than a quarter of any landmark's picture.
TEST_F(WorldMapTest, OnTheCoastTheTokenAtAPlaceLeavesEveryLandmarkInSight) {
    constexpr int kCoast = 6;
    constexpr float kTokenHeight = 48;
    constexpr float kTokenHalfWidth = 16;
    OpenStoryTo(50);
    const int places = EnterAt(kCoast, 0)->maps[kCoast].locations.Count();
    for (int place = 0; place < places; ++place) {
        const Ref<MenuWorldMap> map = EnterAt(kCoast, place);
        const std::string name = map->maps[kCoast].locations[place].icon->paragraph[0];
        Step(30);
        const Vec2 soles(map->playerIcon->Position());
        const Rect token{soles - Vec2(kTokenHalfWidth, 0), soles + Vec2(kTokenHalfWidth, kTokenHeight)};
        // Each sprite under Landmarks is judged by itself, so a landmark made of several pictures
        // must keep each of them in sight.
        map->maps[kCoast]
            .mapObj->FindChild("Landmarks")
            ->VisitInChildren<SpriteRenderer>([&](SpriteRenderer& mark) {
                const Rect drawn = mark.Bounds();
                // The shared area runs from the larger of the two minimums to the smaller of the
                // two maximums. Each side is held at 0 or more, because two negative sides would
                // multiply into a positive area for pictures that lie apart.
                const Vec2 overlap =
                    glm::max(glm::min(drawn.max, token.max) - glm::max(drawn.min, token.min), Vec2(0));
                const Vec2 size = drawn.Size();
                // A landmark of 64 by 64 covers 4096, so at most 1024 may be hidden. The token
                // alone covers 32 * 48 = 1536 and may not stand wholly in front of it.
                EXPECT_LE(overlap.x * overlap.y, size.x * size.y / 4)
                    << name << " hides " << mark.object->name;
            });
    }
}

}  // namespace
}  // namespace headlong
