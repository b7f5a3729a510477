/*
 * Drives a tutorial stage from its start to the scene after it. Each Tick runs the current state,
 * looks for a player while none is set, and matches the overlay to the pause. State_Main waits for
 * the clear flag, then poses the hero and counts ticks until LeaveStage starts the wipe and parks
 * the manager in State_Done.
 */
#include "game/story/tutorial/tutorial_manager.hpp"

#include <algorithm>

#include "engine/content/description.hpp"
#include "engine/scene/world.hpp"
#include "game/hud/elements/hx_hud_digit.hpp"
#include "game/hud/elements/menu_text.hpp"
#include "game/hud/hx_screen_transition.hpp"
#include "game/hud/results/hx_results_menu.hpp"
#include "game/hud/stage/hx_hud_master.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"

namespace headlong {
namespace {

constexpr float kWipeSpeed = 48;

}  // namespace

DESCRIBE_CLASS(TutorialManager, TutorialRules) {
    FIELDS(tutorialUI, pfLabel, pfButtonIcon, pfButtonIconText, pfInstructionText, pfCheckmark, targetPlayer,
           clearFlag, nextScene, sfxClear, resultsMenuDelay, resultsDelay, stageHud, resultsMenu,
           resultsMenuObj, vaClearZeriv, vaClearVadod, vaClearDadaz, vaClearRerir, pfButtonIcons,
           pfButtonIconLabel, checkmarks);
}

Ref<TutorialManager> TutorialManager::OfScene() {
    // Inactive objects are searched too, so a manager that is switched off is still found.
    return FindObject<TutorialManager>(kObjectName, Inactive::Include);
}

void TutorialManager::Begin() {
    barrierFlags.Fill(false);
    state = &TutorialManager::State_Main;
}

void TutorialManager::Tick() {
    // Unlike a stage object it runs while the stage is paused, so that it can hide the overlay.
    if (HXStage::objectsRegistered && state) state.Run(*this);
    if (!targetPlayer) FindPlayer();
    if (tutorialUI) HideOverlayWhilePaused();
}

void TutorialManager::FindPlayer() {
    // The loop does not stop at the first match: with several active players the last one visited
    // is kept.
    for (HXPlayer& player : HXPlayer::Active()) targetPlayer = &player;
}

void TutorialManager::HideOverlayWhilePaused() {
    const bool paused = HXStage::IsPaused();
    if (paused && tutorialUI->IsActive()) {
        tutorialUI->SetActive(false);
    } else if (!paused && !tutorialUI->IsActive()) {
        tutorialUI->SetActive(true);
    }
}

void TutorialManager::State_Main() {
    if (noDamage && targetPlayer) KeepTheHeroReady(*targetPlayer);
    if (!barrierFlags[clearFlag]) return;

    HXPlayer& player = *targetPlayer;
    // Skipped once the player is in the victory state; until then the pose, fade and sound are
    // asked for again on each tick.
    if (!(player.state == HXObjectState(&HXPlayer::State_Victory))) Celebrate(player);

    genericTimer += HXStage::deltaTime;
    // The timer has to pass 180, so with a delta of 1 the wipe starts on the 181st tick counted.
    if (genericTimer > kClearTicks) LeaveStage();
}

/// Health and energy stay full, so that each lesson's move is ready at its television. A drain that a move
/// has begun, such as Rerir's focus, runs its course.
void TutorialManager::KeepTheHeroReady(HXPlayer& player) {
    // Taking the larger value only ever raises health: a figure above the maximum is left alone.
    player.health = std::max(player.health, player.healthMax);
    if (player.energyRecoverRateCurrent >= 0) player.energy = std::max(player.energy, HXPlayer::kFullEnergy);
}

void TutorialManager::Celebrate(HXPlayer& player) {
    HXAudio::FadeMusic();
    HXAudio::PlaySfx(sfxClear);
    // A positive vertical speed is cut to 0 and a negative one kept: 5 becomes 0, -3 stays -3.
    player.velocity.y = std::min(player.velocity.y, 0.0f);
    player.Hold(HXPlayer::HoldFor::Victory);
    switch (player.characterID) {
        case HXCharacterID::ZERIV: player.vaClear = vaClearZeriv; break;
        case HXCharacterID::VADOD: player.vaClear = vaClearVadod; break;
        case HXCharacterID::DADAZ: player.vaClear = vaClearDadaz; break;
        case HXCharacterID::RERIR: player.vaClear = vaClearRerir; break;
        case HXCharacterID::DIZIRADAV: break;  // The motorbike has clear lines of its own.
    }
}

void TutorialManager::LeaveStage() {
    HXScreenTransition& transition = *FindObject<HXScreenTransition>(HXScreenTransition::kObjectName);
    transition.transitionType = HXTransitionTypes::WIPE;
    transition.transitionSpeed = kWipeSpeed;
    // Destination can hand back a view into sceneToLoad itself, so the name is copied out before
    // that string is assigned.
    const std::string destination(Destination(transition.sceneToLoad));
    transition.sceneToLoad.assign(destination);
    transition.SetTransitionColor(0, 0, 0);
    transition.BeginTransition();
    HXAudio::PlayMenuSfx(HXAudio::SFX_NEXT);
    // The empty state keeps the wipe from being started again on the next tick.
    state = &TutorialManager::State_Done;
}

std::string_view TutorialManager::Destination(std::string_view current) const {
    // Without noDamage the tutorial target is not consulted. The explicit string_view keeps the
    // conditional from building a temporary std::string, which would leave the returned view
    // dangling.
    if (!noDamage)
        return HXSaveManager::gameMode == HXGameMode::ADVENTURE ? std::string_view(nextScene) : "ClassicMenu";
    switch (HXSaveManager::tutorialTarget) {
        case 0: return nextScene;
        case 1: return "AdventureMenu";
        case 2: return "RodovaZeruri";
        case 3: return "ClassicMenu";
        // An unlisted target keeps the scene that the transition already held.
        default: return current;
    }
}

}  // namespace headlong
