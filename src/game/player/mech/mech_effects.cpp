#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/content/catalog.hpp"
#include "engine/math/random.hpp"
#include "engine/render/material.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/time.hpp"
#include "game/items/effects/dust.hpp"
#include "game/player/mech/player_zev2000.hpp"
#include "game/runtime/audio/audio_check.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/stage/stage_time.hpp"
#include "game/save/settings.hpp"

namespace headlong {
namespace {

constexpr float kSlowestWithJets = 0.5f;
constexpr float kTicksPerPuff = 2;
constexpr float kPuffSpeed = 5;
constexpr int kPuffScatter = 12;
constexpr float kQuietestEngine = 0.3f;
constexpr float kSpeedOfLoudestEngine = 32;

constexpr float kFaintestGlow = 0.05f;
constexpr float kLargestGlow = 1.4f;
constexpr int kBehindTheMech = -1;

void SetAllActive(const Array<Ref<Object>>& objects, bool active) {
    for (const Ref<Object>& each : objects) each->SetActive(active);
}

void Start(AudioSource& channel, const Asset<AudioClip>& clip, bool loop) {
    channel.clip = clip;
    channel.loop = loop;
    channel.Play();
}

}  // namespace

void PlayerZEV2000::ShowJets(bool show) {
    jetsOn = show;
    SetAllActive(jets, show);
}

void PlayerZEV2000::ShowShoulderJets(bool show) {
    shoulderJetsOn = show;
    SetAllActive(shoulderJets, show);
}

void PlayerZEV2000::UpdateJets() {
    ShowJets(!bottomProxy->onGround || Abs(velocity.x) >= kSlowestWithJets || shooting);
    ShowShoulderJets(dashing);

    dustTimer += StageTime::deltaTime;
    if (dustTimer >= kTicksPerPuff) {
        if (jetsOn) BlowDust(jets);
        if (shoulderJetsOn) BlowDust(shoulderJets);
    }
    if (dustTimer > kTicksPerPuff) dustTimer = 0;
    UpdateEngineSound();
}

void PlayerZEV2000::BlowDust(const Array<Ref<Object>>& flames) const {
    const float facing = SpriteFacing();
    for (const Ref<Object>& flame : flames) {
        const Vec2 blast(-kPuffSpeed, Random::Int(0, kPuffScatter));
        Dust::Blow({.at = Vec2(flame->Position()),
                    .velocity = Rotated(blast, flame->Angle() * facing) * Vec2(facing, 1),
                    .sortingOrder = kBehindTheMech});
    }
}

void PlayerZEV2000::MakeAudioChannels() {
    jetChannel = AudioCheck::CreateSource("BFFJetLoopSource", object);
    chargeChannel = AudioCheck::CreateSource("BFFChargeLoopSource", object);
}

void PlayerZEV2000::UpdateEngineSound() {
    if (jetsOn) {
        jetChannel->volume =
            Max(Abs(velocity.x) / kSpeedOfLoudestEngine, kQuietestEngine) * Settings::volumeSfx;
        if (!jetChannel->IsPlaying()) Start(*jetChannel, sfxMove, true);
    } else if (jetChannel->IsPlaying()) {
        HXAudio::PlaySfx(sfxStop);
        jetChannel->Stop();
    }
}

void PlayerZEV2000::UpdateChargeSound() {
    if (!chargingShot && !chargingDash) {
        playChargeSound = false;
        chargeChannel->Stop();
        return;
    }
    if (!playChargeSound) {
        playChargeSound = true;
        chargeSoundTime = sfxCharge ? sfxCharge->Length() : 0;
        Start(*chargeChannel, sfxCharge, false);
    }
    chargeSoundTime -= StageTime::frameTime;
    if (chargeSoundTime <= 0 && !chargeChannel->IsPlaying()) Start(*chargeChannel, sfxChargeLoop, true);
}

void PlayerZEV2000::SetUpOutline() {
    for (const Ref<SpriteRenderer>& part : object->Child(0)->GetAllInChildren<SpriteRenderer>()) {
        const Ref<Object> copy = CreateObject("Charge Glow", part->object);
        copy->SetLayer(part->object->Layer());
        const Ref<SpriteRenderer> glow = copy->Add<SpriteRenderer>();
        glow->sprite = part->sprite;
        glow->sortingOrder = kBehindTheMech;
        glow->material = FindAsset<Material>("MatSilhouette");
        outlines.push_back({glow, part});
    }
    ToggleOutline(false);
}

void PlayerZEV2000::ToggleOutline(bool on) {
    for (const BFFOutlineObject& outline : outlines) outline.currentSprite->SetEnabled(on);
}

void PlayerZEV2000::UpdateOutline() {
    const float charge = Min(Max(chargeTime / 2, chargeDashMod - 1), 1);
    const bool glows = charge >= kFaintestGlow;
    if (glows != outlineActive) ToggleOutline(glows);
    outlineActive = glows;
    if (!glows) return;

    outlinePulse += charge * outlineGrowSpeed * Time::fixedDeltaTime;
    const float size = Clamp((1 + std::sin(outlinePulse)) * outlineGrowFactor * charge + 1, 1, kLargestGlow);
    float dashShare = chargeDashMod > 1 ? 1 : 0;
    if (chargeTime > 0 && chargeDashMod > 1) dashShare = (std::sin(outlinePulse / 2) + 1) / 2;
    for (const auto& [glow, part] : outlines) {
        glow->sprite = part->sprite;
        glow->color = Lerp(outlineColShoot, outlineColDash, dashShare);
        glow->object->SetLocalScale(size, size, 1);
    }
}

}  // namespace headlong
