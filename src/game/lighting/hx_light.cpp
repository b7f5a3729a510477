/*
 * Scales a sprite so that its light swings between two radii. `SetUpLight` sets the colour, bounds
 * and speed and restarts the pulse, which `Tick` then carries on.
 */
#include "game/lighting/hx_light.hpp"

#include "engine/animation/animator.hpp"
#include "engine/content/description.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {

DESCRIBE_RECORD(HXLightData) {
    FIELDS(colour, minRadius, maxRadius, pulseSpeed);
}

DESCRIBE_RECORD(HXProjectileLight) {
    FIELDS(animator, data);
}

DESCRIBE_CLASS(HXLight, Component) {
    FIELDS(minRadius, maxRadius, pulseSpeed);
}

DESCRIBE_CLASS(LightSource, Component) {
    FIELDS(colour, minRadius, maxRadius, pulseSpeed);
}

void HXLight::Begin() {
    sprite = object->Get<SpriteRenderer>();
}

void HXLight::Tick() {
    if (pulseSpeed <= 0) return;
    timer += HXStage::deltaTime / StageTime::kTicksPerSecond * pulseSpeed;
    // The wave climbs from 0 to 1 and back: radii of 64 and 72 give 68 at a timer of 0.5, 72 at 1
    // and 68 at 1.5.
    currRadius = minRadius + (maxRadius - minRadius) * PingPong(timer, 1);
    ShowRadius(currRadius);
}

void HXLight::SetUpLight(Color col, float minRadius2, float maxRadius2, float pulseSpeed2) {
    ShowRadius(minRadius2);
    minRadius = minRadius2;
    maxRadius = maxRadius2;
    currRadius = minRadius2;
    pulseSpeed = pulseSpeed2;
    timer = 0;
    // This can run before `Begin` has found the sprite, so it looks for it as well.
    if (!sprite) sprite = object->Get<SpriteRenderer>();
    if (sprite) sprite->color = col;
}

void HXLight::ShowRadius(float radius) {
    object->SetLocalScale(radius / kSpriteRadius, radius / kSpriteRadius, 1);
}

}  // namespace headlong
