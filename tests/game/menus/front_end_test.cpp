/*
 * Drives the front-end menus with simulated keys and touches, then checks which menu is up, what
 * state it is in, and what the save fields, played sounds and log hold. The front-end fixtures
 * store a value in menuToLoad and enter the "MainMenu" scene, where the spawner turns that value
 * into a menu. Menus are held as Ref, which tests false once the object is gone, so the same
 * variable that drives a menu also shows that it has closed. The option-list fixture at the end
 * uses no front-end scene and places a single list on a stage.
 */
#include "engine/input/input.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/scenes.hpp"
#include "engine/text/text_mesh.hpp"
#include "game/hud/elements/menu_cursor.hpp"
#include "game/hud/elements/menu_option.hpp"
#include "game/hud/elements/menu_text.hpp"
#include "game/hud/hx_screen_transition.hpp"
#include "game/hud/menus/menu_continue.hpp"
#include "game/hud/notices/badge_message.hpp"
#include "game/menus/framework/hx_menu.hpp"
#include "game/menus/framework/menu_basic.hpp"
#include "game/menus/framework/menu_spawner.hpp"
#include "game/menus/front/menu_main.hpp"
#include "game/menus/front/menu_splash_screen.hpp"
#include "game/menus/front/menu_title_screen.hpp"
#include "game/menus/new_game/menu_character_select.hpp"
#include "game/menus/new_game/menu_file.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/save/badges.hpp"
#include "game/save/hx_save_manager.hpp"
#include "support/stage_test.hpp"

namespace headlong {
namespace {

class FrontEndTest : public StageTest {
protected:
    // The value has to be stored before the scene is entered, because the spawner picks its menu
    // from it during the scene's start; a FindFirst right after this call already finds that menu.
    // Calling it again within a test starts over with another menu.
    void Open(int menuToLoad) {
        HXSaveManager::menuToLoad = menuToLoad;
        Enter("MainMenu");
    }
    /// The spawner's fade, slower than the scene's own.
    static bool IsFading() {
        // Only the speed tells the two fades apart, so this is false while the scene's own fade is
        // in place.
        return HXScreenTransition::OfScene()->transitionSpeed == MenuSpawner::kFadeSpeed;
    }
    // Counts the exact name in soundsPlayed, which keeps growing through a test, even across a
    // second Open. A check on a repeated action therefore has to clear the list or compare with an
    // earlier count.
    int Count(std::string_view sound) const {
        return static_cast<int>(std::ranges::count(soundsPlayed, sound));
    }
};

TEST_F(FrontEndTest, TheSpawnerOpensTheMenuForEachValueAndTheMainMenuForOneWithoutAnEntry) {
    Open(HXSaveManager::MENU_BOOTUP);
    EXPECT_TRUE(FindFirst<MenuSplashScreen>());
    EXPECT_FALSE(IsFading());

    Open(HXSaveManager::MENU_TITLE);
    EXPECT_TRUE(FindFirst<MenuTitleScreen>());
    EXPECT_TRUE(IsFading());

    Open(HXSaveManager::MENU_CONTINUE);
    EXPECT_TRUE(FindFirst<MenuContinue>());

    // MENU_CLASSIC is a named value, yet it has no entry, so it takes the same fallback as the
    // arbitrary 40.
    for (const int unknown : {HXSaveManager::MENU_CLASSIC, 40}) {
        Open(unknown);
        EXPECT_TRUE(FindFirst<MenuMain>()) << unknown;
        EXPECT_TRUE(IsFading());
        // The comma closes the number in the searched text, so that 4 would not be found in a line
        // about 40.
        EXPECT_EQ(logged.Count(fmt::format("no menu for menuToLoad {},", unknown)), 1);
    }
}

TEST_F(FrontEndTest, OnlyTheMainMenuEntryWithMusicStartsTheMenuTheme) {
    Open(HXSaveManager::MENU_MAIN_NOMUSIC);
    EXPECT_TRUE(FindFirst<MenuMain>());
    EXPECT_EQ(Count("Menu Theme"), 0);

    // The count was still 0 after the first Open, so the single start found below belongs to this
    // entry alone.
    Open(HXSaveManager::MENU_MAIN);
    EXPECT_EQ(Count("Menu Theme"), 1);
}

TEST_F(FrontEndTest, TheControllerRepeatsAHeldDirectionEverySixteenFrames) {
    Open(HXSaveManager::MENU_MAIN);
    Hold(KeyCode::DownArrow);
    std::vector<int> presses;
    // Frames count from 1, the first one with the key down. The direction is reported there and
    // then every 16 frames: 1, 17, 33; the next would be 49, past the end of the loop.
    for (int frame = 1; frame <= 40; ++frame) {
        Step();
        if (HXMenu::menuInput.down) presses.push_back(frame);
    }
    EXPECT_THAT(presses, testing::ElementsAre(1, 17, 33));
    Release(KeyCode::DownArrow);
    Step();
    EXPECT_FALSE(HXMenu::menuInput.down);
    // One frame without the key is enough to reset the repeat. This press comes at frame 42 of the
    // run and is reported at once, though the old rhythm would have waited until 49.
    Hold(KeyCode::DownArrow);
    Step();
    EXPECT_TRUE(HXMenu::menuInput.down);
}

TEST_F(FrontEndTest, ConfirmSkipsTheCreditAndTheLogoSceneAndTheTitleFollows) {
    Open(HXSaveManager::MENU_BOOTUP);
    const auto splash = FindFirst<MenuSplashScreen>();
    StepUntil([&] { return splash->timer >= 30; });
    Press(KeyCode::Return);
    // The press does not end the credit on the spot; it moves the timer on to 270. The colour has
    // to match that moment in the same frame, with red at half and blue still full.
    EXPECT_FLOAT_EQ(splash->timer, 270);
    EXPECT_FLOAT_EQ(splash->logoCredit->color.r, 0.5f);
    EXPECT_FLOAT_EQ(splash->logoCredit->color.b, 1);

    StepUntil([&] { return splash->state == MenuSplashScreen::STATE_INIT; });
    Step(5);
    Press(KeyCode::Z);
    // Confirming during the logo scene jumps to its final picture, so everything the animation
    // would have changed on the way must be set here: the character hidden and the base showing
    // the full logo.
    EXPECT_EQ(splash->state, MenuSplashScreen::STATE_DONE);
    EXPECT_FALSE(splash->logoCharacter->IsActive());
    EXPECT_EQ(splash->logoBase->Get<SpriteRenderer>()->sprite, splash->logoFull);
    EXPECT_TRUE(splash->animatorPreInitializer);
    // A second press, while the logo shines, opens the title at once.
    Press(KeyCode::Return);
    EXPECT_TRUE(FindFirst<MenuTitleScreen>());
    EXPECT_FALSE(splash);
}

TEST_F(FrontEndTest, TheSceneryWaitsForTheCreditAndTheSplashEndsWithoutAWarmUp) {
    Open(HXSaveManager::MENU_BOOTUP);
    const auto splash = FindFirst<MenuSplashScreen>();
    // Cleared while the credit still shows, before the splash makes its copy. The end of the
    // splash must then not depend on that object existing, or the title would never follow.
    splash->pfAnimatorPreInitializer = nullptr;
    EXPECT_FALSE(splash->scenery->IsActive());
    StepUntil([&] { return splash->state == MenuSplashScreen::STATE_INIT; });
    EXPECT_TRUE(splash->scenery->IsActive());
    Step(5);
    Press(KeyCode::Return);
    EXPECT_EQ(splash->state, MenuSplashScreen::STATE_DONE);
    EXPECT_FALSE(splash->animatorPreInitializer);
    Await<MenuTitleScreen>(600);
}

TEST_F(FrontEndTest, TheSwirlBouncesUntilItSettlesAndTheLogoShines) {
    Open(HXSaveManager::MENU_BOOTUP);
    const auto splash = FindFirst<MenuSplashScreen>();
    // Nothing is pressed here, so the credit and the opening run at full length and need a longer
    // limit.
    StepUntil([&] { return splash->state == MenuSplashScreen::STATE_FLY; }, 1200);
    StepUntil([&] { return splash->state == MenuSplashScreen::STATE_DONE; });
    // The number of bounces is left open, but the shine must be started exactly once.
    EXPECT_GE(Count("Splash Heavy Bounce"), 1);
    EXPECT_EQ(Count("Splash Shine"), 1);
    EXPECT_FALSE(splash->logoSwirl->IsActive());
    EXPECT_TRUE(splash->logoShineEffect->IsActive());
}

TEST_F(FrontEndTest, TheTitleTakesAPressAsSoonAsItShowsAndStartsTheMainMenuOnCancelToo) {
    for (const KeyCode key : {KeyCode::Return, KeyCode::Escape}) {
        SCOPED_TRACE(KeyCodeName(key));
        Open(HXSaveManager::MENU_TITLE);
        const auto title = FindFirst<MenuTitleScreen>();
        Step(2);
        // Two frames in, the title is still fading, so the press below really lands during the
        // fade and not in the main state.
        ASSERT_TRUE(title->state == &MenuTitleScreen::State_Fade);
        Press(key);
        // The fade ends at once, the logo whole.
        EXPECT_TRUE(title->state == &MenuTitleScreen::State_Go);
        EXPECT_FALSE(title->screenFade->object->IsActive());
        EXPECT_TRUE(title->logo[MenuTitleScreen::LOGO_CREST]->IsActive());
        EXPECT_EQ(Count("Title Start"), 1);
        Await<MenuMain>(600);
        EXPECT_FALSE(title);
        // Without this the second key would find the first key's "Title Start" as well and count
        // 2.
        soundsPlayed.clear();
    }
}

TEST_F(FrontEndTest, TheHiddenCodeCountsOnlyAnUnbrokenRunAndNeedsItsClosingHold) {
    Open(HXSaveManager::MENU_TITLE);
    const auto title = FindFirst<MenuTitleScreen>();
    StepUntil([&] { return title->state == &MenuTitleScreen::State_Main; });
    const KeyCode code[] = {KeyCode::DownArrow, KeyCode::RightArrow, KeyCode::UpArrow,
                            KeyCode::LeftArrow, KeyCode::DownArrow,  KeyCode::RightArrow};
    Press(code[0]);
    Press(code[1]);
    // Up is due as the third key. The wrong one drops debugStep from 2 to 0, so the two keys
    // already entered are lost and the loop below has to enter all six.
    Press(KeyCode::LeftArrow);
    EXPECT_EQ(title->debugStep, 0);
    for (const KeyCode key : code) Press(key);
    EXPECT_EQ(title->debugStep, 6);
    EXPECT_EQ(Count("Checkpoint"), 1);
    // With the six keys complete, a further direction no longer breaks the run; only the closing
    // step is still open.
    Press(KeyCode::LeftArrow);
    EXPECT_EQ(title->debugStep, 6);

    // Up must stay down while Return is pressed: the hold together with the confirm is what takes
    // debugStep from 6 to 7 and earns the badge.
    Hold(KeyCode::UpArrow);
    Step();
    Press(KeyCode::Return);
    EXPECT_EQ(title->debugStep, 7);
    const auto menu = Await<MenuMain>(600);
    EXPECT_GE(Badges::badges[MenuTitleScreen::kClassicBadge], 1);

    // Its notice comes to rest where it hides none of the options.
    const auto notice = Await<BadgeMessage>(600);
    // Past half of its duration the notice has stopped moving, so its bounds are the ones the
    // player sees.
    StepUntil([&] { return notice->timer > notice->duration / 2; }, 600);
    Shoot("classic_notice");
    const Rect panel = notice->object->FindChild("Panel")->Get<SpriteRenderer>()->Bounds();
    for (const Ref<MenuOption>& option : menu->menuOptions) {
        // Options of a page that is not shown still have bounds, but they cannot be covered, so
        // they are left out.
        if (!option->object->IsActiveInScene()) continue;
        EXPECT_FALSE(panel.Overlaps(option->object->Get<SpriteRenderer>()->Bounds())) << option->object->name;
    }
}

TEST_F(FrontEndTest, TheTitleWipesSixtyTicksAfterThePressAndOpensTheMainMenuWithItsMusicAtAHundred) {
    Open(HXSaveManager::MENU_TITLE);
    const auto title = FindFirst<MenuTitleScreen>();
    // Taken now because the title object is gone by the time the current music is compared with
    // it.
    const Asset<AudioClip> menuTheme = title->bgmMenu;
    StepUntil([&] { return title->state == &MenuTitleScreen::State_Main; });
    Press(KeyCode::Return);
    // Starts at 1 because Press lasts two frames, key down and key up, and the second already
    // counts as one frame after the press.
    int frames = 1;
    for (; !title->startFade; ++frames) Step();
    EXPECT_NEAR(frames, 60, 1);
    EXPECT_EQ(HXScreenTransition::OfScene()->transitionSpeed, 32);
    // The same counter runs on, so the 100 is measured from the press and not from the start of
    // the wipe.
    for (; !FindFirst<MenuMain>(); ++frames) Step();
    EXPECT_NEAR(frames, 100, 1);
    EXPECT_EQ(HXAudio::GetCurrentMusic(), menuTheme);
    // The badge belongs to the hidden code; an ordinary start must not award it.
    EXPECT_LT(Badges::badges[MenuTitleScreen::kClassicBadge], 1);
}

class MainMenuTest : public FrontEndTest {
protected:
    void SetUp() override {
        Open(HXSaveManager::MENU_MAIN);
        menu = FindFirst<MenuMain>();
        Step(12);
    }
    Ref<MenuMain> menu;
};

TEST_F(MainMenuTest, UpWrapsWithinThePageAndTheDescriptionFollows) {
    std::vector<int> walk;
    for (int i = 0; i < 4; ++i) {
        Press(KeyCode::UpArrow);
        walk.push_back(menu->menuSelection);
        Step(2);
    }
    // The first press wraps from 0 to 3, the last option of this page, and not to the end of the
    // whole option array, which also holds the extras.
    EXPECT_THAT(walk, testing::ElementsAre(3, 2, 1, 0));
    EXPECT_EQ(menu->description->textMesh->Text(), menu->description->paragraph[0]);
    EXPECT_TRUE(menu->menuOptions[0]->selected);
    EXPECT_NEAR(menu->cursor->object->Position().x, menu->menuOptions[0]->object->Position().x - 32, 2);
}

TEST_F(MainMenuTest, ASwipeMovesTheHighlightAndATapOpensTheFileSelect) {
    using Phase = Input::PointerEvent::Phase;
    // A stroke is a touch put down at one point and lifted at an offset from it; a zero offset
    // makes it a tap. The frame between the two events lets the menu see the touch down before it
    // ends.
    const auto stroke = [&](Vec2 by) {
        Input::Feed::Touch(1, Phase::Down, {300, 200});
        Step();
        Input::Feed::Touch(1, Phase::Up, Vec2(300, 200) + by);
        Step(3);
    };
    stroke({0, -60});  // down the screen
    EXPECT_EQ(menu->menuSelection, MenuMain::OPTION_EXTRAS);
    stroke({0, 60});
    EXPECT_EQ(menu->menuSelection, MenuMain::OPTION_PLAY);
    // The tap confirms whatever is highlighted, which the swipe back up has made Play again.
    stroke({});
    StepUntil([] { return bool(FindFirst<MenuFile>()); }, 120);
}

TEST_F(MainMenuTest, OptionsWithoutTheirMenuAreLockedAndAnswerWithASoundAndALine) {
    EXPECT_TRUE(menu->albumMenu) << "every extra has its menu: the album's is taken away to lock it";
    // Cleared after the menu has been running for a while, so the lock must follow the field's
    // present value and not one noted at the start.
    menu->albumMenu = {};
    EXPECT_FALSE(menu->menuOptions[MenuMain::OPTION_PLAY]->locked);
    EXPECT_FALSE(menu->menuOptions[MenuMain::OPTION_SETTINGS]->locked);
    Press(KeyCode::DownArrow);
    Press(KeyCode::Return);
    ASSERT_TRUE(menu->state == &MenuMain::State_Gallery);
    Step(2);
    Press(KeyCode::DownArrow);
    ASSERT_EQ(menu->menuSelection, MenuMain::OPTION_ALBUM);
    EXPECT_FALSE(menu->menuOptions[MenuMain::OPTION_BADGES]->locked);
    EXPECT_TRUE(menu->menuOptions[MenuMain::OPTION_ALBUM]->locked);
    // Counted beforehand, since only the one refusal caused by the next press is of interest.
    const int refusals = Count("Menu Invalid");
    Press(KeyCode::Return);
    EXPECT_TRUE(menu->state == &MenuMain::State_Gallery);
    EXPECT_EQ(menu->menuSelection, MenuMain::OPTION_ALBUM);
    EXPECT_EQ(Count("Menu Invalid"), refusals + 1);
    EXPECT_EQ(menu->description->textMesh->Text(), menu->lockedLine);
    // Moving on shows the next option's own line again.
    Press(KeyCode::DownArrow);
    EXPECT_EQ(menu->description->textMesh->Text(), menu->description->paragraph[MenuMain::OPTION_CUTSCENES]);
}

TEST_F(MainMenuTest, CancelGoesToQuitWithALockAndASecondCancelReturnsToTheTitle) {
    Press(KeyCode::Escape);
    EXPECT_EQ(menu->menuSelection, MenuMain::OPTION_QUIT);
    // This confirm comes two ticks after the cancel that moved the highlight to Quit and must be
    // dropped, so that a hasty press does not leave the menu. The cancel two ticks later is taken.
    Press(KeyCode::Return);
    EXPECT_TRUE(menu->state == &MenuMain::State_Main);
    Press(KeyCode::Escape);
    EXPECT_TRUE(menu->state == &MenuMain::State_Quit);
    EXPECT_EQ(HXSaveManager::menuToLoad, HXSaveManager::MENU_TITLE);
    // Title and main menu share one scene, so the scene's name alone would not show the change;
    // the title menu has to be there too.
    StepUntil([] { return Scenes::CurrentName() == "MainMenu" && FindFirst<MenuTitleScreen>(); });
}

TEST_F(MainMenuTest, TheExtrasPageWrapsOnItsOwnAndBackReturnsToExtras) {
    Press(KeyCode::DownArrow);
    Press(KeyCode::Return);
    EXPECT_TRUE(menu->state == &MenuMain::State_Gallery);
    EXPECT_EQ(menu->menuSelection, MenuMain::OPTION_BADGES);
    EXPECT_FALSE(menu->menuOptions[0]->object->IsActive());
    Press(KeyCode::UpArrow);
    EXPECT_EQ(menu->menuSelection, MenuMain::OPTION_BACK);
    // Back is already highlighted, and this cancel still leaves the page open; the confirm two
    // frames later is what returns to the main page.
    Press(KeyCode::Escape);
    EXPECT_TRUE(menu->state == &MenuMain::State_Gallery);
    Step(2);
    Press(KeyCode::Return);
    EXPECT_TRUE(menu->state == &MenuMain::State_Main);
    EXPECT_EQ(menu->menuSelection, MenuMain::OPTION_EXTRAS);
    EXPECT_TRUE(menu->menuOptions[0]->object->IsActive());
}

TEST_F(MainMenuTest, ASubMenuIsWaitedForAndTheMenuComesBackOnItsPage) {
    // The main menu only waits for the opened object to go away, whatever it is, so a plain panel
    // serves as the badges menu and the test ends it with Destroy.
    menu->badgesMenu = FindTemplate("Menu Panel");
    Press(KeyCode::DownArrow);
    Press(KeyCode::Return);
    Step(2);
    Press(KeyCode::Return);
    StepUntil([&] { return menu->state == &MenuMain::State_WaitForMenu; });
    ASSERT_TRUE(menu->targetMenu);
    Step(30);
    // The panels have slid up out of the way while the sub-menu is open.
    EXPECT_GT(menu->panels[MenuMain::PANEL_TOP]->LocalPosition().y, 300);
    EXPECT_FALSE(menu->cursor->object->IsActiveInScene()) << "only the open menu shows a cursor";
    Destroy(menu->targetMenu);
    Step(2);
    EXPECT_TRUE(menu->state == &MenuMain::State_Gallery);
    EXPECT_EQ(menu->menuSelection, MenuMain::OPTION_BADGES);
    EXPECT_TRUE(menu->cursor->object->IsActiveInScene());
}

TEST_F(MainMenuTest, InADemonstrationPlayOpensTheCharacterSelectAndExtrasAndQuitAreLocked) {
    HXSaveManager::demoMode = true;
    menu->lockQuitInDemo = true;
    Press(KeyCode::DownArrow);
    Press(KeyCode::Return);
    EXPECT_TRUE(menu->menuOptions[MenuMain::OPTION_EXTRAS]->locked);
    EXPECT_TRUE(menu->state == &MenuMain::State_Main);
    // From Extras this goes 1, 0 and round to 3, which is Quit; the single Down further on wraps
    // back to 0, Play.
    Press(KeyCode::UpArrow, 2);
    Press(KeyCode::Return);
    EXPECT_TRUE(menu->menuOptions[MenuMain::OPTION_QUIT]->locked);
    EXPECT_TRUE(menu->state == &MenuMain::State_Main);
    Press(KeyCode::DownArrow);
    Press(KeyCode::Return);
    StepUntil([&] { return menu->state == &MenuMain::State_WaitForMenu; });
    EXPECT_TRUE(menu->targetMenu && menu->targetMenu->Get<MenuCharacterSelect>());
    // The flag is static and outlives the scene, so it is put back here.
    HXSaveManager::demoMode = false;
}

class OptionListTest : public StageTest {
protected:
    // Loads the shared kit first and waits for registration before placing the list. The fields go
    // into the MenuBasic map as written: "destroyOnExit: false" gives MenuBasic: {destroyOnExit:
    // false}. Only zero or not zero matters for options; the number is not a count to create.
    Ref<MenuBasic> PlaceList(std::string_view fields, int options = 3) {
        LoadObjects("- {template: Menu Kit}");
        StepUntil([] { return HXStage::objectsRegistered; });
        const auto list = Place<MenuBasic>(fmt::format(
            "{{template: Option List, at: [0, -200], MenuBasic: {{{}}}, edit: {{Options: {{active: {}}}}}}}",
            fields, options > 0 ? "true" : "false"));
        // Emptied before the step below, so the list's next update already finds no options.
        if (options == 0) list->menuOptions.clear();
        Step();
        return list;
    }
};

TEST_F(OptionListTest, ItDoesNotWrapAndCancelClosesFromTheLastOption) {
    const auto list = PlaceList("");
    Press(KeyCode::UpArrow);
    EXPECT_EQ(list->menuSelection, 0);
    // Three presses on three options: the selection goes 1, 2 and stays at 2.
    Press(KeyCode::DownArrow);
    Press(KeyCode::DownArrow);
    Press(KeyCode::DownArrow);
    EXPECT_EQ(list->menuSelection, 2);
    Step(12);
    Press(KeyCode::Escape);
    EXPECT_FALSE(list);
}

TEST_F(OptionListTest, CancelMovesToTheLastAndLocksTheConfirm) {
    const auto list = PlaceList("");
    Step(12);
    Press(KeyCode::Escape);
    EXPECT_EQ(list->menuSelection, 2);
    // The cancel has just moved the selection, so this confirm is ignored and the list stays open.
    Press(KeyCode::Return);
    EXPECT_TRUE(list);
}

TEST_F(OptionListTest, WithoutOptionsItGoesOnAtOnceAndSlidesAwayOrStays) {
    // With destroyOnExit off, the list ends in State_Wait after its slide instead of being
    // destroyed, which is why it can still be looked at below.
    const auto list = PlaceList("destroyOnExit: false", 0);
    Press(KeyCode::Escape);
    EXPECT_TRUE(list->state == &MenuBasic::State_Exit);
    StepUntil([&] { return list->state == &MenuBasic::State_Wait; });
    // It was placed at -200, so a value under -300 shows that it slid down.
    EXPECT_LT(list->object->LocalPosition().y, -300);
    Step();
}

TEST_F(OptionListTest, GoingOnLoadsTheNextSceneThroughTheMainMenuValue) {
    PlaceList("nextScene: PhysicsCourse");
    Step(12);
    Press(KeyCode::Return);
    // The list writes the main-menu value as well as the scene name, so both are checked.
    StepUntil([] { return HXSaveManager::menuToLoad == HXSaveManager::MENU_MAIN; });
    EXPECT_EQ(HXScreenTransition::OfScene()->sceneToLoad, "PhysicsCourse");
}

}  // namespace
}  // namespace headlong
