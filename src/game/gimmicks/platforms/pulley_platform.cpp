/*
 * Drives a platform round a closed loop from two counters: genericTimer, degrees along a half
 * circle, and pulleyTimer, pixels left of a straight run. Advance steps them and returns the angle
 * to place the platform at; Tick turns that into a position, carries riders by the move and then
 * applies the box response if the object is solid. WeightShift, exposed as an event, changes the
 * factor on both speeds.
 */
#include "game/gimmicks/platforms/pulley_platform.hpp"

#include <algorithm>
#include <cmath>

#include "engine/content/description.hpp"
#include "engine/math/scalar.hpp"
#include "engine/physics/collider.hpp"
#include "game/gimmicks/riders.hpp"
#include "game/items/boxes/container_helpers.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/hx_resources.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {

DESCRIBE_CLASS(PulleyPlatform, HXBaseObject) {
    FIELDS(amplitudeX, amplitudeY, platformSpeed, pulleySpeed, pulleyYOffset, pulleyHalf, weightForce);
    EVENTS(WeightShift);
}

void PulleyPlatform::Begin() {
    pivotPos = position;
    weightSpeed = 1;
    pulleyTimer = pulleyYOffset;
    colliderPlatform = object->Get<Collider>();
    if (object->tag == HXResources::STR_TAG_TERRAINSOLID) {
        if (const Ref<BoxCollider> box = object->Get<BoxCollider>())
            hbSolid = HitBoxFromCollider(box.Get(), {});
    }
    StageObject::Begin();
}

float PulleyPlatform::Advance() {
    const float dt = HXStage::deltaTime;
    float theta = genericTimer + static_cast<float>(pulleyHalf) * 180;
    platformAngle = theta;
    if (pulleyTimer <= 0) {
        // The sign of the product is dropped here and on the straight runs, so a negative
        // weightSpeed never reverses the loop.
        genericTimer += Abs(platformSpeed * weightSpeed) * dt;
        if (genericTimer >= 180) {
            genericTimer = 0;
            pulleyTimer = 2 * amplitudeY;
            // platformAngle stays at 0 through the run down and at 180 through the run up, which
            // is how WeightShift tells the two apart.
            theta = platformAngle = std::fmod(theta, 360.0f) < 180 ? 0.0f : 180.0f;
        }
    }
    if (pulleyTimer > 0) {
        // Down the left side after the top half, up the right after the bottom one.
        theta = std::fmod(theta, 360.0f) < 180 ? 180.0f : 0.0f;
        pulleyTimer -= Abs(pulleySpeed * weightSpeed) * dt;
        // The half flips only once the run is used up, so the next half circle begins at the side
        // just reached.
        if (pulleyTimer <= 0) pulleyHalf = 1 - pulleyHalf;
    }
    return theta;
}

void PulleyPlatform::Tick() {
    const Vec2 old = position;
    const float theta = Advance();
    const float a = amplitudeX;
    const float b = amplitudeY;
    const float reachX = platformSpeed < 0 ? -a : a;
    float y = pivotPos.y + std::floor(SinDeg(theta) * a) + b - 2 * b * static_cast<float>(pulleyHalf);
    // With amplitudeY 50 the run down begins at timer 100, 50 above the pivot, and at timer 40 is
    // 10 below it.
    if (pulleyTimer > 0) y += pulleyHalf == 0 ? pulleyTimer - 2 * b : 2 * b - pulleyTimer;
    position = {pivotPos.x + std::floor(CosDeg(theta) * reachX), y};

    const Vec2 moved = position - old;
    const bool solid = object->tag == HXResources::STR_TAG_TERRAINSOLID;
    for (HXPlayer& player : HXPlayer::Active()) {
        const bool rides = colliderPlatform && player.colliderGround == colliderPlatform;
        if (rides) Riders::CarryRider(player, moved);
        playerWeight = rides;
    }
    if (!solid) return;
    for (HXPlayer& player : HXPlayer::Active()) {
        if (!player.IsKOd()) Riders::SolidBoxResponse(*this, hbSolid, player);
    }
}

void PulleyPlatform::WeightShift() {
    if (playerWeight) {
        const bool climbing = platformAngle > 90 && platformAngle <= 270;
        weightSpeed = climbing ? std::max(weightSpeed - kWeightStep, -weightForce)
                               : std::min(weightSpeed + kWeightStep, weightForce);
    } else {
        weightSpeed = MoveTowards(weightSpeed, 1.0f, kWeightStep);
    }
}

}  // namespace headlong
