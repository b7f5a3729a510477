#include "engine/animation/animator.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/player/hx_player.hpp"
#include "game/player/mech/mech_contacts.hpp"
#include "game/player/mech/player_zev2000.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr float kStoppingTime = 0.01f;
constexpr float kStandstill = 0.1f;
constexpr float kShootingTicks = 45;
constexpr float kTicksUntilFalling = 3;  ///< Of gravity; a shorter drop is no jump.
constexpr float kLandingShake = 10;
constexpr float kLandingShakeTicks = 30;

constexpr Vec2 kVictoryLook{120, 64};
constexpr float kFullRun = 0.9f;  ///< The share of `moveSpeed` from which the camera looks all the way ahead.
constexpr float kPartialLook = 0.25f;
constexpr float kVerticalLookReach = 1.5f;

void Look(Vec2 offset) {
    HXCamera::stageCamera->lookOffsetX = offset.x;
    HXCamera::stageCamera->lookOffsetY = offset.y;
}

}  // namespace

void PlayerZEV2000::State_Playable() {
    const MechContacts& contacts = MechContacts::All();
    MechContacts::Run(contacts.collecting, *this);
    UpdateHitFlash();
    UpdateHealth();
    MechContacts::Run(contacts.magnet, *this);
    anim->SetBool("IntroCrouch", false);
    RequestZoom();
    if (ded) return;
    if (targetPlayer->state == &HXPlayer::State_Victory) return EjectRider();
    if (state != &PlayerZEV2000::State_Playable) return;

    timeSinceLastFired += HXStage::frameTime;
    Move();
    dashCoolTimer -= HXStage::deltaTime;
    ReadControls();
    SmoothRun();
    UpdateCrouch();
    KeepRiderInside();
    if (dashing) chargeDashing&& useFlyBy ? FlyBy() : Dash();
    UpdateShooting();
    bottomProxy->onGround ? Land() : Fall();
    UpdateLandingShake(kLandingShake);

    anim->SetFloat("yVel", velocity.y);
    anim->SetFloat("xVel", Abs(velocity.x));
    anim->SetBool("ReadyMissile", chargeTime > 1);
    UpdateJets();
    UpdateChargeSound();
    FollowWithCamera();
    MechContacts::Run(contacts.bouncing, *this);
}

void PlayerZEV2000::State_Victory() {
    UpdateHitFlash();
    Move();
    RequestZoom();
    velocity.x = 0;
    if (bottomProxy->onGround) {
        groundVel = velocity.y = 0;
        shooting = false;
        anim->Play("Lift");
        state = &PlayerZEV2000::State_Victory2;
    } else {
        Fall();
    }
    UpdateLandingShake(shakeScreenAmount);

    anim->SetFloat("yVel", 0);
    anim->SetFloat("xVel", 0);
    anim->SetBool("ReadyMissile", false);
    UpdateJets();
    UpdateChargeSound();
    Look(kVictoryLook);
}

void PlayerZEV2000::State_Victory2() {
    Look(kVictoryLook);
}

float PlayerZEV2000::SpriteFacing() const {
    return Sign(object->Child(0)->LocalScale().x);
}

void PlayerZEV2000::Move() {
    groundVel = bottomProxy->groundVel = velocity.x;
    bottomProxy->velocity = velocity;
    HandleSlopes();
    bottomProxy->Process360Movement();
    position = bottomProxy->position - proxyLocal;
}

void PlayerZEV2000::HandleSlopes() {
    const float slope = bottomProxy->groundAngle;
    const bool rises = slope > maxSlopeAngle && slope < 180;
    const bool falls = slope > 180 && slope < 360 - maxSlopeAngle;
    onSteepSlope = rises || falls;
    if (!onSteepSlope) {
        slidingDownSlop = false;
        return;
    }

    const float uphill = rises ? 1 : -1;
    const float steepness = (rises ? slope - maxSlopeAngle : 360 - slope) / (180 - maxSlopeAngle);
    float& speed = bottomProxy->groundVel;
    speed -= uphill * steepness * slopeFallMod * moveSpeed;
    if (!slidingDownSlop && speed * uphill <= slopeMinSpeed) {
        slidingDownSlop = true;
        slopeFallSpeed = uphill * slopeMinSpeed;
    }
    if (!slidingDownSlop) return;
    slopeFallSpeed -= uphill * gravityScale * HXStage::deltaTime;
    speed = slopeFallSpeed;
}

// `onGround` is the mech's own flag, which only other objects set: the terrain is met by the proxy.
void PlayerZEV2000::SmoothRun() {
    const bool isSteered = lookVector.x != 0;
    const float heading = dashing && !isSteered ? SpriteFacing() : lookVector.x;
    const float groundedTime = isSteered ? accelerationTimeGrounded : kStoppingTime;
    velocity.x = SmoothDamp(velocity.x, heading * xSpeed, velocityXSmoothing,
                            onGround ? groundedTime : accelerationTimeAirborne, HXStage::frameTime);
}

void PlayerZEV2000::UpdateCrouch() {
    const bool crouches = bottomProxy->onGround && Abs(velocity.x) <= kStandstill && lookVector.y < 0;
    if (crouches != crouching) anim->Play(crouches ? "Crouch" : "CrouchRise");
    crouching = crouches;
}

void PlayerZEV2000::UpdateShooting() {
    if (!shooting) return;
    genericTimer += HXStage::deltaTime;
    if (genericTimer < kShootingTicks) return;
    shooting = false;
    genericTimer = 0;
}

void PlayerZEV2000::Land() {
    velocity.y = 0;
    if (!jumping) return;
    jumping = false;
    if (!dashing && !shooting) anim->Play("Float");
    shakingScreen = true;
    Action_Shockwave();
    HXAudio::PlaySfx(sfxLand);
}

void PlayerZEV2000::Fall() {
    const float pull = gravityScale * HXStage::deltaTime;
    velocity.y -= pull;
    if (jumping || Abs(velocity.y) <= kTicksUntilFalling * pull) return;
    if (!shooting) anim->Play("LiftAir");
    jumping = true;
}

void PlayerZEV2000::SetJumpAnim() {
    if (!shooting && !dashing) anim->Play("LiftAir");
    jumping = true;
    bottomProxy->onGround = false;
}

void PlayerZEV2000::UpdateLandingShake(float amount) {
    if (!shakingScreen) return;
    HXCamera::Shake(amount);
    screenShakeTimer += HXStage::deltaTime;
    if (screenShakeTimer <= kLandingShakeTicks) return;
    shakingScreen = false;
    screenShakeTimer = 0;
}

void PlayerZEV2000::RequestZoom() const {
    HXCamera::stageCamera->RequestZoom(zoom, HXCamera::ZoomPriority_High);
}

void PlayerZEV2000::LookAhead() {
    const float ahead = Sign(velocity.x) * lookAheadDstX;
    const bool isRunning = lookVector.x == Sign(velocity.x) && Abs(velocity.x) > kFullRun * moveSpeed;
    if (isRunning) {
        targetLookAhead.x = ahead;
    } else if (!lookAheadStopped) {
        targetLookAhead.x = Lerp(currentLookAhead.x, ahead, kPartialLook);
    }
    lookAheadStopped = !isRunning;
    if (lookVector.x == 0) targetLookAhead.x = 0;

    const bool looksVertically = lookVector.y != 0;
    const float above = lookVector.y * lookAheadDstX * kVerticalLookReach;
    targetLookAhead.y = looksVertically ? Lerp(currentLookAhead.y, above, kPartialLook) : 0;

    const Vec2 time = Vec2(1, looksVertically ? 0.25f : 0.5f) * lookSmoothTimeX;
    for (const int axis : {0, 1}) {
        currentLookAhead[axis] = SmoothDamp(currentLookAhead[axis], targetLookAhead[axis],
                                            smoothLookVelocity[axis], time[axis], HXStage::frameTime);
    }
    Look(currentLookAhead);
}

// The view rises after the mech's head, not only its rider's, when a leap carries it up to the gauges.
void PlayerZEV2000::KeepTheMechUnderTheGauges() const {
    if (!targetPlayer) return;
    float top = targetPlayer->position.y + targetPlayer->halfHeight;
    object->VisitInChildren<SpriteRenderer>([&](SpriteRenderer& part) {
        if (part.IsEnabled()) top = Max(top, part.Bounds().max.y);
    });
    HXCamera::stageCamera->targetHeadroom = top - (targetPlayer->position.y + targetPlayer->halfHeight);
}

void PlayerZEV2000::FollowWithCamera() {
    if (!HXCamera::stageCamera->targetPlayer) HXCamera::stageCamera->targetPlayer = targetPlayer;
    KeepTheMechUnderTheGauges();
    LookAhead();
    cameraProxy->position = position;
    if (setCamera) return;
    cameraTimer -= HXStage::deltaTime;
    if (cameraTimer > 0) return;
    HXCamera::SetCameraTarget(Ref<Object>(cameraProxy->object));
    setCamera = true;
}

}  // namespace headlong
