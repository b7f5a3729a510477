/*
 * Speeds players up in three ways: a ring catches one and throws it, a ramp holds ground speed at
 * or above a minimum, and a gate of orbs starts a timed bonus. Ring and ramp both grant their
 * protection through Guard and note the boosted player in targetPlayer. The ring forgets that
 * player when its countdown ends, the ramp when the player no longer stands on its collider. The
 * gate goes one way, from idle to collected, then destroys its orbs and itself.
 */
#include "game/gimmicks/boosters/boosters.hpp"

#include <algorithm>
#include <cmath>

#include "engine/content/description.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/world.hpp"
#include "game/gimmicks/riders.hpp"
#include "game/items/effects/guard_flash.hpp"
#include "game/player/hx_player.hpp"
#include "game/player/mech/player_zev2000.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/collision/hx_collision.hpp"
#include "game/runtime/hx_child_sprite.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr float kGuardAfterFlash = 15;  ///< The guard outlasts the flash by this.
constexpr float kRampFlash = 15;
constexpr float kRampGuard = 30;
constexpr float kGateCloseX = 6;  ///< Pixels per tick that a collected gate's orbit shrinks.
constexpr float kGateCloseY = 12;
constexpr float kGateLinger = 40;
constexpr float kOrbitSpeed = 2;

/// What a boost gives: the air moves back, and a guarded, flashing while.
void Guard(HXPlayer& player, float flash, float guard, float invincibility) {
    Riders::RefreshAirMoves(player);
    // Flash and guard are raised to at least the given times, so a longer one already running is
    // not cut short.
    player.flash.AtLeast(flash);
    player.guardTime = std::max(player.guardTime, guard);
    Riders::GrantLaunchGuard(player, invincibility);
}

}  // namespace

DESCRIBE_CLASS(BoostRing, HXBaseObject) {
    FIELDS(hbTouch, launchSpeed, duration, invincibilityTime, reverseWhenLeft, blockInput, sfxBoost);
}

DESCRIBE_CLASS(BoostRamp, HXBaseObject) {
    FIELDS(launchSpeed, sfxBoost);
}

DESCRIBE_CLASS(SpeedGate, HXBaseObject) {
    FIELDS(gateWidth, gateHeight, childOrbs, orbSprites, flashSprite, hbTouch, sfxGate, bgmSpeedGate);
}

// The ring.

void BoostRing::Begin() {
    StageObject::Begin();
    // The stage switches it on when it comes near the view.
    object->SetActive(false);
}

void BoostRing::Tick() {
    if (HXStage::objectsRegistered) state.Run(*this);
}

void BoostRing::State_Default() {
    for (HXPlayer& player : HXPlayer::Active()) {
        if (player.IsKOdUnrecoverably()) continue;
        // Zero means the ring is free; the sign of any other value gives the direction of the
        // boost. Once Catch has set it, players later in the loop take the other branch, so a
        // second one is not caught during the boost.
        if (boostTimer == 0) {
            const bool rolling = player.IsIn(&HXPlayer::State_Ball, &HXPlayer::State_Ball_Physics,
                                             &HXPlayer::State_Ball_Vulnerable);
            if (!rolling && HXCollision::CheckOOBB(player, player.hbTouch, *this, hbTouch)) Catch(player);
        } else if (targetPlayer.Get() == &player && player.currentAnimation == "BoostRing") {
            // Aiming again each tick replaces whatever else changed the velocity. A player who
            // leaves the BoostRing animation is no longer steered, though the timer runs on.
            player.noFlutter = true;
            Aim(player, boostTimer > 0);
        }
    }
    if (boostTimer == 0) return;
    // Either sign moves toward 0 and is clamped there, so the exact comparison below is met: at
    // deltaTime 1 a reversed boost of 30 runs -30, -29 and so on up to 0.
    boostTimer = boostTimer > 0 ? std::max(boostTimer - HXStage::deltaTime, 0.0f)
                                : std::min(boostTimer + HXStage::deltaTime, 0.0f);
    activationMode = ALWAYS_ACTIVE;
    if (boostTimer != 0) return;
    activationMode = XY_RANGE;
    targetPlayer = nullptr;
}

void BoostRing::Catch(HXPlayer& player) {
    if (blockInput) {
        player.Hold(HXPlayer::HoldFor::Throw);
        player.genericTimer = duration;
        player.SetPlayerAnimation("BoostRing");
    } else if (!player.IsKOdOrRecovering() && !player.IsIn(&HXPlayer::State_Ball_Inert)) {
        player.ReleaseIntoAir();
        player.SetPlayerAnimation("BoostRing");
    }
    player.Action_StopSound();
    player.Action_StopVoice();
    player.onGround = false;
    Guard(player, invincibilityTime, invincibilityTime + kGuardAfterFlash, invincibilityTime);
    player.position = position;

    const bool forward = !(reverseWhenLeft && player.direction == FACING_LEFT);
    Aim(player, forward);
    boostTimer = forward ? duration : -duration;
    targetPlayer = &player;
    GuardFlash::SpawnOn(*this);
    HXAudio::PlaySfx(sfxBoost);
}

void BoostRing::Aim(HXPlayer& player, bool forward) const {
    // The bike's pose leans a quarter turn less.
    const float turn = player.characterID == HXCharacterID::DIZIRADAV ? 90 : 0;
    // Forwards this is a quarter turn back from the ring's angle, in reverse a quarter turn on,
    // both less a full turn. For a ring at 0, -450 gives a velocity of (launchSpeed, 0) and -270
    // gives (-launchSpeed, 0). The extra `turn` changes the pose and leaves the velocity alone.
    const float along = forward ? angle - 450 : angle - 270;
    player.angle = along + turn;
    player.velocity = launchSpeed * Vec2(-SinDeg(along), CosDeg(along));
}

// The ramp.

void BoostRamp::Begin() {
    colliderRamp = object->Get<Collider>();
    StageObject::Begin();
}

void BoostRamp::Tick() {
    if (HXStage::objectsRegistered) state.Run(*this);
}

void BoostRamp::State_Default() {
    for (HXPlayer& player : HXPlayer::Active()) {
        if (player.IsKOdUnrecoverably()) continue;
        const bool onRamp = player.colliderGround == colliderRamp;
        if (onRamp) {
            // The sign of launchSpeed decides which way counts as faster: at -12, a player moving
            // at 5 is set to -12, while one at -15 keeps that speed.
            player.groundVel = launchSpeed > 0 ? std::max(player.groundVel, launchSpeed)
                                               : std::min(player.groundVel, launchSpeed);
            player.DropGroundFallbackTimer();
        }
        if (onRamp && player.onGround && targetPlayer.Get() != &player) Boost(player);
        if (targetPlayer.Get() == &player && !onRamp) targetPlayer = nullptr;
    }
}

void BoostRamp::Boost(HXPlayer& player) {
    if (!player.IsKOdOrRecovering()) {
        player.Hold(HXPlayer::HoldFor::Guard);
        player.SetPlayerAnimation("GuardAir");
    }
    player.airDrag = false;
    Guard(player, kRampFlash, kRampGuard, kRampFlash);
    // Comes on top of the minimum set in State_Default: with launchSpeed 10, a player arriving at
    // 4 is first raised to 10 and then leaves here at 20.
    player.groundVel += launchSpeed;
    targetPlayer = &player;
    player.DropGroundFallbackTimer();
    GuardFlash::SpawnOn(*this);
    HXAudio::PlaySfx(sfxBoost);
}

// The gate.

void SpeedGate::Begin() {
    if (const Ref<SpriteRenderer> own = object->Get<SpriteRenderer>()) own->sprite = nullptr;
    StageObject::Begin();
}

void SpeedGate::Tick() {
    // The state has to run first. On the first tick it swaps the templates for copies before Orbit
    // moves them, and on the last it empties childOrbs, so Orbit does not reach destroyed orbs.
    state.Run(*this);
    Orbit();
}

void SpeedGate::Orbit() {
    const int n = childOrbs.Count();
    for (int i = 0; i < n; ++i) {
        HXChildSprite& orb = *childOrbs[i];
        // Spaces the orbs evenly: four of them sit 0, 90, 180 and 270 degrees past spinTimer. The
        // loop needs an orbSprites entry for each orb and no null in childOrbs.
        const float t = spinTimer + 360.0f / static_cast<float>(n) * static_cast<float>(i);
        orb.xOffset = CosDeg(t) * gateWidth;
        orb.yOffset = SinDeg(t) * gateHeight;
        // Orbs on the near side of the orbit are bigger and in front.
        const float near = 0.75f + 0.25f * CosDeg(t);
        orb.object->SetLocalScale(near, near, 1);
        if (orb.childSprite) {
            orb.childSprite->sortingOrder = static_cast<int>(2 * CosDeg(t) + 2);
            orb.childSprite->sprite = orbSprites[i];
        }
    }
    spinTimer += kOrbitSpeed * HXStage::deltaTime;
    if (spinTimer >= 360) spinTimer -= 360;
}

void SpeedGate::MakeOrbs() {
    for (Ref<HXChildSprite>& orb : childOrbs) {
        // Each entry is replaced by its own copy, so the templates keep their values. Setting
        // createObjects afterwards stops a later tick from copying the copies.
        const Ref<Object> copy = Instantiate(Ref<Object>(orb->object), {.position = object->Position()});
        orb = copy->Get<HXChildSprite>();
        orb->parentObject = this;
    }
    createObjects = true;
}

void SpeedGate::State_Idle() {
    if (!createObjects) MakeOrbs();
    for (HXPlayer& player : HXPlayer::Active()) {
        // The first player through changes the state, so others touching the gate later in this
        // loop collect nothing.
        if (state != &SpeedGate::State_Idle || player.IsKOdOrRecovering()) continue;
        if (HXCollision::CheckOOBB(player, player.hbTouch, *this, hbTouch)) {
            activationMode = ALWAYS_ACTIVE;
            Collect(player);
        }
    }
    for (PlayerZEV2000& mech : PlayerZEV2000::Active()) {
        if (mech.targetPlayer && HXCollision::CheckOOBB(mech, mech.collisionBox, *this, hbTouch))
            Collect(*mech.targetPlayer);
    }
}

void SpeedGate::Collect(HXPlayer& player) {
    HXAudio::PlaySfx(sfxGate);
    HXAudio::PlayJingle(bgmSpeedGate);
    HXAudio::currentJingle = HXAudio::JINGLE_SPEEDGATE;
    state = &SpeedGate::State_Collected;
    // Set, not added, so another gate refills the bonus to kBonus and does not stack it.
    player.bonusBarTimer = kBonus;
}

void SpeedGate::State_Collected() {
    // The half-axes do not stop at zero. At deltaTime 1 a width of 48 reaches 0 after eight ticks
    // and then turns negative, which carries the orbs through the middle and out the opposite side
    // until kGateLinger has passed.
    gateWidth -= kGateCloseX * HXStage::deltaTime;
    gateHeight -= kGateCloseY * HXStage::deltaTime;
    genericTimer += HXStage::deltaTime;
    if (genericTimer <= kGateLinger) return;
    for (const Ref<HXChildSprite>& orb : childOrbs) {
        if (orb) Destroy(orb->object);
    }
    childOrbs.clear();
    HXStage::DestroyStageObject(this);
}

}  // namespace headlong
