/*
 * Switches the object off at the end of `Begin`, and in each `Move` lifts it straight up by
 * `deltaTime`, with no sideways motion.
 */
#include "game/items/effects/ember.hpp"

#include "engine/content/description.hpp"
#include "game/runtime/event_hiding.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {

REGISTER_CLASS(Ember, OneShotEffect);

void Ember::Begin() {
    StageObject::Begin();
    object->SetActive(false);
}

void Ember::Move() {
    position.y += HXStage::deltaTime;
}

[[maybe_unused]] static const bool emberJoinsEventHiding =
    EventHiding::Join({.order = 29, .classID = &Ember::classID});

}  // namespace headlong
