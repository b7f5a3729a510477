/*
 * Runs the lead-in to a boss fight as a chain of states, led on mostly by the hero's x. State_1
 * finds the hero, and either jumps to the end through QuickRetry or starts the first rumble;
 * State_2 and State_3 wait for the next two lines, State_4 fades the cover and opens the entrance,
 * and State_Done idles. The light change runs beside the chain from Tick, switched on by
 * `changeLight`.
 */
#include "game/stage_objects/bf/bf5_boss_intro.hpp"

#include "engine/base/log.hpp"
#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/render/material.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/object.hpp"
#include "game/bosses/zazivire/zazivire.hpp"
#include "game/hud/stage/hx_hud_master.hpp"
#include "game/lighting/hx_lighting.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/items.hpp"

namespace headlong {
namespace {

constexpr float kBlueFrom = 0.1f, kBlueTo = 1;
constexpr float kGreenFrom = 0.2f, kGreenTo = -0.5f;
constexpr float kRedFrom = 0.8f, kRedTo = -0.5f;
constexpr float kCoverFade = 0.5f;  ///< Of its colour, per second.

}  // namespace

DESCRIBE_CLASS(BF5BossIntro, Component) {
    FIELDS(hud, playerSpawnPos, boss, shake1, shake2, unhideBG, sfxShake, bgmRumble, hidebg, hideCol,
           entrance);
}

void BF5BossIntro::CheckContent(const Node& where) const {
    if (!boss || !playerSpawnPos || !hidebg || !entrance || !hud)
        where.Report("it needs its `boss`, `playerSpawnPos`, `hidebg`, `entrance` and `hud`");
    if (!(shake1 < shake2 && shake2 < unhideBG))
        where.Report("its lines must run `shake1` < `shake2` < `unhideBG`, or the lead-in stops halfway");
    else if (playerSpawnPos && playerSpawnPos->Position().x <= unhideBG)
        where.ReportAt("playerSpawnPos", "`playerSpawnPos` must lie right of `unhideBG`, in the arena");
}

void BF5BossIntro::Begin() {
    state = &BF5BossIntro::State_1;
}

void BF5BossIntro::Tick() {
    state.Run(*this);
    if (changeLight) ChangeLight();
}

void BF5BossIntro::ChangeLight() {
    // Dividing by the ticks in a second makes the change last one second.
    lightingTimer = Clamp01(lightingTimer + HXStage::deltaTime / HXStage::kTicksPerSecond);
    const Ref<Component>& view = HXStage::currentStage->playerFOV;
    // The flag stays set here, so the final light is still applied once a view exists.
    if (!view) return;
    const float t = lightingTimer;
    const std::span<Object* const> parts = view->object->Children();
    if (parts.size() >= 2) {
        parts[0]->SetLocalScale(t, t, 0);
        parts[1]->SetLocalScale(t / 2, t / 2, 0);
    }
    if (HXLighting::current && HXLighting::current->lightingMat) {
        HXLighting::current->SetSubtraction(
            {Lerp(kRedFrom, kRedTo, t), Lerp(kGreenFrom, kGreenTo, t), Lerp(kBlueFrom, kBlueTo, t)});
    }
    // Cleared only after the values for 1 have been applied, so the change doesn't stop short of
    // its end.
    if (t >= 1) changeLight = false;
}

void BF5BossIntro::State_1() {
    if (!HXStage::objectsRegistered) return;
    // Two ticks pass and the third goes on. The count then keeps falling below zero, so the gate
    // stays open while the hero walks to the first line.
    if (--frameCount > 0) return;
    if (!targetPlayer) targetPlayer = HXStage::currentStage->GetPlayerInstance_HXPlayer();
    if (!targetPlayer) return;
    if (HXStage::currentStage->finalBossStage && HXStage::onFinalBoss) return QuickRetry();
    if (targetPlayer->position.x <= shake1) return;
    HXAudio::PlaySfx(sfxShake);
    HXAudio::StopMusic();
    state = &BF5BossIntro::State_2;
    HXCamera::Shake(kFirstShake);
    changeLight = true;
    hud->onlyShowHealth = false;
}

// Once: a spawn point left of the cover's line must not run the retry again every frame.
void BF5BossIntro::QuickRetry() {
    HXPlayer& player = *targetPlayer;
    changeLight = true;
    // Full at once: Tick runs ChangeLight right after the state, so the final light can show in
    // the same tick.
    lightingTimer = 1;
    HXAudio::PlayMusic(bgmRumble, 0);
    hud->onlyShowHealth = false;
    hidebg->color = kClear;
    boss->targetPlayer = targetPlayer;
    boss->QuickStart();
    log::Info("({}, {})", player.position.x, player.position.y);
    log::Info("Triggered quick start");
    const Vec2 spawn = Vec2(playerSpawnPos->Position());
    player.position = spawn;
    player.object->SetPosition(spawn);
    // A hero still settling at the checkpoint would be put back there.
    HXStage::checkpointPos = spawn;
    log::Info("({}, {})", player.position.x, player.position.y);
    state = &BF5BossIntro::State_Done;
    GiveBackLives(player);
}

// As a fresh start of the stage would give them, without its crystals.
void BF5BossIntro::GiveBackLives(HXPlayer& player) const {
    const bool checkpoint = HXStage::checkpointEnabled;
    player.lives = kRetryLives;
    // Looked up before the loop, so the order of the powerups doesn't matter: without a
    // checkpoint, a drain leaves 0 whether an extra stock is listed before or after it. With
    // neither drain nor checkpoint, 2 lives and two extra stocks make 4.
    const bool drains = player.IsPowerupActive(HXPowerup::STOCK_DRAIN);
    for (const HXPowerup powerup : player.powerups) {
        switch (powerup) {
            case HXPowerup::EXTRA_STOCK:
                if (!drains && !checkpoint) ++player.lives;
                break;
            case HXPowerup::MINUS_STOCK:
                if (!drains && !checkpoint) --player.lives;
                break;
            case HXPowerup::STOCK_DRAIN:
                if (!checkpoint) player.lives = 0;
                break;
            case HXPowerup::ONE_HIT_KO: player.health = 0; break;
            default: break;
        }
    }
    // Added after the drain, so potions count even then: 8 units give 2 lives.
    if (!player.potions.empty() && !checkpoint) player.lives += player.potions[0] / kPotionUnitsPerStock;
}

// It relies on the `targetPlayer` that State_1 made sure of. A hero who crosses two lines at once
// still sets off the stages in order, one state a tick.
void BF5BossIntro::State_2() {
    if (targetPlayer->position.x <= shake2) return;
    HXAudio::PlaySfx(sfxShake);
    state = &BF5BossIntro::State_3;
    HXAudio::PlayMusic(bgmRumble, 0);
    HXCamera::Shake(kSecondShake);
}

void BF5BossIntro::State_3() {
    if (targetPlayer->position.x > unhideBG) state = &BF5BossIntro::State_4;
}

void BF5BossIntro::State_4() {
    // At half a unit per second the cover takes two seconds to clear, and the entrance opens only
    // after that.
    timer = Clamp01(timer + HXStage::deltaTime / HXStage::kTicksPerSecond * kCoverFade);
    hidebg->color = Lerp(hideCol, kClear, timer);
    if (timer < 1) return;
    entrance->SetActive(true);
    state = &BF5BossIntro::State_Done;
}

}  // namespace headlong
