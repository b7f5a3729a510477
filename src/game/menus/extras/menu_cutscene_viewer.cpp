/*
 * Numbers the hero row, the scene row and the options below them in one sequence, held in
 * `menuSelection`. Begin sets the starting choice; Tick runs the current state, then eases the
 * menu and the hero's picture into place. State_Default turns input into moves and calls
 * UpdateMenuPosition, which redraws everything from selection, hero and scene and refreshes
 * `showCharacter`, the lock that the moves read. Play hands over to State_Transition, which after
 * a short count calls StartFilm to write a new record and change the scene.
 */
#include "game/menus/extras/menu_cutscene_viewer.hpp"

#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/math/scalar.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/scenes.hpp"
#include "engine/scene/world.hpp"
#include "engine/text/text_mesh.hpp"
#include "game/hud/elements/easing.hpp"
#include "game/hud/elements/menu_cursor.hpp"
#include "game/hud/elements/menu_option.hpp"
#include "game/hud/elements/menu_text.hpp"
#include "game/menus/framework/menu_conventions.hpp"
#include "game/menus/front/menu_main.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"

namespace headlong {
namespace {

// The index is the hero number used throughout: `kHeroModes`, the pictures, the badges and the
// cases of ListedFor follow the same order, so a reordering must touch them all.
constexpr const char* kHeroNames[MenuCutsceneViewer::kHeroes] = {"Zeriv", "Vadod", "Dadaz", "Rerir"};
constexpr HXCharacterID kHeroModes[MenuCutsceneViewer::kHeroes] = {
    HXCharacterID::ZERIV, HXCharacterID::VADOD, HXCharacterID::DADAZ, HXCharacterID::RERIR};

}  // namespace

DESCRIBE_RECORD(MenuCutsceneViewerEntry) {
    FIELDS(name, flagsToChange, newValues, zeriv, vadod, dadaz, rerir, sceneName, playerPosition);
}

bool MenuCutsceneViewerEntry::ListedFor(int hero) const {
    switch (hero) {
        case 0: return zeriv;
        case 1: return vadod;
        case 2: return dadaz;
        case 3: return rerir;
        default: return false;
    }
}

DESCRIBE_CLASS(MenuCutsceneViewer, Component) {
    FIELDS(character, characterSprites, badge, badgeSprites, badgeMessage, arrows, arrowLabel, sceneSelector);
    FIELDS(menuOptions, cursor, mainMenu, cutscenes, fromMainMenu);
}

void MenuCutsceneViewer::CheckContent(const Node& where) const {
    if (characterSprites.Count() != kHeroes)
        where.ReportAt("characterSprites", "needs a picture for each of the 4 heroes");
    if (badgeSprites.Count() != kHeroes)
        where.ReportAt("badgeSprites", "needs a badge for each of the 4 heroes");
    // RowCount is the length of `arrows`, while ROW_HERO and ROW_SCENE are fixed at 0 and 1. With
    // another length the options would no longer be numbered straight after the scene row.
    if (arrows.Count() != 2) where.ReportAt("arrows", "needs the markers of the hero row and the scene row");
    if (arrowLabel.Count() != 2) where.ReportAt("arrowLabel", "needs the hero's label and the scene's label");
    if (sceneSelector.Count() != 2)
        where.ReportAt("sceneSelector", "needs the locked panel, then the open one");
    if (menuOptions.Count() < 2) where.ReportAt("menuOptions", "needs play, then leave");
    if (cutscenes.empty()) where.ReportAt("cutscenes", "lists no scene to watch");
    // Parsed entries and their content nodes are paired by position, so that a report lands on the
    // entry it concerns.
    const Node* list = where.Find("cutscenes");
    if (!list) return;
    const auto items = list->Items();
    for (int i = 0; i < cutscenes.Count() && i < static_cast<int>(items.size()); ++i) {
        const MenuCutsceneViewerEntry& entry = cutscenes[i];
        const Node& at = items[i];
        // StartFilm indexes `storyFlag` with these numbers, and `newValues` with their positions,
        // without tests of its own, so the range and the equal counts are checked here.
        for (const int flag : entry.flagsToChange) {
            if (flag < 0 || flag >= PlayerData::MAX_STORY_FLAGS)
                at.ReportAt("flagsToChange", "a story flag must lie from 0 to 51");
        }
        if (entry.newValues.Count() != entry.flagsToChange.Count())
            at.ReportAt("newValues", "needs one value for each of `flagsToChange`");
        if (!Scenes::Exists(entry.sceneName)) at.ReportAt("sceneName", "names no scene of the game");
    }
}

bool MenuCutsceneViewer::HeroCleared(int hero) {
    return HXSaveManager::badges.HasIndex(hero) && HXSaveManager::badges[hero] != 0;
}

void MenuCutsceneViewer::Begin() {
    state = &MenuCutsceneViewer::State_Default;
    buttonCount = menuOptions.Count();
    characterStart = character->object->LocalPosition();
    character->object->SetLocalPosition(characterStart - Vec3(kSlideIn, 0, 0));
    badgeMessage->GetTextMesh();
    // A negative hero index falls back to hero 0. The hero must be set before the next line, which
    // starts on the scene row if that hero's films are open and on the hero row otherwise.
    currentCharacter = Max(HeroIndex(HXSaveManager::character), 0);
    menuSelection = HeroCleared(currentCharacter) ? ROW_SCENE : ROW_HERO;
    currentScene = cutscenes.HasIndex(HXSaveManager::lastCinemaID) ? HXSaveManager::lastCinemaID : 0;
    UpdateMenuPosition();
}

void MenuCutsceneViewer::Tick() {
    if (MenuStep()) state.Run(*this);
    const float k = Easing::PerFrameRate();
    const Vec3 at = object->Position();
    object->SetPosition(Vec3(at.x, EaseToward(at.y, 0, k), at.z));
    EaseLocal(*character->object, Vec2(characterStart), k);
    // Negative while a row is selected, so the cursor is left where it is; UpdateMenuPosition
    // hides it then.
    const int option = menuSelection - RowCount();
    if (menuOptions.HasIndex(option)) {
        const Vec3 place = menuOptions[option]->object->Position();
        cursor->object->SetPosition(Vec3(place.x - kCursorGap, place.y, cursor->object->Position().z));
    }
}

// Call this after a change of hero, scene or selection. MoveUp and MoveDown rely on the
// `showCharacter` it computes, and a stale value would let them reach the play option of a locked
// hero.
void MenuCutsceneViewer::UpdateMenuPosition() {
    character->sprite = characterSprites[currentCharacter];
    badge->sprite = badgeSprites[currentCharacter];
    badgeMessage->Show(currentCharacter);
    showCharacter = HeroCleared(currentCharacter);
    arrowLabel[ROW_HERO]->SetText(kHeroNames[currentCharacter]);
    arrowLabel[ROW_SCENE]->SetText(cutscenes.HasIndex(currentScene) ? cutscenes[currentScene].name : "");
    sceneSelector[0]->SetActive(!showCharacter);
    sceneSelector[1]->SetActive(showCharacter);
    const bool onRow = menuSelection < RowCount();
    cursor->object->SetActive(!onRow);
    for (int row = 0; row < RowCount(); ++row) arrows[row]->SetActive(row == menuSelection);
    for (int option = 0; option < buttonCount; ++option)
        menuOptions[option]->selected = option == menuSelection - RowCount();
    // A locked hero's films cannot be watched, and the option says so by its look.
    if (buttonCount > 0) menuOptions[0]->locked = !showCharacter;
}

// Entry 0 is the fallback even when the hero does not list it. With films at 1 and 4, a start from
// 3 gives 1, and a start from 0 gives 0.
int MenuCutsceneViewer::NearestEarlier(int entry) const {
    while (entry > 0 && !Listed(entry)) --entry;
    return Max(entry, 0);
}

// With two rows and two options the numbers are hero 0, scene 1, play 2, leave 3. For a locked
// hero, up from leave goes straight to 0, and up from 0 wraps to 3.
void MenuCutsceneViewer::MoveUp() {
    const bool lockedOption =
        !showCharacter && (menuSelection == RowCount() || menuSelection == RowCount() + 1);
    menuSelection = lockedOption ? ROW_HERO : menuSelection - 1;
    if (menuSelection < 0) menuSelection = Choices() - 1;
}

void MenuCutsceneViewer::MoveDown() {
    // While locked, the scene row and play are passed over.
    const bool skip = !showCharacter && menuSelection < RowCount();
    // For a locked hero 0 becomes 3, which is leave; the next step gives 4, past the last choice,
    // and wraps to 0.
    menuSelection = skip ? RowCount() + 1 : menuSelection + 1;
    if (menuSelection > Choices() - 1) menuSelection -= Choices();
}

void MenuCutsceneViewer::ChangeHero(int direction) {
    currentCharacter = WrapIndex(currentCharacter + direction, kHeroes);
    HXAudio::PlayMenuSfx(HXAudio::SFX_SLIDER);
    character->object->SetLocalPosition(characterStart - Vec3(kSlideIn, 0, 0));
    // Listed asks about `currentCharacter`, so this must follow the change of hero. A scene the
    // new hero lacks gives way to the nearest one before it.
    currentScene = NearestEarlier(currentScene);
}

void MenuCutsceneViewer::ChangeScene(int direction) {
    const int count = Max(cutscenes.Count(), 1);
    if (direction > 0) {
        // With five entries of which the hero lists 0 and 2, right from 2 tries 3 and 4, runs off
        // the end and lands on 0. Left from 0 wraps to 4 and walks back to 2.
        int entry = WrapIndex(currentScene + 1, count);
        while (entry < count && !Listed(entry)) ++entry;
        currentScene = entry < count ? entry : 0;
    } else {
        currentScene = NearestEarlier(WrapIndex(currentScene - 1, count));
    }
    HXAudio::PlayMenuSfx(HXAudio::SFX_SLIDER);
}

void MenuCutsceneViewer::State_Default() {
    const HXMenuInput& input = HXStage::menuInput;
    if (input.up) {
        MoveUp();
        UpdateMenuPosition();
        HXAudio::PlayMenuSfx(HXAudio::SFX_MOVE);
    } else if (input.down) {
        MoveDown();
        UpdateMenuPosition();
        HXAudio::PlayMenuSfx(HXAudio::SFX_MOVE);
    } else if (input.cancel) {
        // Cancel does not leave at once: it selects the last option and starts a lock during which
        // confirm is ignored but moving still works.
        menuSelection = Choices() - 1;
        genericTimer = kCancelLock;
        UpdateMenuPosition();
        HXAudio::PlayMenuSfx(HXAudio::SFX_MOVE);
    } else if (input.right || input.left) {
        const int direction = input.right ? 1 : -1;
        if (menuSelection == ROW_SCENE) {
            ChangeScene(direction);
        } else if (menuSelection == ROW_HERO) {
            ChangeHero(direction);
        }
        UpdateMenuPosition();
    }

    if (genericTimer > 0) {
        genericTimer -= HXStage::frame;
        return;
    }
    if (!input.confirm) return;
    // Confirm on a row acts as a step down: from the scene row to play, from a locked hero's row
    // to leave.
    if (menuSelection < RowCount()) {
        MoveDown();
        UpdateMenuPosition();
        HXAudio::PlayMenuSfx(HXAudio::SFX_MOVE);
    } else if (menuSelection == RowCount()) {
        Play();
    } else {
        Leave();
    }
}

void MenuCutsceneViewer::Play() {
    if (!cutscenes.HasIndex(currentScene) || !Scenes::Exists(cutscenes[currentScene].sceneName)) return;
    genericTimer = 0;
    state = &MenuCutsceneViewer::State_Transition;
    cursor->optionSelected = true;
    HXSaveManager::lastCinemaID = currentScene;
    HXAudio::StopMusic();
}

void MenuCutsceneViewer::Leave() {
    if (!fromMainMenu) {
        const Ref<Object> menu = OpenSubMenu(mainMenu);
        if (menu) menu->Get<MenuMain>()->JumpToGallery();
    }
    HXAudio::PlayMenuSfx(HXAudio::SFX_SELECT);
    Destroy(object);
}

void MenuCutsceneViewer::State_Transition() {
    if (genericTimer < kLeaveTicks) {
        // With `frame` at 1 the first run adds 30 and the second starts the film; at 0.5 the film
        // starts on the third.
        genericTimer += kLeaveTicks * HXStage::frame;
        return;
    }
    StartFilm();
}

void MenuCutsceneViewer::StartFilm() {
    const MenuCutsceneViewerEntry& entry = cutscenes[currentScene];
    HXSaveManager::NewGame(0);
    HXSaveManager::character = kHeroModes[currentCharacter];
    if (entry.playerPosition != Vec2(0)) {
        HXStage::checkpointEnabled = true;
        HXStage::checkpointPos = entry.playerPosition;
        HXStage::hubCheckpointPos = entry.playerPosition;
    } else {
        HXStage::checkpointEnabled = false;
        HXStage::checkpointPos = Vec2(0);
    }
    for (auto& flag : HXSaveManager::storyFlag) flag = 0;
    for (int i = 0; i < entry.flagsToChange.Count(); ++i)
        HXSaveManager::storyFlag[entry.flagsToChange[i]] = entry.newValues[i];
    HXSaveManager::gameMode = HXGameMode::CINEMATIC;
    genericTimer = 0;
    HXSaveManager::activatedDialogZones.Fill(false);
    StartTransition(HXTransitionTypes::WIPE, kWipeSpeed, entry.sceneName);
    HXAudio::PlayMenuSfx(HXAudio::SFX_NEXT);
    // The state is still State_Transition and the timer is back at 0, so further ticks would count
    // up and start the film again.
    SetEnabled(false);
}

}  // namespace headlong
