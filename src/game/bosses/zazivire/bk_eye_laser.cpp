/*
 * Takes one pooled laser shot from idle through charge and fire, then back to idle. Activate
 * starts the charge, State_Charging drives the warning pictures from a single 0-to-1 timer, and
 * State_Fire strikes with the hit box until the "Fire" clip raises `animationFinished`. Clip and
 * code share the box: the clip switches it on, the code sets its height. Reset has to come before
 * Activate, which does not clear the timers itself.
 */
#include "game/bosses/zazivire/bk_eye_laser.hpp"

#include "engine/animation/animator.hpp"
#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/bosses/zazivire/clip_checks.hpp"
#include "game/items/projectiles/charge_particle.hpp"
#include "game/player/hazard_hit.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr Color kWarnClear{0, 0.5f, 1, 0};
constexpr Color kWarnSolid{0, 0.5f, 1, 1};
constexpr Color kStarClear{1, 1, 1, 0};

}  // namespace

DESCRIBE_CLASS(BKEyeLaser, HXBaseObject) {
    FIELDS(star, warn1, warn2, beam, burst, chargeTime, animationFinished, hbAttack, beamWidth, sfxFire);
    EVENTS(ShakeScreen);
}

void BKEyeLaser::CheckContent(const Node& where) const {
    StageObject::CheckContent(where);
    if (!star || !warn1 || !warn2 || !beam || !burst)
        where.Report("it needs its five pictures: `star`, `warn1`, `warn2`, `beam` and `burst`");
    if (!useRotation) where.Report("it needs `useRotation`, or its beam and box never turn to its angle");
    if (chargeTime <= 0)
        where.ReportAt("chargeTime", "`chargeTime` must be above 0: the charge divides by it");
    if (!ClipKeys(*object, "Fire", "animationFinished"))
        where.Report(
            "its clip \"Fire\" must key `animationFinished`, or the laser never goes back to its pool");
    if (!ClipKeys(*object, "Fire", "hbAttack.enabled"))
        where.Report("its clip \"Fire\" must key `hbAttack.enabled`, or the beam hurts nobody");
    if (!ClipCalls(*object, "Fire", "ShakeScreen")) where.Report("its clip \"Fire\" must call `ShakeScreen`");
}

void BKEyeLaser::Begin() {
    timer = 0;
    state = &BKEyeLaser::State_Idle;
    ShowAll(false);
    anim = object->Get<Animator>();
    if (anim) anim->SetEnabled(false);
    StageObject::Begin();
}

// A copy keeps the activation that its spawner gives it.
void BKEyeLaser::ObjectCreated() {
    Reset();
}

// Runs when a copy is created and again before Despawn, so a laser waiting in the pool is hidden,
// with its box off and its timers at 0. It leaves `activationMode` and `animationFinished` alone.
void BKEyeLaser::Reset() {
    if (anim) anim->SetEnabled(false);
    state = &BKEyeLaser::State_Idle;
    if (star) star->color = kWhite;
    timer = particleTimer = 0;
    ShowAll(false);
    hbAttack.enabled = false;
    hbAttack.top = hbAttack.bottom = 0;
}

void BKEyeLaser::ShowAll(bool shown) {
    for (const Ref<SpriteRenderer>& part : {star, warn1, warn2, beam, burst}) {
        if (part) part->SetEnabled(shown);
    }
}

void BKEyeLaser::Tick() {
    state.Run(*this);
}

void BKEyeLaser::Activate() {
    state = &BKEyeLaser::State_Charging;
    warn1->SetEnabled(true);
    warn1->object->SetActive(true);
    warn2->object->SetActive(true);
    warn2->SetEnabled(true);
    warn2->color = kWarnClear;
    star->SetEnabled(true);
    star->object->SetActive(true);
    activationMode = ALWAYS_ACTIVE;
}

void BKEyeLaser::ShakeScreen() {
    HXCamera::Shake(kShake);
}

void BKEyeLaser::State_Charging() {
    // `deltaTime` counts sixtieths of a second: with `chargeTime` 0.5 a full tick adds 1/30, so
    // the charge lasts about 30 ticks.
    timer += HXStage::deltaTime / 60 / chargeTime;
    particleTimer += HXStage::deltaTime / 60;
    // At most one particle a tick: a full tick adds about 0.0167 s, already past 0.01, and the
    // excess is dropped.
    if (particleTimer >= kParticleEvery) {
        ChargeParticle::DrawInto(Vec2(object->Position()), kParticleRadius);
        particleTimer = 0;
    }
    warn2->object->SetLocalScale({1, 1 - timer, 1});
    warn2->color = Lerp(kWarnClear, kWarnSolid, timer);
    // The glint fades as it swells: at timer 0.5 it has scale 1 and is half transparent.
    star->color = Lerp(kStarClear, kWhite, 1 - timer);
    const float size = Lerp(0.0f, 2.0f, timer);
    star->object->SetLocalScale({size, size, 1});
    if (timer < 1) return;
    warn1->SetEnabled(false);
    warn2->SetEnabled(false);
    state = &BKEyeLaser::State_Fire;
    anim->SetEnabled(true);
    star->SetEnabled(true);
    beam->SetEnabled(true);
    burst->SetEnabled(true);
    anim->Play("Fire", 0);
    HXAudio::PlaySfx(sfxFire);
}

void BKEyeLaser::State_Fire() {
    // Nothing in this class's code clears the flag, so the clip must do it at its start; a reused
    // laser would otherwise retire on the value left by its last shot.
    if (animationFinished) {
        Reset();
        return Despawn();
    }
    star->object->SetLocalAngle(star->object->LocalAngle() + HXStage::deltaTime / 60 * kStarSpin);
    // Rewritten every firing tick, so the box follows `beamWidth`: 166 gives 83 above the centre
    // line and 83 below.
    hbAttack.top = beamWidth * 0.5f;
    hbAttack.bottom = -beamWidth * 0.5f;
    // One catch costs one hurt and the grace that follows it: struck again every few ticks, a hero could
    // never leave the beam.
    HazardHit{.box = hbAttack, .hurt = {.damage = 1}, .rehitWindow = std::nullopt}.Strike(*this);
}

}  // namespace headlong
