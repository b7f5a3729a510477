/*
 * Swallows a touching player, turns to its aim, shoots them out and then keeps driving their
 * flight. Catch leads from State_Default to State_Fire, and Fire leads back with `boostTimer` set;
 * while that runs, State_Default renews the shot's velocity, and when it has run out TurnBack
 * swings the barrel home. `targetPlayer` ties the stages together, naming the player from the
 * catch until the boost ends or something else catches them.
 */
#include "game/stage_objects/as/as_player_cannon.hpp"

#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "game/items/effects/explosion.hpp"
#include "game/items/effects/guard_flash.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/hx_common.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr std::string_view kBoostClip = "BoostRing";
constexpr float kSmokeEvery = 2;  ///< Ticks.
constexpr float kFlashTicks = 15;
constexpr float kGuardTicks = 30;
constexpr float kInvincibleTicks = 15;

}  // namespace

DESCRIBE_CLASS(ASPlayerCannon, HXBaseObject) {
    FIELDS(hbTouch, targetAngle, targetLayer, turnSpeed, launchSpeed, duration, sfxRotate, sfxCannonFire);
}

void ASPlayerCannon::CheckContent(const Node& where) const {
    StageObject::CheckContent(where);
    if (turnSpeed <= 0) where.ReportAt("turnSpeed", "a `turnSpeed` of 0 or less never reaches the aim");
}

void ASPlayerCannon::Begin() {
    angle = object->Angle();
    startAngle = angle;
    state = &ASPlayerCannon::State_Default;
    StageObject::Begin();
}

void ASPlayerCannon::Tick() {
    if (HXStage::objectsRegistered) state.Run(*this);
}

void ASPlayerCannon::State_Default() {
    for (HXPlayer& player : HXPlayer::Active()) {
        if (player.IsKOdUnrecoverably()) continue;
        // The timer test keeps the cannon from swallowing again the player it has just fired, who
        // starts from its own middle.
        if (boostTimer <= 0 && !player.IsKOdOrRecovering() &&
            HXCollision::CheckOOBB(*this, hbTouch, player, player.hbTouch))
            return Catch(player);
        if (&player != targetPlayer.Get()) continue;
        // The push lasts only while the boost clip plays, so a player who breaks into another
        // animation is no longer given the shot's velocity.
        if (boostTimer > 0 && player.currentAnimation == kBoostClip) Push(player);
        // Caught by something else.
        if (player.IsIn(&HXPlayer::State_Ball)) targetPlayer = nullptr;
    }
    if (boostTimer > 0) {
        boostTimer -= HXStage::deltaTime;
        smokeTimer += HXStage::deltaTime;
        activationMode = ALWAYS_ACTIVE;
    } else {
        targetPlayer = nullptr;
        TurnBack();
    }
}

void ASPlayerCannon::Catch(HXPlayer& player) {
    hold.Take(player);
    player.SetPlayerAnimation("Rolling");
    player.collisionLayer = MaskOf(targetLayer);
    targetPlayer = &player;
    smokeTimer = 0;
    state = &ASPlayerCannon::State_Fire;
    HXAudio::PlaySfx(sfxRotate);
}

void ASPlayerCannon::Push(HXPlayer& player) {
    player.angle = angle - 90;
    player.velocity = targetVelocity;
    if (smokeTimer < kSmokeEvery) return;
    smokeTimer = 0;
    SmokeBlast::Spawn(player.position);
}

void ASPlayerCannon::TurnBack() {
    const float turn = turnSpeed * HXStage::deltaTime;
    // Clamping with Max and Min lands exactly on `startAngle`, which the equality test below
    // needs: from 3 towards 0 by 2 it goes to 1, then to 0.
    if (angle > startAngle) {
        angle = Max(angle - turn, startAngle);
    } else if (angle < startAngle) {
        angle = Min(angle + turn, startAngle);
    }
    if (angle == startAngle) activationMode = XY_RANGE;
}

void ASPlayerCannon::State_Fire() {
    if (angle != targetAngle) {
        angle = MoveTowards(angle, targetAngle, turnSpeed * HXStage::deltaTime);
        hold.Place(position);
        return;
    }
    Fire();
}

void ASPlayerCannon::Fire() {
    hold = {};
    state = &ASPlayerCannon::State_Default;
    activationMode = ALWAYS_ACTIVE;
    HXAudio::PlaySfx(sfxCannonFire);
    GuardFlash::SpawnOn(*this);
    // Set before the player is looked up, so a cannon whose player has gone still waits out the
    // boost and swings back.
    boostTimer = duration;
    float s = 0;
    float c = 0;
    HXCommon::GetCleanSinCos((angle - 90) * kDegToRad, s, c);
    // The quarter turn taken off above is made up for by the swapped sine and cosine: 90 degrees
    // gives (0, 1), straight up, and 0 gives (1, 0), to the right.
    targetVelocity = Vec2(-s, c) * launchSpeed;
    HXPlayer* const player = targetPlayer.Get();
    if (!player) return;
    if (!player->IsKOdOrRecovering()) player->Hold(HXPlayer::HoldFor::Throw);
    player->genericTimer = duration;
    player->angle = angle - 90;
    player->SetPlayerAnimation(kBoostClip);
    player->jumpReleaseFlag = false;
    player->jumpAbilityFlag = false;
    player->boostCount = 0;
    player->onGround = false;
    player->flash.AtLeast(kFlashTicks);
    player->guardTime = Max(player->guardTime, kGuardTicks);
    player->invincibilityTime = Max(player->invincibilityTime, kInvincibleTicks);
    player->position = position;
    player->velocity = targetVelocity;
}

}  // namespace headlong
