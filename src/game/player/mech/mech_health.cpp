#include "engine/animation/animator.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/math/random.hpp"
#include "engine/render/renderer.hpp"
#include "game/items/effects/debris.hpp"
#include "game/items/effects/explosion.hpp"
#include "game/items/effects/scatter.hpp"
#include "game/player/hx_player.hpp"
#include "game/player/mech/mech_contacts.hpp"
#include "game/player/mech/player_zev2000.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/damage/boss_weakpoint.hpp"
#include "game/runtime/hx_resources.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"

namespace headlong {
namespace {

constexpr float kTicksPerFlashPhase = 5;
constexpr float kShieldInvincibility = 90;
constexpr float kFlinchTicks = 30;

constexpr float kSmoulderTicks = 140;
constexpr float kWreckedTicks = 350;
constexpr float kTicksPerExplosion = 8;
constexpr Vec2 kExplosionSpread{160, 200};
constexpr float kLightShake = 10;
constexpr float kHeavyShake = 40;

Vec2 WreckVelocity() {
    const float sideways = Random::Float(-16, 16);
    return {sideways, Random::Float(18, 32) - 0.75f * Abs(sideways)};
}

}  // namespace

void PlayerZEV2000::UpdateHitFlash() {
    // It is open to hits again in the frame in which the weak point's time runs out.
    invincible = weakPoint->invincibility > HXStage::deltaTime;
    if (weakPoint->invincibility <= 0) return SetMaterial(HXResources::MATERIAL_DEFAULT);
    for (flashTime += HXStage::deltaTime; flashTime >= kTicksPerFlashPhase;
         flashTime -= kTicksPerFlashPhase) {
        SetMaterial(mat ? HXResources::MATERIAL_LOWFLASH : HXResources::MATERIAL_DEFAULT);
        mat = !mat;
    }
}

void PlayerZEV2000::SetMaterial(int materialID) {
    for (const Ref<Renderer>& part : render) part->material = HXResources::material[materialID];
}

void PlayerZEV2000::UpdateHealth() {
    const float damage = healthBuffer - weakPoint->health;
    if (damage > 0 && targetPlayer->shieldHealth >= 1) {
        LetShieldTakeHit();
    } else if (damage > 0) {
        PassDamageToRider(damage);
    }
    healthBuffer = weakPoint->health;
    if (targetPlayer->health > flinchHealth + flinchHealthInterval) flinchHealth += flinchHealthInterval;
}

void PlayerZEV2000::LetShieldTakeHit() {
    targetPlayer->invincibilityTime = 0;
    targetPlayer->Action_ShieldHurt();
    weakPoint->invincibility = kShieldInvincibility;
    weakPoint->health = healthBuffer;
}

void PlayerZEV2000::PassDamageToRider(float damage) {
    HXSaveManager::perfectRun = false;
    targetPlayer->health -= damage / healthConversionFactor;
    if (!ded && targetPlayer->health <= flinchHealth) Flinch();
    if (targetPlayer->health < 0) Die();
}

void PlayerZEV2000::Flinch() {
    targetPlayer->health = flinchHealth;
    flinchHealth -= flinchHealthInterval;
    weakPoint->invincibility = flinchInvulnTime;
    BreakOffAttacks();
    state = &PlayerZEV2000::State_Flinch;
    HXAudio::PlaySfx(HXAudio::SFX_HIT_BOSS);
    if (targetPlayer->health <= 0) HXAudio::PlaySfx(sfxLowHealth);
}

void PlayerZEV2000::Die() {
    ded = true;
    BreakOffAttacks();
    state = &PlayerZEV2000::State_Death;
}

void PlayerZEV2000::BreakOffAttacks() {
    EndDashEffects();
    genericFlag = false;
    ShowJets(false);
    ShowShoulderJets(false);
    jetChannel->Stop();
    chargeChannel->Stop();
    CancelTargeting();
    ToggleOutline(false);
    anim->Play("KO");
}

void PlayerZEV2000::State_Flinch() {
    UpdateHitFlash();
    UpdateHealth();
    MechContacts::Run(MechContacts::All().magnet, *this);
    RequestZoom();
    genericTimer += HXStage::deltaTime;
    if (genericTimer < kFlinchTicks) return;
    genericTimer = 0;
    anim->Play("Float");
    state = &PlayerZEV2000::State_Playable;
}

void PlayerZEV2000::State_Death() {
    genericTimer += HXStage::deltaTime;
    RequestZoom();
    if (genericTimer < kSmoulderTicks) {
        Smoulder();
    } else if (genericFlag) {
        targetPlayer->Action_CrushSilent();
        HXCamera::Shake(kHeavyShake);
        genericFlag = false;
        genericTimer = kSmoulderTicks;
        velocity = {};
    } else if (genericTimer < kWreckedTicks) {
        BlowApart();
        genericTimer = kWreckedTicks;
    }
}

void PlayerZEV2000::Smoulder() {
    if (!genericFlag) {
        genericFlag = true;
        HXCamera::SetCameraTarget(Ref<Object>(object));
        SetMaterial(HXResources::MATERIAL_DEFAULT);
    }
    explodeTimer += HXStage::deltaTime;
    if (explodeTimer <= kTicksPerExplosion) return;
    explodeTimer = Random::Float(-2, 1);
    Explosion::Spawn(position + Scatter(kExplosionSpread));
    HXAudio::PlayStaticSfx(sfxBigExplode);
    HXCamera::Shake(kLightShake);
}

void PlayerZEV2000::BlowApart() {
    const Array<Asset<Sprite>>& pieces =
        IsVadod(targetPlayer->characterID) ? deathSpritesVadod : deathSprites;
    for (int i = 0; i < pieces.Count(); ++i) {
        if (const Ref<Debris> piece = Debris::Throw(position, WreckVelocity(), pieces[i]))
            piece->angle = render[i]->object->Angle();
    }
    HXCamera::Shake(kHeavyShake);
    deathExplosion = Instantiate(deathExplosion, {.at = position});
    anim->SetEnabled(false);
    HXStage::DismantleBoss(*object);
    HXAudio::PlaySfx(sfxBossExplode);
}

}  // namespace headlong
