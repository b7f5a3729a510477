/*
 * Lets a tester pick a hero, a list and a scene, then loads that scene with the save state
 * prepared for it. The main state changes the choices and refreshes the texts; a valid start
 * writes the game mode, hero and flags and switches to the transition state, which waits and wipes
 * to the scene. One index serves both the stage list and the story scene list, and cutsceneMode
 * decides which of them it refers to.
 */
#include "game/menus/debug/menu_cutscene_debug.hpp"

#include <fmt/format.h>

#include "engine/content/description.hpp"
#include "engine/math/scalar.hpp"
#include "engine/scene/scenes.hpp"
#include "engine/scene/world.hpp"
#include "engine/text/text_mesh.hpp"
#include "game/hud/elements/menu_cursor.hpp"
#include "game/hud/elements/menu_option.hpp"
#include "game/hud/elements/menu_text.hpp"
#include "game/menus/framework/menu_conventions.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"

namespace headlong {

DESCRIBE_CLASS(MenuCutsceneDebug, Component) {
    FIELDS(cursor, pfButtons, textCharacter, textCategory, textSceneID, textSceneDescription, mainMenu,
           bgmMenu);
    FIELDS(cutsceneNameOffset, stageNames, cutsceneNames, cutscenePlayerPosition, changeStoryFlags);
}

// The choice has to be from 0 to 3, as it is not checked here; Change keeps it in that range by
// wrapping.
HXCharacterID MenuCutsceneDebug::CharacterOf(int choice) {
    constexpr HXCharacterID kChoices[] = {HXCharacterID::ZERIV, HXCharacterID::VADOD, HXCharacterID::DADAZ,
                                          HXCharacterID::RERIR};
    return kChoices[choice];
}

void MenuCutsceneDebug::Begin() {
    buttonCount = pfButtons.Count();
    list.Bind(pfButtons, cursor);
    state = &MenuCutsceneDebug::State_Main;
}

void MenuCutsceneDebug::Tick() {
    if (MenuStep()) state.Run(*this);
}

void MenuCutsceneDebug::Change(int direction) {
    HXAudio::PlayMenuSfx(HXAudio::SFX_SLIDER);
    switch (menuSelection) {
        case ENTRY_SCENE:
            // With 12 scenes, a step left from 0 goes to 11. The minimum of 1 gives an empty list
            // a valid range to wrap in, so the index stays 0.
            currentSceneID = WrapIndex(currentSceneID + direction, Max(CurrentList().Count(), 1));
            break;
        case ENTRY_LIST:
            cutsceneMode = !cutsceneMode;
            // The lists may differ in length, so an index from one could lie beyond the end of the
            // other.
            currentSceneID = 0;
            break;
        case ENTRY_CHARACTER:
            currentCharacter =
                static_cast<std::uint8_t>(WrapIndex(currentCharacter + direction, kCharacterChoices));
            break;
        default: break;
    }
}

void MenuCutsceneDebug::State_Main() {
    const HXMenuInput& input = HXStage::menuInput;
    list.Navigate(input, genericTimer, menuSelection);

    if (input.right) {
        Change(1);
    } else if (input.left) {
        Change(-1);
    }

    // The lock holds back only confirm; left and right work while it runs.
    if (genericTimer > 0) {
        genericTimer -= HXStage::deltaTime;
    } else if (input.confirm && menuSelection == ENTRY_START) {
        Start();
    } else if (input.confirm && menuSelection == ENTRY_BACK) {
        Back();
        // Back has destroyed this menu's object, so the texts and the list must not be refreshed
        // after it.
        return;
    }
    UpdateMenuPosition();
}

void MenuCutsceneDebug::Start() {
    const Array<std::string>& names = CurrentList();
    // This check comes before all the writes, so an empty list or an unknown scene name leaves the
    // save state as it was and the menu open.
    if (!names.HasIndex(currentSceneID) || !Scenes::Exists(names[currentSceneID])) return;
    sceneToLoad = names[currentSceneID];
    HXSaveManager::character = CharacterOf(currentCharacter);
    if (cutsceneMode) {
        StartCutscene();
    } else {
        HXSaveManager::gameMode = HXGameMode::DEMO;
    }
    HXSaveManager::fileSlot = 0;  // so that nothing is written afterwards
    genericTimer = 0;
    state = &MenuCutsceneDebug::State_Transition;
    cursor->optionSelected = true;
    HXAudio::PlayMenuSfx(HXAudio::SFX_SELECT);
}

void MenuCutsceneDebug::StartCutscene() const {
    HXSaveManager::gameMode = HXGameMode::CINEMATIC;
    // A missing or zero position leaves the hub checkpoint unchanged.
    if (cutscenePlayerPosition.HasIndex(currentSceneID) &&
        cutscenePlayerPosition[currentSceneID] != Vec2(0)) {
        HXStage::hubCheckpointPos = cutscenePlayerPosition[currentSceneID];
    }
    // The flags are cleared before the scene's own changes are applied; in the other order those
    // changes would be wiped. A scene without an entry starts with every flag at 0.
    for (auto& flag : HXSaveManager::storyFlag) flag = 0;
    if (changeStoryFlags.HasIndex(currentSceneID)) changeStoryFlags[currentSceneID].Apply();
}

void MenuCutsceneDebug::Back() {
    HXAudio::PlayMenuSfx(HXAudio::SFX_SELECT);
    HXAudio::PlayMusic(bgmMenu, 0);
    Destroy(object);
    OpenSubMenu(mainMenu);
}

void MenuCutsceneDebug::State_Transition() {
    genericTimer += HXStage::deltaTime;
    if (genericTimer <= kLeaveTicks) return;
    HXSaveManager::activatedDialogZones.Fill(false);
    HXStage::DropCheckpoint();
    StartTransition(HXTransitionTypes::WIPE, kWipeSpeed, sceneToLoad);
    HXAudio::PlayMenuSfx(HXAudio::SFX_NEXT);
    object->SetActive(false);
}

void MenuCutsceneDebug::UpdateMenuPosition() {
    list.Select(menuSelection);
    list.Highlight();
    textCharacter->Show(currentCharacter);
    textCategory->Show(cutsceneMode ? 1 : 0);
    // Stages and story scenes share one set of paragraphs: with an offset of 20, story scene 3
    // shows paragraph 23, while stage 3 shows paragraph 3.
    textSceneDescription->Show(cutsceneMode ? currentSceneID + cutsceneNameOffset : currentSceneID);
    const Ref<TextMesh> number = textSceneID->GetTextMesh();
    // The number is padded to three digits, so index 7 appears as 007 between the two paragraphs.
    number->SetText(
        fmt::format("{}{:03}{}", textSceneID->paragraph[0], currentSceneID, textSceneID->paragraph[1]));
}

}  // namespace headlong
