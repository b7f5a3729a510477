// How a hub character strolls about its walk range, and how a flyer takes off, flutters and settles on a
// perch.

#include <algorithm>

#include "engine/animation/animator.hpp"
#include "engine/math/random.hpp"
#include "game/hub/npc/hx_hub_npc.hpp"
#include "game/hud/elements/easing.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {

namespace {

// The step is clamped at the target, so the value never overshoots: from 0.5 toward 0 in steps of
// 0.2 it goes 0.3, 0.1, 0. The step must not be negative.
float MoveToward(float value, float target, float step) {
    return value < target ? std::min(value + step, target) : std::max(value - step, target);
}

}  // namespace

// Only the facing changes here. The caller's acceleration then has to undo the old speed, so a
// character drifts a little past the edge before it comes back.
void HXHubNPC::TurnAtRangeEdges() {
    if (position.x > start.x + walkRange.right) {
        direction = FACING_LEFT;
    } else if (position.x < start.x + walkRange.left) {
        direction = FACING_RIGHT;
    }
}

void HXHubNPC::Wander() {
    if (idleTime > -1) {
        movementTimer += HXStage::deltaTime;
        if (isWalking) {
            Stroll();
        } else {
            Pause();
        }
    } else if (canFly) {
        // A flyer with an idleTime of -1 or less skips strolling altogether: it stands for
        // walkTime ticks, then leaves through the take-off animation.
        groundVel = 0;
        movementTimer += HXStage::deltaTime;
        if (movementTimer >= walkTime) {
            if (animator) animator->Play("PerchOff");
            velocity = {};
            movementTimer = 0;
            state = &HXHubNPC::State_FlightStart;
        }
    }
}

void HXHubNPC::Stroll() {
    const float step = acceleration * HXStage::deltaTime;
    // Speed builds toward the facing side and is capped only there, so a turn is gradual: at
    // walkSpeed 3 and 0.2 a tick, it takes 15 ticks to stop and 15 more to reach full speed the
    // other way.
    groundVel = direction == FACING_RIGHT ? std::min(groundVel + step, walkSpeed)
                                          : std::max(groundVel - step, -walkSpeed);
    TurnAtRangeEdges();
    if (movementTimer <= walkTime) return;
    // The timer starts part way in, so the pause that follows is shorter than idleTime by up to
    // randomness ticks.
    movementTimer = RandomPhase();
    isWalking = false;
    if (canFly && Random::Int(0, 2) == 0) TakeOff();
}

// This skips State_FlightStart and lets the flyer look for a perch at once. The timer keeps the
// random value Stroll gave it, which counts toward flightTime and shortens the climb.
void HXHubNPC::TakeOff() {
    onGround = false;
    velocity.y = 1;
    groundVel *= 0.5f;
    velocity.x *= 0.5f;
    goToPerch = true;
    state = &HXHubNPC::State_Flying;
}

void HXHubNPC::Pause() {
    groundVel = MoveToward(groundVel, 0, acceleration * HXStage::deltaTime);
    if (movementTimer <= idleTime) return;
    movementTimer = RandomPhase();
    isWalking = true;
    if (randomDirectionOnMove) direction = Random::Int(0, 2) == 0 ? FACING_LEFT : FACING_RIGHT;
}

void HXHubNPC::State_FlightStart() {
    movementTimer += HXStage::deltaTime;
    // Both waits must end: more than kFlightStartTicks ticks, and the animation played through if
    // there is an animator.
    if (movementTimer <= kFlightStartTicks || (animator && animator->NormalizedTime() < 1)) return;
    if (onGround) {
        onGround = false;
        velocity.y = 1;
    }
    // Cleared so that the flyer does not settle straight back on a perch within reach.
    goToPerch = false;
    movementTimer = 0;
    state = &HXHubNPC::State_Flying;
}

void HXHubNPC::State_Flying() {
    if (animator) {
        animator->Play("Fly");
        // The faster it flies, the slower the wings: 1 when still, 0.75 from half of flightSpeed
        // upward.
        animator->speed = std::max(1 - Length(velocity) / (2 * flightSpeed), 0.75f);
    }
    if (!allowFloatPositions) {
        Process360Movement();
        angle = 0;
    }
    if (onGround) {
        velocity.y = 0;
        movementTimer = RandomPhase();
        groundVel = 0;
        state = &HXHubNPC::State_Default;
    } else if (!allowFloatPositions) {
        position += velocity * HXStage::deltaTime;
    }

    const float step = flightAcceleration * HXStage::deltaTime;
    velocity.x = direction == FACING_RIGHT ? std::min(velocity.x + step, flightSpeed)
                                           : std::max(velocity.x - step, -flightSpeed);
    TurnAtRangeEdges();

    movementTimer += HXStage::deltaTime;
    // It climbs while flightTime lasts and it is below the ceiling, and otherwise sinks at half
    // the acceleration. Near the ceiling it therefore bobs until the time is up, then comes down.
    if (movementTimer < flightTime && position.y < start.y + walkRange.top) {
        velocity.y = std::min(velocity.y + step, flightSpeed);
    } else {
        velocity.y = std::max(velocity.y - step * 0.5f, -flightSpeed);
    }
    if (movementTimer > kGroundPerchTicks && groundPerch) goToPerch = true;
    if (!goToPerch) return;

    // The first perch in list order within reach on both axes wins, even if a later one is nearer.
    for (int i = 0; i < perchLocations.Count(); ++i) {
        const Vec2 rest = Vec2(perchLocations[i]->object->Position()) + perchOffset;
        if (Abs(rest.x - position.x) < kPerchReach && Abs(rest.y - position.y) < kPerchReach) {
            targetPerch = i;
            state = &HXHubNPC::State_MoveToPerch;
            movementTimer = 0;
            return;
        }
    }
}

void HXHubNPC::State_MoveToPerch() {
    // The resting point is read afresh each tick, so a perch that moves is followed.
    const Vec2 rest = Vec2(perchLocations[targetPerch]->object->Position()) + perchOffset;
    position = EaseToward(position, rest, kPerchEase * HXStage::frameScale);
    if (Abs(rest.x - position.x) >= kPerchSettle || Abs(rest.y - position.y) >= kPerchSettle) {
        if (animator) {
            animator->Play("Fly");
            animator->speed = 1.5f;
        }
        return;
    }
    if (animator) {
        animator->Play("PerchOn");
        animator->speed = 1;
    }
    // The timer advances only while the flyer is within kPerchSettle on both axes, so the approach
    // does not count toward kPerchTicks.
    movementTimer += HXStage::deltaTime;
    if (movementTimer <= kPerchTicks) return;
    if (groundPerch) {
        velocity.y = 0;
        movementTimer = RandomPhase();
        groundVel = 0;
        state = &HXHubNPC::State_Default;
    } else {
        movementTimer = 0;
        state = &HXHubNPC::State_Perch;
    }
}

void HXHubNPC::State_Perch() {
    movementTimer += HXStage::deltaTime;
    if (movementTimer <= idleTime) {
        if (animator) animator->Play("Perch");
        return;
    }
    movementTimer = 0;
    // Without a PerchOff animation there is nothing for State_FlightStart to wait on, so flight
    // begins directly.
    if (animator && animator->HasState("PerchOff")) {
        animator->Play("PerchOff");
        velocity = {};
        state = &HXHubNPC::State_FlightStart;
    } else {
        goToPerch = false;
        state = &HXHubNPC::State_Flying;
    }
}

}  // namespace headlong
