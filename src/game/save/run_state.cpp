/*
 * Carries the player's condition and the stage clock across a reload of the stage, and works out
 * what a collected crystal brings. A `Local_` method copies the old player into the static fields,
 * and `StageStart` hands them to the new one if a checkpoint is enabled. The character goes into
 * the save game instead, so `Restore` does not touch it.
 */
#include "game/save/run_state.hpp"

#include "engine/base/startup.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/runtime/stage_player.hpp"
#include "game/save/slot_data.hpp"

namespace headlong {
namespace {

using Run = RunState;

constexpr int kMostCrystals = 9999;
constexpr int kMostLives = 9;
constexpr int kCrystalsPerPetal = 20;
constexpr float kEnergyTicksPerCrystal = 5;

const OnStartup forgetRun([] {
    Run::health = -1;
    Run::energy = 0;
    Run::stageCrystals = Run::stageTotalCrystals = Run::stageCores = Run::shieldHealth = 0;
    Run::lives = Run::shieldID = Run::milliSeconds = Run::seconds = Run::minutes = Run::KOs = 0;
    Run::hasSpecialItem = Run::perfectRun = Run::guardlessRun = false;
    Run::activatedDialogZones = Run::stageDoorFlags = {};
    Run::previousStage = Run::previousBoss = "";
    Run::previousCheckpointPos = {};
});

void Store(const StagePlayer& player) {
    SlotData::character = player.characterID;
    Run::health = player.health;
    Run::energy = player.energy;
    Run::stageCrystals = player.crystals;
    Run::stageTotalCrystals = player.totalCrystals;
    Run::stageCores = player.cores;
    Run::lives = player.lives;
    Run::shieldID = player.shieldID;
    Run::shieldHealth = player.shieldHealth;
    Run::hasSpecialItem = player.hasSpecialItem;
}

void Restore(StagePlayer& player) {
    // Health alone has a value that means nothing was stored. The other fields are copied as they
    // stand, so a store has to come before a start from a checkpoint.
    if (Run::health >= 0) player.health = Run::health;
    player.energy = Run::energy;
    player.crystals = Run::stageCrystals;
    player.totalCrystals = Run::stageTotalCrystals;
    player.cores = Run::stageCores;
    player.lives = Run::lives;
    player.shieldID = Run::shieldID;
    player.shieldHealth = Run::shieldHealth;
    player.hasSpecialItem = Run::hasSpecialItem;
}

void CountTowardsPetal(StagePlayer& player) {
    const bool hasFireShield = player.shieldID == StagePlayer::SHIELD_FIRE && player.shieldHealth > 0;
    // Losing the fire shield throws the count away: after 19 crystals, one taken without the
    // shield sets it back to 0.
    player.crystalsToPetalDrop = hasFireShield ? player.crystalsToPetalDrop + 1 : 0;
    if (player.crystalsToPetalDrop < kCrystalsPerPetal) return;
    player.crystalsToPetalDrop = 0;
    player.DropPetal();
}

void GrantLife(StagePlayer& player) {
    // The countdown starts over even at nine lives, when only the display and the jingle follow.
    // Left at 0, it would bring this on again with the very next crystal.
    player.crystals = player.extraLifeCost;
    if (player.lives < kMostLives) ++player.lives;
    player.ShowExtraLife();
    HXAudio::PlayJingle(HXAudio::JINGLE_1UP);
}

}  // namespace

void RunState::Local_SceneChange() {
    targetPlayer = FindObject<StagePlayer>(StagePlayer::kFirstPlayerName);
    if (targetPlayer) Store(*targetPlayer);
    // The clock is taken even when there is no player, but a current stage has to exist.
    milliSeconds = HXStage::currentStage->milliSeconds;
    seconds = HXStage::currentStage->seconds;
    minutes = HXStage::currentStage->minutes;
}

void RunState::Local_Restart() {
    // Has to come first: it stores the crystals and cores of this moment, which those of the
    // checkpoint then replace. The clock is not set back, so the time since the checkpoint still
    // counts.
    Local_SceneChange();
    HXStage::eventIsActive = HXStage::onFinalBoss = HXStage::finalBossPhase2 = false;
    if (!targetPlayer) return;
    shieldHealth = shieldID = 0;
    stageTotalCrystals = HXStage::checkpointTotalCrystals;
    stageCores = HXStage::checkpointCores;
    if (SlotData::character == HXCharacterID::DIZIRADAV) {
        SlotData::character = HXCharacterID::VADOD;
        hasSpecialItem = true;
    }
}

void RunState::Local_KO() {
    Local_SceneChange();
    if (!targetPlayer) return;
    shieldHealth = shieldID = 0;
    // Unlike a restart, this keeps the crystals and cores as they were at the knock-out.
    health = targetPlayer->healthMax;
    energy = 0;
}

void RunState::StageStart(Ref<StagePlayer> p) {
    if (!HXStage::checkpointEnabled) {
        perfectRun = guardlessRun = true;
        KOs = 0;
        return;
    }
    targetPlayer = p;
    if (p) Restore(*p);
    HXStage::currentStage->milliSeconds = milliSeconds;
    HXStage::currentStage->seconds = seconds;
    HXStage::currentStage->minutes = minutes;
}

void RunState::AddCrystal(StagePlayer& collector) {
    // `crystals` counts down to the next life, while `totalCrystals` counts up and stops at 9999.
    --collector.crystals;
    if (collector.totalCrystals < kMostCrystals) ++collector.totalCrystals;
    collector.energy += kEnergyTicksPerCrystal * collector.energyRecoverRate;
    CountTowardsPetal(collector);
    if (collector.crystals <= 0) GrantLife(collector);
}

}  // namespace headlong
