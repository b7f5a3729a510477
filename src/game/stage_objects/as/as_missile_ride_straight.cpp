/*
 * Flies missiles in once a boss's bar moves out, lets a hero board one that has stopped, and
 * carries him along a straight line to the far side. Boarding one missile sends the others off
 * too, staggered and with their colliders off. `start` and `end` are offsets from where the object
 * was placed, which `startOffset` keeps. Approach and flight share Move, which places the rider
 * after the missile. WaitFor reads the same states to tell a hero when to wait and when to walk
 * aboard.
 */
#include "game/stage_objects/as/as_missile_ride_straight.hpp"

#include <cmath>

#include "engine/audio/audio_source.hpp"
#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/physics/collider.hpp"
#include "game/hud/boss/hx_boss_hud.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/audio_check.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"

namespace headlong {
namespace {

constexpr float kArrivalSpeed = 20;       ///< Pixels per tick as it flies in.
constexpr float kApproachBraking = 1500;  ///< Pixels before its stop where it brakes.
constexpr float kApproachDrag = 0.2f;     ///< Pixels per tick per tick.
constexpr float kFlightBraking = 1800;    ///< Pixels before the end where it brakes.
constexpr float kFlightDrag = 0.25f;
constexpr float kFlightAccel = 0.2f;
constexpr float kTopSpeed = 30;
constexpr float kStagger = 20;  ///< Ticks between the missiles that fly on without a rider.

}  // namespace

DESCRIBE_CLASS(ASMissileRideStraight, HXBaseObject) {
    FIELDS(hbTouch, start, end, jetFlame, targetBossHud, sfxLaunch);
}

void ASMissileRideStraight::CheckContent(const Node& where) const {
    StageObject::CheckContent(where);
    // Braking takes a share of the line's direction off both speeds and stops them at 0. A line to
    // the left or downward would have a negative share, which adds speed instead.
    if (end.x <= start.x || end.y < start.y)
        where.ReportAt("end", "`end` must lie right of `start` and not below it: it would never brake");
}

void ASMissileRideStraight::Begin() {
    state = &ASMissileRideStraight::State_Default;
    startOffset = Vec2(object->Position());
    boxCollider = object->Get<Collider>();
    audioChannel = AudioCheck::CreateSource("ASMissileRideAudioSource", object);
    audioChannel->clip = sfxLaunch;
    audioChannel->playOnEnable = false;
    audioChannel->loop = true;
    StageObject::Begin();
}

void ASMissileRideStraight::Tick() {
    if (!HXStage::objectsRegistered) return;
    audioChannel->volume = HXSaveManager::volumeSfx;
    state.Run(*this);
    seat.Flicker(jetFlame);
}

void ASMissileRideStraight::State_Default() {
    // Held out of the way until the bar leaves; the approach puts back the height it was placed
    // at.
    position.y = kParkedY;
    if (targetBossHud->GetState() != HXBossHud::STATE_MOVE_OUT) return;
    state = &ASMissileRideStraight::State_Approach;
    position.y = startOffset.y;
    velocity.x = kArrivalSpeed;
    activationMode = ALWAYS_ACTIVE;
}

void ASMissileRideStraight::State_Approach() {
    // From 20 at 0.2 a tick, braking takes 100 ticks and about 1000 pixels. So `start.x` sets
    // where braking begins, 1500 pixels earlier, and not the exact point of rest.
    if (position.x > startOffset.x + start.x - kApproachBraking)
        velocity.x = Max(velocity.x - kApproachDrag * HXStage::deltaTime, 0.0f);
    if (!seat.hold.Rider() && velocity.x <= 0) LookForABoarder();
    Move();
}

void ASMissileRideStraight::LookForABoarder() {
    for (HXPlayer& player : HXPlayer::Active()) {
        // The hero has to stand on something and be above the missile's own position, so touching
        // it from below or in a jump doesn't board it.
        if (!MissileSeat::MayBoard(player) || !player.onGround || player.position.y <= position.y) continue;
        if (!HXCollision::CheckOOBB(*this, hbTouch, player, player.hbTouch)) continue;
        seat.Board(player, *this);
        audioChannel->Play();
        state = &ASMissileRideStraight::State_Fly;
        int k = 0;
        for (ASMissileRideStraight& other : Active()) {
            if (&other == this) continue;
            other.state = &ASMissileRideStraight::State_Fly;
            other.launchTimer = -kStagger * static_cast<float>(++k);
        }
        // One rider is enough; going on would let a second hero board the same missile and set the
        // waits again.
        return;
    }
}

void ASMissileRideStraight::State_Fly() {
    const float t = HXStage::deltaTime;
    if (!HXStage::IsPaused() && sfxLaunch && !audioChannel->IsPlaying()) audioChannel->Play();
    if (!seat.hold.Rider() && boxCollider) boxCollider->SetEnabled(false);
    // Both speeds change in proportion to this direction, so the path stays straight and they
    // reach 0 together. That is why testing `velocity.x` alone is enough to arrive.
    b = std::atan2(end.y - start.y, end.x - start.x);
    const Vec2 along{std::cos(b), std::sin(b)};
    // At the top speed of 30, braking at 0.25 takes 120 ticks and about 1800 pixels, which is the
    // distance left here. A slower missile stops short of `end`. Speeding up to 30 takes 150
    // ticks.
    if (position.x > startOffset.x + end.x - kFlightBraking) {
        velocity.x = Max(velocity.x - along.x * kFlightDrag * t, 0.0f);
        velocity.y = Max(velocity.y - along.y * kFlightDrag * t, 0.0f);
        if (velocity.x <= 0) Arrive();
    } else if (launchTimer < 0) {
        // A missile without a rider waits here: the second of the others starts at -40 and speeds
        // up after 40 ticks.
        launchTimer += t;
    } else {
        velocity.x = Min(velocity.x + along.x * kFlightAccel * t, along.x * kTopSpeed);
        velocity.y = Min(velocity.y + along.y * kFlightAccel * t, along.y * kTopSpeed);
    }
    Move();
    seat.ZoomOut();
}

void ASMissileRideStraight::Move() {
    position += velocity * HXStage::deltaTime;
    const float z = object->Position().z;
    object->SetPosition({std::floor(position.x), std::floor(position.y), z});
    seat.PlaceRider(*this);
}

void ASMissileRideStraight::Arrive() {
    seat.SetDown();
    // Turns back on what the flight turned off for a missile without a rider, so that it can be
    // stood on.
    if (boxCollider) boxCollider->SetEnabled(true);
    state = &ASMissileRideStraight::State_Rest;
    audioChannel->Stop();
}

WaitHint ASMissileRideStraight::WaitFor(const HXPlayer& hero) {
    constexpr float kComesWithin = 1500;  ///< Pixels past where a parked missile flies in from.
    // Aboard, the hero keeps still until the missile has stopped at the far side.
    if (seat.hold.Rider() == &hero) return {.waits = true};
    const bool parked = state == &ASMissileRideStraight::State_Default;
    if (!parked && state != &ASMissileRideStraight::State_Approach) return {};
    // With a missile placed at x 1000, a hero between 1000 and 2500 waits while it is parked. Once
    // it flies in, the limit is the missile's own x, so a hero it hasn't reached yet gets no hint.
    const float until = parked ? startOffset.x + kComesWithin : position.x;
    if (hero.position.x < startOffset.x || hero.position.x > until) return {};
    // It waits while the missile comes in, then walks onto its back, without a jump that would clear it.
    return {.waits = true, .walksOn = state == &ASMissileRideStraight::State_Approach && velocity.x <= 0};
}

}  // namespace headlong
