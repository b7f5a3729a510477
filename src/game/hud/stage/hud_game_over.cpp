#include "engine/scene/scenes.hpp"
#include "engine/scene/world.hpp"
#include "game/hud/elements/easing.hpp"
#include "game/hud/elements/hx_hud_digit.hpp"
#include "game/hud/stage/hx_hud_master.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"

namespace headlong {
namespace {

constexpr float kFinalKnockOut = 250;      ///< The player's `genericTimer` once its attempt has ended.
constexpr float kGameOverBlocked = -9999;  ///< A `recoveryTimer` that never runs out.
constexpr float kBlockedBelow = -9990;
constexpr float kCentreX = 320;
constexpr float kTextLag = 10;
constexpr float kTextHoldTicks = 60;
constexpr float kTextLeaveSpeed = 16;
constexpr float kTextGoneX = 1000;

}  // namespace

void HXHudMaster::BlockGameOver() {
    if (gameOverText) gameOverText->object->SetActive(false);
    if (targetPlayer) targetPlayer->recoveryTimer = kGameOverBlocked;
}

void HXHudMaster::FollowKnockOut() {
    const HXPlayer& player = *targetPlayer;
    const bool isDefeated = player.IsIn(&HXPlayer::State_Defeat);
    if (!player.IsIn(&HXPlayer::State_Ball_Inert)) isDead = false;
    if (player.IsKOd(true) || isDefeated) {
        isDead = true;
    } else if (!isDead) {
        return ShowAfterKnockOut();
    }

    if (player.genericTimer < kFinalKnockOut && player.recoveryTimer >= HXPlayer::RECOVERY_TIME) EndAttempt();

    const bool isOutOfLives =
        player.recoveryTimer < HXPlayer::RECOVERY_TIME && player.genericTimer >= -1 && player.lives == 0;
    // A race lost to a rival, or a bout lost here, is tried again rather than over: no game over is said.
    if (isOutOfLives && !isDefeated && !retryAfterKnockOut) {
        if (player.recoveryTimer <= kBlockedBelow) return;
        Object& text = *gameOverText->object;
        text.SetActive(true);
        gameOverText->SetDigitValue(0);
        gameOverTimer = 0;
        const Vec3 at = text.LocalPosition();
        text.SetLocalPosition(EaseToward(at.x, kCentreX, kTextLag), at.y, at.z);
    }
    // The text says the hero is back only once she is: a defeat with lives left keeps her down too.
}

// The attempt is over: the stage starts again while there are lives, and otherwise the game goes on to the
// continue screen.
void HXHudMaster::EndAttempt() {
    HXPlayer& player = *targetPlayer;
    player.genericTimer = kFinalKnockOut;
    player.nextAttack = 0;
    HXStage::timeEnabled = false;
    HXAudio::FadeMusic();

    const HXStage& stage = *HXStage::currentStage;
    // Without a retry menu to take over, a stage that asks for one ends as any other would, rather than
    // standing paused for good.
    if ((stage.showRetryMenu || retryAfterKnockOut) && pfHudRetry) {
        HXStage::SetStageRunning(false, false);
        HXAudio::PauseSfx();
        Instantiate(pfHudRetry);
        gameOverText->object->SetParent(nullptr, Keep::WorldPose);
    } else {
        const bool restarts = player.lives > 0 || (stage.finalBossStage && HXStage::onFinalBoss);
        if (restarts && !HXStage::checkpointEnabled) {
            HXStage::checkpointFaceLeft = false;
            HXStage::checkpointPos = {0, 0};
        }
        if (!restarts) {
            // Out of lives, the fight is over: the next visit to the stage plays its lead-in again.
            HXStage::onFinalBoss = HXStage::finalBossPhase2 = false;
            HXSaveManager::menuToLoad =
                HXSaveManager::demoMode ? HXSaveManager::MENU_TITLE : HXSaveManager::MENU_CONTINUE;
        }
        HXScreenTransition::WipeTo(restarts ? std::string_view(Scenes::CurrentName()) : "MainMenu");
        HXAudio::PlayMenuSfx(HXAudio::SFX_NEXT);
    }

    const bool costsALife = !player.IsIn(&HXPlayer::State_Defeat) && !retryAfterKnockOut;
    if (costsALife && HXSaveManager::assistRevive != 1) player.lives = Max(player.lives - 1, 0);
    HXSaveManager::Local_KO();
}

// After a knock-out that the player came back from, the text says so, waits, and leaves to the right while
// the clock and the music run again.
void HXHudMaster::ShowAfterKnockOut() {
    if (!gameOverText || !gameOverText->object->IsActive() || enableNoDeathFailures) return;
    gameOverText->SetDigitValue(1);
    if (gameOverTimer == 0) {
        HXStage::timeEnabled = true;
        HXAudio::PlayMusic();
    }
    const float dt = HXStage::deltaTime;
    gameOverTimer += dt;
    Object& text = *gameOverText->object;
    const Vec3 at = text.LocalPosition();
    const float speed = gameOverTimer < kTextHoldTicks ? 0 : kTextLeaveSpeed;
    const float x = Min(at.x + speed * dt, kTextGoneX);
    text.SetLocalPosition(x, at.y, at.z);
    if (x >= kTextGoneX) {
        text.SetActive(false);
        gameOverTimer = 0;
    }
}

}  // namespace headlong
