/*
 * Plays the classic map with key presses and checks which tiles are shown, reachable and open,
 * then does the same for its confirm panel and the stage select screen. The tests write records
 * into the static Save, open the map and step until its state changes: a cleared stage reveals the
 * tiles that wait on it one after another, and a confirmed tile hands its scene to the screen
 * transition. Tiles are indexed from 0 in map->stages, while timeRecord is indexed by stage ID, so
 * tile 0 belongs to timeRecord[1]. Two smaller tests check stored numbers and default records
 * without a map.
 */
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/scenes.hpp"
#include "game/hub/map/map_records.hpp"
#include "game/hub/map/menu_classic.hpp"
#include "game/hub/map/menu_stage_select.hpp"
#include "game/hub/map/menu_world_map_confirm.hpp"
#include "game/hud/elements/hx_hud_digit.hpp"
#include "game/hud/elements/menu_option.hpp"
#include "game/hud/elements/menu_text.hpp"
#include "game/hud/hx_screen_transition.hpp"
#include "game/items/effects/line_effects.hpp"
#include "game/save/hx_save_manager.hpp"
#include "support/world_map_test.hpp"

namespace headlong {
namespace {

using Save = HXSaveManager;

// Tiles of the board: the lane of stages, then the hubs beside it.
constexpr int kAerie = 2;
// These numbers index both map->stages and Save::mapTileReveal. They are not stage IDs, and they
// must change along with the board if its tiles are reordered.
constexpr int kZerazed = 3;
constexpr int kPylon = 4;
constexpr int kZazEdud = 5;
constexpr int kTemple = 6;
constexpr int kPalace = 7;
constexpr int kThunderFalls = 8;
constexpr int kRustGraveyard = 9;
constexpr int kShadeArsenal = 10;
constexpr int kSnowfields = 11;
constexpr int kZediduri = 12;
constexpr int kArena = 13;
// Its place is beside the museum although its number is far from it. As the higher index it
// appears before tile 3, which waits on the same stage.
constexpr int kGallery = 39;

/// Marks the hubs, and the tile after the museum, as seen, so that only the lane's first tiles wait.
void RevealSideTiles() {
    // The temple also waits on the first stage. With it marked here, clearing that stage leaves
    // tile 1 as the one reveal to watch.
    for (const int tile : {kZerazed, kTemple, kPalace, kZediduri, kGallery}) Save::mapTileReveal[tile] = true;
}

TEST_F(ClassicMapTest, AStoredTileThatTheMapHasNotOrHasNotRevealedFallsBackToTheFirst) {
    // 57 lies past the end of the board and -3 before its start; tile 2 exists but has not been
    // revealed.
    for (const int stored : {57, -3, 2}) {
        Save::lastMapLocation = stored;
        const Ref<MenuClassic> map = EnterMap();
        EXPECT_EQ(map->currentTile, 0) << stored;
        EXPECT_EQ(Save::gameMode, HXGameMode::CLASSIC);
        EXPECT_EQ(Shown(map->textLocation), "Rodova Zeruri");
        EXPECT_FALSE(map->stages[1].Revealed());
        Press(KeyCode::RightArrow);  // tile 1 is hidden until stage 1 is cleared
        Step();
        EXPECT_EQ(map->currentTile, 0);
        EXPECT_FALSE(map->playerRightArrow->IsActive());
    }
}

TEST_F(ClassicMapTest, ClearingAStageRevealsTheTilesThatWaitOnItWithATrailAndARing) {
    RevealSideTiles();
    // Any recorded time counts as a clear, so this is all the map needs to find that tile 1 is
    // due.
    Save::timeRecord[1] = 6507;
    // A capsule that has not been opened plays its own scene before any reveal; marking it as
    // opened skips that.
    Save::timeCapsules[0] = MenuClassic::kCapsuleOpened;
    const Ref<MenuClassic> map = OpenMap();
    StepUntil([&] { return map->state == &MenuClassic::State_StageReveal; });
    EXPECT_EQ(map->targetToReveal, 1);
    // Entering the state does not reveal the tile yet. That happens partway through it, together
    // with the flag in Save, while the state goes on holding the map.
    EXPECT_FALSE(map->stages[1].Revealed());
    StepUntil([&] { return map->stages[1].Revealed(); });
    EXPECT_TRUE(Save::mapTileReveal[1]);
    EXPECT_EQ(CountActive<LinePulse>(), 1);
    StepUntil([&] { return map->state == &MenuClassic::State_Default; });
    // -1 means that no tile is waiting to be revealed.
    EXPECT_EQ(map->StageRevealCheck(), -1);
    Press(KeyCode::RightArrow);
    Step();
    EXPECT_EQ(map->currentTile, 1);
    EXPECT_EQ(Shown(map->textLocation), "Sezir Park");
    EXPECT_EQ(Shown(map->textRecord), "--'--\"--");
    StepSeconds(2);  // its own board fades in
    Shoot("classic_map_second_tile");
}

TEST_F(ClassicMapTest, TheCapsuleOpensOnceAndTheRevealAfterItStillRuns) {
    RevealSideTiles();
    // No capsule is marked as opened here, so the map goes through the capsule, the reminder and
    // the reveal in that order, and the tile must not be lost on the way.
    Save::timeRecord[1] = 500;
    const Ref<MenuClassic> map = OpenMap();
    StepUntil([&] { return map->state == &MenuClassic::State_Capsule; });
    StepUntil([&] { return map->state == &MenuClassic::State_WaitForMenu; });
    EXPECT_EQ(Save::timeCapsules[0], MenuClassic::kCapsuleOpened);
    EXPECT_TRUE(map->capsulePoofed);
    EXPECT_FALSE(map->stageCapsuleObject->IsActive());
    // The capsule leaves the map's timer at 0, so nothing of its count carries over into the
    // states that follow.
    EXPECT_EQ(map->genericTimer, 0);
    Step(45);
    Press(KeyCode::Return);  // the reminder goes
    StepUntil([&] { return map->state == &MenuClassic::State_StageReveal; });
    StepUntil([&] { return map->state == &MenuClassic::State_Default; });
    EXPECT_TRUE(map->stages[1].Revealed());
    EXPECT_TRUE(Save::mapTileReveal[1]);
}

TEST_F(ClassicMapTest, ALockedTileCanBeVisitedButNotEntered) {
    RevealSideTiles();
    Save::timeCapsules[0] = MenuClassic::kCapsuleOpened;
    // Two cleared stages are worth two star cards, one short of the three that the lock asks for
    // below.
    Save::timeRecord[1] = Save::timeRecord[2] = 900;
    Save::mapTileReveal[1] = Save::mapTileReveal[2] = true;
    const Ref<MenuClassic> map = OpenMap();
    // The museum behind a lock of three star cards.
    MenuClassicTile& museum = map->stages[2];
    // The tile finds its lock through lockedPanel and starCardText, so the test fills in both,
    // along with the requirement, before the map settles.
    const Ref<Object> lock = Place("{template: Classic Lock, at: [720, -420, -1]}");
    museum.lockedPanel = lock->Get<SpriteRenderer>();
    museum.starCardText = lock->GetInChildren<MenuText>();
    museum.starCardRequirement = 3;
    StepUntil([&] { return map->state == &MenuClassic::State_Default; });
    Press(KeyCode::RightArrow);
    Step();
    Press(KeyCode::RightArrow);
    Step(3);
    // The lock does not stop the cursor: the tile can be stood on, but it shows the card count in
    // place of its name.
    ASSERT_EQ(map->currentTile, 2);
    EXPECT_EQ(Save::TotalStarCards(), 2);  // stages 1 and 2
    EXPECT_TRUE(lock->IsActive());
    EXPECT_EQ(Shown(museum.starCardText), "2 / 3");
    EXPECT_FALSE(map->textLocation->object->IsActive());
    // On a locked tile the confirm key does nothing: the state stays as it was and no panel
    // appears.
    Press(KeyCode::Z);
    EXPECT_EQ(map->state, &MenuClassic::State_Default);
    EXPECT_FALSE(FindFirst<MenuWorldMapConfirm>());

    // The lock is worked out anew while the map runs, so one tick after the third record it is
    // gone, without opening the map again.
    Save::timeRecord[3] = 900;  // the third card opens it
    Step();
    EXPECT_FALSE(lock->IsActive());
    EXPECT_TRUE(map->textLocation->object->IsActive());
    Press(KeyCode::Z);
    EXPECT_TRUE(FindFirst<MenuWorldMapConfirm>());
}

TEST_F(ClassicMapTest, StartingATileWipesIntoItsStageAndHoldsTheMapsMusic) {
    Save::timeCapsules[0] = MenuClassic::kCapsuleOpened;
    const Ref<MenuClassic> map = EnterMap();
    Press(KeyCode::Z);
    const Ref<MenuWorldMapConfirm> panel = FindFirst<MenuWorldMapConfirm>();
    ASSERT_TRUE(panel);
    Step();
    EXPECT_EQ(Shown(panel->stageName), "Rodova Zeruri");
    EXPECT_FALSE(panel->menuOptions[MenuWorldMapConfirm::OPTION_QUICKSHOP]->object->IsActive());
    EXPECT_EQ(panel->menuSelection, MenuWorldMapConfirm::OPTION_START);
    Press(KeyCode::UpArrow);  // wraps past the quick shop to back
    EXPECT_EQ(panel->menuSelection, MenuWorldMapConfirm::OPTION_CANCEL);
    Press(KeyCode::DownArrow);
    EXPECT_EQ(panel->menuSelection, MenuWorldMapConfirm::OPTION_START);
    Press(KeyCode::Return);
    // The panel sets the map's swapTimer to kSwapHold, and the press itself already runs the tick
    // that takes one off.
    EXPECT_EQ(map->swapTimer, MenuWorldMapConfirm::kSwapHold - 1);
    // The panel switches itself off when it has handed the stage over, so the scene and the Save
    // fields are read after that.
    StepUntil([&] { return !panel->IsEnabled(); });
    EXPECT_EQ(HXScreenTransition::OfScene()->sceneToLoad, "RodovaZeruri");
    EXPECT_EQ(Save::debugStageName, "RodovaZeruri");
    EXPECT_EQ(Save::menuToLoad, Save::MENU_BOOTUP);
    EXPECT_EQ(Save::lastMapLocation, 0);
}

TEST_F(ClassicMapTest, CancelOnThePanelFirstGoesToBackThenCloses) {
    Save::timeCapsules[0] = MenuClassic::kCapsuleOpened;
    const Ref<MenuClassic> map = EnterMap();
    Press(KeyCode::Z);
    const Ref<MenuWorldMapConfirm> panel = FindFirst<MenuWorldMapConfirm>();
    Step();
    Press(KeyCode::Escape);
    EXPECT_EQ(panel->menuSelection, MenuWorldMapConfirm::OPTION_CANCEL);
    Press(KeyCode::Return);  // held off for 10 ticks
    // A Ref turns false once its object is destroyed. Back was selected, so a panel that is still
    // here shows that the early Return was ignored.
    EXPECT_TRUE(panel);
    Step(10);
    Press(KeyCode::Escape);
    Step();
    EXPECT_FALSE(panel);
    // The panel is gone after the step above, and the map needs one more tick to notice and take
    // control back.
    Step();
    EXPECT_EQ(map->state, &MenuClassic::State_Default);
    EXPECT_TRUE(map->textHeader->IsActive());
}

TEST_F(ClassicMapTest, AFirstStageClearedFromTheMapRevealsTheNextTileOnReturnForGood) {
    RevealSideTiles();
    // The end of the test reads slot 2 back from its file, so the map has to run as an ordinary
    // game kept in that slot.
    Save::demoMode = false;
    Save::versionID = Save::CURRENT_VERSION;
    Save::fileSlot = 2;
    Save::timeCapsules[0] = MenuClassic::kCapsuleOpened;
    Save::lastMapLocation = 0;
    EnterMap();
    Press(KeyCode::Z);
    const Ref<MenuWorldMapConfirm> panel = FindFirst<MenuWorldMapConfirm>();
    ASSERT_TRUE(panel);
    Step(30);
    Shoot("classic_map_panel");
    Press(KeyCode::Z);
    StepUntil([&] { return !panel->IsEnabled(); });
    EXPECT_EQ(HXScreenTransition::OfScene()->sceneToLoad, "RodovaZeruri");
    EXPECT_EQ(Save::lastMapLocation, 0);

    Save::timeRecord[1] = 6507;  // the stage is cleared
    Ref<MenuClassic> map = OpenMap();
    StepUntil([&] { return map->state == &MenuClassic::State_StageReveal; });
    StepUntil([&] { return map->state == &MenuClassic::State_Default; });
    EXPECT_EQ(map->currentTile, 0);
    EXPECT_TRUE(map->stages[1].Revealed());

    // The next visit saves the reveal, and a reload keeps it without a second trail.
    Enter("ClassicMenu");
    // Cleared in memory first, so that a true value after the load can have come only from the
    // file.
    Save::mapTileReveal[1] = false;
    ASSERT_TRUE(Save::LoadFromFile(2));
    EXPECT_TRUE(Save::mapTileReveal[1]);
    map = EnterMap();
    EXPECT_TRUE(map->stages[1].Revealed());
    EXPECT_EQ(map->stages[1].icon->color.a, 1);  // as plain as on the visit that revealed it
    Step(5);
    // A reveal still due would have left the default state within these ticks; the loaded flag
    // keeps the trail from playing twice.
    EXPECT_EQ(map->state, &MenuClassic::State_Default);
}

TEST_F(ClassicMapTest, TwoTilesWaitingOnOneStageAppearHighestFirstEachHeldFortyTicks) {
    RevealSideTiles();
    Save::timeCapsules[0] = MenuClassic::kCapsuleOpened;
    Save::timeRecord[1] = 900;
    Save::lastMapLocation = 0;
    const Ref<MenuClassic> map = OpenMap();
    // stageRequirement holds tile indices, not stage IDs, so {0} is the first tile. It has to be
    // changed before the map gets round to looking for reveals.
    map->stages[2].stageRequirement = {0};  // the museum waits on the first stage too
    StepUntil([&] { return map->state == &MenuClassic::State_StageReveal; });
    // With tiles 1 and 2 both due, the higher index goes first, and tile 1 stays hidden until the
    // hold of tile 2 is over.
    EXPECT_EQ(map->targetToReveal, 2);
    StepUntil([&] { return map->stages[2].Revealed(); });
    EXPECT_FALSE(map->stages[1].Revealed());
    // The tick that revealed the tile is the first of the hold, and it ran before this count
    // began, hence the added 1.
    EXPECT_EQ(1 + StepUntil([&] { return map->state == &MenuClassic::State_Default; }),
              MenuClassic::kRevealHold);
    StepUntil([&] { return map->state == &MenuClassic::State_StageReveal; });
    EXPECT_EQ(map->targetToReveal, 1);
    StepUntil([&] { return map->stages[1].Revealed(); });
    EXPECT_GE(CountActive<LinePulse>(), 1);
    StepUntil([&] { return map->state == &MenuClassic::State_Default; });
    EXPECT_EQ(map->StageRevealCheck(), -1);
    EXPECT_EQ(map->currentTile, 0);
    Step(40);
    Shoot("classic_map_revealed");
}

TEST_F(ClassicMapTest, EachStageOfTheLaneOpensTheNextAndItsHubBesideItAndNoTileWaitsOnAHub) {
    Save::timeCapsules[0] = MenuClassic::kCapsuleOpened;
    Save::challengeRecord[4] = 1;  // a hub counts as cleared, yet nothing follows it
    const Ref<MenuClassic> map = EnterMap();
    struct Visit {
        // Return in this table means no move: the loop skips the press and checks the tile
        // underfoot.
        KeyCode key;
        int tile;
        std::string_view name;
        std::string_view scene;               ///< That its panel starts; empty for none tried.
        // The order runs from the highest index down: {kTemple, 1} is 6 then 1, and {kGallery,
        // kZerazed} is 39 then 3.
        std::initializer_list<int> revealed;  ///< Once its stage is cleared, in the order they appear.
    };
    // As a new player meets them: clear the stage underfoot, watch what appears, and go there.
    const Visit road[] = {
        {KeyCode::Return, 0, "Rodova Zeruri", "RodovaZeruri", {kTemple, 1}},
        {KeyCode::UpArrow, kTemple, "Still Water Temple", "StillWaterTemple", {}},
        {KeyCode::DownArrow, 0, "Rodova Zeruri", "", {}},
        {KeyCode::RightArrow, 1, "Sezir Park", "SezirPark", {kPalace, kAerie}},
        {KeyCode::UpArrow, kPalace, "Royal Palace", "RoyalPalace", {}},
        {KeyCode::DownArrow, 1, "Sezir Park", "", {}},
        {KeyCode::RightArrow, kAerie, "Aerie Museum", "AerieMuseum", {kGallery, kZerazed}},
        {KeyCode::UpArrow, kGallery, "Gallery", "Gallery", {}},
        {KeyCode::DownArrow, kAerie, "Aerie Museum", "", {}},
        {KeyCode::RightArrow, kZerazed, "Airship Zerazed", "AirshipZerazed", {kPylon}},
        {KeyCode::RightArrow, kPylon, "Pylon Highway", "PylonHighway", {kZazEdud}},
        {KeyCode::DownArrow, kZazEdud, "Zaz Edud", "ZazEdud", {kArena, kThunderFalls}},
        {KeyCode::DownArrow, kArena, "The Rerovazozera", "ArenaMenu", {}},
        {KeyCode::UpArrow, kZazEdud, "Zaz Edud", "", {}},
        {KeyCode::LeftArrow, kThunderFalls, "Thunder Falls", "ThunderFalls", {kZediduri, kRustGraveyard}},
        {KeyCode::LeftArrow, kRustGraveyard, "Rust Graveyard", "RustGraveyard", {kShadeArsenal}},
        {KeyCode::LeftArrow, kShadeArsenal, "Shade Arsenal", "ShadeArsenal", {kSnowfields}},
        {KeyCode::LeftArrow, kSnowfields, "Snowfields", "Snowfields", {}},
        {KeyCode::RightArrow, kShadeArsenal, "Shade Arsenal", "", {}},
        {KeyCode::RightArrow, kRustGraveyard, "Rust Graveyard", "", {}},
        {KeyCode::RightArrow, kThunderFalls, "Thunder Falls", "", {}},
        {KeyCode::RightArrow, kZazEdud, "Zaz Edud", "", {}},
        {KeyCode::UpArrow, kPylon, "Pylon Highway", "", {}},
        {KeyCode::LeftArrow, kZerazed, "Airship Zerazed", "", {}},
        {KeyCode::UpArrow, kZediduri, "Zediduri Palace", "ZediduriPalace", {}},
    };
    // All rows share one map, so their order matters: the reveals of one row open the tiles that
    // later rows walk to. A new row has to start from the tile where the row before it ended.
    for (const Visit& step : road) {
        SCOPED_TRACE(step.name);
        if (step.key != KeyCode::Return) Press(step.key);
        Step();
        ASSERT_EQ(map->currentTile, step.tile);
        const MenuClassicTile& tile = map->stages[step.tile];
        EXPECT_EQ(Shown(map->textLocation), step.name);
        // A hub shows a label where a stage shows its time. No tile waits on one, so arriving
        // there finds nothing to reveal.
        if (tile.hub) {
            EXPECT_EQ(Shown(map->textRecord), "Hub");
            EXPECT_EQ(map->StageRevealCheck(), -1);
        }
        if (!step.scene.empty()) {
            Press(KeyCode::Z);
            const Ref<MenuWorldMapConfirm> panel = FindFirst<MenuWorldMapConfirm>();
            ASSERT_TRUE(panel);
            EXPECT_EQ(panel->selectedStageType, tile.hub ? HXMapLocationType::HUB : HXMapLocationType::STAGE);
            EXPECT_EQ(panel->TargetScene(), step.scene);
            // Confirming would leave the map, so the panel is destroyed instead, and two ticks
            // later the map is back in its default state for the next move.
            Destroy(panel->object);
            Step(2);
            ASSERT_EQ(map->state, &MenuClassic::State_Default);
        }
        // The list is empty for hubs, for tiles crossed a second time and for the last stage of
        // the lane, so no record is written there.
        if (step.revealed.size() == 0) continue;
        // The time is written after the arrival checks, so the reveals that follow can be traced
        // to this stage alone.
        Save::timeRecord[tile.stageID] = 4000;
        for (const int next : step.revealed) {
            StepUntil([&] { return map->state == &MenuClassic::State_StageReveal; });
            EXPECT_EQ(map->targetToReveal, next);
            StepUntil([&] { return map->state == &MenuClassic::State_Default; });
            EXPECT_TRUE(map->stages[next].Revealed());
        }
        EXPECT_EQ(map->StageRevealCheck(), -1);
    }
    StepSeconds(2);
    Shoot("classic_map_zediduri");
}

// Two tiles on one square hide each other: every tile of the board has a place of its own, and the island's
// row runs on past the port to the crystal crown, the drifting isles and the chase, each linked to the last.
TEST_F(ClassicMapTest, EveryTileHasAPlaceOfItsOwnAndTheIslandRowIsWalkedInOrder) {
    const Ref<MenuClassic> map = EnterMap();
    std::vector<Vec2> places;
    for (const MenuClassicTile& tile : map->stages) {
        // Depth is dropped on purpose: two tiles that differ only in z would still cover each
        // other on the board.
        const Vec2 at(tile.icon->object->Position());
        EXPECT_THAT(places, testing::Not(testing::Contains(at)))
            << Shown(map->textLocation) << " at " << at.x;
        places.push_back(at);
    }
    // Turns a stage ID into a tile index, or -1 if there is none. Hubs are passed over, so a hub
    // with the same number is not mistaken for the stage.
    const auto tileOf = [&](int stageID) {
        for (int i = 0; i < map->stages.Count(); ++i) {
            if (!map->stages[i].hub && map->stages[i].stageID == stageID) return i;
        }
        return -1;
    };
    // Neighbours and requirements are stored as tile indices, so the stage IDs 22, 23 and 32 are
    // translated before the links are compared.
    const int diamond = tileOf(22), bubble = tileOf(23), chase = tileOf(32);
    ASSERT_GE(chase, 0);
    EXPECT_EQ(map->stages[diamond].right, bubble);
    EXPECT_EQ(map->stages[bubble].right, chase);
    EXPECT_EQ(map->stages[chase].left, bubble);
    EXPECT_EQ(map->stages[chase].stageRequirement, (Array<int>{bubble}));
}

TEST(ConfirmPanelRules, StoredNumbersOutsideTheTablesAreReadSafely) {
    Save::itemSets.assign(Save::MAX_ITEM_SETS, HXItemSet());
    // Marks the first set, so that finding this powerup again shows that index 9 fell back to set
    // 0.
    Save::itemSets[0].powerups[0] = HXPowerup::MAX_LIFE_UP;
    Save::activeItemSet = 9;
    EXPECT_EQ(WornItemSet().powerups[0], HXPowerup::MAX_LIFE_UP);
    // An index past the end or below 0 reads as 0, the same as a stage with no time yet.
    EXPECT_EQ(StageRecord(Save::timeRecord.Count() + 5), 0);
    EXPECT_EQ(StageRecord(-1), 0);
    EXPECT_EQ(TutorialOf(HXCharacterID::DIZIRADAV), "Tutorial1Vadod");
    // 17 stands for no known character, so the name comes back without a character's ending.
    EXPECT_EQ(TutorialOf(static_cast<HXCharacterID>(17)), "Tutorial1");
    // Save is static and outlives this test, so the index goes back to one inside the table.
    Save::activeItemSet = 0;
}

TEST(MapRecords, ZeroIsAPlaceAndMinusOneIsAnywhere) {
    HXMapLocation fresh;
    // 0 is a real tile, so "no neighbour" has to be -1, and a fresh record must start with it.
    EXPECT_EQ(fresh.up, -1);
    EXPECT_EQ(fresh.pointers.hudVinylID, -1);
    HXCutscene scene;
    EXPECT_FALSE(scene.Due());  // no flags: never
    // The scene is due once the flag it lists is no longer 0, as long as no map is asked for.
    Save::storyFlag[5] = 1;
    scene.requiredStoryFlags = {5};
    EXPECT_TRUE(scene.Due());
    // 0 names a map and does not mean "anywhere", so being on map 1 now holds the scene back
    // although its flag is raised.
    scene.requiredMap = 0;
    Save::lastMap = 1;
    EXPECT_FALSE(scene.Due());
    // Both values are static and would otherwise leak into tests that run later.
    Save::storyFlag[5] = 0;
    Save::lastMap = 0;
}

// Adds nothing to the map's fixture; the separate name groups the stage select tests in a suite of
// their own.
class StageSelectTest : public ClassicMapTest {};

TEST_F(StageSelectTest, StartingPlaysTheStageAsADemoThatNoSlotKeeps) {
    Save::fileSlot = 2;
    Save::gameMode = HXGameMode::ADVENTURE;
    Save::timeRecord[1] = 6507;
    Enter("StageSelect");
    const Ref<MenuStageSelect> menu = FindFirst<MenuStageSelect>();
    Step();
    // The time counts hundredths of a second: 6507 = 1 * 6000 + 5 * 100 + 7, which is 1'05"07,
    // shown as two digits each for minutes, seconds and hundredths.
    const int expected[] = {0, 1, 0, 5, 0, 7};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(menu->hudTime[i]->digitValue, expected[i]);
    EXPECT_FALSE(menu->pfBlankTimeRecord->IsActive());
    Press(KeyCode::Return);  // inside the first 30 ticks: ignored
    EXPECT_EQ(menu->state, &MenuStageSelect::State_Main);
    Step(30);
    Shoot("stage_select");
    // Leftovers as from an earlier run. Starting a stage must clear the checkpoint, its position
    // and the door flags at once, so they are checked before the menu has closed.
    HXStage::checkpointEnabled = true;
    HXStage::checkpointPos = {900, -300};
    Save::stageDoorFlags[3] = true;
    Press(KeyCode::Return);
    EXPECT_FALSE(HXStage::checkpointEnabled);
    EXPECT_EQ(HXStage::checkpointPos, Vec2(0, 0));
    EXPECT_FALSE(Save::stageDoorFlags[3]);
    StepUntil([&] { return !menu->IsEnabled(); });
    // The test began in adventure mode on slot 2. By the time the menu has switched off, both have
    // been replaced, so the stage starts as a demo on slot 0.
    EXPECT_EQ(Save::gameMode, HXGameMode::DEMO);
    EXPECT_EQ(Save::fileSlot, 0);
    EXPECT_EQ(HXScreenTransition::OfScene()->sceneToLoad, "RodovaZeruri");
}

}  // namespace
}  // namespace headlong
