/*
 * Moves a glint that either copies an object's position plus an offset or drifts to a stop. The
 * clip's event ends it by setting the flag that the base Tick checks after Move.
 */
#include "game/items/effects/sparkle.hpp"

#include "engine/content/description.hpp"
#include "game/runtime/event_hiding.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {

DESCRIBE_CLASS(Sparkle, OneShotEffect) {
    EVENTS(Action_AnimationFinished);
}

// Every sparkle is cleared away when an event takes the player out of play.
[[maybe_unused]] static const bool joinsEventHiding =
    EventHiding::Join({.order = 11, .classID = &Sparkle::classID});

Ref<Sparkle> Sparkle::SpawnSmall(Vec2 at) {
    const Ref<Sparkle> sparkle = Spawn(at);
    if (sparkle) sparkle->Restart("SparkleSmall");
    return sparkle;
}

void Sparkle::ObjectCreated() {
    StageObject::ObjectCreated();
    decel = 0;
    followParent = nullptr;
}

void Sparkle::Move() {
    if (followParent) {
        position = Vec2(followParent->Position()) + Vec2(xOffset, yOffset);
        return;
    }
    Drift();
    // Each axis brakes by itself: at a decel of 0.5, a velocity of (3, 1) loses its vertical part
    // after 2 ticks and the rest after 6.
    const float braking = decel * HXStage::deltaTime;
    velocity = {MoveTowards(velocity.x, 0, braking), MoveTowards(velocity.y, 0, braking)};
}

}  // namespace headlong
