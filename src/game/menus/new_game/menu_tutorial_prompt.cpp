/*
 * Turns the player's answer into a scene change, or closes the prompt. State_Default waits for
 * Answered(), Start clears stage progress and fades the music, State_Transition picks the scene
 * after a delay, and State_Move slides the prompt away. toGuardTutorial changes both what an
 * answer means and which scene is loaded.
 */
#include "game/menus/new_game/menu_tutorial_prompt.hpp"

#include "engine/content/description.hpp"
#include "engine/scene/world.hpp"
#include "game/hud/elements/easing.hpp"
#include "game/hud/elements/menu_cursor.hpp"
#include "game/hud/elements/menu_text.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"

namespace headlong {

DESCRIBE_CLASS(MenuTutorialPrompt, MenuPrompt) {
    // cursor, menuSelection and genericTimer are inherited, so only fields added by this class are
    // listed.
    FIELDS(toGuardTutorial, pfText);
}

void MenuTutorialPrompt::Begin() {
    // The base runs first, so the state set afterwards is the one that stands.
    MenuPrompt::Begin();
    state = &MenuTutorialPrompt::State_Default;
}

void MenuTutorialPrompt::State_Default() {
    if (Answered()) {
        // Normally 0 plays the tutorial, 1 starts the game and 2 closes. In the guard variant 0
        // starts the lesson and every other answer closes.
        const bool closes = toGuardTutorial ? menuSelection != OPTION_TUTORIAL : menuSelection == OPTION_BACK;
        if (closes) {
            Destroy(object);
            HXAudio::PlayMenuSfx(HXAudio::SFX_SELECT);
        } else {
            goingToTutorial = !toGuardTutorial && menuSelection == OPTION_TUTORIAL;
            Start();
        }
    }
    EaseLocalY(*object, kMenuOpenY, Easing::PerFrameRate());
}

void MenuTutorialPrompt::Start() {
    HXStage::checkpointEnabled = false;
    HXSaveManager::stageDoorFlags.Fill(false);
    HXStage::checkpointPos = {};
    genericTimer = 0;
    state = &MenuTutorialPrompt::State_Transition;
    cursor->optionSelected = true;
    HXAudio::PlayMenuSfx(HXAudio::SFX_SELECT);
    HXAudio::FadeMusic(kMusicFade);
}

std::string_view MenuTutorialPrompt::TutorialOf() const {
    // Without a default case, a compiler that checks enum switches can report a character added
    // later.
    switch (HXSaveManager::character) {
        case HXCharacterID::ZERIV: return "Tutorial1";
        case HXCharacterID::VADOD: return "Tutorial1Vadod";
        case HXCharacterID::DADAZ: return "Tutorial1Dadaz";
        case HXCharacterID::RERIR: return "Tutorial1Rerir";
        // No file starts on the motorbike, so there is no lesson for it: the wipe keeps the scene it has.
        case HXCharacterID::DIZIRADAV: break;
    }
    return {};
}

void MenuTutorialPrompt::State_Transition() {
    if (genericTimer < kLeaveTicks) {
        genericTimer += HXStage::deltaTime;
        return;
    }
    const bool adventure = HXSaveManager::gameMode == HXGameMode::ADVENTURE;
    std::string_view scene;
    // Tested first, because Start is also reached with goingToTutorial false in the guard variant.
    if (toGuardTutorial) {
        scene = "Tutorial2";
    } else if (goingToTutorial) {
        scene = TutorialOf();
        // Written only for the character's own tutorial: 0 in adventure, 2 in classic. The other
        // routes leave it unchanged.
        HXSaveManager::tutorialTarget = adventure ? kTutorialLeadsToMap : kTutorialLeadsToClassic;
    } else {
        scene = adventure ? "Cutscene_NewGame" : "RodovaZeruri";
    }
    HXSaveManager::menuToLoad = HXSaveManager::MENU_BOOTUP;
    StartTransition(HXTransitionTypes::WIPE, kWipeSpeed, scene);
    HXAudio::PlayMenuSfx(HXAudio::SFX_NEXT);
    state = &MenuTutorialPrompt::State_Move;
}

void MenuTutorialPrompt::State_Move() {
    EaseLocalY(*object, kMenuAwayUp, Easing::PerFrameRate());
}

}  // namespace headlong
