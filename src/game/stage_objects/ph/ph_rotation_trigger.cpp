/*
 * Switches that send a barrier round and hand the turn on to each other. An armed trigger tests
 * the players each tick; a touch fires it, which moves the barrier's target, rearms the listed
 * triggers and puts this one out. The state and hbTouch.enabled describe the same thing and have
 * to change together, as Arm does.
 */
#include "game/stage_objects/ph/ph_rotation_trigger.hpp"

#include "engine/animation/animator.hpp"
#include "engine/content/description.hpp"
#include "engine/render/line_renderer.hpp"
#include "engine/scene/world.hpp"
#include "game/items/effects/line_effects.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/collision/hx_collision.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/stage_objects/ph/ph_rotating_barrier.hpp"

namespace headlong {

DESCRIBE_CLASS(PHRotationTrigger, HXBaseObject) {
    FIELDS(parentBarrier, amountToRotate, hbTouch, triggersToEnable, triggersToDisable, sfxTouch);
}

void PHRotationTrigger::Begin() {
    animator = object->Get<Animator>();
    // The content sets only the hit box; the state is derived from it here, replacing the default.
    state = hbTouch.enabled ? HXObjectState(&PHRotationTrigger::State_On)
                            : HXObjectState(&PHRotationTrigger::State_Off);
    StageObject::Begin();
    object->SetActive(false);
}

void PHRotationTrigger::Tick() {
    if (StageTime::objectsRegistered) state.Run(*this);
}

void PHRotationTrigger::Arm(bool armed) {
    state =
        armed ? HXObjectState(&PHRotationTrigger::State_On) : HXObjectState(&PHRotationTrigger::State_Off);
    hbTouch.enabled = armed;
}

void PHRotationTrigger::State_Off() {
    if (animator) animator->Play("PH_trigger_off");
}

void PHRotationTrigger::State_On() {
    if (animator) animator->Play("PH_trigger_on");
    for (HXPlayer& player : HXPlayer::Active()) {
        if (!HXCollision::CheckOOBB(*this, hbTouch, player, player.hbTouch)) continue;
        Fire();
    }
}

void PHRotationTrigger::Fire() {
    hbTouch.enabled = false;
    // Added to the target, not to the present angle, so turns add up: a barrier at 30 on its way
    // to 90 goes on to 180 after another 90.
    if (parentBarrier) parentBarrier->targetAngle += amountToRotate;
    for (const Ref<PHRotationTrigger>& other : triggersToEnable) {
        if (other) other->Arm(true);
    }
    // Done after the enabling, so a trigger in both lists ends disarmed.
    for (const Ref<PHRotationTrigger>& other : triggersToDisable) {
        if (other) other->Arm(false);
    }
    if (const Ref<LinePulse> pulse = LinePulse::Spawn(position)) {
        pulse->spawnCrystals = false;
        pulse->maxRadius = kPulseRadius;
        pulse->line->SetWidth(kPulseWidth);
    }
    state = &PHRotationTrigger::State_Off;
    HXAudio::PlaySfx(sfxTouch);
}

}  // namespace headlong
