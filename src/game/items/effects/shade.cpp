/*
 * Flies a shade up and away while it drops wisps behind it. Steer slows the rise until it stops,
 * then switches for good to sideways flight. Each wisp runs by its own timer and needs nothing
 * more from the shade.
 */
#include "game/items/effects/shade.hpp"

#include "engine/animation/animator.hpp"
#include "engine/content/description.hpp"
#include "engine/math/random.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {

REGISTER_CLASS(Shade, HXBaseObject);
REGISTER_CLASS(ShadeTrail, HXBaseObject);

void Shade::ObjectCreated() {
    activationMode = ALWAYS_ACTIVE;
    isEyeball = isFlying = false;
    particleTimer = 0;
    velocity = {0, 5};
}

void Shade::Tick() {
    if (!HXStage::objectsRegistered) return;
    position += velocity * HXStage::deltaTime;
    Steer();
    object->Get<Animator>()->Play(isEyeball ? "Shade2" : "Shade1");
    if (!isEyeball) LeaveTrail();
    // Being always active, the shade has to remove itself once it leaves the widened view.
    if (!HXCamera::stageCamera->View().Grown(activationRange).Contains(position)) Despawn();
}

void Shade::Steer() {
    if (isFlying) {
        velocity = {6 * Facing(), velocity.y + 0.1f * HXStage::deltaTime};
    } else {
        // From a speed of 5, losing 0.2 a tick, the rise lasts about 25 ticks.
        velocity.y -= 0.2f * HXStage::deltaTime;
        isFlying = velocity.y <= 0;
    }
}

void Shade::LeaveTrail() {
    constexpr float kTicksApart = 4;
    particleTimer += HXStage::deltaTime;
    if (particleTimer <= kTicksApart) return;
    particleTimer = 0;
    ShadeTrail::Spawn(position);
}

void ShadeTrail::ObjectCreated() {
    activationMode = ALWAYS_ACTIVE;
    start = position;
    angleOffset = Random::Float(0, 360);
    genericTimer = 0;
    scale = Vec3(1);
}

void ShadeTrail::Tick() {
    constexpr float kRadius = 12;
    constexpr float kLifeTicks = 60;
    genericTimer += HXStage::deltaTime;
    // The wisp keeps its full size for 30 ticks, then shrinks to 0.4 at tick 60, having circled
    // 240 degrees.
    scale.x = scale.y = 1 - Max(0, 0.02f * genericTimer - 0.6f);
    position = start + kRadius * Direction(4 * genericTimer + angleOffset);
    if (genericTimer > kLifeTicks) Despawn();
}

}  // namespace headlong
