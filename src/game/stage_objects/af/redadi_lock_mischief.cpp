/*
 * Runs a thief through one visit: it waits away from its post, travels there, gloats, travels back
 * and then switches other objects on or off. `movementTimer` is shared by the states, as the
 * travelled share from 0 to 1 in Travel and as a tick count in State_Appear2 and State_Gloat, so
 * it must be reset at each change between the two uses. A start above the post sets `bounce`,
 * which selects the path that takes `objectToSteal` along. Tick places the stolen object and the
 * child weak point after the state has moved the thief.
 */
#include "game/stage_objects/af/redadi_lock_mischief.hpp"

#include <algorithm>

#include "engine/animation/animator.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/math/scalar.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/object.hpp"
#include "game/lighting/water/splashes.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/audio_check.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/collision/hx_collision.hpp"
#include "game/runtime/damage/boss_weakpoint.hpp"
#include "game/runtime/hx_resources.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"

namespace headlong {

DESCRIBE_CLASS(RedadiLockMischief, HXBaseObject) {
    FIELDS(parts, bubble, childWeakpoint, bubbleSize, hbAppear, startOffset, moveSpeed, screenShakeAmount,
           weakpoint, activateOnAppear, activateOnTrap, deactivateOnTrap, objectToSteal, sfxAppear, sfxBounce,
           sfxLaugh, sfxHit, sfxRetreat);
    EVENTS(BubbleReset);
}

// Its travel is a share of the distance to its post each tick: with no distance the share divides by zero.
void RedadiLockMischief::CheckContent(const Node& where) const {
    if (startOffset == Vec2(0, 0))
        where.ReportAt("startOffset", "a thief needs a `startOffset`, where it lurks away from its post");
    // At 0 or below, the travelled share would never reach 1.
    if (moveSpeed <= 0) where.ReportAt("moveSpeed", "a thief needs a `moveSpeed` above 0 to reach its post");
    if (!hbAppear.enabled) where.ReportAt("hbAppear", "a thief needs `hbAppear`, the box that wakes it");
    const Ref<Animator> own = object->Get<Animator>();
    if (!own) where.Report("a thief needs an animator with \"Laugh\" and \"Hit\"");
}

void RedadiLockMischief::Begin() {
    // The object is placed at its post in the content; from here on it stands at `start`, and
    // Post() recovers the old place.
    start = Vec2(object->Position()) + startOffset;
    position = start;
    object->SetPosition(start);
    // The box is relative to the thief, which has just moved by `startOffset`, so the opposite
    // shift keeps it around the post. With an offset of (0, 200), a top of 60 becomes -140.
    hbAppear.left -= startOffset.x;
    hbAppear.right -= startOffset.x;
    hbAppear.top -= startOffset.y;
    hbAppear.bottom -= startOffset.y;
    audioChannel = AudioCheck::CreateSource("RedadiLockAudioSource", object);
    audioChannel->clip = sfxLaugh;
    if (childWeakpoint) childWeakpointStartY = childWeakpoint->object->LocalPosition().y;
    animator = object->Get<Animator>();
    state = &RedadiLockMischief::State_Default;
    StageObject::Begin();
    object->SetActive(false);
}

void RedadiLockMischief::Tick() {
    if (HXStage::objectsRegistered) state.Run(*this);
    if (audioChannel) audioChannel->volume = HXSaveManager::volumeSfx;
    // Over -360 to -180 degrees the sine goes 0, 1, 0, so followers dip once and return. With a
    // `bubbleSize` of 150 the stolen object dips 15 pixels and the child weak point 30.
    const float s = SinDeg(bounceOffset);
    if (bounce && objectToSteal) objectToSteal->position = position + Vec2(0, -0.1f * bubbleSize * s);
    if (childWeakpoint)
        childWeakpoint->position = {position.x, position.y + childWeakpointStartY - 0.2f * bubbleSize * s};
}

// State_Default, State_Appear and State_Hide renew this every tick. State_Appear2 and State_Gloat
// do not, which leaves the guard to run out while it gloats.
void RedadiLockMischief::GuardWeakpoint() {
    if (weakpoint) weakpoint->invincibility = kLurkGuard;
}

void RedadiLockMischief::State_Default() {
    GuardWeakpoint();
    scale = {0, 0, 1};
    for (HXPlayer& player : HXPlayer::Active()) {
        if (!HXCollision::CheckOOBB(*this, hbAppear, player, player.hbTouch)) continue;
        // Keeps it active for the whole visit, wherever the heroes go.
        activationMode = ALWAYS_ACTIVE;
        for (const Ref<HXBaseObject>& shown : activateOnAppear) {
            if (shown) shown->activationMode = XY_RANGE;
        }
        state = &RedadiLockMischief::State_Appear;
        scale = {1, 1, 1};
        HXAudio::PlaySfx(sfxAppear);
        // The first hero to touch the box is enough; going on would start the visit again for the
        // next one.
        return;
    }
}

void RedadiLockMischief::Travel(float direction) {
    const float d = Length(startOffset);
    // Dividing by the distance makes `moveSpeed` pixels per tick: over 200 pixels at speed 4 the
    // share grows by 0.02 a tick and arrives in 50. The clamp makes it stop exactly at either end.
    movementTimer = Clamp(movementTimer + direction * moveSpeed / d * HXStage::deltaTime, 0.0f, 1.0f);
    position = start + (Post() - start) * movementTimer;
}

void RedadiLockMischief::State_Appear() {
    GuardWeakpoint();
    Travel(1);
    if (movementTimer < 1) return flash.Step(parts, HXResources::material[HXResources::MATERIAL_LOWFLASH]);
    // A positive y means that it came down from above, the only case that bounces and steals.
    if (startOffset.y > 0) {
        bounce = true;
        HXAudio::PlaySfx(sfxBounce);
        movementTimer = -kLandPause;
        Laugh();
        if (objectToSteal && Splash::IsRegistered()) Splash::Spawn(objectToSteal->position);
    } else {
        state = &RedadiLockMischief::State_Appear2;
    }
    flash.Step(parts, HXResources::material[HXResources::MATERIAL_LOWFLASH]);
}

void RedadiLockMischief::Laugh() {
    if (animator) animator->Play("Laugh");
    if (audioChannel) audioChannel->Play();
    state = &RedadiLockMischief::State_Gloat;
}

void RedadiLockMischief::State_Appear2() {
    // The count starts from the 1 that Travel ended on, so at a delta of 1 it passes 10 after ten
    // ticks.
    movementTimer += HXStage::deltaTime;
    if (movementTimer > kLandPause) {
        movementTimer = 0;
        Laugh();
    }
    flash.Step(parts, HXResources::material[HXResources::MATERIAL_LOWFLASH]);
}

void RedadiLockMischief::State_Gloat() {
    if (bounce) {
        BubbleStretch();
        // Half a turn at 4 degrees a tick takes 45 ticks. Strikes are not looked at on this path.
        bounceOffset = std::min(bounceOffset + kBounceSpeed * HXStage::deltaTime, -180.0f);
        if (bounceOffset >= -180) {
            movementTimer = 1;
            state = &RedadiLockMischief::State_Hide;
        }
    } else {
        movementTimer += HXStage::deltaTime;
        // A running flash on the weak point is read as a strike.
        const bool hit = weakpoint && weakpoint->flash.time > 0;
        if (movementTimer > kBoredAfter || hit) Leave(hit);
    }
    flash.Step(parts, HXResources::material[HXResources::MATERIAL_LOWFLASH]);
}

void RedadiLockMischief::Leave(bool hit) {
    // Travel(-1) counts the share down from 1, so the gloating count must be replaced before
    // State_Hide runs.
    movementTimer = 1;
    state = &RedadiLockMischief::State_Hide;
    HXAudio::PlaySfx(sfxRetreat);
    // The laugh must stop before the same channel is given the hit sound.
    if (audioChannel) audioChannel->Stop();
    if (!hit) return;
    flash.AtLeast(kHitFlash);
    if (audioChannel) {
        audioChannel->clip = sfxHit;
        audioChannel->Play();
    }
    if (animator) animator->Play("Hit");
}

// At the bounce's deepest the bubble is a fifth wider and a fifth lower.
void RedadiLockMischief::BubbleStretch() {
    if (!bubble) return;
    const float s = SinDeg(bounceOffset);
    bubble->object->SetLocalScale(Vec3(scale.x + 0.2f * s * scale.x, 1 - 0.2f * s, 1));
    const Vec3 at = bubble->object->LocalPosition();
    // The shift goes with the squash: at the deepest point a 150 pixel bubble scaled about its
    // middle loses 15 at each end, and moving it down 15 holds its lower edge still.
    bubble->object->SetLocalPosition(at.x, -0.1f * bubbleSize * s, at.z);
}

void RedadiLockMischief::BubbleReset() {
    if (!bubble) return;
    bubble->object->SetLocalScale(Vec3(scale.x, 1, 1));
    const Vec3 at = bubble->object->LocalPosition();
    bubble->object->SetLocalPosition(at.x, 0, at.z);
}

void RedadiLockMischief::State_Hide() {
    GuardWeakpoint();
    if (HXCamera::stageCamera) HXCamera::Shake(screenShakeAmount);
    // `bounce` stays set on the way back, so Tick keeps the stolen object with the thief.
    Travel(-1);
    if (movementTimer <= 0) SpringTheTrap();
    flash.Step(parts, HXResources::material[HXResources::MATERIAL_LOWFLASH]);
}

// With its trigger box gone it never wakes again.
void RedadiLockMischief::SpringTheTrap() {
    for (const Ref<HXBaseObject>& opened : activateOnTrap) {
        if (opened) opened->activationMode = XY_RANGE;
    }
    // Runs after the opening loop, so an object named in both lists ends up shut.
    for (const Ref<HXBaseObject>& shut : deactivateOnTrap) {
        if (shut) shut->activationMode = NEVER_ACTIVE;
    }
    hbAppear.enabled = false;
    flash.time = 0;
    scale = {0, 0, 0};
    if (objectToSteal) objectToSteal->activationMode = NEVER_ACTIVE;
    // State_Default then keeps the scale at zero and the weak point guarded.
    state = &RedadiLockMischief::State_Default;
}

}  // namespace headlong
