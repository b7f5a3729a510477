/*
 * Watches a switch or platform and, once it has been moved far enough, comes out to drive it back.
 * The states run Default, Appear, Active, Retreat and back to Default, with Appear and Retreat
 * each waiting out a teleport flash. They share genericTimer, which counts ticks except in
 * DriveBack, where it holds the push factor, so it is zeroed at each change of state. Show pairs
 * the visible body with the weak point.
 */
#include "game/enemies/pests/dovedu_mischief.hpp"

#include <algorithm>
#include <cmath>

#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/math/scalar.hpp"
#include "engine/scene/world.hpp"
#include "game/gimmicks/platforms/hx_moving_platform.hpp"
#include "game/items/effects/dovedu_teleport.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/stage_objects/sa/sa_switch.hpp"

namespace headlong {

DESCRIBE_CLASS(DoveduMischief, EnemyBase) {
    FIELDS(targetObject, body, shakeIntensity, sfxTeleport, switchMoveDistance, switchMoveVelocity);
}

void DoveduMischief::CheckContent(const Node& where) const {
    EnemyBase::CheckContent(where);
    if (!body) where.ReportAt("body", "a saboteur needs a body to show while it is out");
    if (shakeIntensity != Vec2(0, 0) && !allowFloatPositions)
        where.ReportAt("shakeIntensity",
                       "a saboteur shakes by its transform, which needs allowFloatPositions");
    // Having no target is allowed, as SendOut can bring it out without one. Any switch will do,
    // but a platform must be weight-activated.
    if (!targetObject || targetObject->object->Get<SASwitch>()) return;
    const Ref<HXMovingPlatform> platform = targetObject->object->Get<HXMovingPlatform>();
    if (!platform || !platform->weightActivated)
        where.ReportAt("targetObject",
                       "a saboteur needs a push switch or a weighted moving platform to undo");
}

void DoveduMischief::Begin() {
    if (targetObject) {
        targetSwitch = targetObject->object->Get<SASwitch>();
        targetPlatform = targetObject->object->Get<HXMovingPlatform>();
    }
    if (body) body->SetActive(false);
    hbWeakpoint.enabled = false;
    const Vec3 local = object->LocalPosition();
    // Shake circles around this local offset, so it has to be read before the first shake moves
    // the object.
    startOffset = {local.x, local.y};
    RegularEnemy::Begin();
}

void DoveduMischief::State_Default() {
    InteractWithObjects();
    if (Triggered()) ComeOut();
}

bool DoveduMischief::Triggered() const {
    if (targetSwitch) return Abs(targetSwitch->position.x - targetSwitch->start.x) > switchMoveDistance;
    // The phase falls from 180 at rest, so 150 or lower means far enough down. With neither target
    // this is false and it stays hidden.
    return targetPlatform && targetPlatform->genericTimer <= kPlatformTrigger;
}

void DoveduMischief::ComeOut() {
    // targetObject cannot be null here: Triggered is true only through a switch or platform that
    // Begin found on it.
    collisionLayer = targetObject->collisionLayer;
    genericTimer = 0;
    Teleport();
    state = &DoveduMischief::State_Appear;
    // Stays set through the whole outing; State_Retreat puts XY_RANGE back.
    activationMode = ALWAYS_ACTIVE;
}

// As a ridden platform calls it out, with nothing to drive back.
void DoveduMischief::SendOut(EnemyBase& enemy) {
    // The enemy passed in must be a DoveduMischief, since its state is set to a member of this
    // class. No flash or sound is started here, and if it has no target State_Active never
    // departs.
    enemy.activationMode = ALWAYS_ACTIVE;
    enemy.genericTimer = 0;
    enemy.state = &DoveduMischief::State_Appear;
}

void DoveduMischief::State_Appear() {
    genericTimer += HXStage::deltaTime;
    if (genericTimer < kTeleportTicks) return;
    // State_Active reads this as rest time or push factor, and both must start from 0.
    genericTimer = 0;
    Show(true);
    state = &DoveduMischief::State_Active;
}

void DoveduMischief::State_Active() {
    if (targetSwitch) {
        PushBack();
    } else if (targetPlatform) {
        DriveBack();
    }
    InteractWithObjects();
}

// A hero who pushes the other way keeps it out: its wait starts only once the switch is home, and again
// each time the switch has been moved off it.
void DoveduMischief::PushBack() {
    SASwitch& target = *targetSwitch;
    const float dt = HXStage::deltaTime;
    if (target.position.x <= target.start.x) {
        genericTimer += dt;
        if (genericTimer > kSwitchRest) Depart();
        return;
    }
    genericTimer = 0;
    Shake();
    const float previous = target.position.x;
    // Stops exactly at the start: from 101 with a start of 100, a step of 1.5 lands on 100, and
    // the wait begins on the next tick.
    target.position.x = std::max(previous - switchMoveVelocity * dt, target.start.x);
    target.UpdateMoveableObject(previous);
    target.sfxTimer += dt;
    if (target.sfxTimer > kSwitchSoundEvery) {
        // Subtracting keeps the remainder, so 8.5 carries 0.5 over and the grinds stay evenly
        // spaced.
        target.sfxTimer -= kSwitchSoundEvery;
        HXAudio::PlaySfx(target.sfxPush);
    }
    HXCamera::Shake(kSwitchShake);
}

// Against a rider its push ramps up until it outdoes the sinking, so the platform climbs back under him;
// with nobody on it the platform rises by itself.
void DoveduMischief::DriveBack() {
    HXMovingPlatform& platform = *targetPlatform;
    const float dt = HXStage::deltaTime;
    if (platform.playerWeight) {
        // Growing by 0.05 a tick, the factor reaches 1 after 20 ticks and its cap of 1.1 after 22.
        // It is kept, not reset, if the rider steps off.
        genericTimer = std::min(genericTimer + kPushRamp * dt, kPushFactorMax);
        platform.genericTimer =
            std::min(platform.genericTimer + platform.platformSpeed * genericTimer * dt, kPlatformRest);
    }
    if (platform.genericTimer >= kPlatformRest) Depart();
    Shake();
}

void DoveduMischief::Depart() {
    genericTimer = 0;
    Teleport();
    state = &DoveduMischief::State_Retreat;
}

// The body stays visible and can still be struck until the flash has had its ticks.
void DoveduMischief::State_Retreat() {
    genericTimer += HXStage::deltaTime;
    if (genericTimer < kTeleportTicks) return;
    genericTimer = 0;
    Show(false);
    state = &DoveduMischief::State_Default;
    activationMode = XY_RANGE;
}

void DoveduMischief::Show(bool out) {
    if (body) body->SetActive(out);
    hbWeakpoint.enabled = out;
}

void DoveduMischief::Teleport() {
    HXAudio::PlaySfx(sfxTeleport);
    const Ref<DoveduTeleport> flash = DoveduTeleport::Spawn(position);
    if (!flash) return;
    flash->allowFloatPositions = true;
    // As a child, the flash follows whatever carries this object.
    flash->object->SetParent(object);
}

void DoveduMischief::Shake() {
    if (!allowFloatPositions) return;
    shakeOffset += kShakeSpeed * HXStage::deltaTime;
    if (shakeOffset >= 360) shakeOffset -= 360;
    const float z = object->LocalPosition().z;
    // Traces an ellipse around startOffset; at 70 degrees a tick, one round takes just over 5
    // ticks. The z is passed back unchanged to keep its depth.
    object->SetLocalPosition(startOffset.x + CosDeg(shakeOffset) * shakeIntensity.x,
                             startOffset.y + SinDeg(shakeOffset) * shakeIntensity.y, z);
}

void DoveduMischief::OnHit(DamageResult result) {
    // Beaten, it stays where it was struck even if what carried it moves on.
    if (result == KILLED) object->SetParent(nullptr);
}

void DoveduMischief::DeathStep() {
    genericTimer += HXStage::deltaTime;
    // In whole ticks this holds for two of every four, such as 4 and 5, then 8 and 9.
    if (std::fmod(genericTimer, kBlinkEvery) <= 1) flashTime = kFlashTicks;
    // The timer is tested first, so the flag is not used up before tick 40; after that exchange
    // lets the teleport through once.
    if (genericTimer >= kDeathTeleport && !std::exchange(genericFlag, true)) Teleport();
    if (genericTimer >= kDeathEnd) EndDeath();
}

}  // namespace headlong
