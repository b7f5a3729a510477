/*
 * Moves its object while the stage runs, bends its vertical speed and destroys it once it is too
 * old.
 */
#include "game/stage_objects/as/as_background_laser.hpp"

#include "engine/content/description.hpp"
#include "engine/scene/world.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {

DESCRIBE_CLASS(ASBackgroundLaser, Component) {
    FIELDS(velocity, accel);
}

void ASBackgroundLaser::Tick() {
    if (StageTime::state == HXStageState::STATE_RUNNING) State_Default();
}

void ASBackgroundLaser::State_Default() {
    object->Translate(velocity * HXStage::deltaTime);
    // Clamped after the move, so a steeper starting speed still counts for the first tick.
    velocity.y = Clamp(velocity.y + accel * HXStage::deltaTime, -kMostClimb, kMostClimb);
    decay += HXStage::deltaTime;
    if (decay > kLifetime) Destroy(object);
}

}  // namespace headlong
