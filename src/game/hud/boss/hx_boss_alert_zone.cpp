/*
 * Watches a fixed rectangle and raises the boss alert on the first late step that finds the player
 * or a listed object inside it. Begin fixes the edges, LateTick finds a player and runs both
 * tests, and SetOff latches before it shows the banner, fades the music and strengthens the boss,
 * each only where its conditions hold. The banner's halves report their end through events, which
 * clear the references kept here.
 */
#include "game/hud/boss/hx_boss_alert_zone.hpp"

#include "engine/content/description.hpp"
#include "game/hud/boss/boss_alert_banner.hpp"
#include "game/hud/boss/hx_boss_hud.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/damage/hx_base_enemy.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/runtime/stage_player.hpp"
#include "game/save/hx_save_manager.hpp"

namespace headlong {
namespace {

constexpr float kPlayerSearchRange = 100000;
// The banner runs just under the gauges along the top of the screen, which it would otherwise cover.
constexpr Vec2 kBarAt{0, -88};
constexpr Vec2 kTextAt{320, -88};

}  // namespace

DESCRIBE_CLASS(HXBossAlertZone, Component) {
    FIELDS(range, displayWarning, sfxBossAlert, fadeMusic, bossToChange, bossHealth, bossHealthToFlinch,
           bossDesperationHealth, bossHudMaxHealth, bossHudMaxPetals, reactToPlayers, doNotAlert,
           objectsToReactTo);
}

void HXBossAlertZone::Begin() {
    if (HXSaveManager::gameMode == HXGameMode::CINEMATIC) {
        object->SetActive(false);
        return;
    }
    // Worked out once, so the rectangle stays where it is if the object moves later. An object at
    // x 1000 with a range.x of 200 covers 800 to 1200.
    const Vec2 at = object->Position();
    edgeLeft = at.x - range.x;
    edgeRight = at.x + range.x;
    edgeTop = at.y + range.y;
    edgeBottom = at.y - range.y;
    bossAlertBar = nullptr;
    bossAlertText = nullptr;
}

void HXBossAlertZone::LateTick() {
    if (isSetOff || !HXStage::objectsRegistered) return;
    if (!reactToPlayers && objectsToReactTo.empty()) return;
    // Looked up even when only objects can set the zone off, since StrengthenForVadod depends on
    // which hero is playing.
    if (!targetPlayer) {
        targetPlayer = HXStage::currentStage->playerInstance_HXPlayer;
        if (!targetPlayer)
            targetPlayer = HXStage::FindNearestPlayer<StagePlayer>(*object, kPlayerSearchRange);
    }
    if (IsSetOffByThePlayer() || IsSetOffByAnObject()) SetOff();
}

bool HXBossAlertZone::IsInside(Vec2 point) const {
    // Strict on all four sides: a point on an edge is outside, and a range of zero holds nothing.
    return edgeLeft < point.x && point.x < edgeRight && edgeBottom < point.y && point.y < edgeTop;
}

bool HXBossAlertZone::IsSetOffByThePlayer() const {
    // doNotAlert holds back the hero alone; a listed object can still set the zone off while such
    // a hero is playing.
    return reactToPlayers && targetPlayer && !doNotAlert.Contains(targetPlayer->characterID) &&
           IsInside(targetPlayer->position);
}

bool HXBossAlertZone::IsSetOffByAnObject() const {
    for (const Ref<HXBaseObject>& listed : objectsToReactTo) {
        if (!listed) continue;
        if (IsInside(listed->allowFloatPositions ? Vec2(listed->object->Position()) : listed->position))
            return true;
    }
    return false;
}

void HXBossAlertZone::SetOff() {
    isSetOff = true;
    if (displayWarning) ShowBanner();
    if (fadeMusic) HXAudio::FadeMusic();
    StrengthenForVadod();
}

void HXBossAlertZone::ShowBanner() {
    if (bossAlertBar) bossAlertBar->RequestDestroy();
    bossAlertBar = BossAlertBar::Spawn(kBarAt);
    if (bossAlertBar) {
        bossAlertBar->BossAlertBarExpired.Subscribe(this, &HXBossAlertZone::OnBossAlertBarExpired);
        bossAlertBar->Go();
    }
    if (bossAlertText) bossAlertText->RequestDestroy();
    bossAlertText = BossAlertText::Spawn(kTextAt);
    if (bossAlertText) {
        bossAlertText->BossAlertTextExpired.Subscribe(this, &HXBossAlertZone::OnBossAlertTextExpired);
        bossAlertText->Go();
    }
    HXAudio::PlaySfx(sfxBossAlert);
}

void HXBossAlertZone::OnBossAlertBarExpired(BossAlertBar& expired) {
    expired.BossAlertBarExpired.Unsubscribe(this);
    // The comparison keeps a newer bar's reference when an older one is the one reporting its end.
    if (bossAlertBar.Get() == &expired) bossAlertBar = nullptr;
}

void HXBossAlertZone::OnBossAlertTextExpired(BossAlertText& expired) {
    expired.BossAlertTextExpired.Unsubscribe(this);
    if (bossAlertText.Get() == &expired) bossAlertText = nullptr;
}

void HXBossAlertZone::StrengthenForVadod() const {
    if (!bossToChange || !targetPlayer || !IsVadod(targetPlayer->characterID)) return;
    // Casts across to a second base class, which gives null for a boss that does not derive from
    // RuvudeTuning; that boss is left as it is.
    auto* ruvude = dynamic_cast<RuvudeTuning*>(bossToChange.Get());
    if (!ruvude) return;
    ruvude->SetExtraAttacks(true);
    ruvude->OverrideStartHealth(bossHealth, bossHealthToFlinch);
    ruvude->SetDesperationAttackHealth(bossDesperationHealth);
    if (const Ref<HXBossHud> hud = bossToChange->object->Get<HXBossHud>()) {
        // No call is needed to apply these: with a target boss, the HUD compares maxPetals with
        // its row on each late step and rebuilds the row to match.
        hud->maxHealth = bossHudMaxHealth;
        hud->maxPetals = bossHudMaxPetals;
    }
}

}  // namespace headlong
