/*
 * Puts the hero chosen in the save into the stage, equips it and makes it the stage's player.
 * `Begin` does this once, if the point serves the current challenge. `Tick` then retries the
 * placing of the new objects in the stage's lists and switches the component off when both are
 * done.
 */
#include "game/player/player_spawn_point.hpp"

#include "engine/audio/audio_clip.hpp"
#include "engine/content/description.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_powerup.hpp"
#include "game/save/hx_save_manager.hpp"

namespace headlong {

DESCRIBE_CLASS(PlayerSpawnPoint, Component) {
    FIELDS(playerName, powerup, powerupOffset, powerupParent, characterMusic, forceEmptyInventory);
    FIELDS(challengeID, defaultSpawnPoint, enableDebug, character);
}

void PlayerSpawnPoint::Begin() {
    if (!ServesThisChallenge()) return;
    const Vec2 here(object->Position());
    // The character's number is the index into the stage's hero templates, so the two must keep
    // one order.
    const Ref<HXPlayer> model = HXStage::player[static_cast<int>(HXSaveManager::character)].As<HXPlayer>();
    player = HXStage::InstantiateHXBaseObject(model, {.at = here}, &playerObjectValidated);
    if (!forceEmptyInventory) Equip();
    player->object->name = playerName;
    player->position = here;
    HXStage::currentStage->SetPlayerInstance(player);
    HXSaveManager::StageStart(player);
}

bool PlayerSpawnPoint::ServesThisChallenge() const {
    const int challenge = HXSaveManager::currentArenaChallenge;
    // An ID of 3 serves challenge 3 but not 2, and outside challenges it serves only as a default
    // point.
    return challengeID == 0 || (challenge == 0 ? defaultSpawnPoint : challengeID == challenge);
}

void PlayerSpawnPoint::Equip() {
    HXSaveManager::SanitizeItemSets();
    player->powerups = HXSaveManager::WornSet().powerups;
    player->potions = HXSaveManager::WornSet().activePotions;

    const int hero = static_cast<int>(HXSaveManager::character);
    if (characterMusic.HasIndex(hero) && characterMusic[hero]) HXAudio::PlayMusic(characterMusic[hero]);

    if (!powerup || !player->IsPowerupActive(HXPowerup::POWERUP_START)) return;
    powerupInstance = HXStage::InstantiateHXBaseObject(
        powerup, {.at = Vec2(object->Position()) + powerupOffset}, &powerupObjectValidated);
    if (!powerupParent) return;
    powerupInstance->object->SetParent(powerupParent);
    powerupInstance->allowFloatPositions = true;
}

void PlayerSpawnPoint::Tick() {
    // A missing object counts as validated; otherwise a point that made no hero could never switch
    // itself off.
    if (!playerObjectValidated) playerObjectValidated = !player || HXStage::ValidateStageListPos(player);
    if (!powerupObjectValidated)
        powerupObjectValidated =
            !powerupInstance || HXStage::ProcessInstantiatedHXBaseObjectValidation(*powerupInstance);
    if (playerObjectValidated && powerupObjectValidated) SetEnabled(false);
}

}  // namespace headlong
