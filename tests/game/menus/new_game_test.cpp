/*
 * Drives the menus that begin a game, from the file select through hero, preset and assists to the
 * tutorial question, with simulated key presses on a loaded scene. Each test steps frames, presses
 * keys and then reads three things: the open menu's state, the static fields of HXSaveManager, and
 * the JSON files in the user folder. Slot files are often written before the file select opens,
 * because the cards are drawn from them. A Ref to a menu turns false once that menu is gone, and
 * many checks rest on that. The later tests cover the look of the hero wheel, the play time text
 * and the reminder card.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include <filesystem>

#include "engine/platform/user_files.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/time.hpp"
#include "engine/text/text_mesh.hpp"
#include "game/hud/elements/hx_hud_digit.hpp"
#include "game/hud/elements/menu_text.hpp"
#include "game/hud/hx_screen_transition.hpp"
#include "game/hud/notices/save_failure_notice.hpp"
#include "game/menus/new_game/menu_character_select.hpp"
#include "game/menus/new_game/menu_classic_prompt.hpp"
#include "game/menus/new_game/menu_difficulty.hpp"
#include "game/menus/new_game/menu_file.hpp"
#include "game/menus/new_game/menu_game_mode.hpp"
#include "game/menus/new_game/menu_reminder.hpp"
#include "game/menus/new_game/menu_tutorial_prompt.hpp"
#include "game/menus/settings/menu_assist.hpp"
#include "game/save/hx_save_manager.hpp"
#include "support/stage_test.hpp"

namespace headlong {
namespace {

// Holds the steps that the tests share. OpenFileSelect comes first, since it sets `file`, which
// AwaitFileSelect and most checks read. ChooseHero and StartFromTheAssists expect their menus to
// be on the way already.
class NewGameTest : public StageTest {
protected:
    // Enters the main menu afresh, so a test can call it again to have the slots reread from disk.
    // The first Return picks the main menu's first entry, which leads to the file select.
    void OpenFileSelect() {
        HXSaveManager::menuToLoad = HXSaveManager::MENU_MAIN;
        Enter("MainMenu");
        Step(12);
        Press(KeyCode::Return);
        // The wait is much longer than for the other menus, since a change of screen lies between
        // the main menu and the file select.
        file = Await<MenuFile>(600);
        Step(20);
    }
    /// The file select is back and taking input.
    void AwaitFileSelect() {
        // `state` holds a pointer to a member function, so comparing it tells which state the menu
        // runs. The lambda reads `file` on each step, so the file select must still exist while a
        // submenu closes.
        StepUntil([&] { return file->state == &MenuFile::State_Main; }, 900);
        Step(2);
    }
    /// Turns the wheel right that many times and takes the hero there.
    Ref<MenuCharacterSelect> ChooseHero(int turns) {
        // Two Returns are needed: the first only brings up the confirmation of the hero at the
        // front, and the second accepts her. The function returns before the difficulty menu is
        // open, so callers await that themselves. With 0 turns the hero first shown is taken.
        const auto heroes = Await<MenuCharacterSelect>();
        Step(20);
        Press(KeyCode::RightArrow, turns);
        Press(KeyCode::Return);
        Step(20);
        Press(KeyCode::Return);
        return heroes;
    }
    /// The assists as they are: their page opens on its start entry.
    void StartFromTheAssists() {
        Await<MenuAssist>();
        Step(20);
        Press(KeyCode::Return);
    }

    // Set by OpenFileSelect and replaced on each call. It reads false after the file select has
    // been left.
    Ref<MenuFile> file;
};

TEST_F(NewGameTest, AFirstRunWritesTheChosenHeroAndPresetIntoTheFirstSlotOnly) {
    OpenFileSelect();
    Press(KeyCode::Return);
    const auto heroes = Await<MenuCharacterSelect>();
    Step(20);
    Press(KeyCode::RightArrow);
    Press(KeyCode::RightArrow);
    Press(KeyCode::Return);
    // One Return must not start anything yet, so the hero can still be changed. The second Return
    // below is what leads on to the difficulty.
    EXPECT_TRUE(heroes->state == &MenuCharacterSelect::State_CharacterConfirm);
    Step(20);
    Press(KeyCode::Return);
    const auto difficulty = Await<MenuDifficulty>();
    Step(5);
    // A move and a confirm in one frame take the preset that the move reached.
    Hold(KeyCode::UpArrow);
    Hold(KeyCode::Return);
    Step();
    Release(KeyCode::UpArrow);
    Release(KeyCode::Return);
    // The preset first selected lies one below the easy one. Had the confirm been handled before
    // the move, that preset would have been taken instead.
    EXPECT_EQ(difficulty->menuSelection, MenuDifficulty::OPTION_EASY);
    StartFromTheAssists();
    // Start starts: the new game goes straight on to the tutorial question, as its slot would.
    const auto prompt = Await<MenuTutorialPrompt>(60);
    // The difficulty menu is gone rather than hidden, while the file select stays alive beneath
    // the question and waits for it to close.
    EXPECT_FALSE(difficulty);
    EXPECT_TRUE(file->state == &MenuFile::State_WaitForMenu);

    const auto saved = nlohmann::json::parse(UserFiles::ReadText("1.json"));
    // Two turns end on character 3, while one turn ends on 1 in the long-frame test below, so the
    // wheel passes over number 2.
    EXPECT_EQ(saved["character"], 3);
    EXPECT_EQ(saved["gameMode"], 1);
    EXPECT_EQ(saved["playTime"], 0);
    // These values come from the easy preset: guard and continue help on, knockback help off, and
    // two each of the potions it hands out. The test with the second preset checks that the hard
    // one leaves guard at 0.
    EXPECT_EQ(saved["assistGuard"], 1);
    EXPECT_EQ(saved["assistContinue"], 1);
    EXPECT_EQ(saved["assistKnockback"], 0);
    EXPECT_EQ(saved["itemSets"][0]["powerups"][0], static_cast<int>(HXPowerup::MAX_LIFE_UP));
    EXPECT_EQ(saved["inventory"][static_cast<int>(HXPowerup::MAX_LIFE_UP)], 2);
    EXPECT_EQ(saved["inventory"][static_cast<int>(HXPowerup::STRONG_REVIVALS)], 2);
    // The shared record is written along with the slot, while the neighbouring slot must stay
    // untouched.
    EXPECT_TRUE(UserFiles::Exists("global.json"));
    EXPECT_FALSE(UserFiles::Exists("2.json"));
    EXPECT_FALSE(heroes);

    // Going back from the question shows the new game in its slot.
    Step(12);
    Press(KeyCode::Escape);
    Step(12);
    Press(KeyCode::Return);
    AwaitFileSelect();
    EXPECT_FALSE(prompt);
    EXPECT_TRUE(file->files[0]->ShowsGame());
    EXPECT_FALSE(file->files[0]->ShowsEmpty());
    EXPECT_TRUE(file->files[1]->ShowsEmpty());
    // The icon counts from one and the file from zero, so character 3 shows as 4.
    EXPECT_EQ(file->characterIcons[0]->digitValue, 4);

    // The slot again: its first stage is not cleared, so the tutorial is offered; skipping it starts the
    // story.
    Press(KeyCode::Return);
    Await<MenuTutorialPrompt>();
    Step(12);
    Press(KeyCode::DownArrow);
    Press(KeyCode::Return);
    StepUntil([] { return HXScreenTransition::OfScene()->sceneToLoad == "Cutscene_NewGame"; }, 120);
    // OpenFileSelect had set this to MENU_MAIN. Starting the story must put it back, or the menu
    // scene would still be told to open at the main menu.
    EXPECT_EQ(HXSaveManager::menuToLoad, HXSaveManager::MENU_BOOTUP);
}

// Nothing may reach the disk before the assists are confirmed. Cancelling at the hero wheel
// therefore leaves no 1.json behind, and all cards still read as empty.
TEST_F(NewGameTest, BackingOutOfANewGameOnAnEmptySlotLeavesItEmptyAndLoadable) {
    OpenFileSelect();
    Press(KeyCode::Return);
    Await<MenuCharacterSelect>();
    Step(20);
    Press(KeyCode::Escape);
    AwaitFileSelect();
    EXPECT_FALSE(UserFiles::Exists("1.json"));
    for (const auto& panel : file->files) EXPECT_TRUE(panel->ShowsEmpty());
    // An empty slot chosen again starts a new game rather than loading a missing file.
    Press(KeyCode::Return);
    Await<MenuCharacterSelect>();
}

// Slot 1 is not JSON at all, and slot 2 is valid JSON without the fields of a save. Both must
// count as broken, without keeping the good slot 3 from being shown.
TEST_F(NewGameTest, UnreadableSlotsShowTheirErrorAndCanBeDeletedWhileAGoodOneShowsItsGame) {
    UserFiles::Write("1.json", "not a save at all {");
    UserFiles::Write("2.json", "{}");
    PlayerData good;
    good.versionID = 1;
    good.gameMode = HXGameMode::CLASSIC;
    good.playTime = 234420;
    good.itemSlotExpansionLevel = 2;
    good.itemSets[0].activePotions[0] = 3;
    UserFiles::Write("3.json", good.ToJson());
    // A copy of the good save with 9 units of a second potion on top of the 3 of the first, 12 in
    // all. It is written to slot 3 further down, where that sum is too much for the bottle.
    PlayerData overfull = good;
    overfull.itemSets[0].activePotions[1] = 9;
    OpenFileSelect();
    TakeFaults();
    for (const char* slot : {"1", "2"}) {
        // The text searched for holds the slot number and the full path of its file, so a count of
        // 1 shows that each bad slot was reported once and under its own name.
        EXPECT_EQ(logged.Count(fmt::format("reading savefile {} for the file select!\nMessage: {}: ", slot,
                                           UserFiles::PathOf(fmt::format("{}.json", slot)).string())),
                  1);
    }

    EXPECT_TRUE(file->files[0]->ShowsError());
    EXPECT_TRUE(file->files[1]->ShowsError());
    ASSERT_TRUE(file->files[2]->ShowsGame());
    // Play time is counted in sixtieths of a second: 234420 / 60 = 3907 seconds, which is 1 hour,
    // 5 minutes and 7 seconds.
    EXPECT_EQ(Shown(file->files[2]->playTime), "1:05'07");
    EXPECT_EQ(Shown(file->files[2]->gameMode), "Classic");
    EXPECT_EQ(file->files[2]->itemIcon.Count(), 4);
    EXPECT_TRUE(file->files[2]->pfItemBox[3]->IsActive());

    // A broken slot can neither be played nor begun again.
    Press(KeyCode::Return);
    EXPECT_TRUE(file->state == &MenuFile::State_Main);
    // Marked, and deleted when the screen is left.
    Press(KeyCode::DownArrow);
    Press(KeyCode::Return);
    EXPECT_TRUE(file->setForDeletion[0]);
    Press(KeyCode::Escape);
    Step(12);
    Press(KeyCode::Escape);
    Step();
    // Leaving took two Escapes with a pause between them. Slot 2 is just as broken but was not
    // marked, so its file has to survive.
    EXPECT_FALSE(file);
    EXPECT_FALSE(UserFiles::Exists("1.json"));
    EXPECT_TRUE(UserFiles::Exists("2.json"));

    // Potions that do not fit the file's own bottle make it unreadable too, and a reread draws afresh.
    UserFiles::Write("3.json", overfull.ToJson());
    OpenFileSelect();
    TakeFaults();
    EXPECT_TRUE(file->files[2]->ShowsError());
    EXPECT_TRUE(file->files[2]->itemIcon.empty());
}

// The least int must show as 0 and the greatest, 2147483647, as 99999. Without limits at both
// ends, a minus sign or ten digits would run out of the box.
TEST_F(NewGameTest, CountsOnACardStayWithinTheirBoxesWhateverTheFileSays) {
    PlayerData wild;
    wild.versionID = 1;
    wild.gameMode = HXGameMode::ADVENTURE;
    wild.totalCrystals = std::numeric_limits<int>::min();
    wild.totalGoldGems = std::numeric_limits<int>::max();
    UserFiles::Write("1.json", wild.ToJson());
    OpenFileSelect();
    ASSERT_TRUE(file->files[0]->ShowsGame());
    EXPECT_EQ(Shown(file->files[0]->crystals), "0");
    EXPECT_EQ(Shown(file->files[0]->goldGems), "99999");
}

// The slot is read twice, once for its card and again when it is chosen. This test breaks the file
// between the two reads, so the card promises a game that the load cannot deliver. The first-stage
// record makes Return load the slot rather than ask about the tutorial.
TEST_F(NewGameTest, ASlotThatCannotBeLoadedStaysOnTheFileSelectWithItsWarning) {
    PlayerData played;
    played.versionID = 1;
    played.gameMode = HXGameMode::ADVENTURE;
    played.timeRecord[1] = 4200;
    UserFiles::Write("1.json", played.ToJson());
    OpenFileSelect();
    ASSERT_TRUE(file->files[0]->ShowsGame());

    // Spoilt after its card was drawn.
    UserFiles::Write("1.json", "{ \"versionID\": ");
    Press(KeyCode::Return);
    Step(40);
    TakeFaults();
    EXPECT_TRUE(file->state == &MenuFile::State_Main);
    EXPECT_TRUE(file->files[0]->ShowsError());
    EXPECT_FALSE(file->files[0]->ShowsGame());
    EXPECT_NE(HXScreenTransition::OfScene()->sceneToLoad, "ClassicMenu");
}

TEST_F(NewGameTest, ANewGameThatCannotBeSavedSaysSoOverWhatTheSlotStillHolds) {
    // A folder in the way of a file stands for a full disk: the slot's draft, or the badge record, which
    // every save writes too.
    const std::pair<const char*, bool> blockers[] = {{"1.json.tmp", false}, {"global.json", true}};
    for (const auto& [blocker, slotIsWritten] : blockers) {
        SCOPED_TRACE(blocker);
        OpenFileSelect();
        Press(KeyCode::Return);
        ChooseHero(0);
        Await<MenuDifficulty>();
        Step(5);
        // A file of that name may already be there, and a folder cannot be made over it. Removing
        // a path that does not exist does no harm. The blocker is placed this late so that just
        // the save meets it.
        std::filesystem::remove(UserFiles::PathOf(blocker));
        std::filesystem::create_directory(UserFiles::PathOf(blocker));
        Press(KeyCode::Return);
        StartFromTheAssists();
        AwaitFileSelect();
        TakeFaults();
        const MenuFilePanel& slot = *file->files[0];
        EXPECT_TRUE(slot.ShowsUnsaved());
        EXPECT_FALSE(slot.ShowsError()) << "the file is not to blame";
        // With the draft blocked, the card is unsaved and empty. With global.json blocked, the
        // slot itself was written, so the card shows the game and the warning together.
        EXPECT_EQ(slot.ShowsGame(), slotIsWritten);
        EXPECT_EQ(slot.ShowsEmpty(), !slotIsWritten);
        EXPECT_FALSE(FindFirst<MenuDifficulty>());
        EXPECT_FALSE(FindFirst<MenuCharacterSelect>());
        EXPECT_TRUE(file->files[1]->ShowsEmpty());
        EXPECT_FALSE(file->files[1]->ShowsUnsaved());
        Step(60);
        EXPECT_TRUE(slot.ShowsUnsaved()) << "until the slot is read again";
        EXPECT_FALSE(FindFirst<SaveFailureNotice>()->Shows()) << "the card says it in place of the screen";
        Shoot(fmt::format("unsaved {}", blocker));
        // The folder is empty, so a plain remove is enough. Left in place, the blocked draft would
        // spoil the next round's save as well.
        std::filesystem::remove(UserFiles::PathOf(blocker));
    }
}

// Choosing a preset fills the inventory at once, before the assists are confirmed. Choosing again
// must replace those items rather than add to them, or a player could gather potions by going back
// and forth.
TEST_F(NewGameTest, ASecondPresetTakesBackWhatTheFirstGaveTheInventory) {
    OpenFileSelect();
    Press(KeyCode::Return);
    ChooseHero(0);
    const auto difficulty = Await<MenuDifficulty>();
    Step(5);
    Press(KeyCode::UpArrow);
    Press(KeyCode::Return);
    Await<MenuAssist>();
    // Looks the count up at each call, so the same lambda serves before and after the change of
    // preset.
    const auto owned = [](HXPowerup item) { return HXSaveManager::inventory[static_cast<int>(item)]; };
    EXPECT_EQ(owned(HXPowerup::MAX_LIFE_UP), 2);
    EXPECT_EQ(owned(HXPowerup::STRONG_REVIVALS), 2);

    // Back out of the assists, and take the hard way instead.
    Step(20);
    Press(KeyCode::Escape);
    Step(12);
    Press(KeyCode::Escape);
    StepUntil([&] { return difficulty->state == &MenuDifficulty::State_Main; }, 120);
    // Its half second of going on still holds confirm off.
    Step(40);
    // Backing out kept the selection on easy, so two steps down reach the hard preset.
    Press(KeyCode::DownArrow, 2);
    Press(KeyCode::Return);
    EXPECT_TRUE(difficulty->state == &MenuDifficulty::State_Go);
    for (const HXPowerup item : {HXPowerup::MAX_LIFE_UP, HXPowerup::MORE_PETALS, HXPowerup::STRONG_REVIVALS})
        EXPECT_EQ(owned(item), 0) << static_cast<int>(item);
    EXPECT_EQ(owned(HXPowerup::NONE), 2);
    for (const auto units : HXSaveManager::itemSets[HXSaveManager::activeItemSet].activePotions)
        EXPECT_EQ(units, 0);

    StartFromTheAssists();
    Await<MenuTutorialPrompt>(60);
    // The file must agree with what was in memory: no trace of the easy preset may have been
    // saved.
    const auto saved = nlohmann::json::parse(UserFiles::ReadText("1.json"));
    EXPECT_EQ(saved["inventory"][static_cast<int>(HXPowerup::MAX_LIFE_UP)], 0);
    EXPECT_EQ(saved["assistGuard"], 0);
    EXPECT_FALSE(difficulty);
}

// The expected effects are built from the preset's own units and the save manager's texts, so
// changing a potion's strength does not break the test. Just the two closing lines about guard and
// continue cost are spelled out.
TEST_F(NewGameTest, TheCardSaysWhatEachPotionOfThePresetDoes) {
    OpenFileSelect();
    Press(KeyCode::Return);
    ChooseHero(0);
    const auto difficulty = Await<MenuDifficulty>();
    Step(5);
    Press(KeyCode::UpArrow);
    Step(2);
    const std::string easy(difficulty->potionEffects->textMesh->Text());
    for (const int potion : {HXSaveManager::POTION_EXTRA_STOCK, HXSaveManager::POTION_STRONG_REVIVALS,
                             HXSaveManager::POTION_REGENERATION, HXSaveManager::POTION_STRONG_SHIELDS}) {
        const int units = difficulty->easyItems.activePotions[potion];
        EXPECT_THAT(easy, testing::HasSubstr(HXSaveManager::GetPotionEffect(potion, units))) << potion;
        EXPECT_THAT(easy, testing::HasSubstr(std::string(HXSaveManager::GetPotionDescription(potion))))
            << potion;
    }
    EXPECT_THAT(easy, testing::EndsWith("Auto Guard is ON\nContinue cost: 50"));
    // The hard way has no potions to explain.
    Press(KeyCode::DownArrow, 2);
    Step(2);
    EXPECT_EQ(difficulty->potionEffects->textMesh->Text(), "Auto Guard is OFF\nContinue cost: 500");
}

// The wheel opens the difficulty from a timer. A long frame could jump over that moment and open
// nothing, or a wide window could open the menu twice. Both are checked here, and then the way
// back to the wheel.
TEST_F(NewGameTest, ALongFrameStillOpensTheDifficultyOnceAndTheArrowsComeBackWithTheWheel) {
    OpenFileSelect();
    Press(KeyCode::Return);
    const auto heroes = ChooseHero(1);
    ASSERT_TRUE(heroes->state == &MenuCharacterSelect::State_Go);
    StepUntil([&] { return heroes->genericTimer >= 36; }, 60);
    // One frame that steps from before the opening past its whole window.
    Time::timeScale = 16;
    Step();
    Time::timeScale = 1;
    ASSERT_TRUE(heroes->targetMenu);
    StepUntil([&] { return heroes->state == &MenuCharacterSelect::State_WaitForMenu; }, 60);
    // The extra steps give a second difficulty menu time to appear before the count.
    Step(10);
    EXPECT_EQ(FindAll<MenuDifficulty>().Count(), 1);
    EXPECT_EQ(HXSaveManager::character, HXCharacterID::VADOD);

    Press(KeyCode::Escape);
    Step(12);
    Press(KeyCode::Escape);
    StepUntil([&] { return heroes->state == &MenuCharacterSelect::State_SelectCharacter; }, 60);
    EXPECT_TRUE(heroes->rightArrow->Get<SpriteRenderer>()->IsEnabled());
    EXPECT_TRUE(heroes->leftArrow->Get<SpriteRenderer>()->IsEnabled());
    EXPECT_EQ(heroes->character, 1);
}

TEST_F(NewGameTest, TheHeroesBehindTheFrontOneAreShadedDarkerTheFurtherBackTheyStand) {
    OpenFileSelect();
    Press(KeyCode::Return);
    Await<MenuCharacterSelect>();
    Step(60);
    Shoot("hero_select");
    // FindAll promises no order by depth, so each portrait's depth is paired with its colour and
    // the pairs are sorted by depth. The smallest z is the hero at the front.
    std::vector<std::pair<float, Color>> byDepth;
    for (const Ref<MenuCharacterWheel>& portrait : FindAll<MenuCharacterWheel>()) {
        byDepth.emplace_back(portrait->object->LocalPosition().z, portrait->spriteRenderer->color);
    }
    ASSERT_EQ(byDepth.size(), 4u);
    std::ranges::sort(byDepth, {}, &std::pair<float, Color>::first);

    EXPECT_EQ(byDepth.front().second, kWhite);
    for (std::size_t i = 1; i < byDepth.size(); ++i) {
        // Equal shades are allowed, since heroes at the same depth on either side of the wheel are
        // shaded alike.
        EXPECT_LE(byDepth[i].second.r, byDepth[i - 1].second.r) << i;
    }
    // The one at the back is dim and bluish, yet still shows her colours rather than a black shape.
    const Color back = byDepth.back().second;
    EXPECT_NEAR(byDepth.back().first, 2 * MenuCharacterWheel::kDepth, 1e-3);
    EXPECT_GT(back.r, 0.3f);
    EXPECT_LT(back.r, 0.6f);
    EXPECT_GT(back.b, back.r);
}

// Compares the lowest point of the hero at the back with the highest of the one at the front. With
// the front one at height 0 and scale 1, her crown is at 32; one at the back with scale 0.5 then
// has to stand at 48 or higher, as 48 - 16 = 32.
TEST_F(NewGameTest, EachHeroAtTheBackStandsClearOfTheHeadOfTheOneInFront) {
    OpenFileSelect();
    Press(KeyCode::Return);
    Await<MenuCharacterSelect>();
    // A hero's soles are this far below her middle, and the top of her head as far above it, at scale 1.
    constexpr float kHalfFigure = 32;
    // Four turns bring each of the four heroes to the front once. The portraits are fetched and
    // sorted again each time because a turn changes who stands where, and the 60 steps let the
    // wheel come to rest.
    for (int turn = 0; turn < 4; ++turn) {
        Step(60);
        std::vector<Ref<MenuCharacterWheel>> wheel = FindAll<MenuCharacterWheel>();
        ASSERT_EQ(wheel.size(), 4u);
        std::ranges::sort(wheel, {},
                          [](const Ref<MenuCharacterWheel>& w) { return w->object->Position().z; });
        const Object& front = *wheel.front()->object;
        const Object& back = *wheel.back()->object;
        const float crown = front.Position().y + kHalfFigure * front.Scale().y;
        const float soles = back.Position().y - kHalfFigure * back.Scale().y;
        EXPECT_GE(soles, crown) << "turn " << turn;
        EXPECT_LT(back.Scale().x, front.Scale().x) << "turn " << turn;
        Press(KeyCode::RightArrow);
    }
}

TEST_F(NewGameTest, TheTutorialLeadsEachHeroToHerOwnLessonAndThenToHerMode) {
    struct Case {
        HXCharacterID hero;
        HXGameMode mode;
        std::string_view scene;
        int target;
    };
    // No file starts on the motorbike, and the wipe then keeps the scene it already holds.
    const Case cases[] = {
        {HXCharacterID::ZERIV, HXGameMode::ADVENTURE, "Tutorial1", 0},
        {HXCharacterID::VADOD, HXGameMode::CLASSIC, "Tutorial1Vadod", 2},
        {HXCharacterID::DIZIRADAV, HXGameMode::ADVENTURE, "", 0},
        {HXCharacterID::DADAZ, HXGameMode::ADVENTURE, "Tutorial1Dadaz", 0},
        {HXCharacterID::RERIR, HXGameMode::CLASSIC, "Tutorial1Rerir", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        PlayerData fresh;
        fresh.versionID = 1;
        fresh.character = c.hero;
        fresh.gameMode = c.mode;
        UserFiles::Write("1.json", fresh.ToJson());
        OpenFileSelect();
        // A value that no case expects, so that a target of 0 proves the prompt has set it.
        HXSaveManager::tutorialTarget = 7;
        Press(KeyCode::Return);
        const Ref<MenuTutorialPrompt> prompt = Await<MenuTutorialPrompt>();
        // Read before the prompt is confirmed, because confirming is what may change the scene.
        const std::string held = HXScreenTransition::OfScene()->sceneToLoad;
        Step(12);
        Press(KeyCode::Return);
        StepUntil([&] { return prompt->state == &MenuTutorialPrompt::State_Move; }, 120);
        EXPECT_EQ(HXScreenTransition::OfScene()->sceneToLoad, c.scene.empty() ? held : c.scene);
        EXPECT_EQ(HXSaveManager::tutorialTarget, c.target);
    }
}

TEST_F(NewGameTest, AFileThatHasBeenPlayedGoesOnWithoutTheTutorialQuestion) {
    // A game over in the first stage and a quit: the map has opened and the clock has run, no record.
    struct Case {
        std::string_view what;
        double playTime;
        std::uint8_t mapFlag;
        int firstRecord;
        bool asks;
    };
    // Either a running clock or a record for the first stage is enough to skip the question. The
    // third row shows that the clock counts without the map flag, the fourth that a record counts
    // with the clock at 0.
    const Case cases[] = {
        {"as the new game saved it", 0, 0, 0, true},
        {"played, then quit", 5400, 3, 0, false},
        {"played, the map never opened", 5400, 0, 0, false},
        {"the first stage cleared", 0, 0, 4500, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlayerData played;
        played.versionID = 1;
        played.gameMode = HXGameMode::ADVENTURE;
        played.playTime = c.playTime;
        played.storyFlag[0] = c.mapFlag;
        played.timeRecord[1] = c.firstRecord;
        UserFiles::Write("1.json", played.ToJson());
        OpenFileSelect();
        Press(KeyCode::Return);
        // Waits for either outcome, so a wrong one fails at the checks below rather than by
        // running out of time.
        StepUntil(
            [] { return FindFirst<MenuTutorialPrompt>() || HXScreenTransition::OfScene()->IsEnabled(); },
            120);
        EXPECT_EQ(static_cast<bool>(FindFirst<MenuTutorialPrompt>()), c.asks);
        if (!c.asks) {
            EXPECT_EQ(HXScreenTransition::OfScene()->sceneToLoad, "AdventureMenu");
        }
    }
}

TEST_F(NewGameTest, ClassicModeAsksOnceMoreAndBackingOutOfTheHeroesReturnsToTheModes) {
    OpenFileSelect();
    // The badge opens the choice of game mode. Without it, Return on an empty slot goes straight
    // to the heroes, as in the tests above.
    HXSaveManager::badges[MenuFile::kClassicBadge] = 1;
    Press(KeyCode::Return);
    const auto modes = Await<MenuGameMode>();
    Step(5);
    Press(KeyCode::DownArrow);
    Press(KeyCode::Return);
    const auto prompt = Await<MenuClassicPrompt>();
    EXPECT_EQ(HXSaveManager::gameMode, HXGameMode::CLASSIC);
    Step(12);
    Press(KeyCode::Return);
    const auto heroes = Await<MenuCharacterSelect>();
    EXPECT_FALSE(prompt);
    // The heroes were opened by way of the prompt, yet they must know the file select, which the
    // rest of the new game reports back to.
    EXPECT_TRUE(heroes->fileMenu);

    // The mode menu waits for the heroes in the prompt's place.
    Step(20);
    Press(KeyCode::Escape);
    StepUntil([&] { return modes->state == &MenuGameMode::State_Main; }, 60);
    // Stepping back to the modes must not wake the file select, or two menus would take the same
    // keys.
    EXPECT_TRUE(file->state == &MenuFile::State_WaitForMenu);
    EXPECT_TRUE(file->newGameMenu);

    Step(2);
    Press(KeyCode::Return);
    Await<MenuClassicPrompt>();
    Step(12);
    Press(KeyCode::Return);
    ChooseHero(0);
    Await<MenuDifficulty>();
    Step(5);
    Press(KeyCode::Return);
    StartFromTheAssists();
    // Its first stage has no record: the tutorial is offered, and skipping it starts the first stage.
    Await<MenuTutorialPrompt>(60);
    EXPECT_FALSE(modes);
    // Classic is stored as 2; the first-run test, which is not asked for a mode, stores 1.
    EXPECT_EQ(nlohmann::json::parse(UserFiles::ReadText("1.json"))["gameMode"], 2);
    Step(12);
    Press(KeyCode::DownArrow);
    Press(KeyCode::Return);
    StepUntil([] { return HXScreenTransition::OfScene()->sceneToLoad == "RodovaZeruri"; }, 120);
}

TEST(PlayTimeTest, ShowsHoursMinutesAndSecondsAndStopsAtTheLimit) {
    EXPECT_EQ(MenuFile::PlayTimeToString(0), "0:00'00");
    EXPECT_EQ(MenuFile::PlayTimeToString(234420), "1:05'07");
    // The limit is the last tick of 999:59'59: 3599999 seconds times 60, plus 59, gives 215999999.
    // One tick less still shows the plain time, and at the limit a plus sign is added.
    EXPECT_EQ(MenuFile::PlayTimeToString(215999998), "999:59'59");
    EXPECT_EQ(MenuFile::PlayTimeToString(215999999), "999:59'59+");
}

// The pause button that the card's text points at is drawn in front of the card, and its label over the icon,
// on the new game's last card and on the classic board's capsule message alike.
TEST_F(NewGameTest, AReminderShowsThePauseButtonInFrontOfItsCard) {
    LoadStage();
    for (const char* card : {"New Game Reminder", "Capsule Reminder"}) {
        SCOPED_TRACE(card);
        // The doubled braces are fmt's escape for single ones, so the text becomes {template: New
        // Game Reminder}.
        const Ref<MenuReminder> reminder = Place<MenuReminder>(fmt::format("{{template: {}}}", card));
        Step();
        ASSERT_EQ(reminder->pfButtonIcons.Count(), 1);
        const int frame = reminder->object->FindChild("Frame")->Get<SpriteRenderer>()->sortingOrder;
        const int icon = reminder->pfButtonIcons[0]->object->Get<SpriteRenderer>()->sortingOrder;
        EXPECT_GT(icon, frame);
        // With the check above, this fixes the order as frame, icon, label. Equal numbers would
        // leave it open which is drawn on top, so each must be strictly greater.
        EXPECT_GT(reminder->pfButtonIconLabel[0]->GetTextMesh()->sortingOrder, icon);
        Destroy(reminder->object);
        Step();
    }
}

}  // namespace
}  // namespace headlong
