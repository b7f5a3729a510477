/*
 * Runs a pooled mine through two states: waiting until a hero enters its detection box, then
 * chasing. Begin does the set-up and puts the object to sleep, while ObjectCreated clears the
 * speed and timers so that a reused mine starts from rest. A tick of the chase finds the target,
 * turns, speeds up and moves, beeps and flashes, then checks the time limit and the terrain.
 * `decayTimer`, the ticks spent chasing, sets that limit and also hurries the beeps and the clip.
 * Explode gives the object back, so a state must do nothing more after calling it.
 */
#include "game/bosses/kakugan/kakugan_mine.hpp"

#include <algorithm>

#include "engine/animation/animator.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/math/random.hpp"
#include "engine/math/scalar.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/object.hpp"
#include "game/items/effects/big_explosion.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/audio_check.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/collision/hx_collision.hpp"
#include "game/runtime/hx_resources.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/settings.hpp"

namespace headlong {
namespace {

constexpr float kTargetRange = 10000;
constexpr float kHurryRate = 0.01f;  ///< Of the beeps' pace, per tick of chasing past `kHurryAfter`.
constexpr float kFlashTicks = 3;
constexpr float kPitchSpread = 0.05f;
constexpr float kSpinUp = 0.005f;  ///< Of its clip's speed, per tick of chasing.
constexpr float kBlastShake = 15;

}  // namespace

DESCRIBE_CLASS(KakuganMine, HXBaseObject) {
    FIELDS(hbDetect, hbTouch, turnSpeed, maxSpeed, detectInvinciblePlayers, soundRange, sfxTrigger, sfxBeep,
           sfxExplode);
}

void KakuganMine::CheckContent(const Node& where) const {
    if (!hbDetect.enabled) where.ReportAt("hbDetect", "a mine that sees no one never wakes");
    if (!hbTouch.enabled)
        where.ReportAt("hbTouch", "a mine that touches no one only blows up as it runs out");
    if (maxSpeed <= 0) where.ReportAt("maxSpeed", "a mine without a top speed never moves");
}

void KakuganMine::Begin() {
    audioChannel = AudioCheck::CreateSource("KakuganMineAudioSource", object);
    audioChannel->clip = sfxBeep;
    state = &KakuganMine::State_Default;
    animator = object->Get<Animator>();
    StageObject::Begin();
    object->SetActive(false);
}

void KakuganMine::ObjectCreated() {
    HXBaseObject::ObjectCreated();
    // A chase leaves this at ALWAYS_ACTIVE, so a reused mine has to be put back to waking by
    // range.
    activationMode = XY_RANGE;
    state = &KakuganMine::State_Default;
    moveSpeed = decayTimer = beepTimer = 0;
}

void KakuganMine::Tick() {
    // Read on each tick, so a change of the sound setting reaches a mine that is already beeping.
    if (audioChannel) audioChannel->volume = Settings::volumeSfx;
    playSounds = IsNearView(soundRange);
    if (!HXStage::objectsRegistered) return;
    state.Run(*this);
}

void KakuganMine::State_Default() {
    if (animator) animator->speed = 1;
    if (!HXPlayer::IsRegistered()) return;
    for (HXPlayer& player : HXPlayer::Active()) {
        if (!HXCollision::CheckOOBB(*this, hbDetect, player, player.hbTouch)) continue;
        // With `detectInvinciblePlayers` off, a hero who is still invincible is passed over for
        // now; she wakes the mine on a later tick if she is in the box once that has run out.
        if (!detectInvinciblePlayers && player.invincibilityTime > 0) continue;
        // Points the mine straight at her to begin with; only later turns are held to `turnSpeed`.
        // With several heroes in the box, the last one checked sets the angle.
        moveAngle = AngleOf(player.position - position);
        state = &KakuganMine::State_Follow;
        HXAudio::PlaySfx(sfxTrigger);
        // Once it chases, the mine must no longer depend on its activation range.
        activationMode = ALWAYS_ACTIVE;
    }
}

void KakuganMine::State_Follow() {
    const float dt = HXStage::deltaTime;
    // Looked for anew on each tick, so the mine may change heroes. With none found, `targetAngle`
    // keeps its last value and the chase goes on that way.
    targetPlayer = HXStage::FindNearestPlayer(*this, kTargetRange);
    if (targetPlayer) {
        targetAngle = AngleOf(targetPlayer->position - position);
        // Gone back to its pool, it must not go on to blow up a second time in this tick.
        if (HXCollision::CheckOOBB(*this, hbTouch, *targetPlayer, targetPlayer->hbTouch)) return Explode();
    }
    Turn();
    // From rest, a top speed of 5 is reached after 20 ticks.
    moveSpeed = std::min(moveSpeed + kAcceleration * dt, maxSpeed);
    position += Vec2(CosDeg(moveAngle), SinDeg(moveAngle)) * (moveSpeed * dt);
    Beep();
    Flash();
    decayTimer += dt;
    // The clip runs at 1.5 times its speed after 100 ticks of chasing and at twice its speed after
    // 200.
    if (animator) animator->speed = 1 + kSpinUp * decayTimer;
    // Tested after the move, so the mine blows up in the same tick that brings it to the terrain.
    if (decayTimer > kChaseTicks || HXCollision::CheckTerrainCircleThroughPlatforms(*this, kTerrainRadius))
        Explode();
}

// The short way round, by no more than its turn speed.
void KakuganMine::Turn() {
    // Gives a gap from -180 up to 180. From 350 to 10 degrees: 10 - 350 + 540 = 200, less 180 is
    // +20, not -340. A target exactly behind gives -180, so it turns clockwise.
    const float gap = Wrap(targetAngle - moveAngle + 540, 360) - 180;
    moveAngle += Clamp(gap, -turnSpeed, turnSpeed) * HXStage::deltaTime;
}

// Once every 20 ticks, and faster after 140 of chasing.
void KakuganMine::Beep() {
    const float dt = HXStage::deltaTime;
    // The pace jumps as the limit is passed: after 150 ticks it is 1 + 0.01 * 150 = 2.5 per tick,
    // so a beep comes every 8 ticks instead of every 20.
    beepTimer += decayTimer > kHurryAfter ? (1 + kHurryRate * decayTimer) * dt : dt;
    if (beepTimer < kBeepEvery) return;
    beepTimer = 0;
    // Set before the sound is considered, so the mine still flashes when it is out of hearing.
    flashTime = kFlashTicks;
    if (!playSounds || !audioChannel) return;
    audioChannel->pitch = Random::Float(1 - kPitchSpread, 1 + kPitchSpread);
    audioChannel->Play();
}

void KakuganMine::Flash() {
    const Ref<Renderer> shown = FlashedRenderer();
    // The material is swapped only as a flash starts and as it ends. With frames of one tick, the
    // 3 ticks are used up over three calls and the fourth restores the default.
    if (flashTime > 0) {
        flashTime -= HXStage::deltaTime;
        if (!flashing && shown) shown->material = HXResources::material[HXResources::MATERIAL_LOWFLASH];
        flashing = true;
    } else if (flashing) {
        if (shown) shown->material = HXResources::material[HXResources::MATERIAL_DEFAULT];
        flashing = false;
    }
}

Ref<Renderer> KakuganMine::FlashedRenderer() const {
    return object->GetInChildren<Renderer>();
}

void KakuganMine::Explode() {
    HXCamera::Shake(kBlastShake);
    HXAudio::PlaySfx(sfxExplode);
    BigExplosion::Spawn(position);
    // Comes last, since the explosion is placed by `position` and the mine goes back to its pool
    // here.
    HXStage::DestroyStageObject(this);
}

}  // namespace headlong
