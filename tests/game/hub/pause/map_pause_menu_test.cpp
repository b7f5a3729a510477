/*
 * Drives the pause menu that opens over the classic map and the world map, by key and pad presses,
 * and reads the result from the menu's public fields. A test usually fills in the static save data
 * first, then enters a map, pauses it and steps from the folder strip into a window. Right goes
 * from the strip into a folder and on through its tabs, and Escape goes back one level at a time
 * until the menu closes and the map runs again. The save must mostly be ready before the menu
 * opens, because the lists and icons are checked as they stand on opening. The last tests cover
 * leaving for the main menu, a save that fails, and pausing over a mission menu.
 */
#include <fmt/format.h>

#include <algorithm>
#include <filesystem>

#include "engine/animation/animator.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/content/description.hpp"
#include "engine/platform/user_files.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/scenes.hpp"
#include "engine/text/text_mesh.hpp"
#include "game/hub/map/menu_classic.hpp"
#include "game/hub/map/menu_world_map.hpp"
#include "game/hub/pause/menu_global_pause.hpp"
#include "game/hud/elements/hx_hud_digit.hpp"
#include "game/hud/elements/menu_cursor.hpp"
#include "game/hud/elements/menu_option.hpp"
#include "game/hud/elements/menu_text.hpp"
#include "game/hud/hx_screen_transition.hpp"
#include "game/hud/notices/save_failure_notice.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/save/hx_save_manager.hpp"
#include "support/stage_test.hpp"

namespace headlong {
namespace {

using Save = HXSaveManager;
using Pause = MenuGlobalPause;

class MapPauseMenuTest : public StageTest {
protected:
    // These values are in place before any test enters a map, and a test that needs others
    // overwrites them before its own Enter.
    void SetUp() override {
        Save::guardTutorialSeen = true;
        Save::lastMap = 1;
        Save::lastMapLocation = 0;
    }

    /// Enters the map and waits until the player may walk.
    void EnterMap(std::string_view scene) {
        // The scene must hold one of the two map menus: when there is no MenuClassic, the
        // MenuWorldMap is used without a further check. Waiting for State_Default matters because
        // the next press is usually the Escape that pauses.
        Enter(scene);
        if (const Ref<MenuClassic> classic = FindFirst<MenuClassic>()) {
            StepUntil([&] { return classic->state == &MenuClassic::State_Default; });
        } else {
            const Ref<MenuWorldMap> world = FindFirst<MenuWorldMap>();
            StepUntil([&] { return world->state == &MenuWorldMap::State_Default; });
        }
    }
    /// The folder strip takes presses from the next frame.
    Ref<Pause> PauseMap() {
        // The check is an EXPECT because an ASSERT returns without a value, which a function that
        // returns a Ref cannot do. A caller therefore still gets an empty Ref when no menu opened.
        Press(KeyCode::Escape);
        const Ref<Pause> menu = FindFirst<Pause>();
        EXPECT_TRUE(menu);
        return menu;
    }
    Ref<Pause> OpenFrom(std::string_view scene) {
        EnterMap(scene);
        return PauseMap();
    }
    Ref<Pause> Open() { return OpenFrom("ClassicMenu"); }

    /// Down the strip to a window and into its folder.
    void EnterWindow(int window) {
        // Counts from the top of the strip, so the menu must still be on window 0, as it is when
        // newly opened. The number of presses is then the window's own index.
        Press(KeyCode::DownArrow, window);
        Press(KeyCode::RightArrow);
    }

    // Inactive children are searched too, so a counter can be read while its text is hidden.
    static std::string Count(const Ref<Object>& counter) {
        return std::string(counter->GetInChildren<TextMesh>(Inactive::Include)->Text());
    }
    // An empty name stands for a renderer that draws no sprite, which is how the tests check for a
    // blank cell. Inside the fixture this name hides the engine's Sprite type, so that type has to
    // be written as headlong::Sprite here.
    static std::string Sprite(const Ref<SpriteRenderer>& renderer) {
        return renderer->sprite ? renderer->sprite->name : "";
    }
    // Compares clip names over everything recorded so far, so clear soundsPlayed just before the
    // press in question.
    int TimesPlayed(int sfx) const {
        return static_cast<int>(std::ranges::count(soundsPlayed, HXAudio::GetSfx(sfx)->name));
    }
    /// Lets the windows settle, and keeps a picture of them for whoever looks.
    void Look(std::string_view name) {
        // These ticks really pass in the game, so checks made after a Look see the menu 40 ticks
        // later.
        Step(40);
        Shoot(name);
    }
    // Adds to what is already owned and takes nothing away, so items from an earlier pass of a
    // loop stay.
    void Own(std::initializer_list<HXPowerup> items) {
        for (const HXPowerup item : items) Save::inventory[static_cast<int>(item)] = 1;
    }
};

TEST_F(MapPauseMenuTest, TheStripMovesBetweenWindowsAndClosesSilentlyUnlessClosedFromItsOwnWindow) {
    Ref<Pause> menu = Open();
    Step();
    EXPECT_EQ(menu->state, &Pause::State_FolderSelect);
    EXPECT_EQ(menu->currentTab, 1);
    EXPECT_EQ(Sprite(menu->folder[0].icon), "Pause Folder Items Lit");
    Press(KeyCode::UpArrow);  // already at the top
    EXPECT_EQ(menu->currentWindow, 0);
    // The windows run from 0 to 4, so four presses reach the close window and the other two must
    // do nothing.
    Press(KeyCode::DownArrow, 6);  // and stops at the bottom
    EXPECT_EQ(menu->currentWindow, Pause::WINDOW_CLOSE);
    EXPECT_EQ(Sprite(menu->folder[0].icon), "Pause Folder Items");
    EXPECT_EQ(Sprite(menu->folder[4].icon), "Pause Folder Close Lit");
    // The windows slide to their place over several ticks, so the position is read only after they
    // have had time to settle. Window 4 is reached by moving the whole column up by four window
    // heights.
    Step(60);
    EXPECT_NEAR(menu->windows->LocalPosition().y, 4 * Pause::kWindowHeight, 1);
    Press(KeyCode::RightArrow);  // the close window has no folder
    EXPECT_EQ(menu->state, &Pause::State_FolderSelect);
    Look("map_pause_close");

    soundsPlayed.clear();
    Press(KeyCode::Z);
    // The Ref turns false once the menu it points to is gone, so the same variable shows whether
    // the menu has closed.
    EXPECT_FALSE(menu);
    EXPECT_EQ(TimesPlayed(HXAudio::SFX_SELECT), 1);
    const Ref<MenuClassic> map = FindFirst<MenuClassic>();
    Step();
    EXPECT_EQ(map->state, &MenuClassic::State_Default);

    // Escape and the pad's Start close it from the strip; Return, as in every menu, opens the folder.
    for (const int way : {0, 1, 2}) {
        Step(5);
        Press(KeyCode::Escape);
        menu = FindFirst<Pause>();
        ASSERT_TRUE(menu);
        // Moves on to the log, so that Return has a folder to open and ends in State_Log.
        Press(KeyCode::DownArrow);
        soundsPlayed.clear();
        if (way == 0) Press(KeyCode::Escape);
        if (way == 1) PressPad(10);
        if (way == 2) Press(KeyCode::Return);
        // Only Return leaves the menu standing. The two other ways close it without the select
        // sound that the close window makes.
        EXPECT_EQ(static_cast<bool>(menu), way == 2) << way;
        if (!menu) {
            EXPECT_EQ(TimesPlayed(HXAudio::SFX_SELECT), 0);
            continue;
        }
        EXPECT_EQ(menu->state, &Pause::State_Log);
        // The first Escape leaves the folder for the strip, the second closes the menu.
        Press(KeyCode::Escape, 2);
        EXPECT_FALSE(menu);
    }
}

TEST_F(MapPauseMenuTest, TheRowIconsAreMadeBeforeTheDetailsAreFirstDrawn) {
    Own({HXPowerup::FIRE_CHARM});
    const Ref<Pause> menu = Open();
    // Each row on screen has one icon of its own, so both arrays share an index.
    ASSERT_EQ(menu->powerups.Count(), menu->detailSlots.Count());
    // Four counters, then the charm, drawn as the menu opened.
    EXPECT_EQ(menu->powerups[4]->digitValue, static_cast<int>(HXPowerup::FIRE_CHARM));
    EXPECT_EQ(Shown(menu->detailName[4]), Save::GetItemName(HXPowerup::FIRE_CHARM));
    // A counter's row keeps its icon at 0 and its name blank. Its number is drawn by a separate
    // object in itemCounters.
    EXPECT_EQ(menu->powerups[0]->digitValue, 0);
    EXPECT_EQ(Shown(menu->detailName[0]), "");
}

TEST_F(MapPauseMenuTest, TheDetailsListTheCountersThenTheItemsAndTheFirstCapsuleAddsTheLogs) {
    Save::totalCrystals = 1234;
    Own({HXPowerup::EXTRA_STOCK, HXPowerup::FIRE_CHARM});
    // The length is the counters plus the two items: 4 + 2 = 6 without a capsule, and 5 + 2 = 7
    // once the logs have a row.
    struct Case {
        bool capsule;
        int length;
    };
    for (const Case c : {Case{false, 6}, Case{true, 7}}) {
        // Written on both passes, before the menu opens, so the list is built with or without the
        // logs.
        Save::timeCapsules[3] = c.capsule ? 1 : 0;
        const Ref<Pause> menu = Open();
        Press(KeyCode::RightArrow);  // into the overview
        Press(KeyCode::RightArrow);  // and on to the details
        ASSERT_EQ(menu->state, &Pause::State_Inventory);
        EXPECT_EQ(menu->folder[0].currentFolder, 2);
        EXPECT_TRUE(menu->folder[0].content[Pause::TAB_DETAILS]->IsActive());
        EXPECT_FALSE(menu->folder[0].content[Pause::TAB_OVERVIEW]->IsActive());
        EXPECT_EQ(Sprite(menu->folder[0].folderTabs[1]), "Pause Tab Lit");
        EXPECT_EQ(menu->detailList.length, c.length) << c.capsule;
        EXPECT_EQ(Count(menu->itemCounters[Pause::COUNTER_CRYSTALS]), "1234");
        // The counters are not children of fixed rows but are moved to them, so the first one must
        // line up with the first slot.
        const Vec3 firstRow = menu->detailSlots[0]->Position();
        EXPECT_NEAR(menu->itemCounters[Pause::COUNTER_CRYSTALS]->Position().y, firstRow.y, 0.01f);
        // The logs' counter is kept off to the left, at a negative x, while it has no row.
        EXPECT_EQ(menu->itemCounters[Pause::COUNTER_LOGS]->Position().x < 0, !c.capsule);
        EXPECT_EQ(
            Shown(menu->itemDescription),
            HXStage::WrapText(Save::GetCollectableDescription(Pause::COUNTER_CRYSTALS), Pause::kTextWidth));

        // Down to the first item, which the logs, when found, push one row further.
        Press(KeyCode::DownArrow, c.length - 2);
        // The two items end the list, so the first of them has index length - 2: 4 without the
        // logs, 5 with them.
        EXPECT_EQ(menu->detailList.Selected(), c.length - 2);
        // Icons belong to the rows on screen, so they are indexed by row, while Selected() counts
        // through the whole list.
        EXPECT_EQ(menu->powerups[menu->detailList.row]->digitValue, static_cast<int>(HXPowerup::EXTRA_STOCK));
        Look(fmt::format("map_pause_details_{}", c.length));
        EXPECT_EQ(Shown(menu->itemDescription),
                  HXStage::WrapText(Save::GetItemDescription(HXPowerup::EXTRA_STOCK), Pause::kTextWidth));
        // From length - 2 the first press reaches the last item, and the other two must change
        // nothing.
        Press(KeyCode::DownArrow, 3);  // the list ends at the last item
        EXPECT_EQ(menu->detailList.Selected(), c.length - 1);
        EXPECT_EQ(menu->itemCounters[Pause::COUNTER_CRYSTALS]->LocalPosition().x,
                  Pause::kAway);  // scrolled off
        // At the end of the list the scrollbar has travelled its full span down from where it
        // started.
        EXPECT_NEAR(menu->detailScrollbar->LocalPosition().y,
                    menu->detailList.scrollbarStart.y - Pause::kDetailSpan, 0.01f);
        Press(KeyCode::Escape);  // cancel keeps the tab for the next visit
        EXPECT_EQ(menu->state, &Pause::State_FolderSelect);
        EXPECT_EQ(menu->folder[0].currentFolder, 2);
        EXPECT_FALSE(menu->cursor->object->IsActive());
        Press(KeyCode::Escape);
        // Gives the map a few ticks after the menu closes, before the next pass enters it anew.
        Step(3);
    }
}

TEST_F(MapPauseMenuTest, OwnedItemsStandInCentredRowsOfEight) {
    const HXPowerup nine[] = {HXPowerup::EXTRA_STOCK,  HXPowerup::CHEAPER_STOCKS, HXPowerup::MAX_LIFE_UP,
                              HXPowerup::REGENERATION, HXPowerup::MORE_PETALS,    HXPowerup::WOOD_CHARM,
                              HXPowerup::FIRE_CHARM,   HXPowerup::PAYBACK_RING,   HXPowerup::MIRROR_LENS};
    Save::timeCapsules[2] = 1;  // found capsules close up on the strip
    Save::timeCapsules[7] = 2;
    for (const int n : {8, 9}) {
        // The inventory is static, so the pass for nine finds the first eight already owned and in
        // effect adds one.
        for (int k = 0; k < n; ++k) Save::inventory[static_cast<int>(nine[k])] = 1;
        const Ref<Pause> menu = Open();
        // The tab holds other children as well, so only those with an HXHudDigit are taken as item
        // icons, in child order.
        Array<Vec3> placed;
        for (const Object* child : menu->folder[0].content[Pause::TAB_OVERVIEW]->Children())
            if (const Ref<HXHudDigit> icon = child->Get<HXHudDigit>())
                placed.push_back(child->LocalPosition());
        ASSERT_EQ(placed.Count(), n);
        // The icons stand 32 apart around x 296 and y -232. One row of eight runs from 296 - 128 =
        // 168 to 296 + 96 = 392. With nine, the first row rises by 16 to -216 and the second lies
        // at -248, so the pair keeps the same middle, and the single icon starts at 296 - 16 =
        // 280.
        const float top = n == 8 ? -232 : -216;
        EXPECT_EQ(placed[0], Vec3(296 - 128, top, 0)) << n;
        EXPECT_EQ(placed[7], Vec3(296 + 96, top, 0)) << n;
        if (n == 9) {
            EXPECT_EQ(placed[8], Vec3(296 - 16, top - 32, 0));
        }
        // Capsules 2 and 7 fill places 0 and 1 of the strip, so a place's index is not the
        // capsule's number. A stored 2 counts as found just as a 1 does.
        const Array<Ref<Object>>& strip = menu->timeCapsules;
        EXPECT_TRUE(strip[0]->IsActive());
        EXPECT_TRUE(strip[1]->IsActive());
        EXPECT_FALSE(strip[2]->IsActive());
        EXPECT_EQ(Sprite(strip[1]->FindChild("sprite")->Get<SpriteRenderer>()), "Pause Capsule 7");
        Look(fmt::format("map_pause_overview_{}", n));
        Press(KeyCode::Escape);
        Step(3);
    }
}

TEST_F(MapPauseMenuTest, AFreshFileRecordsOnlyTheFirstStageAndTheRowsBelowAreBlank) {
    const Ref<Pause> menu = Open();
    EnterWindow(Pause::WINDOW_LOG);
    Step();
    // The first stage is listed even with no record, so the list is never empty on a fresh file.
    EXPECT_EQ(menu->recordList.length, 1);
    EXPECT_EQ(Shown(menu->recordNames[0]), Save::GetStageName(1));
    EXPECT_EQ(Shown(menu->recordTimes[0]), "--'--\"--");
    EXPECT_EQ(Shown(menu->stageParTime), HXStage::TimeToString(Save::GetStageParTime(1)));
    EXPECT_EQ(Sprite(menu->hudCollectibles[0]), "Classic Vinyl Missing");  // the first stage has a vinyl
    // The selection may go down onto rows that hold no stage, so every detail has to be cleared
    // there instead of keeping the last stage's.
    Press(KeyCode::DownArrow, 2);
    EXPECT_EQ(menu->recordList.row, 2);
    EXPECT_EQ(Sprite(menu->recordTabs[2]), "Pause Row Lit");
    EXPECT_EQ(Sprite(menu->recordTabs[0]), "Pause Row");
    EXPECT_EQ(Shown(menu->stageName), "");
    EXPECT_EQ(Shown(menu->stageTime), "--'--\"--");
    EXPECT_EQ(Shown(menu->stageParTime), "--'--\"--");
    EXPECT_EQ(Sprite(menu->hudCollectibles[0]), "");
    EXPECT_EQ(Sprite(menu->hudCollectibles[1]), "");
    EXPECT_EQ(Sprite(menu->recordRanks[2]), "");
    Press(KeyCode::DownArrow, 3);  // the last row of a short list goes no further
    // From row 2 one press reaches row 3 and the others do nothing. The offset stays 0 because one
    // entry leaves nothing to scroll to.
    EXPECT_EQ(menu->recordList.row, 3);
    EXPECT_EQ(menu->recordList.offset, 0);
}

TEST_F(MapPauseMenuTest, AStageClearedPastUnplayedOnesShowsItsOwnPictureVinylAndChest) {
    // Stage 3 has a record and stage 2 has none, which leaves a gap in the list.
    Save::timeRecord[3] = 9876;
    Save::timeRank[3] = 3;
    Save::musicTracks[static_cast<int>(HXMusicTrack::STAGE_AERIE_MUSEUM)] = true;
    const Ref<Pause> menu = OpenFrom("AdventureMenu");
    // The array counts from 0, so stage 3 has index 2.
    menu->hudChestItem[2] = HXPowerup::MAX_LIFE_UP;  // no stage keeps an item in a chest yet
    EnterWindow(Pause::WINDOW_LOG);
    Press(KeyCode::DownArrow);
    EXPECT_EQ(menu->recordList.length, 2);
    // Without a gap, row 1 would be stage 2. The offset of 1 for the skipped stage makes it stage
    // 3.
    EXPECT_EQ(menu->recordListStageOffset, 1);
    EXPECT_EQ(Shown(menu->recordNames[1]), Save::GetStageName(3));
    EXPECT_EQ(Sprite(menu->recordRanks[1]), "Results Rank 3");
    EXPECT_EQ(Shown(menu->stageTime), HXStage::TimeToString(9876));
    EXPECT_EQ(Sprite(menu->stageIcon), "Classic Picture Aerie");
    EXPECT_EQ(Sprite(menu->hudCollectibles[0]), "Classic Vinyl Owned");
    EXPECT_EQ(Sprite(menu->hudCollectibles[1]), "Classic Chest Missing");
    Own({HXPowerup::MAX_LIFE_UP});
    // The chest's picture follows the inventory while the menu is open, so one tick is enough to
    // change it.
    Step();
    EXPECT_EQ(Sprite(menu->hudCollectibles[1]), "Classic Chest Owned");
    Look("map_pause_records");
}

TEST_F(MapPauseMenuTest, EachStageFromTheFleetOnShowsItsPictureVinylAndChest) {
    // The rows must stay in rising stage order, because the test walks the list one press at a
    // time. Stages 2 and 3 have no record and are left out, so the first press goes from stage 1
    // straight to stage 4.
    const struct {
        int stage;
        std::string_view picture;
        HXMusicTrack vinyl;
        std::string_view chest = "";  ///< Only a chest that holds an item shows.
    } rows[] = {
        {4, "Classic Picture Zerazed", HXMusicTrack::STAGE_AIRSHIP_ZERAZED},
        {5, "Classic Picture Falls", HXMusicTrack::STAGE_THUNDER_FALLS},
        {6, "Classic Picture Rust", HXMusicTrack::NONE, "Classic Chest Missing"},  // a charm, no vinyl
        {7, "Classic Picture Arsenal", HXMusicTrack::STAGE_SHADE_ARSENAL},
        {8, "Classic Picture Snow", HXMusicTrack::NONE},
        {9, "Classic Picture Pylon", HXMusicTrack::STAGE_PYLON_HIGHWAY},
        {10, "Classic Picture Zaz", HXMusicTrack::STAGE_ZAZ_EDUD}};
    // Any record above zero puts a stage on the list. Times that differ by stage keep the rows
    // distinct.
    for (const auto& row : rows) Save::timeRecord[row.stage] = 6000 + row.stage;
    // Two vinyls are owned and the others are not, so both pictures come up in the walk.
    Save::musicTracks[static_cast<int>(HXMusicTrack::STAGE_PYLON_HIGHWAY)] = true;
    Save::musicTracks[static_cast<int>(HXMusicTrack::STAGE_THUNDER_FALLS)] = true;
    const Ref<Pause> menu = OpenFrom("AdventureMenu");
    EnterWindow(Pause::WINDOW_LOG);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.stage);
        Press(KeyCode::DownArrow);
        EXPECT_EQ(Shown(menu->stageName), Save::GetStageName(row.stage));
        EXPECT_EQ(Sprite(menu->stageIcon), row.picture);
        // NONE is ruled out first, so it is never used as an index into musicTracks.
        const std::string_view vinyl = row.vinyl == HXMusicTrack::NONE ? ""
                                       : Save::musicTracks[static_cast<int>(row.vinyl)]
                                           ? "Classic Vinyl Owned"
                                           : "Classic Vinyl Missing";
        EXPECT_EQ(Sprite(menu->hudCollectibles[0]), vinyl);
        EXPECT_EQ(Sprite(menu->hudCollectibles[1]), row.chest);
    }
}

TEST_F(MapPauseMenuTest, StoredRanksAndStagesPastTheTablesShowNothingForThem) {
    Save::timeRecord[1] = 5000;
    // No sprite exists for such a rank, so the row must show none rather than look past the end of
    // the ranks.
    Save::timeRank[1] = 77;
    Save::timeRecord[31] = 4000;  // far past the pictures, vinyls and chests the menu knows
    const Ref<Pause> menu = OpenFrom("AdventureMenu");
    EnterWindow(Pause::WINDOW_LOG);
    // Only stages 1 and 31 are listed, so one press reaches the second. Its name still comes from
    // the save manager, while the menu's own pictures stay blank.
    Press(KeyCode::DownArrow);
    EXPECT_EQ(Sprite(menu->recordRanks[0]), "");
    EXPECT_EQ(Shown(menu->recordNames[1]), Save::GetStageName(31));
    EXPECT_EQ(Sprite(menu->stageIcon), "");
    EXPECT_EQ(Sprite(menu->hudCollectibles[0]), "");
    EXPECT_EQ(Sprite(menu->hudCollectibles[1]), "");
}

TEST_F(MapPauseMenuTest, HoldingDownScrollsEverFasterAndBothWaysAtOnceStartOver) {
    // Gives every stage a record so that the list is long enough not to end during the scroll.
    // Index 0 is no stage.
    for (int stage = 1; stage < Save::timeRecord.Count(); ++stage) Save::timeRecord[stage] = 100 * stage;
    const Ref<Pause> menu = OpenFrom("AdventureMenu");
    EnterWindow(Pause::WINDOW_LOG);
    Hold(KeyCode::DownArrow);
    Step(60);
    // The press itself moves one row, and 60 ticks at about 17 a row add three or so, which stays
    // under the bound of 6.
    const int early = menu->recordList.Selected();
    Step(100);
    EXPECT_NEAR(menu->scrollTimer, Pause::kScrollLimit, 0.03f);
    // The fast stretch is measured from here: 20 ticks at about 5 a row give 4 rows.
    const int before = menu->recordList.Selected();
    Step(20);
    const int late = menu->recordList.Selected() - before;
    EXPECT_LE(early, 6);  // once, then about every seventeenth tick
    EXPECT_GE(late, 4);   // about every fifth
    // Up joins the Down that is still held. The two cancel out, and the timer drops to 0 at once
    // instead of running down.
    Hold(KeyCode::UpArrow);
    Step();
    EXPECT_EQ(menu->scrollTimer, 0);
    Release(KeyCode::UpArrow);
    Release(KeyCode::DownArrow);
    Step();
    EXPECT_EQ(menu->scrollTimer, 0);
}

TEST_F(MapPauseMenuTest, TheCharactersMetAreListedByNameWithTheirCard) {
    Save::character = HXCharacterID::DIZIRADAV;
    // The flags are set out of alphabetical order, so a list in table order would fail the checks
    // on the names.
    Save::npcFlag[Save::GetNPCNumber("Ciri")] = 1;  // last but two in the table, first by name
    Save::npcFlag[Save::GetNPCNumber("Dr Tuvor")] = 1;
    Save::npcFlag[Save::GetNPCNumber("Sunny")] = 2;
    const Ref<Pause> menu = OpenFrom("AdventureMenu");
    EXPECT_GE(Save::npcFlag[Save::GetNPCNumber("Vadod")], 1);  // the hero has always met herself
    EXPECT_EQ(Sprite(menu->playerInfoSprite), "Vadod Badge Look 0");
    EXPECT_EQ(std::string(menu->playerInfoName->GetTextMesh()->Text()), "Vadod");
    EnterWindow(Pause::WINDOW_LOG);
    Press(KeyCode::RightArrow);
    ASSERT_EQ(menu->folder[1].currentFolder, 2);
    // The three set here and the hero, who is marked as met without the test doing so.
    EXPECT_EQ(menu->npcList.length, 4);
    EXPECT_EQ(Shown(menu->npcNames[0]), "Ciri");
    EXPECT_EQ(Shown(menu->npcNames[1]), "Sunny");
    EXPECT_EQ(Shown(menu->npcNames[2]), "Dr Tuvor");  // looked up under Tuvor
    EXPECT_EQ(Shown(menu->npcNames[3]), "Vadod");
    EXPECT_EQ(Shown(menu->npcNames[4]), "");
    EXPECT_EQ(Shown(menu->npcNameHeader), "Ciri");
    EXPECT_EQ(Shown(menu->npcSpecies), "Dog");
    EXPECT_EQ(Shown(menu->npcHome), "Rozeri");
    // The preview's clip is chosen by character. Ciri has no figure of her own here and plays
    // "null", while Vadod plays a clip of that name.
    const Ref<Animator> preview = menu->npcPreviewSprite->object->Get<Animator>();
    Step();
    EXPECT_TRUE(preview->IsPlaying("null"));
    Look("map_pause_characters_unknown");
    Press(KeyCode::DownArrow, 3);
    Step();
    EXPECT_EQ(Shown(menu->npcNameHeader), "Vadod");
    EXPECT_TRUE(preview->IsPlaying("Vadod"));
    Look("map_pause_characters");
    // Every figure's feet are on the card's floor.
    const headlong::Sprite& shown = *menu->npcPreviewSprite->sprite;
    // The pivot is a fraction of the sprite's height, so the feet lie pivot.y * size.y below the
    // object. With a height of 64 and a pivot of 0.5, for example, that is 32 below. Figures of
    // different heights thus need different positions to stand on one floor.
    const float feet =
        menu->npcPreviewSprite->object->LocalPosition().y - shown.shape.pivot.y * shown.shape.size.y;
    EXPECT_NEAR(feet, menu->npcPreviewFloorY, 0.01f);
    // One row past the fourth and last character, where the card must go back to its unknown
    // state.
    Press(KeyCode::DownArrow);
    Step();
    EXPECT_EQ(Shown(menu->npcNameHeader), "");
    EXPECT_EQ(Shown(menu->npcSpecies), "Unknown");
    EXPECT_TRUE(preview->IsPlaying("null"));

    // Numbers beyond either end of the texts give "Unknown" instead of an index out of range.
    EXPECT_EQ(Pause::SpeciesText(99), "Unknown");
    EXPECT_EQ(Pause::HomeText(-1), "Unknown");
}

TEST_F(MapPauseMenuTest, AStoredHeroOutsideTheFiveIsShownAsTheFirst) {
    EnterMap("ClassicMenu");
    // Set only after the map is up, so that the pause menu is what meets the stored value 9.
    Save::character = static_cast<HXCharacterID>(9);
    const Ref<Pause> menu = PauseMap();
    EXPECT_EQ(Sprite(menu->playerInfoSprite), "Zeriv Badge Look 0");
    EXPECT_GE(Save::npcFlag[Save::GetNPCNumber("Zeriv")], 1);
    // The save's fields are static and outlast the menu, so a valid hero is put back.
    Save::character = HXCharacterID::ZERIV;
}

TEST_F(MapPauseMenuTest, ClassicModeHasNoCharactersTab) {
    const Ref<Pause> menu = Open();
    // With its tab switched off, the characters' folder must also be out of reach of the keys, so
    // the Right below stays on tab 1.
    EXPECT_FALSE(menu->folder[1].folderTabs[Pause::TAB_NPCS]->object->IsActive());
    EnterWindow(Pause::WINDOW_LOG);
    Press(KeyCode::RightArrow);
    EXPECT_EQ(menu->folder[1].currentFolder, 1);
    EXPECT_TRUE(menu->folder[1].content[Pause::TAB_RECORDS]->IsActive());
    Press(KeyCode::LeftArrow);  // out of the first tab is out of the folder
    EXPECT_EQ(menu->state, &Pause::State_FolderSelect);
}

TEST_F(MapPauseMenuTest, TheBadgeGridReadsOnRowByRowAndHidesWhatIsNotEarned) {
    EnterMap("ClassicMenu");
    Step(200);  // past the map's own badge checks
    // Cleared only after those checks, which could otherwise hand out badges again. Assigning
    // Count() zeros keeps the array's length.
    Save::badges.assign(Save::badges.Count(), 0);
    Save::badges[5] = 1;  // not one of the four that clear the game, which would tell every secret
    Save::lastBadgeObtained = 5;
    const Ref<Pause> menu = PauseMap();
    // The grid opens on the badge obtained last: with seven to a row, badge 5 is row 0, column 5.
    EXPECT_EQ(menu->currentBadgeColumn, 5);
    EnterWindow(Pause::WINDOW_BADGES);
    ASSERT_EQ(menu->state, &Pause::State_Badges);
    EXPECT_TRUE(menu->badgeCursor->IsActive());
    Step();
    EXPECT_EQ(Shown(menu->badgeName), Save::GetBadgeName(5));
    EXPECT_EQ(Sprite(menu->badges[5]), "Badge Icon 5");
    // A badge not earned shows a blank in its own metal, so badges 0 and 6 differ even while
    // hidden.
    EXPECT_EQ(Sprite(menu->badges[0]), "Pause Badge Blank Gold");
    EXPECT_EQ(Sprite(menu->badges[6]), "Pause Badge Blank Silver");
    EXPECT_EQ(menu->badgeCursor->Position(), menu->badges[5]->object->Position());
    Look("map_pause_badges");

    Press(KeyCode::LeftArrow, 5);
    EXPECT_EQ(menu->currentBadgeColumn, 0);
    // An ordinary badge not yet earned hides its name but still tells how to get it. A secret one,
    // further down, hides the description too.
    EXPECT_EQ(Shown(menu->badgeName), "? ? ?");
    EXPECT_EQ(Shown(menu->badgeDescription),
              HXStage::WrapText(Save::GetBadgeDescription(0), Pause::kTextWidth));
    Press(KeyCode::RightArrow, 7);  // past the last column onto the next row
    // Six presses reach column 6 and the seventh wraps to column 0 of row 1, which is badge 7.
    EXPECT_EQ(menu->currentBadgeColumn, 0);
    EXPECT_EQ(menu->badgeRows.row, 1);
    EXPECT_EQ(menu->badgeCursor->Position(), menu->badges[7]->object->Position());
    Press(KeyCode::DownArrow);
    Press(KeyCode::RightArrow);
    // Row 2, column 1 gives 2 * 7 + 1 = 15.
    EXPECT_EQ(menu->badgeRows.Selected() * 7 + menu->currentBadgeColumn, 15);
    EXPECT_EQ(Shown(menu->badgeDescription), "? ? ? ?");  // a secret badge keeps its secret

    Press(KeyCode::DownArrow, 20);  // 65 badges make ten rows
    // Nine full rows hold 63 badges and the tenth holds two. Three rows show at a time, so the
    // last is row 2 on screen with an offset of 7, as 7 + 2 = 9.
    EXPECT_EQ(menu->badgeRows.row, 2);
    EXPECT_EQ(menu->badgeRows.offset, 7);
    EXPECT_EQ(Sprite(menu->badges[14]), "Pause Badge Blank Gold");  // badge 63
    EXPECT_EQ(Sprite(menu->badges[15]), "Pause Badge Blank Silver");
    // Cells are counted on screen: 14 and 15 are badges 63 and 64, and 16 would be badge 65, which
    // does not exist.
    EXPECT_EQ(Sprite(menu->badges[16]), "");
    Press(KeyCode::RightArrow, 10);
    // Only the last row stops at its final column instead of wrapping. The cursor may stand on a
    // cell with no badge, and then the name is blank.
    EXPECT_EQ(menu->currentBadgeColumn, 6);  // the last row goes on nowhere
    EXPECT_EQ(menu->badgeRows.row, 2);
    EXPECT_EQ(Shown(menu->badgeName), "");
    EXPECT_NEAR(menu->badgeScrollbar->LocalPosition().y, menu->badgeRows.scrollbarStart.y - Pause::kBadgeSpan,
                0.01f);
    Press(KeyCode::Escape);
    EXPECT_EQ(menu->state, &Pause::State_FolderSelect);
    EXPECT_FALSE(menu->badgeCursor->IsActive());
}

TEST_F(MapPauseMenuTest, AnOptionOpensItsMenuInPlaceAndAPressOfLeftWithTheConfirmLeavesItWaiting) {
    const Ref<Pause> menu = Open();
    EnterWindow(Pause::WINDOW_MISC);
    ASSERT_EQ(menu->state, &Pause::State_Misc);
    EXPECT_EQ(menu->menuSelection, 0);
    EXPECT_FALSE(menu->menuOptions[Pause::OPTION_JUKEBOX]->locked);
    EXPECT_FALSE(menu->menuOptions[Pause::OPTION_ALBUM]->locked);
    menu->menuOptions[Pause::OPTION_ALBUM]->locked = true;  // as an option whose menu is missing is
    Press(KeyCode::DownArrow);
    Press(KeyCode::Z);
    EXPECT_EQ(menu->state, &Pause::State_Misc);
    // From option 1 the first press goes to 0 and the second wraps to the last option.
    Press(KeyCode::UpArrow, 2);  // wraps to save and quit
    EXPECT_EQ(menu->menuSelection, menu->buttonCount - 1);
    Press(KeyCode::UpArrow, 2);
    ASSERT_EQ(menu->menuSelection, Pause::OPTION_GUIDE);
    Look("map_pause_options");

    // Both keys go down before a single Step, so the menu sees them on the same tick. Left alone
    // would leave the folder, so the confirm has to win for the option's menu to open.
    Hold(KeyCode::LeftArrow);
    Hold(KeyCode::Z);
    Step();
    Release(KeyCode::LeftArrow);
    Release(KeyCode::Z);
    EXPECT_EQ(menu->state, &Pause::State_WaitForMenu);
    // The pause menu is moved away and not switched off, so it keeps running and can tell when
    // targetMenu is gone.
    EXPECT_EQ(menu->object->LocalPosition().y, Pause::kOutOfSight);
    ASSERT_TRUE(menu->targetMenu);
    // Destroying the opened menu stands for the player closing it, and the pause menu then returns
    // to its place.
    Destroy(menu->targetMenu);
    Step(2);
    EXPECT_EQ(menu->state, &Pause::State_Misc);
    EXPECT_EQ(menu->object->LocalPosition(), Vec3(0));

    Press(KeyCode::Escape);  // leaves at once, with nothing selected
    EXPECT_EQ(menu->state, &Pause::State_FolderSelect);
    // An index one past the last option means that none is selected.
    EXPECT_EQ(menu->menuSelection, menu->buttonCount);
    EXPECT_FALSE(menu->cursor->object->IsActive());
}

TEST_F(MapPauseMenuTest, SaveAndQuitWritesTheSlotAndWipesToTheMainMenu) {
    Save::demoMode = false;
    Save::versionID = Save::CURRENT_VERSION;
    Save::fileSlot = 2;
    const Ref<Pause> menu = OpenFrom("AdventureMenu");
    EnterWindow(Pause::WINDOW_MISC);
    // Up from the first option wraps to the last, save and quit.
    Press(KeyCode::UpArrow);
    Press(KeyCode::Z);
    EXPECT_EQ(menu->state, &Pause::State_Transition);
    // The slot is already written when the transition starts, before the scene changes.
    EXPECT_TRUE(Save::FileExists(2));
    EXPECT_TRUE(HXAudio::musicFading);
    // The menu clears its state when it is done, and only then is the next scene read.
    StepUntil([&] { return !menu->state; });
    EXPECT_EQ(HXScreenTransition::OfScene()->sceneToLoad, "MainMenu");
    EXPECT_EQ(Save::menuToLoad, Save::MENU_MAIN);
}

TEST_F(MapPauseMenuTest, ASaveAndQuitThatCannotSaveStaysUnderTheStripUntilAskedAgain) {
    Save::demoMode = false;
    Save::versionID = Save::CURRENT_VERSION;
    Save::fileSlot = 2;
    // The menu is opened before the draft's path is blocked, so the save that fails is the one
    // asked for with Z. The folder made there has another inside it, so it is not empty and a
    // plain remove cannot clear it away.
    const Ref<Pause> menu = OpenFrom("AdventureMenu");
    // A folder in the way of the slot's draft stands for a full disk.
    std::filesystem::create_directories(UserFiles::PathOf("2.json.tmp") / "in");
    EnterWindow(Pause::WINDOW_MISC);
    Press(KeyCode::UpArrow);
    Press(KeyCode::Z);
    const Ref<SaveFailureNotice> notice = FindFirst<SaveFailureNotice>();
    ASSERT_TRUE(notice);
    // A long wait shows that nothing leaves by itself after the failure: the state, the notice and
    // the music all hold.
    Step(240);
    EXPECT_EQ(menu->state, &Pause::State_Misc) << "the player may stay, and play on";
    EXPECT_TRUE(notice->Shows());
    EXPECT_FALSE(HXAudio::musicFading);
    EXPECT_THAT(menu->quitHint->Text(), testing::HasSubstr("could not be saved"));
    Shoot("save_and_quit_unsaved");

    // The path is still blocked, so this second press leaves without a save.
    Press(KeyCode::Z);
    EXPECT_EQ(menu->state, &Pause::State_Transition) << "asked again, the player leaves knowing";
    StepUntil([&] { return !menu->state; });
    EXPECT_EQ(HXScreenTransition::OfScene()->sceneToLoad, "MainMenu");
}

// A mission menu that is never busy, for the world map to hold while it waits.
class PatientMissions final : public MapMissionMenu {
public:
    static void Describe(Description<PatientMissions>& type);
    bool Busy() const override { return false; }
};
// There are no fields to describe, which is why its braces stay empty in the text given to Place.
DESCRIBE_CLASS(PatientMissions, Component) {
    (void)type;
}

TEST_F(MapPauseMenuTest, ClosingOverTheWorldMapsMissionsBringsThemBack) {
    Enter("AdventureMenu");
    const Ref<MenuWorldMap> map = FindFirst<MenuWorldMap>();
    Step(30);
    // The map is put by hand into the state of having a mission menu open. newMission and
    // targetMenu must point to the same object, and the state is set last, once both are ready.
    map->newMission = Place("{name: Missions, PatientMissions: {}}")->Get<PatientMissions>();
    map->targetMenu = map->newMission->object;
    map->state = &MenuWorldMap::State_WaitForMenu_ButCanPause;
    PressPad(10);
    const Ref<Pause> menu = FindFirst<Pause>();
    ASSERT_TRUE(menu);
    // The pause menu keeps hold of the map it was opened over, hides that map's missions while it
    // is up and shows them again when it closes.
    EXPECT_EQ(menu->worldMap, map);
    EXPECT_FALSE(map->newMission->object->IsActive());
    Press(KeyCode::Escape);
    EXPECT_FALSE(menu);
    EXPECT_TRUE(map->newMission->object->IsActive());
}

}  // namespace
}  // namespace headlong
