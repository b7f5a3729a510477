/*
 * Checks the active heroes against the zone on each tick, and turns the answer into a jolt at the
 * crossing, a lift while airborne inside, and a hum. `beenHere` carries the last crossing from
 * tick to tick: Enter runs only while it is clear and sets it, Leave only while it is set and
 * clears it. The lift is added to the hero's own velocity, on top of whatever else moves it.
 */
#include "game/stage_objects/bf/bf_low_gravity_zone.hpp"

#include <algorithm>

#include "engine/audio/audio_source.hpp"
#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/math/random.hpp"
#include "engine/scene/object.hpp"
#include "game/items/effects/sparkle.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/audio_check.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/collision/hx_collision.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {

DESCRIBE_CLASS(BFLowGravityZone, HXBaseObject) {
    FIELDS(hbTouch, gravityForce, sfxSplash, sfxCrashIn, sfxCrashOut, sfxLoop);
}

void BFLowGravityZone::CheckContent(const Node& where) const {
    if (!hbTouch.enabled || hbTouch.right <= hbTouch.left || hbTouch.top <= hbTouch.bottom)
        where.ReportAt("hbTouch", "a low-gravity zone needs an enabled area of some width and height");
}

void BFLowGravityZone::Begin() {
    // Without a loop sound no channel is made, and Hum then does nothing.
    if (sfxLoop) {
        audioChannel = AudioCheck::CreateSource("BFLowGravityZoneAudioSource", object);
        audioChannel->clip = sfxLoop;
        audioChannel->loop = true;
        audioChannel->volume = 1;
    }
    StageObject::Begin();
}

void BFLowGravityZone::Tick() {
    if (!StageTime::objectsRegistered || !HXPlayer::IsRegistered()) return;
    bool someoneInside = false;
    for (HXPlayer& player : HXPlayer::Active()) {
        // A hero down for good is passed over: it neither keeps the hum going nor sets off Enter
        // or Leave.
        if (player.IsKOdUnrecoverably(false)) continue;
        if (!Holds(player)) {
            if (beenHere) Leave(player);
            continue;
        }
        someoneInside = true;
        if (!beenHere) Enter(player);
        // With no force set, the flutter limits are left alone too, since BearUp sets both.
        if (!player.onGround && gravityForce != 0) BearUp(player);
    }
    Hum(someoneInside);
}

bool BFLowGravityZone::Holds(const HXPlayer& player) const {
    // Curling up or hanging on inside therefore counts as going out, and letting go as a new
    // entry, jolt and all.
    if (player.IsIn(&HXPlayer::State_Ball, &HXPlayer::State_Hanging)) return false;
    return HXCollision::CheckAABB(*this, hbTouch, player, player.hbTouch);
}

void BFLowGravityZone::Enter(HXPlayer& player) {
    beenHere = true;
    // The larger value wins, so a longer stun already running is not cut short.
    player.hitStun = std::max(player.hitStun, kJoltStun);
    player.flash.AtLeast(kJoltFlash);
    HXAudio::PlaySfx(sfxCrashIn);
    HXAudio::PlaySfx(sfxSplash);
    Spray(player);
}

// Coming out gives the same jolt and a sound of its own, but no splash or spray.
void BFLowGravityZone::Leave(HXPlayer& player) {
    beenHere = false;
    player.hitStun = std::max(player.hitStun, kJoltStun);
    player.flash.AtLeast(kJoltFlash);
    HXAudio::PlaySfx(sfxCrashOut);
}

// The faster it falls, the harder it is borne up: twice as hard at 15 a tick.
void BFLowGravityZone::BearUp(HXPlayer& player) const {
    // The floor of 1 gives a rising hero the plain force; at -30 a tick the factor is 3.
    const float falling = std::max(1.0f, 1 - player.velocity.y / kFallForDouble);
    player.velocity.y += gravityForce * falling * HXStage::deltaTime;
    player.flutterStartVelocity = kFlutterLimit;
    player.flutterVelocityCap = kFlutterLimit;
}

void BFLowGravityZone::Spray(const HXPlayer& player) const {
    if (!Sparkle::IsRegistered()) return;
    for (int i = 0; i < kSprayCount; ++i) {
        const Vec2 offset{Random::Float(-kSprayScatter.x, kSprayScatter.x),
                          Random::Float(-kSprayScatter.y, kSprayScatter.y)};
        const Ref<Sparkle> sparkle = Sparkle::Spawn(player.position + offset);
        if (!sparkle) return;
        sparkle->xOffset = offset.x;
        sparkle->yOffset = offset.y;
        sparkle->decel = kSprayDecel;
        // The drop is capped before the jitter: a hero falling at 12 sheds sparkles at -2, give or
        // take 4, while one rising at 8 throws them at 8, give or take 4.
        sparkle->velocity = {
            kSprayCarry * player.velocity.x + Random::Float(-kSprayJitter, kSprayJitter),
            std::max(player.velocity.y, kSprayFallLimit) + Random::Float(-kSprayJitter, kSprayJitter)};
    }
}

// Its hum is heard while a hero is inside, and pauses with the stage through its `AudioCheck`.
void BFLowGravityZone::Hum(bool someoneInside) {
    if (!audioChannel) return;
    // Started only when silent, so the loop runs on instead of beginning again each tick.
    if (someoneInside && !audioChannel->IsPlaying()) audioChannel->Play();
    if (!someoneInside && audioChannel->IsPlaying()) audioChannel->Stop();
}

}  // namespace headlong
