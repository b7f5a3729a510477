/*
 * Drives the pause menu with key and pad presses on a stage with a hero, and checks what it shows,
 * what it locks and where it leads. A test loads the stage, opens the menu, waits out the ticks in
 * which it ignores input, and then moves and confirms. Options that leave or restart first ask a
 * question on the same buttons, and OK carries them out through a flash, a wipe and a scene load.
 * Much of what decides the outcome is static state of HXStage and HXSaveManager, which the tests
 * set before the choice that reads it.
 */
#include "game/hud/menus/hx_pause_menu.hpp"

#include "engine/animation/animator.hpp"
#include "engine/content/catalog.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/scenes.hpp"
#include "engine/scene/time.hpp"
#include "engine/text/text_mesh.hpp"
#include "game/hud/elements/hx_hud_digit.hpp"
#include "game/hud/elements/menu_cursor.hpp"
#include "game/hud/elements/menu_text.hpp"
#include "game/hud/hx_screen_transition.hpp"
#include "game/hud/stage/hx_hud_master.hpp"
#include "game/player/hx_player.hpp"
#include "game/save/hx_save_manager.hpp"
#include "support/stage_test.hpp"

namespace headlong {
namespace {

// Return has two uses: it opens the menu from the stage, and inside the menu it confirms like Z.
constexpr KeyCode kPause = KeyCode::Return;
constexpr KeyCode kConfirm = KeyCode::Z;
constexpr KeyCode kCancel = KeyCode::Escape;
constexpr int kPadStart = 10;

class PauseMenuTest : public StageTest {
protected:
    /// A stage with a hero, and whatever the stage's runtime is given.
    void LoadPausable(std::string_view stage = "{}", std::string_view pauseMenu = "{}",
                      std::string_view more = "") {
        // Doubled braces come out of fmt as single ones, so only the bare pairs take arguments.
        // The hero and the extra objects follow the kit in the same list.
        LoadObjects(fmt::format(R"(
- {{template: Stage Kit, edit: {{Stage: {{HXStage: {}}}, Hud Pause Menu: {{HXPauseMenu: {}}}}}}}{}{})",
                                stage, pauseMenu, kHeroOnFloor, more));
        // The hero is looked up only after the stage has registered its objects and run for 60
        // more steps.
        StepUntil([] { return HXStage::objectsRegistered; });
        Step(60);
        hero = HXPlayer::Active().First();
    }
    // Returns while the menu still ignores input on its first opening, so a test that goes on to
    // press keys needs OpenAndWait.
    Ref<HXPauseMenu> Open() {
        Tap(kPause);
        Step();
        EXPECT_TRUE(HXStage::IsPaused());
        menu = FindObject<HXPauseMenu>("Hud Pause Menu", Inactive::Include);
        return menu;
    }
    /// Opens the menu and waits until it takes input.
    void OpenAndWait() {
        Open();
        Step(4);
    }
    // Goes straight to the option by the signed distance, without using the wrap: from the last
    // option, 6, to option 4 it presses Up twice. It counts from menuSelection, so it fits the
    // list of options and not the question, whose answers move confirmSelection.
    void Choose(int option) {
        const int steps = option - menu->menuSelection;
        Press(steps < 0 ? KeyCode::UpArrow : KeyCode::DownArrow, std::abs(steps));
        Press(kConfirm);
        Step(4);  // A choice makes it wait again.
    }
    // The question reuses these buttons: while it is up, indices 0, 1 and 2 are its text, OK and
    // Cancel.
    Object& Button(int option) const { return *menu->pfButtons[option]; }
    std::string Text(int option) const { return Button(option).FindChild("Label")->Get<TextMesh>()->Text(); }
    bool IsWiping() const { return HXScreenTransition::OfScene()->IsEnabled(); }

    Ref<HXPlayer> hero;
    // Set by Open, so Choose, Button and Text need it to have run. Tests that load a stage again
    // also open the menu again.
    Ref<HXPauseMenu> menu;
};

TEST_F(PauseMenuTest, OnePressOpensItWhereItResumesAndItStaysOpen) {
    LoadPausable();
    Open();
    EXPECT_TRUE(menu->object->IsActive());
    EXPECT_EQ(menu->menuSelection, HXPauseMenu::MENU_RESUME);
    EXPECT_FLOAT_EQ(Time::timeScale, 0.0001f);
    const float cursorTime = menu->cursor->object->Get<Animator>()->NormalizedTime();
    // At a time scale of 0.0001, 100 steps would hardly move an animation that follows game time,
    // so a gain of more than one loop shows that the cursor's does not.
    Step(100);
    EXPECT_TRUE(menu->object->IsActive());
    EXPECT_GT(menu->cursor->object->Get<Animator>()->NormalizedTime(),
              cursorTime + 1);  // It bobs while paused.

    // The highlighted option rests in the middle, a little to the right.
    EXPECT_NEAR(Button(HXPauseMenu::MENU_RESUME).Position().x, 320 + menu->xOffsetSelected, 1e-3);
    EXPECT_NEAR(Button(HXPauseMenu::MENU_RESUME).Position().y, -180, 1e-3);
    EXPECT_NEAR(menu->cursor->object->Position().x, 320 + menu->xOffsetSelected - 32, 1e-3);

    Press(kCancel);
    EXPECT_EQ(HXStage::state, HXStageState::STATE_RUNNING);
    EXPECT_FALSE(menu->object->IsActive());
    EXPECT_EQ(Time::timeScale, 1);

    // Reopened, it takes input at once.
    Open();
    Press(KeyCode::DownArrow);
    EXPECT_EQ(menu->menuSelection, HXPauseMenu::MENU_RETURN);
    Press(kCancel);
    EXPECT_EQ(HXStage::state, HXStageState::STATE_RUNNING);
}

TEST_F(PauseMenuTest, ItIgnoresInputForFourTicksAfterOpening) {
    LoadPausable();
    Open();
    // Four cancels go by unheard and the fifth resumes, which pins both sides of the wait.
    for (int tick = 0; tick < 4; ++tick) Press(kCancel);
    EXPECT_TRUE(HXStage::IsPaused());
    Press(kCancel);
    EXPECT_EQ(HXStage::state, HXStageState::STATE_RUNNING);
}

TEST_F(PauseMenuTest, EveryOptionStaysInViewWhereverTheHighlightIsAndItWraps) {
    LoadPausable();
    OpenAndWait();
    const auto alpha = [&](int option) { return Button(option).Get<SpriteRenderer>()->color.a; };
    const auto inView = [&](int option) {
        const Vec3 at = Button(option).Position();
        return at.y < -40 && at.y > -340 && alpha(option) >= 0.5f;
    };
    for (const int highlighted :
         {HXPauseMenu::MENU_RESUME, HXPauseMenu::MENU_QUIT, HXPauseMenu::MENU_CAMERA}) {
        while (menu->menuSelection != highlighted) Press(KeyCode::DownArrow);
        // The column glides to the new highlight, so the positions are read only after it has had
        // time to settle.
        Step(60);
        for (int option = 0; option < 7; ++option)
            EXPECT_TRUE(inView(option)) << highlighted << " " << option;
        EXPECT_NEAR(menu->cursor->object->Position().y, Button(highlighted).Position().y, 1e-3);
    }
    // "Leave Stage" is the last option: up from the first reaches it, down from it the first.
    const int moves = static_cast<int>(std::ranges::count(soundsPlayed, "Menu Move"));
    Press(KeyCode::UpArrow);
    EXPECT_EQ(menu->menuSelection, HXPauseMenu::MENU_QUIT);
    EXPECT_EQ(Text(HXPauseMenu::MENU_QUIT), "Leave Stage");
    Press(KeyCode::DownArrow);
    EXPECT_EQ(menu->menuSelection, HXPauseMenu::MENU_CAMERA);
    // The moves in the loop above made sounds as well, hence the count taken before these two
    // presses.
    EXPECT_EQ(std::ranges::count(soundsPlayed, "Menu Move"), moves + 2);
    // With the first option highlighted, its neighbour is fully opaque and the fade sets in
    // further down. It goes by place in the column and not by the wrap: option 6 is one press up
    // from here, yet fainter than option 2.
    EXPECT_EQ(alpha(1), 1);
    EXPECT_GT(alpha(2), alpha(6));
    Shoot("pause_every_option");
}

TEST_F(PauseMenuTest, ReturnChoosesWhileThePadsStartAndEscapeResume) {
    LoadPausable();
    OpenAndWait();
    Press(KeyCode::DownArrow, 3);
    ASSERT_EQ(menu->menuSelection, HXPauseMenu::MENU_QUIT);
    Press(KeyCode::Return);
    EXPECT_EQ(HXStage::state, HXStageState::STATE_PAUSED);
    EXPECT_EQ(menu->state, HXPauseMenu::STATE_OPTION_CONFIRM);
    Step(4);
    // Inside the question Escape only goes back to the options, while among the options it resumes
    // the stage. Both opening the question and going back are followed by a new wait of four
    // steps.
    Press(KeyCode::Escape);
    EXPECT_EQ(menu->state, HXPauseMenu::STATE_NAVIGATE);
    Step(4);

    // Return on "Resume" resumes too, by choosing it.
    Press(KeyCode::UpArrow, 3);
    Press(KeyCode::Return);
    EXPECT_EQ(HXStage::state, HXStageState::STATE_RUNNING);

    for (const bool byPad : {true, false}) {
        Open();
        Step(4);
        // Moving off the resume option first shows that these keys resume from elsewhere too, and
        // that closing puts the highlight back.
        Press(KeyCode::DownArrow);
        if (byPad) {
            PressPad(kPadStart);
        } else {
            Press(kCancel);
        }
        EXPECT_EQ(HXStage::state, HXStageState::STATE_RUNNING) << byPad;
        EXPECT_EQ(menu->menuSelection, HXPauseMenu::MENU_RESUME);
    }
}

TEST_F(PauseMenuTest, MenusThatDoNotExistYetAndTheMissingCheckpointAreLocked) {
    // A null menu locks its option. The return option is locked for another reason: no checkpoint
    // is enabled.
    LoadPausable("{}", "{guideMenu: ~, cameraMenu: ~}");
    OpenAndWait();
    const auto picture = [&](int option) { return Button(option).Get<SpriteRenderer>()->sprite; };
    for (const int option : {HXPauseMenu::MENU_CAMERA, HXPauseMenu::MENU_GUIDE, HXPauseMenu::MENU_RETURN}) {
        EXPECT_EQ(picture(option), menu->lockSprite) << option;
    }
    EXPECT_EQ(picture(HXPauseMenu::MENU_RESTART), menu->menuSpritesRegular[HXPauseMenu::MENU_RESTART]);
    // A locked option's label is dimmed too, and fades with the rest of the column.
    const auto label = [&](int option) { return Button(option).FindChild("Label")->Get<TextMesh>()->color; };
    Shoot("pause_locked_return");
    EXPECT_LT(label(HXPauseMenu::MENU_RETURN).r, 0.7f);
    EXPECT_EQ(label(HXPauseMenu::MENU_RETURN).a, 1);
    EXPECT_EQ(label(HXPauseMenu::MENU_SETTINGS), kWhite);
    EXPECT_LT(label(HXPauseMenu::MENU_GUIDE).r, 0.7f);
    EXPECT_EQ(label(HXPauseMenu::MENU_GUIDE).a, 0.75f);

    // Confirming a locked option neither closes the menu nor changes its state.
    Choose(HXPauseMenu::MENU_GUIDE);
    Choose(HXPauseMenu::MENU_RETURN);
    EXPECT_EQ(menu->state, HXPauseMenu::STATE_NAVIGATE);
    EXPECT_TRUE(menu->object->IsActive());

    // The lock is worked out anew while the menu is open, so one step after the checkpoint is
    // enabled the option can be taken. The highlight is still on it from the last Choose, hence
    // the selected picture.
    HXStage::checkpointEnabled = true;
    Step();
    EXPECT_EQ(picture(HXPauseMenu::MENU_RETURN), menu->menuSpritesSelected[HXPauseMenu::MENU_RETURN]);
    EXPECT_EQ(label(HXPauseMenu::MENU_RETURN), kWhite);
    Press(kConfirm);
    EXPECT_EQ(menu->state, HXPauseMenu::STATE_OPTION_CONFIRM);
}

TEST_F(PauseMenuTest, ASubMenuOpensInItsPlaceAndHandsBack) {
    // The menu places a copy of the template that settingsMenu names and hides its own object, so
    // a bare panel will do here.
    Define("templates: {Test Settings: {layer: 5, SpriteRenderer: {sprite: Menu Panel}}}");
    LoadPausable("{}", "{settingsMenu: {template: Test Settings}}");
    OpenAndWait();
    Step(60);
    Choose(HXPauseMenu::MENU_SETTINGS);
    EXPECT_FALSE(menu->object->IsActive());
    EXPECT_TRUE(FindObject("Test Settings (copy)"));

    // As the settings would on leaving.
    HXStage::pauseMenuObj->SetActive(true);
    // No step follows, so the settings button reaches its unselected place at once and not by
    // gliding, though it was the highlighted one.
    menu->ResetMenuPosition();
    EXPECT_EQ(Button(HXPauseMenu::MENU_SETTINGS).Position().x, 320 + menu->xOffsetRegular);
}

TEST_F(PauseMenuTest, TheQuestionStartsOnCancelAndCancellingChangesNothing) {
    LoadPausable("{showRetryMenu: true, returnScene: PhysicsCourse, returnSceneIsHub: true}",
                 "{guideMenu: ~}");
    HXStage::hubCheckpointPos = {700, -300};
    // Raised here so that the check after Cancel can tell that they have been cleared.
    HXStage::onFinalBoss = HXStage::finalBossPhase2 = true;
    OpenAndWait();
    EXPECT_EQ(Text(HXPauseMenu::MENU_QUIT), "Leave Challenge");
    Choose(HXPauseMenu::MENU_QUIT);
    EXPECT_EQ(menu->state, HXPauseMenu::STATE_OPTION_CONFIRM);
    EXPECT_EQ(menu->confirmSelection, 2);
    // The destination is already set when the question opens, before it is answered.
    EXPECT_EQ(menu->sceneToLoad, "PhysicsCourse");
    EXPECT_EQ(Text(0), "Are you sure?");
    EXPECT_EQ(Text(1), "OK");
    EXPECT_EQ(Text(2), "Cancel");
    for (int option = 3; option < 7; ++option) EXPECT_FALSE(Button(option).IsActive());
    EXPECT_EQ(Button(1).Get<SpriteRenderer>()->sprite, FindAsset<Sprite>("Pause Icon OK"));
    // Up and down only alternate the answers.
    Press(KeyCode::DownArrow);
    // From 2 the highlight wraps to 1, passing over the question's text at 0.
    EXPECT_EQ(menu->confirmSelection, 1);
    Press(KeyCode::DownArrow);
    EXPECT_EQ(menu->confirmSelection, 2);

    Press(kConfirm);
    EXPECT_EQ(menu->state, HXPauseMenu::STATE_NAVIGATE);
    EXPECT_EQ(menu->menuSelection, HXPauseMenu::MENU_QUIT);
    EXPECT_FALSE(HXStage::checkpointEnabled);  // The hub's checkpoint waits for OK.
    // The boss flags do not wait for OK: they are down although the answer was Cancel.
    EXPECT_FALSE(HXStage::onFinalBoss || HXStage::finalBossPhase2);
    // Buttons 1 and 6 served the question, one as OK and one hidden, and must get their menu looks
    // back. Button 1 is locked again because guideMenu is null.
    EXPECT_EQ(Button(1).Get<SpriteRenderer>()->sprite, menu->lockSprite);
    EXPECT_TRUE(Button(6).IsActive());
    // After an OK the wipe starts within 30 steps, so 100 steps without one show that Cancel left
    // nothing pending.
    Step(100);
    EXPECT_FALSE(IsWiping());

    // Return stays locked, and OK leaves for the hub where the player left it.
    Choose(HXPauseMenu::MENU_RETURN);
    EXPECT_EQ(menu->state, HXPauseMenu::STATE_NAVIGATE);
    Choose(HXPauseMenu::MENU_QUIT);
    Press(KeyCode::UpArrow);
    Press(kConfirm);
    EXPECT_TRUE(HXStage::checkpointEnabled);
    EXPECT_EQ(HXStage::checkpointPos, Vec2(700, -300));
}

TEST_F(PauseMenuTest, LeavingAStoryStepHalfWayWarnsAndOKUndoesIt) {
    // Flag 1 is the half-way case: the Story Reset notice appears and OK puts the flag back to 0.
    // Flag 2 gets no notice and stays 2.
    for (const int flag : {1, 2}) {
        LoadPausable("{stageName: Zediduri}");
        HXSaveManager::storyFlag[14] = static_cast<std::uint8_t>(flag);
        HXStage::checkpointEnabled = true;
        HXStage::checkpointPos = {400, -300};
        HXSaveManager::stageDoorFlags[3] = true;
        OpenAndWait();
        Choose(HXPauseMenu::MENU_RESTART);
        EXPECT_EQ(FindObject("Story Reset") != nullptr, flag == 1) << flag;
        Press(KeyCode::UpArrow);
        Press(kConfirm);
        EXPECT_EQ(menu->state, HXPauseMenu::STATE_TRANSITION_READY);
        EXPECT_EQ(HXSaveManager::storyFlag[14], flag == 1 ? 0 : 2) << flag;
        // A restart drops the checkpoint and the door flag whatever the story flag was.
        EXPECT_FALSE(HXStage::checkpointEnabled || HXSaveManager::stageDoorFlags[3]);
        EXPECT_TRUE(menu->cursor->optionSelected);
    }
}

TEST_F(PauseMenuTest, QuittingLeadsWhereTheGameModeSays) {
    struct Case {
        HXGameMode mode;
        std::string_view stage;
        int arenaRecord;
        std::string_view expected;
    };
    const Case cases[] = {
        {HXGameMode::ADVENTURE, "{}", 0, "AdventureMenu"},
        {HXGameMode::CLASSIC, "{}", 0, "ClassicMenu"},
        {HXGameMode::DEMO, "{}", 0, "MainMenu"},
        {HXGameMode::CINEMATIC, "{}", 0, "Scene 1"},
        {HXGameMode::ADVENTURE, "{showRetryMenu: true}", 3, "ArenaMenu"},
        {HXGameMode::ADVENTURE, "{showRetryMenu: true}", 0, "AdventureMenu"},
    };
    for (const Case& c : cases) {
        LoadPausable(c.stage);
        HXSaveManager::gameMode = c.mode;
        // A retry stage leads to the arena once the required hub challenge has a record: 3 gives
        // ArenaMenu, while 0 falls back to the map of the mode.
        HXSaveManager::challengeRecord[HXSaveManager::REQUIRED_HUB_CHALLENGE] = c.arenaRecord;
        // MENU_CONTINUE is neither of the expected results, so the check below can tell that the
        // choice wrote the field.
        HXSaveManager::menuToLoad = HXSaveManager::MENU_CONTINUE;
        OpenAndWait();
        Choose(HXPauseMenu::MENU_QUIT);
        // In the cinematic mode quitting names the running scene itself.
        EXPECT_EQ(menu->sceneToLoad, c.expected == "Scene 1" ? Scenes::CurrentName() : c.expected);
        EXPECT_EQ(HXSaveManager::menuToLoad,
                  c.arenaRecord ? HXSaveManager::MENU_ARENA : HXSaveManager::MENU_MAIN);
    }
}

TEST_F(PauseMenuTest, ANoDamageTutorialLeadsBackToTheMenusWhenItLeadsNowhereElse) {
    struct Case {
        bool noDamage;
        int target;
        std::string_view scene;
        std::string_view quitText;
    };
    // The no-damage rule turns quitting into the main menu for targets 0 and 2. With target 1, or
    // without the rule, the game mode decides as usual.
    const Case cases[] = {
        {true, 0, "MainMenu", "Main Menu"},
        {true, 2, "MainMenu", "Main Menu"},
        {true, 1, "AdventureMenu", "Leave Stage"},
        {false, 0, "AdventureMenu", "Leave Stage"},
    };
    for (const Case& c : cases) {
        HXSaveManager::gameMode = HXGameMode::ADVENTURE;
        HXSaveManager::tutorialTarget = c.target;
        LoadPausable(
            "{}", "{}",
            fmt::format("- {{name: Tutorial Manager, TutorialRules: {{noDamage: {}}}}}", c.noDamage));
        OpenAndWait();
        EXPECT_EQ(Text(HXPauseMenu::MENU_QUIT), c.quitText) << c.target;
        EXPECT_EQ(Text(HXPauseMenu::MENU_RESTART), c.quitText == "Main Menu" ? "Restart" : "Restart Stage");
        Choose(HXPauseMenu::MENU_QUIT);
        EXPECT_EQ(menu->sceneToLoad, c.scene) << c.target;
    }
}

TEST_F(PauseMenuTest, OKWipesAtFullPaceWhilePausedAndClassicModeLandsOnItsMap) {
    // OK really loads the scene in this test, so the scene has to exist.
    if (!Scenes::Exists("ClassicMenu")) Define("scenes: {ClassicMenu: [{template: Menu Kit}]}");
    LoadPausable();
    HXSaveManager::gameMode = HXGameMode::ADVENTURE;
    OpenAndWait();
    Choose(HXPauseMenu::MENU_QUIT);
    EXPECT_EQ(menu->sceneToLoad, "AdventureMenu");
    // Changing the mode while the question is up makes OK land on the classic map, although
    // sceneToLoad had been set for the adventure one.
    HXSaveManager::gameMode = HXGameMode::CLASSIC;
    Press(KeyCode::UpArrow);
    Press(kConfirm);
    // The time scale is still near zero here, so these step counts hold only if the flash and the
    // wipe run on unscaled time.
    EXPECT_EQ(StepUntil([&] { return IsWiping(); }), 30);
    EXPECT_EQ(std::ranges::count(soundsPlayed, "Menu Next"), 1);
    // The translucent half covers the screen first, then the opaque one, and the load follows.
    const Object& firstHalf = *HXScreenTransition::OfScene()->object;
    EXPECT_EQ(StepUntil([&] { return firstHalf.Position().x >= 320; }), 20);
    // The load starts 37 steps after the wipe does, and 20 of them went by in the line above, so
    // 17 are left.
    EXPECT_EQ(StepUntil(Scenes::IsLoading), 27 + 10 - 20);
    StepUntil([] { return Scenes::CurrentName() == "ClassicMenu"; });
    Step(2);
    EXPECT_EQ(Time::timeScale, 1);
}

TEST_F(PauseMenuTest, ThePanelAndTheHudShowTheHeroDrawnFromHerOwnFigure) {
    // The third hero has a badge of its own but shares the second one's life icon, so badge and
    // icon are listed apart.
    const struct {
        HXCharacterID hero;
        std::string_view badge;
        std::string_view life;
    } heroes[] = {{HXCharacterID::ZERIV, "Zeriv Badge Look 0", "Zeriv Life Blink "},
                  {HXCharacterID::VADOD, "Vadod Badge Look 0", "Vadod Life Blink "},
                  {HXCharacterID::DIZIRADAV, "Vadod Bike Badge Look 0", "Vadod Life Blink "},
                  {HXCharacterID::DADAZ, "Dadaz Badge Look 0", "Dadaz Life Blink "},
                  {HXCharacterID::RERIR, "Rerir Badge Look 0", "Rerir Life Blink "}};
    for (const auto& c : heroes) {
        SCOPED_TRACE(c.badge);
        HXSaveManager::character = c.hero;
        LoadPausable();
        ASSERT_EQ(hero->characterID, c.hero);
        const HXHudMaster& hud = *FindFirst<HXHudMaster>();
        // The name is matched only up to the blink frame, which depends on the moment of the
        // check.
        EXPECT_TRUE(hud.hudLifeIcon[0]->object->Get<SpriteRenderer>()->sprite->name.starts_with(c.life));
        OpenAndWait();
        EXPECT_EQ(menu->pfCharacterPortrait->object->Get<SpriteRenderer>()->sprite->name, c.badge);
    }
}

TEST_F(PauseMenuTest, ItShowsTheStageTheHeroHisItemsAndHisPotions) {
    LoadPausable("{stageName: Sunny Meadow}");
    hero->powerups = {HXPowerup::EXTRA_STOCK, HXPowerup::NONE, HXPowerup::FIRE_CHARM,
                      HXPowerup::BOTTLE_BOOSTER};
    hero->potions = Array<std::uint8_t>(9);
    // This entry fills two slots from the bottom with picture 2, the lowest taken from its own set
    // of sprites, and the slots above show picture 0.
    hero->potions[1] = 2;
    OpenAndWait();
    EXPECT_EQ(menu->pfPlayerInfo->textMesh->Text(), "Sunny Meadow");
    EXPECT_EQ(menu->pfCharacterPortrait->digitValue, static_cast<int>(hero->characterID));
    // The boxes keep the order of the powerups, and an empty one shows 0 in its place instead of
    // closing the gap.
    const int expected[] = {2, 0, 16, 33};
    for (int box = 0; box < 4; ++box) {
        EXPECT_EQ(menu->itemIcon[box]->digitValue, expected[box]);
        EXPECT_FALSE(menu->itemIcon[box]->object->IsTemplate());
    }
    EXPECT_EQ(menu->potionSlot[0]->sprite, menu->spriteBottom[2]);
    EXPECT_EQ(menu->potionSlot[1]->sprite, menu->spriteMiddle[2]);
    EXPECT_EQ(menu->potionSlot[2]->sprite, menu->spriteMiddle[0]);
    EXPECT_EQ(menu->potionSlot[4]->sprite, menu->spriteMiddle[0]);
}

}  // namespace
}  // namespace headlong
