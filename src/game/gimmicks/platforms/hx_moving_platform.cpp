/*
 * Moves a platform by a phase angle or, for BOUNCE, by a velocity, and hands the resulting
 * displacement to its riders. Tick advances the phase, lifts the pivot to the water line, places
 * the platform, clamps it around the pivot and then carries the riders. CarryRiders also updates
 * playerWeight through Weigh, so a weighted platform reacts one tick after somebody steps on.
 */
#include "game/gimmicks/platforms/hx_moving_platform.hpp"

#include <algorithm>
#include <cmath>

#include "engine/content/description.hpp"
#include "engine/physics/collider.hpp"
#include "game/gimmicks/climbing/hx_bar_trigger.hpp"
#include "game/gimmicks/riders.hpp"
#include "game/player/hx_player.hpp"
#include "game/player/mech/player_zev2000.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/hx_resources.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {

DESCRIBE_CLASS(HXMovingPlatform, HXBaseObject) {
    FIELDS(platformType, amplitudeX, amplitudeY, platformSpeed, angleOffset, weightActivated, weightDelay,
           bounceSpeed, bounceGravity, sfxWeight, globalSync, maxYOffset, minYOffset, maxXOffset, minXOffset,
           waterFloat);
}

void HXMovingPlatform::Begin() {
    pivotPos = position;
    pivotReceived = true;
    colliderPlatform = object->Get<Collider>();
    bar = object->GetInChildren<HXBarTrigger>();

    // Box edges relative to the platform, with y upwards: a 64 by 32 box without an offset gives
    // left -32, top 16, right 32 and bottom -16.
    if (object->tag == HXResources::STR_TAG_TERRAINSOLID) {
        if (const Ref<BoxCollider> box = object->Get<BoxCollider>()) {
            const Vec2 half = box->Size() / 2.0f;
            const Vec2 at = box->Offset();
            hbSolid = {.left = at.x - half.x,
                       .top = at.y + half.y,
                       .right = at.x + half.x,
                       .bottom = at.y - half.y,
                       .enabled = true};
        }
    }
    if (weightActivated) genericTimer = 180;
    StageObject::Begin();
}

void HXMovingPlatform::Tick() {
    const Vec2 old = position;
    const float dt = HXStage::deltaTime;

    if (!paused) AdvancePhase(old);
    // The pivot only rises here and does not follow the water back down.
    if (waterFloat) pivotPos.y = std::max(pivotPos.y, waterFloat->Position().y);

    if (platformType == HXPlatformTypes::BOUNCE) {
        position.y += velocity.y * dt;
        velocity.y += bounceGravity * dt;
    } else {
        position = PathPosition();
    }
    if (weightTimer > 0) weightTimer -= dt;

    position.x = std::max(pivotPos.x + minXOffset, std::min(position.x, pivotPos.x + maxXOffset));
    position.y = std::max(pivotPos.y + minYOffset, std::min(position.y, pivotPos.y + maxYOffset));

    // Measured after the clamps, so riders are not carried on when a limit stops the platform.
    if (!paused) CarryRiders(position - old);
    // Lasts for one tick, so a holder has to set it again before each Tick.
    paused = false;
}

void HXMovingPlatform::AdvancePhase(Vec2 old) {
    const float dt = HXStage::deltaTime;
    if (platformType == HXPlatformTypes::BOUNCE) {
        // The clamp in Tick leaves the platform exactly on a limit, which this test then finds.
        // Without weight the velocity is zeroed there every tick, so gravity cannot build up.
        if (old.y <= pivotPos.y + minYOffset || old.y >= pivotPos.y + maxYOffset)
            velocity.y = playerWeight ? bounceSpeed : 0;
    } else if (weightActivated) {
        // With an angleOffset of 90 the phase runs from 270 to 90, which takes LINEAR from one end
        // of its path to the other. Stepping off runs it back.
        genericTimer = playerWeight ? std::max(genericTimer - platformSpeed * dt, 0.0f)
                                    : std::min(genericTimer + platformSpeed * dt, 180.0f);
        platformAngle = genericTimer + angleOffset;
    } else if (globalSync) {
        platformAngle = HXStage::platformTimer * platformSpeed + angleOffset;
    } else {
        localTimer += platformSpeed * dt;
        if (localTimer >= 360) {
            localTimer -= 360;
        } else if (localTimer < 0) {
            localTimer += 360;
        }
        platformAngle = localTimer + angleOffset;
    }
}

Vec2 HXMovingPlatform::PathPosition() const {
    const float r = platformAngle * kDegToRad;
    switch (platformType) {
        case HXPlatformTypes::LINEAR: {
            // Along the axis that the platform is turned to in the scene.
            const Vec3 along(std::floor(std::sin(r) * amplitudeX), std::floor(std::sin(r) * amplitudeY), 0);
            const Vec3 turned = object->LocalRotation() * along;
            return pivotPos + Vec2(turned);
        }
        case HXPlatformTypes::CIRCULAR:
            return pivotPos +
                   Vec2(std::floor(std::cos(r) * amplitudeX), std::floor(std::sin(r) * amplitudeY));
        case HXPlatformTypes::PENDULUM: {
            // The phase drives the swing, up to 90 degrees either side. With both amplitudes at
            // 100, phase 30 gives a swing of 45 degrees and an offset of (70, -71), as floor
            // rounds downwards.
            const float swing = std::sin(r) * 90 * kDegToRad;
            return pivotPos + Vec2(std::floor(std::sin(swing) * amplitudeX),
                                   std::floor(std::cos(swing) * (0 - amplitudeY)));
        }
        case HXPlatformTypes::LINEAR_HARD: {
            const float c = HXStage::LinearCos((platformAngle + 90) * kDegToRad);
            return pivotPos + Vec2(std::floor(c * amplitudeX), std::floor(c * amplitudeY));
        }
        case HXPlatformTypes::BOUNCE: break;
    }
    return position;
}

// Its own collider, or that of a platform that rides on it, such as a collapsing one set on it.
bool HXMovingPlatform::Carries(const Ref<Collider>& ground) const {
    // Otherwise a missing ground would equal a missing colliderPlatform and count as riding.
    if (!ground) return false;
    return ground == colliderPlatform || ground->object->IsWithin(*object);
}

void HXMovingPlatform::CarryRiders(Vec2 displacement) {
    // Classes that are not registered have nobody active.
    const bool solid = object->tag == HXResources::STR_TAG_TERRAINSOLID;
    for (HXPlayer& player : HXPlayer::Active()) {
        const bool stands = player.onGround && Carries(player.colliderGround);
        // The bar is checked first, or a platform without one would match a player whose
        // targetGimmick is empty.
        Weigh(player, stands || (bar && player.targetGimmick.Get() == bar.Get()), displacement);
        if (solid && !player.IsKOd()) Riders::SolidBoxResponse(*this, hbSolid, player);
    }
    for (PlayerZEV2000& mech : PlayerZEV2000::Active()) {
        const bool stands = mech.bottomProxy && Carries(mech.bottomProxy->colliderGround);
        Weigh(mech, stands, displacement);
    }
}

void HXMovingPlatform::Weigh(HXBaseObject& rider, bool rides, Vec2 displacement) {
    if (rides) {
        Riders::CarryRider(rider, displacement);
        // A weight already taken restarts neither the timer nor the sound. With weightDelay 2 and
        // a deltaTime of 1, it can be dropped two ticks after it was taken at the earliest.
        if (playerWeight) return;
        playerWeight = true;
        weightTimer = weightDelay;
        HXAudio::PlaySfx(sfxWeight);
    } else if (playerWeight && weightTimer <= 0) {
        playerWeight = false;
        weightTimer = weightDelay;
    }
}

}  // namespace headlong
