/*
 * Moves a companion through three phases, picked on each tick from `active` and `onGround`: it
 * copies its parent's x, facing and scale, then flies, then lands. Seeing the parent in State_Talk
 * starts the flight. A landing either leaves it in its default animation or wakes the character in
 * `activateOnLanding` at the landing x and destroys the companion. Both need `parent`, so an empty
 * one stops everything.
 */
#include "game/hub/npc/hx_hub_npc_partner.hpp"

#include <algorithm>

#include "engine/animation/animator.hpp"
#include "engine/content/description.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/hub/npc/hx_hub_npc.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {

DESCRIBE_CLASS(HXHubNPCPartner, HXBaseObject) {
    FIELDS(parent, jumpSpeed, activateOnLanding, parentAnimator);
}

void HXHubNPCPartner::Begin() {
    spriteRenderer = object->Get<SpriteRenderer>();
    animator = object->Get<Animator>();
    StageObject::Begin();
}

void HXHubNPCPartner::Tick() {
    if (HXStage::IsPaused() || !parent) return;
    if (!active) {
        RideAlong();
    } else if (!onGround) {
        Fall();
    } else {
        Land();
    }
}

void HXHubNPCPartner::RideAlong() {
    position.x = parent->position.x;
    direction = parent->direction;
    SetScale(parent->scale);
    if (parent->state == &HXHubNPC::State_Talk) JumpOff();
}

void HXHubNPCPartner::JumpOff() {
    active = true;
    object->SetParent(nullptr);
    spriteRenderer->SetEnabled(true);
    animator->SetEnabled(true);
    animator->Play("Jump");
    velocity = {jumpSpeed * Facing(), kJumpRise};
    // Without this a companion that was grounded while riding would go straight to Land on the
    // next tick.
    onGround = false;
    parent->idleTime = kParentIdleTime;
    if (parentAnimator && parent->animator) parent->animator->SetController(parentAnimator);
}

void HXHubNPCPartner::Fall() {
    // Capped before the move: with a deltaTime of 1, -29.9 becomes -30, not -30.15.
    velocity.y = std::max(velocity.y - kGravity * HXStage::deltaTime, kFallLimit);
    Process360Movement();
}

void HXHubNPCPartner::Land() {
    groundVel = 0;
    if (!activateOnLanding) {
        animator->Play("Default");
        return;
    }
    HXHubNPC& heir = *activateOnLanding;
    heir.direction = parent->direction;
    heir.SetScale(parent->scale);
    heir.position.x = position.x;
    heir.activationMode = ALWAYS_ACTIVE;
    heir.object->SetActive(true);
    heir.object->SetParent(nullptr);
    HXStage::DestroyStageObject(this);
}

}  // namespace headlong
