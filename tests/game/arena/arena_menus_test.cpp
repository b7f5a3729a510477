/*
 * Drives the arena's menus with key presses and checks what they show, which state they enter and
 * which scene they ask for. A test first writes the save's static records, hero and mode, since
 * the menus draw on them, then loads a whole scene with `Enter` or a single template through
 * `OpenMenu`. It steps frames until the menu has slid in, presses keys and reads the selection,
 * labels or sounds. A start or an exit is read off the screen transition once the menu has
 * disabled itself. The later fixtures build on the first: one opens a boss list with a chosen set
 * of open fights, the other records wins for the ladder.
 */
#include <algorithm>
#include <cstdio>

#include "engine/audio/audio_source.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/scenes.hpp"
#include "engine/text/text_mesh.hpp"
#include "game/arena/arena_unlock.hpp"
#include "game/arena/menu_arena.hpp"
#include "game/arena/menu_arena_boss_select.hpp"
#include "game/arena/menu_arena_challenge_select.hpp"
#include "game/arena/menu_zuvuv_challenge.hpp"
#include "game/hud/elements/hx_hud_digit.hpp"
#include "game/hud/elements/menu_option.hpp"
#include "game/hud/elements/menu_text.hpp"
#include "game/hud/hx_screen_transition.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/sprite_outline.hpp"
#include "game/save/hx_save_manager.hpp"
#include "game/save/name_tables.hpp"
#include "game/story/player_dialog_zone.hpp"
#include "support/stage_test.hpp"

namespace headlong {
namespace {

// The start of a YAML list that each test extends with its own entry. The closing newline matters:
// the formats put "- " straight after this text, so without it the new entry would join the
// controller's line.
constexpr std::string_view kMenuScene = R"(
- {template: Menu Kit}
- {name: Menu Controller, HXMenu: }
)";

class ArenaMenusTest : public StageTest {
protected:
    // Opens one menu by its template without the scene around it, so that a test can pass a
    // variant of its own made with `Define`. On return the menu has registered and had 40 frames
    // to slide in, so it is ready for keys.
    void OpenMenu(std::string_view templateName) {
        LoadObjects(fmt::format("{}- {{template: {}}}\n", kMenuScene, templateName));
        StepUntil([] { return HXStage::objectsRegistered; });
        Step(40);  // slid in
    }

    // Counts over all that the test has heard so far, so a caller compares the count before and
    // after a key instead of expecting a fixed number.
    int MoveSounds() const { return static_cast<int>(std::ranges::count(soundsPlayed, "Menu Move")); }

    // The scene that the transition was told to load, not the one now running. Tests wait for the
    // menu to disable itself before they read it.
    static std::string SceneToLoad() { return HXScreenTransition::OfScene()->sceneToLoad; }
};

// A requirement of -1 is open from the start, and a stage's number needs a time on that stage. In
// the battle list 31 stands for a win in battle 19 instead. Numbers outside these, such as 99 or
// -5, stay shut.
TEST_F(ArenaMenusTest, AnEntryOpensByItsRequirementAndOnlyTheBattlesReadThirtyOneAsBattleNineteen) {
    HXSaveManager::timeRecord[3] = 6000;
    // Stage record 31 is filled while battle 19 has none, so the two readings of 31 disagree:
    // OTHERS finds 6000 and opens, BATTLES finds 0 and stays shut.
    HXSaveManager::timeRecord[31] = 6000;
    HXSaveManager::challengeRecord[ArenaUnlock::kBattle19] = 0;
    struct Case {
        int requirement;
        ArenaList list;
        bool open;
    };
    for (const Case& c : {Case{-1, ArenaList::OTHERS, true}, Case{3, ArenaList::BATTLES, true},
                          Case{4, ArenaList::OTHERS, false}, Case{31, ArenaList::OTHERS, true},
                          Case{31, ArenaList::BATTLES, false}, Case{32, ArenaList::BATTLES, false},
                          Case{99, ArenaList::OTHERS, false}, Case{-5, ArenaList::OTHERS, false}})
        EXPECT_EQ(ArenaUnlock::IsOpen(c.requirement, c.list), c.open) << c.requirement;
    // With nothing but battle 19's record changed, the same question now gets the other answer.
    HXSaveManager::challengeRecord[ArenaUnlock::kBattle19] = 4000;
    EXPECT_TRUE(ArenaUnlock::IsOpen(31, ArenaList::BATTLES));
    EXPECT_EQ(ArenaUnlock::Record(99), 0) << "past the records";
}

// The rematch of id 41 is the eleventh of the list from id 31: here open once Zaz Edud, stage 10, is cleared,
// or always (-1). A shorter list has no such entry and takes nothing off.
TEST_F(ArenaMenusTest, TheRivalsAreNotOfferedTheirOwnRematchNorCountItsWin) {
    HXSaveManager::timeRecord[10] = 6000;
    HXSaveManager::challengeRecord[MenuArena::kRivalsOwnRematch] = 5000;
    struct Case {
        HXCharacterID hero;
        std::string_view list;
        int open;
        int won;
    };
    // Index 10 is id 41, as the list starts at id 31. The 99s keep every other entry shut, so the
    // label can count this one fight alone.
    constexpr std::string_view kTen = "[99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 10]";
    constexpr std::string_view kAlways = "[99, 99, 99, 99, 99, 99, 99, 99, 99, 99, -1]";
    // The label reads won/open. Zeriv gets "1/1"; Vadod and Dizirav get "0/0" from the same
    // record, since both the offer and the win are taken off. The list of two ends before index
    // 10, so Vadod keeps "0/2".
    for (const Case& c :
         {Case{HXCharacterID::ZERIV, kTen, 1, 1}, Case{HXCharacterID::VADOD, kTen, 0, 0},
          Case{HXCharacterID::DIZIRADAV, kAlways, 0, 0}, Case{HXCharacterID::VADOD, "[-1, -1]", 2, 0}}) {
        // The hero is set before the menu loads, because the counts depend on who is playing.
        HXSaveManager::character = c.hero;
        LoadObjects(fmt::format("{}- {{template: Arena Menu, MenuArena: {{bossUnlockRequirement: {}}}}}\n",
                                kMenuScene, c.list));
        StepUntil([] { return HXStage::objectsRegistered; });
        Step();
        const Ref<MenuArena> menu = FindFirst<MenuArena>();
        EXPECT_EQ(Shown(menu->labelBossBattle), fmt::format("{}/{}", c.won, c.open)) << c.list;
    }
}

// Buttons are numbered down the columns, 0 to 2 and 3 to 5, so a sideways move is a step of three.
// There is no button 4: a move that lands there goes to 1. Down from 3 and Up from 5 both end on
// 1, while Right from 1 goes to 4 and so back to 1, with no sound.
TEST_F(ArenaMenusTest, TheGridMovesByColumnsAndTheMiddleButtonTakesTheMissingFourth) {
    Enter("ArenaMenu");
    const Ref<MenuArena> menu = FindFirst<MenuArena>();
    struct Case {
        int from;
        KeyCode key;
        int to;
        bool sound;
    };
    for (const Case& c : {Case{1, KeyCode::RightArrow, 1, false}, Case{3, KeyCode::DownArrow, 1, true},
                          Case{5, KeyCode::UpArrow, 1, true}, Case{0, KeyCode::UpArrow, 2, true},
                          Case{2, KeyCode::DownArrow, 0, true}, Case{0, KeyCode::RightArrow, 3, true},
                          Case{2, KeyCode::RightArrow, 5, true}, Case{5, KeyCode::LeftArrow, 2, true},
                          Case{1, KeyCode::LeftArrow, 1, false}}) {
        // The selection is set by hand, so that each case stands alone and a wrong move does not
        // upset the next.
        menu->menuSelection = c.from;
        const int before = MoveSounds();
        Press(c.key);
        EXPECT_EQ(menu->menuSelection, c.to) << c.from;
        EXPECT_EQ(MoveSounds() - before, c.sound ? 1 : 0) << c.from;
    }
    // The text box stands beside a bottom button only.
    menu->menuSelection = MenuArena::BUTTON_ITEMS;
    // The box is placed during the menu's update, so a changed selection needs a frame before its
    // position can be read.
    Step();
    EXPECT_NEAR(menu->pfTextBox->LocalPosition().x,
                menu->pfButtons[MenuArena::BUTTON_ITEMS]->LocalPosition().x + MenuArena::kTextBoxGap, 0.01f);
    menu->menuSelection = MenuArena::BUTTON_BOSS;
    Step();
    EXPECT_EQ(menu->pfTextBox->LocalPosition().x, MenuArena::kTextBoxAway.x);
}

// The first cancel moves to the exit button and locks input for a moment, so that a key pressed
// straight after it does not leave the menu. Once the lock has run out, a second cancel leaves
// without a confirm.
TEST_F(ArenaMenusTest, CancelGoesToTheWayOutWithALockAndCancelThereLeavesForTheTitleInADemonstration) {
    HXSaveManager::gameMode = HXGameMode::DEMO;
    Enter("ArenaMenu");
    const Ref<MenuArena> menu = FindFirst<MenuArena>();
    Press(KeyCode::Escape);
    EXPECT_EQ(menu->menuSelection, MenuArena::BUTTON_EXIT);
    Press(KeyCode::Return);
    EXPECT_EQ(menu->state, &MenuArena::State_Default) << "held off by the lock";
    Step(10);
    Press(KeyCode::Escape);
    EXPECT_EQ(menu->state, &MenuArena::State_Transition);
    // The transition is given its scene by the time the menu is disabled, so the target is read
    // after this wait.
    StepUntil([&] { return !menu->IsEnabled(); });
    EXPECT_EQ(SceneToLoad(), "MainMenu");
    EXPECT_EQ(HXSaveManager::menuToLoad, MenuState::MENU_TITLE);
}

TEST_F(ArenaMenusTest, WithNoRematchOpenTheBossSelectShowsNothingAndOnlyGoesBack) {
    Enter("ArenaMenu");
    const Ref<MenuArena> menu = FindFirst<MenuArena>();
    Press(KeyCode::RightArrow);
    Press(KeyCode::Return);
    // The arena menu stays loaded and waits under the sub-menu. It takes over again when the boss
    // select begins to leave, before that object is gone.
    EXPECT_EQ(menu->state, &MenuArena::State_WaitForMenu);
    const Ref<MenuArenaBossSelect> bosses = Await<MenuArenaBossSelect>();
    Step(40);
    EXPECT_EQ(bosses->totalSlots, 0);
    // With no slots there is nothing to wrap round to and nothing to start, so moving and
    // confirming must both leave the state alone.
    for (const KeyCode key : {KeyCode::LeftArrow, KeyCode::UpArrow, KeyCode::Return}) Press(key);
    EXPECT_EQ(bosses->state, &MenuArenaBossSelect::State_Boss);
    EXPECT_EQ(Shown(bosses->bossNames), "");
    Press(KeyCode::Escape);
    EXPECT_EQ(bosses->state, &MenuArenaBossSelect::State_Exit);
    StepUntil([&] { return menu->state == &MenuArena::State_Default; });
    EXPECT_GT(menu->genericTimer, 15) << "a confirm waits a moment after the sub-menu goes";
    // A reference turns false once its object is destroyed, so this waits for the sub-menu itself
    // to go, not just for its exit state.
    StepUntil([&] { return !bosses; }, 40);
    StepUntil([&] { return menu->object->LocalPosition().y > -1; }, 90);
}

TEST_F(ArenaMenusTest, TheBattleListStartsTheChosenChallengeWithItsID) {
    HXSaveManager::challengeRecord[1] = 9000;
    Enter("ArenaMenu");
    Press(KeyCode::Return);
    const Ref<MenuArenaChallengeSelect> select = Await<MenuArenaChallengeSelect>();
    Step(40);
    // The record of 9000 set above makes this a repeat win, so the label shows a quarter of the
    // full reward, in whole numbers.
    EXPECT_EQ(Shown(select->textReward), fmt::format("{}", HXSaveManager::GetChallengeReward(1) / 4))
        << "a quarter once it has been won";
    EXPECT_EQ(Shown(select->textRecord), HXStage::TimeToString(9000));
    // Moving right goes from the list to the start option and hides part of the list's own
    // display. The confirm after it is what starts the challenge.
    Press(KeyCode::RightArrow);
    EXPECT_EQ(select->state, &MenuArenaChallengeSelect::State_Options);
    EXPECT_FALSE(select->objectsToHide[0]->IsActive());
    Press(KeyCode::Return);
    StepUntil([&] { return !select->IsEnabled(); });
    EXPECT_EQ(SceneToLoad(), "BeginnersGauntlet");
    EXPECT_EQ(HXSaveManager::currentArenaChallenge, 1);
}

TEST_F(ArenaMenusTest, LeftOutEntriesLeaveNoGapAndAClosedEntryCanBeReadButNotStarted) {
    // The lists run in parallel by index. The middle entry has no scene and a spawn id of -1,
    // which leaves it out. The third needs stage 5, which has no time here, so it is listed but
    // shut.
    Define(R"(
templates:
  Gap Select:
    template: Arena Battle Select
    MenuArenaChallengeSelect:
      challengeRewards: [200, 200, 200]
      challengeUnlockRequirement: [-1, -1, 5]
      challengeScene: [BeginnersGauntlet, ~, BeginnersGauntlet]
      challengeSpawnID: [1, -1, 3]
)");
    OpenMenu("Gap Select");
    const Ref<MenuArenaChallengeSelect> select = FindFirst<MenuArenaChallengeSelect>();
    ASSERT_EQ(select->totalSlots, 2);
    // `slotID` leads from a shown slot to its index in the lists. Slot 1 is entry 2 because entry
    // 1 was left out, and entry 2 stands one row of 32 below the first, not two.
    EXPECT_EQ(select->slotID[1], 2);
    EXPECT_EQ(select->challengeList[2]->LocalPosition().y, select->challengeList[0]->LocalPosition().y - 32);
    EXPECT_EQ(select->challengeList[2]->GetInChildren<TextMesh>()->Text(), "? ? ?")
        << "the line keeps its look";
    EXPECT_EQ(Shown(select->textReward), "200");

    Press(KeyCode::DownArrow);
    EXPECT_EQ(Shown(select->textReward), "???");
    EXPECT_EQ(Shown(select->textDescription),
              HXStage::WrapText(
                  select->textDescription->paragraph[MenuArenaChallengeSelect::kClosedParagraph], 26));
    EXPECT_FALSE(select->menuOptions[0]->object->IsActive());
    // A shut entry can be chosen and read, but neither way into the options may work, or a confirm
    // there could start it.
    Press(KeyCode::Return);
    Press(KeyCode::RightArrow);
    EXPECT_EQ(select->state, &MenuArenaChallengeSelect::State_Challenge);
    Press(KeyCode::DownArrow);
    EXPECT_EQ(select->challengeSelection, 0) << "round to the top";
    Press(KeyCode::Escape);
    Step(31);
    EXPECT_FALSE(select) << "gone, without a sound of its own";
}

TEST_F(ArenaMenusTest, WithEveryRecordHugeTheCountsStayWithinWhatIsOpenAndTheListWithinItsFrame) {
    // Two thousand million still fits a 32-bit int, but two such records added together would not.
    // The counts must therefore come from whether a record exists, not from its size.
    for (int id = 1; id < HXSaveManager::MAX_CHALLENGES; ++id)
        HXSaveManager::challengeRecord[id] = 2'000'000'000;
    HXSaveManager::timeRecord[7] = 6000;
    Enter("ArenaMenu");
    const Ref<MenuArena> menu = FindFirst<MenuArena>();
    Step(40);
    // Everything is won, so each count is what is open over itself, and far from all that the lists hold.
    const auto wonAndOpen = [](const Ref<MenuText>& label) {
        // The two start values differ on purpose: if the label could not be parsed, they would
        // stay at -1 and -2 and the comparisons below would fail instead of passing by chance.
        int won = -1, open = -2;
        std::sscanf(Shown(label).c_str(), "%d/%d", &won, &open);
        return std::pair(won, open);
    };
    EXPECT_EQ(wonAndOpen(menu->labelArenaBattle), std::pair(5, 5));
    EXPECT_EQ(wonAndOpen(menu->labelHomeRun), std::pair(1, 1));
    const auto [bossesWon, bossesOpen] = wonAndOpen(menu->labelBossBattle);
    EXPECT_EQ(bossesWon, bossesOpen);
    EXPECT_LT(bossesOpen, menu->bossUnlockRequirement.Count());
    Shoot("arena menu with huge records");

    Press(KeyCode::Return);
    const Ref<MenuArenaChallengeSelect> select = Await<MenuArenaChallengeSelect>();
    Step(40);
    const Rect frame = select->listFrame->Bounds();
    for (int slot = 0; slot < select->totalSlots; ++slot) {
        const Ref<Object>& line = select->challengeList[select->slotID[slot]];
        const Rect name = line->GetInChildren<TextMesh>()->Bounds();
        // Inactive children are included because a shut entry's mark is switched off and would
        // otherwise not be found.
        const Rect mark = line->GetInChildren<SpriteRenderer>(Inactive::Include)->Bounds();
        EXPECT_GT(mark.min.x, name.max.x) << "the mark stands beside the name " << slot;
        EXPECT_LT(mark.max.x, frame.max.x);
        EXPECT_EQ(line->GetInChildren<SpriteRenderer>(Inactive::Include)->object->IsActive(),
                  select->challengeUnlocked[select->slotID[slot]])
            << "a shut entry shows no mark, whatever its record";
    }
    // Four steps down from the top choose slot 4, which makes the list scroll. The 60 frames after
    // it let the scroll come to rest before positions are compared.
    Press(KeyCode::DownArrow, 4);
    Step(60);
    Shoot("battle list scrolled");
    const Ref<Object>& chosen = select->challengeList[select->slotID[4]];
    EXPECT_NEAR(chosen->Position().y, select->highlight->Position().y + 10, 0.5f) << "the bar is on its line";
    for (int slot = 0; slot < select->totalSlots; ++slot) {
        const Ref<Object>& line = select->challengeList[select->slotID[slot]];
        // A line is active exactly while its position lies within the frame, so what has scrolled
        // out does not show over the heading or below the frame.
        const bool inside = line->Position().y < frame.max.y && line->Position().y > frame.min.y;
        EXPECT_EQ(line->IsActive(), inside) << slot;
        if (slot < 4) {
            EXPECT_FALSE(line->IsActive()) << "scrolled out over the heading " << slot;
        }
    }
}

// Opens the boss select with a fixed set of fights, so that slot numbers in the tests don't depend
// on the real list's requirements.
class ArenaBossSelectTest : public ArenaMenusTest {
protected:
    /// Ids 31 to 37 open, the others shut, with 41 open too when asked.
    void OpenSeven(bool withRivalsRematch = false) {
        // The template is defined once per test, though a test may open it several times.
        // `withRivalsRematch` is written into it then, so it counts on a test's first call.
        if (!defined)
            Define(fmt::format(R"(
templates:
  Seven Bosses:
    template: Arena Boss Select
    MenuArenaBossSelect:
      bossUnlockRequirement: [-1, -1, -1, -1, -1, -1, -1, 99, 99, 99, {}, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99]
)",
                               withRivalsRematch ? -1 : 99));
        defined = true;
        OpenMenu("Seven Bosses");
        select = FindFirst<MenuArenaBossSelect>();
    }

    // The menu opened last. Each opening looks it up anew, as the one before belongs to the
    // objects loaded earlier.
    Ref<MenuArenaBossSelect> select;
    bool defined = false;
};

TEST_F(ArenaBossSelectTest, UpAndDownGoRoundTheColumnsOfAShortLastRow) {
    HXSaveManager::timeRecord[4] = 6000;
    OpenSeven();
    ASSERT_EQ(select->totalSlots, 7);
    struct Case {
        int from;
        KeyCode key;
        int to;
    };
    // Columns wrap to their own last entry, however short the last row is: 0 pairs with 5, 1 with
    // 6 and 2 with 4, while Up from 3 leads to 0. Sideways the selection steps by one through all
    // seven, so Right from 6 gives 0 and Left from 0 gives 6.
    for (const Case& c :
         {Case{0, KeyCode::UpArrow, 5}, Case{1, KeyCode::UpArrow, 6}, Case{2, KeyCode::UpArrow, 4},
          Case{6, KeyCode::DownArrow, 1}, Case{4, KeyCode::DownArrow, 2}, Case{5, KeyCode::DownArrow, 0},
          Case{3, KeyCode::UpArrow, 0}, Case{6, KeyCode::RightArrow, 0}, Case{0, KeyCode::LeftArrow, 6}}) {
        select->bossSelection = c.from;
        Press(c.key);
        EXPECT_EQ(select->bossSelection, c.to) << c.from;
    }
    // The middle column sits lower.
    EXPECT_EQ(select->bossList[1]->object->LocalPosition().y,
              select->bossList[0]->object->LocalPosition().y - MenuArenaBossSelect::kMiddleColumnDrop);
}

TEST_F(ArenaBossSelectTest, TheHerosOwnDoubleIsAShapeUntilTheFourthStageAndCannotBeStarted) {
    HXSaveManager::character = HXCharacterID::ZERIV;
    OpenSeven();
    const int own = 1;  // id 32
    ASSERT_TRUE(select->bossForeshadowed[own]);
    // A portrait's digit is normally the id less the boss offset, which would be 2 for id 32. Zero
    // is the shape shown in its place.
    EXPECT_EQ(select->bossList[own]->digitValue, 0);
    const Ref<SpriteOutline> outline = select->bossList[own]->object->Get<SpriteOutline>();
    ASSERT_TRUE(outline);
    EXPECT_EQ(outline->outlineSize, 0);
    Press(KeyCode::RightArrow);
    EXPECT_EQ(outline->outlineSize, 1) << "lit while chosen";
    EXPECT_EQ(Shown(select->bossNames), "? ? ?");
    EXPECT_EQ(Shown(select->textReward), "???");
    EXPECT_TRUE(select->menuOptions[0]->locked);
    Press(KeyCode::Return);
    EXPECT_EQ(select->state, &MenuArenaBossSelect::State_Boss);

    Press(KeyCode::LeftArrow);  // Gudor, id 31
    EXPECT_FALSE(select->menuOptions[0]->locked);
    EXPECT_EQ(Shown(select->bossNames), "General Gudor");
    Press(KeyCode::Return);
    EXPECT_EQ(select->state, &MenuArenaBossSelect::State_Options);
}

// The four are 31, 32, 33 and 35. With 31, 33 and 34 won the label reads "2/4", as 34 does not
// count. The fight, id 36 in slot 5, stays locked and dimmed until all four have been won one by
// one.
TEST_F(ArenaBossSelectTest, TheFourRivalsWaitForEachAloneAndCountThem) {
    HXSaveManager::character = HXCharacterID::DADAZ;  // her own double, 34, is not among the four
    HXSaveManager::challengeRecord[31] = 1;
    HXSaveManager::challengeRecord[33] = 1;
    HXSaveManager::challengeRecord[34] = 1;
    OpenSeven();
    const Ref<HXHudDigit> four = select->bossList[5];
    EXPECT_EQ(four->digitValue, 6);
    EXPECT_EQ(four->object->GetInChildren<TextMesh>()->Text(), "2/4");
    select->bossSelection = 5;
    Step();
    EXPECT_TRUE(select->menuOptions[0]->locked);
    EXPECT_FLOAT_EQ(four->GetRenderer()->color.r, 0.75f);
    HXSaveManager::challengeRecord[32] = 1;
    HXSaveManager::challengeRecord[35] = 1;
    // The requirement reads the records at the time of the call, so the two new wins count without
    // the menu being opened again.
    EXPECT_TRUE(MenuArenaBossSelect::CheckAdditionalBossRequirements(36));
}

TEST_F(ArenaBossSelectTest, VadodHasNoSlotForTheRivalsRematchSoTheNextFightMovesUp) {
    // Both heroes get the same list with 41 open, so the difference in slots, eight against seven,
    // comes from the hero alone.
    for (const HXCharacterID hero : {HXCharacterID::ZERIV, HXCharacterID::VADOD}) {
        HXSaveManager::character = hero;
        OpenSeven(true);
        const bool rival = hero == HXCharacterID::VADOD;
        EXPECT_EQ(select->totalSlots, rival ? 7 : 8);
        EXPECT_EQ(std::ranges::count(select->internalSpawnID, 41), rival ? 0 : 1);
    }
}

// Each stage's fight is listed once that stage is cleared, at the place the save's table names for its id,
// with its own portrait, and leads to its own scene.
TEST_F(ArenaBossSelectTest, EachStagesFightOpensOnceItsStageIsClearedAndLeadsToItsScene) {
    constexpr int kCaptainsOwn = 44;  // fought in the arena itself, once Zaz Edud is cleared
    for (int id = 37; id <= 54; ++id) {
        if (id == kCaptainsOwn) continue;
        SCOPED_TRACE(id);
        int stage = 1;
        while (stage < 15 && NameTables::GetStageName(stage) != NameTables::GetBossHome(id)) ++stage;
        ASSERT_LT(stage, 15) << "its place is a stage";
        // The menu is opened once before the stage is cleared and once after, so that the fight is
        // seen to be missing first and its appearance can be put down to that stage.
        for (const bool cleared : {false, true}) {
            HXSaveManager::timeRecord[stage] = cleared ? 6000 : 0;
            OpenMenu("Arena Boss Select");
            select = FindFirst<MenuArenaBossSelect>();
            const auto slot = std::ranges::find(select->internalSpawnID, id);
            ASSERT_EQ(slot != select->internalSpawnID.end(), cleared);
            if (!cleared) continue;
            // The spawn ids, portraits and scenes share one order, so the place found in the first
            // list serves for the other two.
            const auto at = slot - select->internalSpawnID.begin();
            EXPECT_EQ(select->bossList[at]->digitValue, id - MenuArenaBossSelect::GLOBAL_BOSS_OFFSET)
                << "its portrait";
            const SceneName& scene = select->bossSlotSceneList[at];
            EXPECT_TRUE(Scenes::Exists(scene)) << scene;
            EXPECT_TRUE(scene.starts_with("Rematch_")) << scene;
        }
        // The time is taken back so that a single stage is cleared at a time. Otherwise a later
        // fight could be listed through an earlier stage's record.
        HXSaveManager::timeRecord[stage] = 0;
    }
}

class ArenaLadderTest : public ArenaMenusTest {
protected:
    // Gives each challenge a record above zero, which is what counts as a win. It has to run
    // before the ladder is entered, since the ladder picks its slot from these records.
    void Win(std::initializer_list<int> challenges) {
        for (const int id : challenges) HXSaveManager::challengeRecord[id] = 5000;
    }
};

TEST_F(ArenaLadderTest, WithNothingWonTheFirstSlotStartsByItselfAfterThreeSeconds) {
    HXSaveManager::gameMode = HXGameMode::ADVENTURE;
    Enter("ArenaChallengeMenu");
    const Ref<MenuZuvuvChallenge> ladder = FindFirst<MenuZuvuvChallenge>();
    ASSERT_TRUE(ladder->audioChannel);
    EXPECT_FALSE(ladder->challengeSlots[1]->IsActive());
    EXPECT_TRUE(ladder->challengeSlots[0]->IsActive());
    // `StepUntil` returns the frames it took. Three seconds at 60 frames each make 180, with a
    // little room for the frames spent loading and leaving.
    const int frames = StepUntil([&] { return !ladder->IsEnabled(); }, 300);
    EXPECT_NEAR(frames, 180, 3);
    EXPECT_EQ(SceneToLoad(), "BeginnersGauntlet");
    EXPECT_EQ(HXSaveManager::currentArenaChallenge, 1);
    EXPECT_GT(ladder->audioChannel->volume, 0) << "the crowd rose and only began to fade";
}

TEST_F(ArenaLadderTest, TheLadderGoesOnAfterTheHighestWinAndTheCaptainSpeaksBeforeTheLastOnly) {
    struct Case {
        HXGameMode mode;
        bool speaks;
    };
    for (const Case& c : {Case{HXGameMode::ADVENTURE, true}, Case{HXGameMode::CLASSIC, false}}) {
        HXSaveManager::gameMode = c.mode;
        // The highest win decides, not the first gap. With 3 won the ladder shows index 2, then
        // moves on to index 3, which starts challenge 4, though 1 and 2 have no record.
        Win({3});  // the third won before the second still counts
        Enter("ArenaChallengeMenu");
        const Ref<MenuZuvuvChallenge> ladder = FindFirst<MenuZuvuvChallenge>();
        EXPECT_EQ(ladder->currentChallenge, 2);
        Step(45);
        EXPECT_EQ(ladder->currentChallenge, 3);
        EXPECT_EQ(ladder->playerDialog->playerInRange, c.speaks);
        StepUntil([&] { return !ladder->IsEnabled(); }, 400);
        EXPECT_EQ(SceneToLoad(), "ZuvuvsChallenge");
        EXPECT_EQ(HXSaveManager::currentArenaChallenge, 4);
    }
}

// Half a second before the start it waits while a voice speaks (as the captain's does before the last slot),
// and goes on once the voice ends.
TEST_F(ArenaLadderTest, TheStartWaitsForAVoiceToEnd) {
    HXSaveManager::gameMode = HXGameMode::ADVENTURE;
    Enter("ArenaChallengeMenu");
    const Ref<MenuZuvuvChallenge> ladder = FindFirst<MenuZuvuvChallenge>();
    for (int frame = 0; frame < 300; ++frame) {
        // Filled up again before each step, so the voice does not end during the loop. The 300
        // frames are well past the usual start at 180, so only the wait can be holding the ladder
        // back.
        HXAudio::quietTimer = 5;
        Step();
    }
    EXPECT_TRUE(ladder->IsEnabled()) << "it started over the voice";
    // The timer stands still at the waiting point instead of running on. Once the voice ends, the
    // rest of the countdown is still to come, and the next check measures it.
    EXPECT_NEAR(ladder->genericTimer, MenuZuvuvChallenge::kWaitForVoicesFrom, 1);
    HXAudio::quietTimer = 0;
    EXPECT_NEAR(StepUntil([&] { return !ladder->IsEnabled(); }, 100),
                MenuZuvuvChallenge::kStartAt - MenuZuvuvChallenge::kWaitForVoicesFrom, 2);
    EXPECT_EQ(SceneToLoad(), "BeginnersGauntlet");
}

TEST_F(ArenaLadderTest, WithEverySlotWonTheArenaMenuTakesItsPlaceAtOnce) {
    Win({1, 2, 3, 4});
    Enter("ArenaChallengeMenu");
    EXPECT_FALSE(FindFirst<MenuZuvuvChallenge>());
    EXPECT_TRUE(FindFirst<MenuArena>());
}

TEST_F(ArenaLadderTest, ALadderWithoutACrowdIsQuiet) {
    LoadObjects(
        fmt::format("{}- {{template: Arena Ladder, MenuZuvuvChallenge: {{sfxCrowd: ~}}}}\n", kMenuScene));
    const Ref<MenuZuvuvChallenge> ladder = FindFirst<MenuZuvuvChallenge>();
    // The missing crowd sound takes away the audio channel but not the countdown: the ladder still
    // has to start its challenge by itself.
    StepUntil([&] { return !ladder->IsEnabled(); }, 300);
    EXPECT_FALSE(ladder->audioChannel);
}

TEST_F(ArenaMenusTest, TheMenusReportWhatTheirListsLack) {
    const std::vector<std::string> mistakes = MistakesIn(R"(
templates:
  Short Ladder:
    template: Arena Ladder
    MenuZuvuvChallenge: {slotID: [1, 2]}
  Empty Select:
    template: Arena Battle Select
    MenuArenaChallengeSelect: {challengeSpawnID: [-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1]}
  Nameless Bosses:
    template: Arena Boss Select
    MenuArenaBossSelect: {bossNames: ~}
)");
    const auto reports = [&](std::string_view line, std::string_view text) {
        return std::ranges::any_of(mistakes, [&](const std::string& m) {
            return m.find(line) != std::string::npos && m.find(text) != std::string::npos;
        });
    };
    EXPECT_TRUE(reports(":5:", "need an entry for each slot")) << testing::PrintToString(mistakes);
    EXPECT_TRUE(reports(":8:", "lists nothing")) << testing::PrintToString(mistakes);
    EXPECT_TRUE(reports(":11:", "`bossNames`")) << testing::PrintToString(mistakes);
}

}  // namespace
}  // namespace headlong
