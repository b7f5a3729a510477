/*
 * Runs the menu of a paused stage as three states that Tick dispatches: choosing an option,
 * answering a question, and waiting to leave. Return, restart and quit go through Ask, which
 * stores the target scene; AnswerOK or BackToOptions ends the question, and State_Leave starts the
 * wipe. One OptionColumn serves both the options and the question, whose three rows borrow the
 * first three buttons. A change of state must come before the column is placed, since YOffset and
 * Highlighted read the state.
 */
#include "game/hud/menus/hx_pause_menu.hpp"

#include "engine/content/description.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/scenes.hpp"
#include "engine/scene/world.hpp"
#include "engine/text/text_mesh.hpp"
#include "game/hud/elements/easing.hpp"
#include "game/hud/elements/hx_hud_digit.hpp"
#include "game/hud/elements/menu_cursor.hpp"
#include "game/hud/elements/menu_text.hpp"
#include "game/hud/hx_screen_transition.hpp"
#include "game/hud/menus/resume_stage.hpp"
#include "game/hud/menus/tutorial_rules.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"

namespace headlong {
namespace {

constexpr Vec3 kMenuPlace{320, -180, 0};
constexpr float kScreenMiddle = 320;
constexpr float kInputDelay = 4;   ///< Unscaled ticks.
constexpr float kLeaveDelay = 30;  ///< Unscaled ticks from OK to the wipe.
constexpr float kRowHeight = 32;
constexpr int kItemIconSortingOrder = 10;
constexpr float kTextBoxGap = 152;
constexpr float kQuestionTextBoxGap = 144;
constexpr int kQuestionButtons = 3;  ///< The question keeps the first three for itself and its answers.
constexpr int kOK = 1;
constexpr int kCancel = 2;

// The texts of restart and quit.
constexpr int kUsualText = 0;
constexpr int kRetryStageText = 1;
constexpr int kDemoText = 2;
// The same number as kRetryStageText, without a clash: the restart and quit rows, where 1 is the
// retry wording, are hidden while the question is up.
constexpr int kQuestionText = 1;

// Options further from the highlight are dimmer, but every one stays readable.
constexpr float kAlphaByDistance[] = {1, 1, 0.75f};
constexpr float kFarthestAlpha = 0.6f;
constexpr Color kLockedLabel{0.55f, 0.55f, 0.6f, 1};

}  // namespace

DESCRIBE_CLASS(HXPauseMenu, Component) {
    FIELDS(cursor, pfButtons, pfTextBox, pfPlayerInfo, pfCharacterPortrait, pfItemBox, itemIcon);
    FIELDS(storyResetLabel, lockSprite, menuSpritesRegular, menuSpritesSelected, xOffsetRegular);
    FIELDS(xOffsetSelected, potionSlot, spriteBottom, spriteMiddle, spriteTop, spriteBottle, bottleRenderer);
    FIELDS(settingsMenu, guideMenu, cameraMenu);
}

void HXPauseMenu::Begin() {
    if (storyResetLabel) {
        storyResetText = storyResetLabel->Get<MenuText>();
        std::string notice;
        for (const std::string& paragraph : storyResetText->paragraph) {
            if (!notice.empty()) notice += '\n';
            notice += paragraph;
        }
        storyResetText->GetTextMesh()->SetText(notice);
        storyResetLabel->SetActive(false);
    }

    column.Bind(pfButtons, cursor);
    // One text is pushed for each button, so pfText and the column share their indices. ShowTexts
    // and FadeByDistance rely on that.
    for (const Ref<Object>& button : pfButtons)
        pfText.push_back(button->GetInChildren<MenuText>(Inactive::Include));
    // Both offsets are the regular one here, so no row starts out shifted; UpdateMenuPosition
    // brings in the selected offset from the first tick.
    column.AimX(xOffsetRegular + kScreenMiddle, xOffsetRegular + kScreenMiddle, MENU_RESUME);
    object->SetPosition(kMenuPlace);

    menuSelection = MENU_RESUME;
    column.ShowPictures(menuSpritesRegular, menuSpritesSelected, menuSelection);

    targetPlayer = HXStage::currentStage->GetPlayerInstance_HXPlayer();
    MakeItemIcons();
    if (targetPlayer) {
        Items::DrawPotion(targetPlayer->powerups, targetPlayer->potions, potionSlot, *bottleRenderer,
                          {spriteBottle, spriteBottom, spriteMiddle, spriteTop});
    }

    sceneToLoad = Scenes::CurrentName();
    state = STATE_NAVIGATE;
}

// Replaces each template in itemIcon with its instance, so this may run only once. There must be
// at least as many boxes as icons. Without a player the icons are still made but get no value; a
// slot beyond the worn items shows NONE.
void HXPauseMenu::MakeItemIcons() {
    for (int i = 0; i < itemIcon.Count(); ++i) {
        const Vec3 box = pfItemBox[i]->Position();
        itemIcon[i] = Instantiate(itemIcon[i], {.position = box + Vec3(0, 0, -1), .parent = object});
        itemIcon[i]->GetRenderer()->sortingOrder = kItemIconSortingOrder;
        if (!targetPlayer) continue;
        const Array<HXPowerup>& worn = targetPlayer->powerups;
        itemIcon[i]->SetDigitValue(static_cast<int>(worn.HasIndex(i) ? worn[i] : HXPowerup::NONE));
    }
}

void HXPauseMenu::Tick() {
    switch (state) {
        case STATE_NAVIGATE: State_Navigate(); break;
        case STATE_OPTION_CONFIRM: State_Confirm(); break;
        case STATE_TRANSITION_READY: State_Leave(); break;
    }
    UpdateMenuPosition();
}

void HXPauseMenu::ResetMenuPosition() {
    // The stage calls this as it first opens the menu, before the menu has begun and knows its buttons.
    if (!HasBegun()) return;
    column.ResetX();
}

// Navigating.

void HXPauseMenu::State_Navigate() {
    // Input is ignored for the first kInputDelay ticks. Confirming sets the timer back to 0, so
    // the wait applies again when the options return, and the press that dismissed a question
    // cannot choose an option as well.
    ShowStageAndHero();
    if (timer < kInputDelay) {
        timer += HXStage::frame;
    } else {
        const HXMenuInput& input = HXStage::menuInput;
        column.selection = menuSelection;
        column.Navigate(input);
        menuSelection = column.selection;

        if (input.cancel || input.menuPause) {
            menuSelection = MENU_RESUME;
            Resume();
        } else if (input.confirm) {
            timer = 0;
            ChooseOption();
        }
    }
    column.ShowPictures(menuSpritesRegular, menuSpritesSelected, menuSelection);
    // The padlocks replace sprites that ShowPictures has just set, so they come second. If
    // ChooseOption has just asked a question, the first rows hold the question and its answers and
    // must not be locked.
    if (state == STATE_NAVIGATE) ShowLocks();
}

void HXPauseMenu::ShowStageAndHero() const {
    pfPlayerInfo->GetTextMesh()->SetText(HXStage::stageNameString);
    const HXCharacterID hero = targetPlayer ? targetPlayer->characterID : HXSaveManager::character;
    pfCharacterPortrait->SetDigitValue(static_cast<int>(hero));
}

// Only return, restart and quit ask first. A locked option does nothing: OpenInstead returns on a
// missing menu, and return is checked here.
void HXPauseMenu::ChooseOption() {
    switch (menuSelection) {
        case MENU_CAMERA: OpenInstead(cameraMenu); break;
        case MENU_GUIDE: OpenInstead(guideMenu); break;
        case MENU_SETTINGS: OpenInstead(settingsMenu); break;
        case MENU_RESUME: Resume(); break;
        case MENU_RETURN:
            if (CanReturn()) Ask(Scenes::CurrentName());
            break;
        case MENU_RESTART: Ask(Scenes::CurrentName()); break;
        case MENU_QUIT:
            ChooseQuitTarget();
            // Cancelling does not bring the final fight back: the fight is over once the player chose to go.
            HXStage::onFinalBoss = HXStage::finalBossPhase2 = false;
            Ask(sceneToLoad);
            break;
    }
}

// The pause menu is deactivated rather than destroyed, so its selection and state are kept while
// the other menu is open.
void HXPauseMenu::OpenInstead(const Ref<Object>& menu) {
    if (!menu) return;
    object->SetActive(false);
    Instantiate(menu);
    HXAudio::PlayMenuSfx(HXAudio::SFX_SELECT);
}

void HXPauseMenu::Resume() {
    ResumeStageAndSound();
    HideQuestion();
    HXAudio::PlayMenuSfx(HXAudio::SFX_SELECT);
}

// A missing player does not prevent returning; only a player who is knocked out does.
bool HXPauseMenu::CanReturn() const {
    return HXStage::checkpointEnabled && !(targetPlayer && targetPlayer->IsKOd());
}

bool HXPauseMenu::IsOpenable(int option) const {
    switch (option) {
        case MENU_CAMERA: return static_cast<bool>(cameraMenu);
        case MENU_GUIDE: return static_cast<bool>(guideMenu);
        case MENU_SETTINGS: return static_cast<bool>(settingsMenu);
        case MENU_RETURN: return CanReturn();
        default: return true;
    }
}

void HXPauseMenu::ShowLocks() const {
    for (int option = 0; option < column.Count(); ++option) {
        if (!IsOpenable(option)) column.Renderer(option)->sprite = lockSprite;
    }
}

// Picks the scene by priority: the stage's own return scene, then the arena menu once the required
// challenge has a record, then the menu of the game mode. The first two apply only to stages with
// a retry menu.
void HXPauseMenu::ChooseQuitTarget() {
    const HXStage& stage = *HXStage::currentStage;
    // Cleared first, since an earlier quit that was cancelled may have left it set.
    restoresHubCheckpoint = false;
    if (stage.showRetryMenu && !stage.returnScene.empty()) {
        sceneToLoad = stage.returnScene;
        // A hub position counts as stored only when its x is above 0.
        restoresHubCheckpoint = stage.returnSceneIsHub && HXStage::hubCheckpointPos.x > 0;
        return;
    }
    if (stage.showRetryMenu && HXSaveManager::challengeRecord[HXSaveManager::REQUIRED_HUB_CHALLENGE] > 0) {
        sceneToLoad = "ArenaMenu";
        HXSaveManager::menuToLoad = HXSaveManager::MENU_ARENA;
        return;
    }
    switch (HXSaveManager::gameMode) {
        case HXGameMode::DEMO: sceneToLoad = "MainMenu"; break;
        case HXGameMode::ADVENTURE: sceneToLoad = "AdventureMenu"; break;
        case HXGameMode::CLASSIC: sceneToLoad = "ClassicMenu"; break;
        case HXGameMode::CINEMATIC: break;
    }
    // Comes after the switch so that the tutorial overrides the menu of any game mode.
    if (TutorialRules::LeavesForMainMenu()) sceneToLoad = "MainMenu";
    HXSaveManager::menuToLoad = HXSaveManager::MENU_MAIN;
}

// The question.

void HXPauseMenu::Ask(std::string_view scene) {
    sceneToLoad = scene;
    // Must precede ResetMenuPosition and ShowQuestion: the latter snaps the column to YOffset,
    // which gives the question's height only once the state has changed.
    state = STATE_OPTION_CONFIRM;
    ResetMenuPosition();
    ShowQuestion();
    // Cancel is highlighted at first, so pressing confirm twice in a row does not leave the stage.
    confirmSelection = kCancel;
    HXAudio::PlayMenuSfx(HXAudio::SFX_SELECT);
}

void HXPauseMenu::State_Confirm() {
    column.selection = confirmSelection;
    column.Navigate(HXStage::menuInput);
    confirmSelection = column.selection;

    const HXMenuInput& input = HXStage::menuInput;
    if (input.confirm && confirmSelection == kOK) {
        AnswerOK();
    } else if (input.confirm || input.cancel) {
        // Confirming on anything but OK counts as a cancel.
        BackToOptions();
    }
    // Highlighted is read after the answer was handled: following a cancel it already gives the
    // option that asked, not the answer.
    column.ShowPictures(menuSpritesRegular, menuSpritesSelected, Highlighted());
}

// The saved state changes here, at the answer, while the wipe follows only after State_Leave has
// counted kLeaveDelay ticks from the timer reset below.
void HXPauseMenu::AnswerOK() {
    column.Choose();
    timer = 0;
    state = STATE_TRANSITION_READY;
    HXSaveManager::Local_Restart();
    // Only a restart gives up the checkpoint and the stage's flags; returning needs the checkpoint
    // to start from.
    if (menuSelection == MENU_RESTART) {
        HXStage::DropCheckpoint();
        HXSaveManager::ResetStageFlags();
    }
    // The hub's stored position becomes the active checkpoint, replacing the one of the stage
    // being left.
    if (menuSelection == MENU_QUIT && restoresHubCheckpoint) {
        HXStage::checkpointEnabled = true;
        HXStage::checkpointPos = HXStage::hubCheckpointPos;
    }
    if (menuSelection >= MENU_RETURN) CheckStoryFlagResetConditions(true);
}

// Undoes ShowQuestion. The state is set first so that HideQuestion snaps the column back to an
// offset of 0.
void HXPauseMenu::BackToOptions() {
    state = STATE_NAVIGATE;
    ResetMenuPosition();
    HideQuestion();
    QuestionIcons();
    confirmSelection = kOK;
}

// Row 0 carries the question and rows 1 and 2 the answers; the rest are hidden and the selection
// is confined to the answers. Each call needs one BackToOptions before the next, or the swapped
// pictures end up on the wrong rows.
void HXPauseMenu::ShowQuestion() {
    for (int i = kQuestionButtons; i < column.Count(); ++i) column.SetShown(i, false);
    for (const Ref<MenuText>& text : pfText) text->Show(kQuestionText);
    column.Confine(kOK, kCancel);
    QuestionIcons();
    ResetY();
    if (storyResetLabel && CheckStoryFlagResetConditions(false)) storyResetLabel->SetActive(true);
}

// Leaves the pictures alone, because Resume also calls this when no question was asked; swapping
// them here would put the answers' pictures on the options.
void HXPauseMenu::HideQuestion() {
    for (int i = kQuestionButtons; i < column.Count(); ++i) column.SetShown(i, true);
    column.Unconfine();
    ResetY();
    if (storyResetLabel) storyResetLabel->SetActive(false);
}

// Swaps entries 0 and 9, 1 and 7, 2 and 8 in both picture arrays, so a second call restores them.
// Both arrays therefore need all ten entries.
void HXPauseMenu::QuestionIcons() {
    for (Array<Asset<Sprite>>* pictures : {&menuSpritesRegular, &menuSpritesSelected}) {
        std::swap((*pictures)[MENU_CAMERA], (*pictures)[MENU_BLANK]);
        std::swap((*pictures)[MENU_GUIDE], (*pictures)[MENU_OK]);
        std::swap((*pictures)[MENU_SETTINGS], (*pictures)[MENU_CANCEL]);
    }
}

// A flag matches when it is above 0 but below the condition's value: with a value of 3, flags of 1
// and 2 match, while 0 and 3 do not. Without `commitReset` the first match returns true and
// nothing changes; with it every matching flag is set to 0.
bool HXPauseMenu::CheckStoryFlagResetConditions(bool commitReset) {
    auto& flags = HXSaveManager::storyFlag;
    bool reset = false;
    for (const StoryFlagResetValues& condition : HXSaveManager::storyFlagResetConditions) {
        const int index = condition.storyResetFlagIndex;
        // Index 0 is never a usable flag, and a value of 1 or less leaves no whole number between
        // it and 0.
        if (index <= 0 || index >= flags.Count() || condition.storyResetFlagValue <= 1) continue;
        if (flags[index] <= 0 || flags[index] >= condition.storyResetFlagValue) continue;
        const std::string_view location = condition.storyResetFlagLocation;
        // A condition without a location holds in every stage. The location is also not checked
        // when there is no current stage.
        if (!location.empty() && HXStage::currentStage && HXStage::currentStage->stageName != location)
            continue;
        if (!commitReset) return true;
        flags[index] = 0;
        reset = true;
    }
    return reset;
}

// Leaving.

void HXPauseMenu::State_Leave() {
    if (timer < kLeaveDelay) {
        timer += HXStage::frame;
        return;
    }
    HXScreenTransition::WipeTo(sceneToLoad);
    HXAudio::PlayMenuSfx(HXAudio::SFX_NEXT);
    // The state does not change here, so disabling the menu is what keeps the next tick from
    // starting the wipe again.
    SetEnabled(false);
}

// Placing.

// The column of options stands still, all of it in view between the heading and the foot of the screen,
// and the highlight moves along it; the question's three rows sit lower, by the notice.
float HXPauseMenu::YOffset() const {
    if (state == STATE_NAVIGATE) return 0;
    // With seven buttons this is 16 - 8 * 7 = -40.
    return kRowHeight / 2 - kRowHeight / 4 * static_cast<float>(column.Count());
}

void HXPauseMenu::ResetY() {
    column.Snap(YOffset());
}

// Runs every tick after the state's handler, so it already sees the new selection. The text box is
// placed from the button's position after the glide and keeps its own depth.
void HXPauseMenu::UpdateMenuPosition() {
    FadeByDistance();
    const int highlighted = Highlighted();
    column.Glide(Easing::PerFrameRate(), YOffset());
    column.PlaceCursor(highlighted);

    column.AimX(xOffsetRegular + kScreenMiddle, xOffsetSelected + kScreenMiddle, highlighted);
    const Vec3 beside = column.Button(highlighted).Position();
    const float gap = state == STATE_NAVIGATE ? kTextBoxGap : kQuestionTextBoxGap;
    pfTextBox->SetPosition(beside.x + gap, beside.y, pfTextBox->Position().z);

    // During a question this would overwrite the question's texts with the usual ones.
    if (state == STATE_NAVIGATE) ShowTexts();
}

// The retry wording takes precedence over the demo's, and a tutorial in the scene can override
// both: first back to the usual text, then to the demo's if it leaves for the main menu.
void HXPauseMenu::ShowTexts() const {
    int leavingText = kUsualText;
    if (HXStage::currentStage->showRetryMenu) {
        leavingText = kRetryStageText;
    } else if (HXSaveManager::demoMode) {
        leavingText = kDemoText;
    }
    if (const Ref<TutorialRules> tutorial = TutorialRules::OfScene()) {
        if (!tutorial->noDamage) leavingText = kUsualText;
        if (TutorialRules::LeavesForMainMenu()) leavingText = kDemoText;
    }
    for (int option = 0; option < pfText.Count(); ++option) {
        const bool leaves = option == MENU_RESTART || option == MENU_QUIT;
        pfText[option]->Show(leaves ? leavingText : kUsualText);
    }
}

// With the fourth of seven options highlighted, the alphas from top to bottom are 0.6, 0.75, 1, 1,
// 1, 0.75 and 0.6. During a question every row is opaque, as menuSelection then no longer tells
// which row is highlighted.
void HXPauseMenu::FadeByDistance() const {
    for (int option = 0; option < column.Count(); ++option) {
        const int distance = std::abs(option - menuSelection);
        float alpha = distance < std::ssize(kAlphaByDistance) ? kAlphaByDistance[distance] : kFarthestAlpha;
        if (state != STATE_NAVIGATE) alpha = 1;
        const Color faded{1, 1, 1, alpha};
        if (const Ref<SpriteRenderer> renderer = column.Renderer(option)) renderer->color = faded;
        // The label of an option that cannot be chosen is dimmed, as its padlock says.
        const bool dims = state == STATE_NAVIGATE && !IsOpenable(option);
        const Color label = dims ? Color{kLockedLabel.r, kLockedLabel.g, kLockedLabel.b, alpha} : faded;
        if (pfText[option]->textMesh) pfText[option]->textMesh->color = label;
    }
}

}  // namespace headlong
