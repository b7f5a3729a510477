// Actors walking, running or gliding to where an event sends them.
#include <algorithm>
#include <cmath>

#include "engine/animation/animator.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/story/hx_event_sequence.hpp"

namespace headlong {

void HXEventSequence::Action_AddWaypoint(const HXDialogEvent& e) {
    // A new order replaces the actor's old one, so two waypoints do not pull at the same actor.
    // The old one is dropped without its final pose or facing. If no slot is free after this, the
    // event adds no waypoint.
    for (std::shared_ptr<HXDialogEventWaypoint>& slot : waypoints.items) {
        if (slot && slot->targetObject == e.targetObject) slot.reset();
    }
    for (std::shared_ptr<HXDialogEventWaypoint>& slot : waypoints.items) {
        if (slot) continue;
        HXBaseObject& actor = *e.targetObject;
        slot = std::make_shared<HXDialogEventWaypoint>(HXDialogEventWaypoint{
            .targetObject = e.targetObject,
            .animator = actor.object->Get<Animator>(),
            .pose = e.pose,
            .movePose = e.movePose,
            .resetPose = e.resetPose,
            .start = actor.position,
            .destination = e.destination,
            .movementSpeed = e.movementSpeed,
            .acceleration = e.acceleration,
            .lineMovement = e.lineMovement,
            .lockMoveDirection = e.lockMoveDirection,
            .direction = e.direction,
        });
        dictAnimateDuringMovement[&actor] = e.animateDuringMovement;
        return;
    }
}

void HXEventSequence::Action_ProcessWaypoints() {
    for (int i = 0; i < TOTAL_WAYPOINTS; ++i) {
        // A copy, not a reference: clearing empties the slot, and the copy keeps the waypoint
        // alive for the code still using it.
        const std::shared_ptr<HXDialogEventWaypoint> w = waypoints[i];
        if (!w || !w->targetObject) continue;
        if (w->destination == Vec2(0, 0)) {
            Action_ClearWaypoint(w);
        } else if (!w->targetObject->enablePhysics || w->lineMovement) {
            Action_LineMovement(*w);
            if (w->movementTimer >= 1) Action_ClearWaypoint(w);
        } else {
            // LipSync may have switched the animator off, which would hide the movement pose.
            if (w->animator) w->animator->SetEnabled(true);
            Action_PhysicsMovement(*w);
        }
    }
}

void HXEventSequence::Action_PhysicsMovement(HXDialogEventWaypoint& w) {
    HXBaseObject& actor = *w.targetObject;
    const float dt = HXStage::deltaTime;
    // Walking heeds only the x of the destination, measured from the sequence's start.
    const float targetX = start.x + w.destination.x;
    // The side is judged from where the actor set out, not where it is now, so overshooting counts
    // as arriving. Sent from 100 to 300, an actor at 304 has arrived and does not turn back.
    const bool goingLeft = w.start.x > targetX;
    const bool goingRight = w.start.x < targetX;
    if (w.lockMoveDirection) {
        Face(actor, w.direction);
    } else if (goingLeft) {
        Face(actor, HXDirection::FACING_LEFT);
    } else if (goingRight) {
        Face(actor, HXDirection::FACING_RIGHT);
    }
    // One sent to where it already stands has nowhere to go, so it only comes to rest.
    const bool arrived = (goingRight && actor.position.x >= targetX) ||
                         (goingLeft && actor.position.x <= targetX) || (!goingLeft && !goingRight);
    if (arrived) {
        // Slows to rest without reversing: at a groundVel of 3 and a brake of 2 it goes to 1, then
        // 0. The waypoint is cleared only at 0.
        const float brake = w.acceleration * dt;
        actor.groundVel = actor.groundVel > 0 ? std::max(actor.groundVel - brake, 0.0f)
                                              : std::min(actor.groundVel + brake, 0.0f);
        if (actor.groundVel == 0) {
            actor.velocity = {};
            for (const std::shared_ptr<HXDialogEventWaypoint>& slot : waypoints.items) {
                if (slot.get() == &w) {
                    Action_ClearWaypoint(slot);
                    return;
                }
            }
            return;
        }
    } else {
        const float a = goingLeft ? -w.acceleration * dt : w.acceleration * dt;
        if (actor.onGround) {
            actor.groundVel += a;
        } else {
            actor.velocity.x += a;
        }
        // Both speeds are held to movementSpeed, as the actor may gain pace on the ground or in
        // the air.
        actor.groundVel = std::clamp(actor.groundVel, -w.movementSpeed, w.movementSpeed);
        actor.velocity.x = std::clamp(actor.velocity.x, -w.movementSpeed, w.movementSpeed);
    }
    actor.velocity.y = actor.onGround ? 0 : actor.velocity.y + objectGravity * dt;
    actor.Process360Movement();
    // The clip keeps step with the actor: at half of movementSpeed it plays at half speed, and it
    // slows with the braking. A movementSpeed of zero would divide by zero.
    if (w.animator && !w.movePose.empty() && w.movementSpeed != 0) {
        w.animator->Play(w.movePose);
        w.animator->speed = std::max(std::abs(actor.groundVel), std::abs(actor.velocity.x)) / w.movementSpeed;
    }
}

void HXEventSequence::Action_LineMovement(HXDialogEventWaypoint& w) {
    HXBaseObject& actor = *w.targetObject;
    // Worked out anew each frame from the sequence object's position, so the target moves along
    // with that object.
    const Vec2 target = Vec2(object->Position()) + w.destination;
    const float distance = glm::distance(w.start, target);
    // The share of the way covered this frame: over 200 pixels at speed 4 and a deltaTime of 1 it
    // is 0.02, so the trip takes about 50 frames. With no distance to cover it finishes at once
    // instead of dividing by zero.
    const float step = distance > 0 ? w.movementSpeed / distance * HXStage::deltaTime : 1;
    w.movementTimer = std::clamp(w.movementTimer + step, 0.0f, 1.0f);
    const Vec2 before = actor.position;
    actor.onGround = false;
    const Vec2 now = target * w.movementTimer + w.start * (1 - w.movementTimer);
    if (actor.allowFloatPositions) {
        actor.object->SetPosition(now.x, now.y, actor.object->Position().z);
    } else {
        actor.position = now;
    }
    actor.velocity = before - actor.position;
    if (w.lockMoveDirection) {
        Face(actor, w.direction);
    } else if (w.start.x > target.x) {
        Face(actor, HXDirection::FACING_LEFT);
    } else if (w.start.x < target.x) {
        Face(actor, HXDirection::FACING_RIGHT);
    }
    if (w.animator && !w.movePose.empty()) w.animator->Play(w.movePose);
    // A leftover velocity would make LipSync take the actor for one still moving.
    if (w.movementTimer >= 1) actor.velocity = {};
}

void HXEventSequence::Action_ClearWaypoint(const std::shared_ptr<HXDialogEventWaypoint>& w) {
    if (!w || !w->targetObject) return;
    // Fetched before the slots are emptied: w may itself be one of them, as when
    // Action_PhysicsMovement calls, and is then null after the reset.
    HXBaseObject& actor = *w->targetObject;
    // A final pose already playing is left to run on, unless resetPose asks for it from the queue
    // of things to restart.
    if (w->animator && !w->pose.empty() && (w->resetPose || !w->animator->IsPlaying(w->pose))) {
        w->animator->SetEnabled(true);
        w->animator->speed = 1;
        w->animator->Play(w->pose);
    }
    Face(actor, w->direction);
    for (std::shared_ptr<HXDialogEventWaypoint>& slot : waypoints.items) {
        if (slot == w) slot.reset();
    }
    // The leave to talk while moving lasts as long as the waypoint does.
    dictAnimateDuringMovement.erase(&actor);
}

}  // namespace headlong
