/*
 * Runs a drill bit through a timed cycle and lets it hurt or skid the players it meets. One clock,
 * genericTimer, picks the phase in State_Default, and the phases change offset and turnSpeed. Spin
 * and Place then turn these into a picture and a position, and TouchPlayers tests the bit where it
 * now stands, so the order within Tick matters. Whether sounds are heard is worked out last, so a
 * phase goes by the view of the tick before.
 */
#include "game/stage_objects/ph/ph_drillbit.hpp"

#include <algorithm>
#include <cmath>

#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/math/random.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/world.hpp"
#include "game/items/effects/debris.hpp"
#include "game/player/hazard_hit.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/collision/hx_collision.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr float kSpikeDamage = 0.5f;
constexpr float kSkidTicks = 3;
constexpr float kSpinDown = 0.05f;  ///< Frames per tick per tick, once it is out.
constexpr float kGritEvery = 2;     ///< Ticks.
constexpr float kGritSpread = 30;   ///< Degrees either way.
constexpr float kGritOut = 32;
constexpr float kGritGravity = -0.7f;

}  // namespace

DESCRIBE_CLASS(PHDrillbit, HXBaseObject) {
    FIELDS(delay, delayOffset, holdLength, distance, outSpeed, inSpeed, frames, digSprite, digOffset, hbSpike,
           element, soundRange, sfxOut, sfxIn, warningOffset, damageDelayMax);
}

void PHDrillbit::CheckContent(const Node& where) const {
    // Spin takes a remainder by the number of frames, so an empty list would divide by zero.
    if (frames.empty()) where.Report("a drill bit needs the frames of its spin");
}

void PHDrillbit::Begin() {
    colliderDrill = object->Get<Collider>();
    childRenderer = object->GetAllInChildren<SpriteRenderer>();
    start = Vec2(object->Position());
    // Only the first cycle starts here; DrawBack sets the clock to 0, so bits with equally long
    // cycles keep their stagger.
    genericTimer = delayOffset;
    offset = distance;
    state = &PHDrillbit::State_Default;
    useRotation = true;
    useScaling = true;
    StageObject::Begin();
    object->SetActive(false);
}

void PHDrillbit::Tick() {
    if (StageTime::objectsRegistered) state.Run(*this);
    Spin();
    Place();
    TouchPlayers();
    const Ref<HXCamera>& camera = HXCamera::stageCamera;
    playSounds = camera && position.x >= camera->left - soundRange &&
                 position.x <= camera->right + soundRange && position.y >= camera->bottom - soundRange &&
                 position.y <= camera->top + soundRange;
}

void PHDrillbit::Spin() {
    const int count = frames.Count();
    // By the tick, not the frame, so that it spins as fast at any frame rate.
    turnOffset += turnSpeed * HXStage::deltaTime;
    // With 8 frames, 7.5 + 2 gives 9.5, which wraps to 1.5 and shows frame 1.
    if (turnOffset > static_cast<float>(count)) turnOffset -= static_cast<float>(count);
    const int frame = ((static_cast<int>(turnOffset) % count) + count) % count;
    for (int i = 1; i < childRenderer.Count(); ++i) childRenderer[i]->sprite = frames[frame];
}

void PHDrillbit::Place() {
    scale.x = direction == FACING_RIGHT ? 1.0f : -1.0f;
    // start is the place of the bit when fully out: offset runs from distance, such as -300, up to
    // 0.
    position = start + Direction(angle) * offset * Facing();
}

void PHDrillbit::TouchPlayers() {
    for (HXPlayer& player : HXPlayer::Active()) {
        if (player.IsKOdUnrecoverably()) continue;
        // Renewed while the spin is fast, without cutting short a longer skid.
        if (turnSpeed > kSkidSpin && player.onGround && colliderDrill &&
            player.colliderGround == colliderDrill)
            player.skidTimer = std::max(player.skidTimer, kSkidTicks);
        if (player.invincibilityTime > 0 || !HXCollision::CheckOOBB(*this, hbSpike, player, player.hbTouch)) {
            damageDelay = 0;
            continue;
        }
        damageDelay += HXStage::deltaTime;
        if (damageDelay >= damageDelayMax)
            HazardHit::Touch(hbSpike, {.damage = kSpikeDamage, .element = element}).On(player, *this);
    }
}

void PHDrillbit::State_Default() {
    genericTimer += HXStage::deltaTime;
    const float t = genericTimer;
    if (t <= delay) return;
    // With a delay of 60, a warning of 30 and a hold of 90, it waits through 60, warns until 90,
    // is out until 180 and then draws back.
    if (t < delay + warningOffset) {
        Warn();
    } else if (t < delay + warningOffset + holdLength) {
        ComeOut();
    } else {
        DrawBack();
    }
}

void PHDrillbit::Warn() {
    // The flag is set even out of hearing, so the sound does not start late when the view arrives
    // mid-warning. DrawBack needs it set to play its own sound.
    if (!soundPlayed) {
        soundPlayed = true;
        if (playSounds) HXAudio::PlaySfx(sfxOut);
    }
    offset = std::min(offset + HXStage::deltaTime, 0.0f);
    turnSpeed = kWarningSpin;
    digTimer += HXStage::deltaTime;
    if (digTimer > kGritEvery) {
        ThrowGrit();
        digTimer = 0;
    }
}

void PHDrillbit::ThrowGrit() {
    const float heading =
        angle + Random::Float(-kGritSpread, kGritSpread) + (direction == FACING_LEFT ? 180 : 0);
    // Measured from start, not position, so the grit leaves a fixed spot while the bit is still
    // behind it.
    const Vec2 from = start + Direction(angle) * digOffset * Facing() + Direction(heading) * kGritOut;
    const Vec2 flight{CosDeg(heading) * Random::Float(6, 10), SinDeg(heading) * Random::Float(6, 10) + 2};
    Glass::Throw(from, flight, digSprite, kGritGravity);
}

void PHDrillbit::ComeOut() {
    const float t = HXStage::deltaTime;
    // The way out counts towards holdLength. From -270 at 10 a tick it takes 27 ticks, and only
    // the rest of the hold is spent standing out.
    if (offset < 0) {
        offset = std::min(offset + outSpeed * t, 0.0f);
        turnSpeed = kWarningSpin;
    } else {
        turnSpeed = std::max(turnSpeed - kSpinDown * t, 0.0f);
    }
}

void PHDrillbit::DrawBack() {
    if (soundPlayed) {
        soundPlayed = false;
        if (playSounds) HXAudio::PlaySfx(sfxIn);
    }
    turnSpeed = kWarningSpin;
    offset = std::max(offset - inSpeed * HXStage::deltaTime, distance);
    if (offset <= distance) genericTimer = 0;
}

}  // namespace headlong
