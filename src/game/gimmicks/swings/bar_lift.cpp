/*
 * Moves a carriage along a straight line while a player weighs on it and rolls it back afterwards,
 * under one of two sets of physics chosen by useOldPhysics. Both modes keep progress in
 * currentPos, derive the position from it, and refresh weightTimer through BarWeight as long as
 * somebody holds on. The weight mode measures accel in shares of the track and lets the player's
 * own hanging state do the holding; the swing mode measures it in pixels, places its rider itself
 * through `ride`, and adds tilt, pendulum and throw. In both, accel is really the current speed,
 * and the move comes before the players are handled, so they are tested against the new position.
 */
#include "game/gimmicks/swings/bar_lift.hpp"

#include <cmath>

#include "engine/audio/audio_source.hpp"
#include "engine/content/description.hpp"
#include "engine/physics/collider.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/audio_check.hpp"
#include "game/runtime/collision/hx_collision.hpp"
#include "game/runtime/hx_child_sprite.hpp"
#include "game/runtime/hx_resources.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"

namespace headlong {
namespace {

constexpr float kDadazReach = 12;      ///< She is caught this much higher.
constexpr float kLetGoCarry = 0.625f;  ///< Of the carriage's speed that a rider who let go keeps.
constexpr float kTiltPerSpeed = -2;    ///< Degrees per pixel per tick.
constexpr float kMaxTilt = 25;
constexpr float kSwingPull = 0.5f;     ///< Degrees per tick per tick, toward the vertical.
constexpr float kSwingDampAngle = 10;  ///< Within it the swing loses speed.
constexpr float kSwingDamping = 0.05f;
constexpr float kSwingStopAngle = 1;
constexpr float kSwingStopSpeed = 0.2f;
constexpr float kSwingFlingDivisor = 52;

}  // namespace

DESCRIBE_CLASS(BarLift, HXBaseObject) {
    FIELDS(useOldPhysics, wheel, endPoint, liftSpeed, accelerationModifier, weightCheckDelay, barDimensions,
           allowSliding, sfxBarOn, sfxBarOff);
}

void BarLift::Begin() {
    const HXHitBox& bar = barDimensions;
    // The edge boxes are the outer 20 pixels of the bar, stretched 20 above and below it. A bar
    // from -60 to 60 with top 0 and bottom -10 gives a left box from -60 to -40, with top 20 and
    // bottom -30.
    barEdgeLeft = {bar.left, bar.top + kEdgeWidth, bar.left + kEdgeWidth, bar.bottom - kEdgeWidth, true};
    barEdgeRight = {bar.right - kEdgeWidth, bar.top + kEdgeWidth, bar.right, bar.bottom - kEdgeWidth, true};
    barDimensions.enabled = true;
    if (!useOldPhysics) {
        // Changes the field itself, so a second Begin on the same object would scale it again. A
        // value of 0.006 becomes 6 pixels per tick.
        liftSpeed *= 1000;
        useRotation = true;
    }
    if (wheel) wheel->parentObject = this;
    startPoint = Vec2(object->Position());
    colliderPlatform = object->Get<Collider>();
    audioChannel = AudioCheck::CreateSource("BarLiftAudioSource", object);
    audioChannel->playOnEnable = false;
    audioChannel->loop = false;
    // Only a carriage tagged as solid terrain gets a box that blocks from the sides; hbSolid is in
    // the carriage's own coordinates, built from the collider's middle and half size.
    if (object->tag == HXResources::STR_TAG_TERRAINSOLID) {
        if (const Ref<BoxCollider> box = object->Get<BoxCollider>()) {
            const Vec2 half = box->Size() / 2.0f;
            const Vec2 at = box->Offset();
            hbSolid = {at.x - half.x, at.y + half.y, at.x + half.x, at.y - half.y, true};
        }
    }
    distance = Length(endPoint);
    originalActivationMode = activationMode;
    StageObject::Begin();
}

void BarLift::Tick() {
    if (!HXStage::objectsRegistered) return;
    audioChannel->volume = HXSaveManager::volumeSfx;
    if (useOldPhysics) {
        Mode_RG();
    } else {
        Mode_DV();
    }
    TurnWheel();
}

void BarLift::TurnWheel() {
    // Two degrees per pixel, taken from the position and not summed up, so the wheel cannot drift
    // from the track: x = 100 gives 360 - 200 = 160.
    if (wheel) wheel->angle = 360 - std::fmod(2 * position.x, 360.0f);
}

bool BarLift::Catchable(const HXPlayer& player) const {
    // Holding down refuses the bar in both modes. In the weight mode it also stops a player who
    // already hangs from weighing on it.
    return !player.IsIn(&HXPlayer::State_Hurt) && !player.IsKOd() && player.barTimer <= 0 &&
           !player.input.down;
}

void BarLift::SetSound(bool weighed) {
    // Works on changes only and just selects the clip; the end of each mode starts and stops it. A
    // change to weighed at the very end of the track, or to unweighed at the start, keeps the old
    // clip.
    if (weighed == sound) return;
    sound = weighed;
    if (weighed && currentPos < 1) {
        audioChannel->clip = sfxBarOn;
    } else if (!weighed && currentPos > 0) {
        audioChannel->clip = sfxBarOff;
    }
}

void BarLift::Mode_RG() {
    const float t = HXStage::deltaTime;
    const Vec2 old = position;
    currentPos = Clamp(currentPos + accel * t, 0.0f, 1.0f);
    position = startPoint + currentPos * endPoint;
    // A displacement for this tick, not a speed, and zero once the clamp holds the carriage at an
    // end. Dividing it by the tick's time, as is done for a rider who let go, gives the speed.
    relativeSpeed = position - old;
    // Away from the start the range no longer decides, so the carriage can finish rolling back
    // after the players have gone.
    activationMode = currentPos != 0 ? ALWAYS_ACTIVE : originalActivationMode;
    if (targetPlayer && targetPlayer->IsIn(&HXPlayer::State_Hanging)) targetPlayer->position += relativeSpeed;

    const bool solid = object->tag == HXResources::STR_TAG_TERRAINSOLID;
    for (HXPlayer& player : HXPlayer::Active()) {
        if (HXCollision::CheckAABB(*this, barDimensions, player, player.hbTouch)) WeighBar(player);
        if (allowSliding && player.IsIn(&HXPlayer::State_Hanging) && player.targetGimmick.Get() == this)
            KeepWithinEdges(player);
        if (!colliderPlatform) continue;
        CarryStander(player);
        if (solid) BlockSolid(player);
    }

    SetSound(weightTimer > 0);
    if (weightTimer > 0) {
        // Full speed takes 5 ticks from rest. Rolling back builds up at half that rate and takes
        // 10.
        accel = std::min(accel + 0.2f * liftSpeed * t, liftSpeed);
        weightTimer -= t;
    } else if (currentPos > 0) {
        // Clears the leftover push at the end of the track; otherwise the carriage would wait 10
        // ticks there while a full accel wore down to zero.
        if (currentPos == 1 && accel > 0) accel = 0;
        accel = std::max(accel - 0.1f * liftSpeed * t, -liftSpeed);
        // This waits until the weight has run out. A carriage moving 8 pixels per tick then gives
        // 5 to the one who let go, and clearing targetPlayer makes sure it is given once.
        if (targetPlayer && !targetPlayer->IsIn(&HXPlayer::State_Hanging)) {
            targetPlayer->velocity += relativeSpeed * kLetGoCarry / t;
            targetPlayer = nullptr;
        }
    }

    if (!audioChannel->clip) return;
    if (!audioChannel->IsPlaying()) {
        // The source does not loop, so a clip that has run out is started again while the carriage
        // is between the ends.
        if (currentPos > 0 && currentPos < 1) audioChannel->Play();
    } else if (weightTimer <= 0 && (currentPos == 0 || currentPos == 1)) {
        audioChannel->Stop();
    }
}

void BarLift::WeighBar(HXPlayer& player) {
    const float hangY = position.y + barDimensions.top - kHangDepth;
    if (Catchable(player)) {
        const float reach = player.characterID == HXCharacterID::DADAZ ? kDadazReach : 0;
        // With the bar's top at 100, a falling player is caught at 68 or lower, DADAZ already at
        // 80; both are then set to 60.
        if (player.velocity.y < 0 &&
            player.position.y - reach <= position.y + barDimensions.top - kCatchDepth)
            Riders::GrabBar(player, *this,
                            {.hang = {0, barDimensions.top - kHangDepth}, .slides = allowSliding});
        // Asked again after the grab, so a player who has just taken hold weighs in the same tick,
        // while one who hangs from some other gimmick does not.
        if (!player.IsIn(&HXPlayer::State_Hanging) || player.targetGimmick.Get() != this) return;
        BarWeight();
        if (!allowSliding) player.position.x = position.x;
        player.position.y = hangY;
        targetPlayer = &player;
    } else if (player.IsIn(&HXPlayer::State_Hanging) &&
               (player.position.x > position.x + barDimensions.right ||
                player.position.x < position.x + barDimensions.left)) {
        // One that hangs past the ends starts hanging afresh.
        player.Hold(HXPlayer::HoldFor::Bar);
        player.genericTimer = 0;
    }
}

void BarLift::KeepWithinEdges(HXPlayer& player) const {
    if (HXCollision::CheckAABB(*this, barEdgeRight, player, player.hbTouch)) {
        // The offset is relative to the carriage: with a bar that ends at 60, sliding stops at 40.
        // If both edge boxes touch the player, the right one wins.
        player.gimmickOffset.x = std::min(player.gimmickOffset.x, barEdgeRight.left);
        player.hangingRightEdge = true;
    } else if (HXCollision::CheckAABB(*this, barEdgeLeft, player, player.hbTouch)) {
        player.gimmickOffset.x = std::max(player.gimmickOffset.x, barEdgeLeft.right);
        player.hangingLeftEdge = true;
    }
}

void BarLift::CarryStander(HXPlayer& player) {
    if (player.colliderGround != colliderPlatform) return;
    Riders::CarryRider(player, relativeSpeed);
    if (player.colliderRoof) {
        // Sooner than crush it against the ceiling, it stops at once.
        weightTimer = 0;
        accel = 0;
    } else {
        BarWeight();
    }
}

void BarLift::BlockSolid(HXPlayer& player) {
    // Touched without any weight on it, the carriage stops and counts as weighed for
    // weightCheckDelay ticks, so it heads away toward the end of the track instead of pressing on.
    // While that lasts, the box simply blocks.
    if (weightTimer <= 0 && HXCollision::CheckAABB(*this, hbSolid, player, player.hbTouch)) {
        accel = 0;
        weightTimer = weightCheckDelay;
        return;
    }
    if (!player.IsKOd()) Riders::SolidBoxResponse(*this, hbSolid, player);
}

void BarLift::Mode_DV() {
    const float t = HXStage::deltaTime;
    const Vec2 old = position;
    distanceTravelled += accel * t;
    // A track of length zero keeps the carriage at its start instead of dividing by zero.
    currentPos = distance > 0 ? distanceTravelled / distance : 0;
    if (currentPos > 1) {
        currentPos = 1;
        accel = 0;
        activationMode = ALWAYS_ACTIVE;
    } else if (currentPos < 0) {
        currentPos = 0;
        accel = 0;
        activationMode = originalActivationMode;
    } else {
        activationMode = currentPos != 0 ? ALWAYS_ACTIVE : originalActivationMode;
    }
    position = startPoint + currentPos * endPoint;
    const Vec2 d = position - old;

    if (swinging) {
        // The pull has the same strength at any angle and only its sign changes: from rest at 15
        // degrees, one tick gives a speed of -0.5 and an angle of 14.5. Damping takes 5 percent
        // per tick within 10 degrees, and both angle and speed must be small to stop it, as a fast
        // swing also passes through zero.
        angleSpeed += (angle > 0 ? -kSwingPull : angle < 0 ? kSwingPull : 0) * t;
        if (std::abs(angle) < kSwingDampAngle) angleSpeed -= angleSpeed * kSwingDamping * t;
        if (std::abs(angle) < kSwingStopAngle && std::abs(angleSpeed) < kSwingStopSpeed)
            angle = angleSpeed = 0;
        angle += angleSpeed * t;
    } else {
        // Adding and subtracting kMaxTilt limits the tilt to 25 either way: 6 pixels per tick to
        // the right gives -12 degrees, 15 would give -30 and becomes -25.
        angle = Clamp(kTiltPerSpeed * d.x / t + kMaxTilt, 0.0f, 2 * kMaxTilt) - kMaxTilt;
    }
    dismountTimer -= t;

    // One rider at a time. The timer shuts the bar for 20 ticks after a dismount, since the rider
    // is still within the bar's reach then and would be caught again.
    if (!ride.Rider() && dismountTimer <= 0) {
        for (HXPlayer& player : HXPlayer::Active()) {
            if (Catchable(player) && HXCollision::CheckOOBB(*this, barDimensions, player, player.hbTouch)) {
                TakeRider(player);
                break;
            }
        }
    }
    ride.LetGoIfTaken();
    if (HXPlayer* const rider = ride.Rider()) HoldRider(*rider, d);
    // The rider is looked up anew because HoldRider may have ended in a dismount.
    if (!ride.Rider()) {
        if (currentPos != 0)
            accel = std::max(accel - 0.2f * liftSpeed * accelerationModifier * t, -liftSpeed);
        swinging = false;
    }

    SetSound(weightTimer > 0);
    if (weightTimer > 0) weightTimer -= t;
    if (!audioChannel->clip) return;
    const bool weighed = weightTimer > 0;
    if (audioChannel->IsPlaying()) {
        if ((!weighed && currentPos == 0) || (weighed && currentPos == 1)) audioChannel->Stop();
    } else if ((weighed && currentPos < 1) || (!weighed && currentPos > 0)) {
        audioChannel->Play();
    }
}

void BarLift::TakeRider(HXPlayer& player) {
    ride.Take(player);
    // Kills the speed of a carriage that was rolling back, so the ride starts from rest.
    accel = 0;
    player.onGround = false;
    if (player.characterID == HXCharacterID::DADAZ) player.energy = HXPlayer::kFullEnergy;
}

void BarLift::HoldRider(HXPlayer& rider, Vec2 displacement) {
    const float t = HXStage::deltaTime;
    rider.SetPlayerAnimation("Hanging");
    const float b = barDimensions.top - kHangDepth;
    const float turn = angle * kDegToRad;
    // Turns the hanging point (0, b) about the carriage by the tilt. With the bar's top at 0, b is
    // -40: at angle 0 the rider hangs 40 straight below, at 25 degrees about 17 to the right and
    // 36 below.
    ride.Place(position + Vec2(-b * std::sin(turn), b * std::cos(turn)), angle);
    BarWeight();
    if (rider.input.right) {
        rider.direction = FACING_RIGHT;
    } else if (rider.input.left) {
        rider.direction = FACING_LEFT;
    }
    if (rider.input.jumpPress) Action_Dismount(displacement / t);
    if (currentPos < 1) {
        // The swing starts once per ride, on arrival, at half the lift speed in degrees per tick:
        // 3 for a speed of 6, its sign following the track's horizontal direction. Asking for the
        // rider keeps a jump in this same tick from starting it.
        accel = std::min(accel + 0.2f * liftSpeed * accelerationModifier * t, liftSpeed);
    } else if (!swinging && ride.Rider()) {
        swinging = true;
        angleSpeed = 0.5f * liftSpeed * Sign(endPoint.x);
    }
}

void BarLift::Action_Dismount(Vec2 vel) {
    HXPlayer* const rider = ride.Rider();
    if (!rider) return;
    // Zero outside the swing, because angleSpeed may still hold a value from an earlier ride and
    // must not throw this rider.
    const Vec2 along = swinging ? Direction(angle) : Vec2(0);
    // Measured before the release, while the rider still hangs at the placed point.
    const float r = Length(rider->position - position);
    rider->angle = 0;
    rider->groundVel = 0;
    ride.Release();
    rider->Action_Jump();
    rider->onGround = false;
    // Comes after the jump and adds to the velocity it leaves. At 40 pixels from the carriage and
    // 3 degrees per tick, the swing's share is 40 * 3 / 52, about 2.3 pixels per tick.
    rider->velocity += vel + r * angleSpeed * along / kSwingFlingDivisor;
    dismountTimer = kDismountTicks;
    swinging = false;
}

}  // namespace headlong
