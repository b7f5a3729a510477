/*
 * Recolours renderers by blending two colours, by time in one component and by the player's height
 * in the other. `Restart` picks the target, a sprite before a text, and rewinds the phase that
 * `Tick` then advances.
 */
#include "game/lighting/color_shifter.hpp"

#include "engine/content/description.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/text/text_mesh.hpp"
#include "game/runtime/hx_base_object.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {

DESCRIBE_CLASS(ColorShifter, Component) {
    FIELDS(firstColor, secondColor, speed, offset, delay, globalSync, once, timer);
    EVENTS(Restart);
}

DESCRIBE_CLASS(DistanceColorShifter, Component) {
    FIELDS(sprites, beforeColor, afterColor, startPosition, endPosition);
}

void ColorShifter::Restart() {
    s = object->Get<SpriteRenderer>();
    if (!s) {
        t = object->Get<TextMesh>();
        if (t) t->color = firstColor;
    } else {
        s->color = firstColor;
    }
    // Starts below zero, and `Tick` leaves the colour alone until 0 is reached: a delay of 30 at
    // speed 6 starts at -180.
    timer = -delay * speed;
}

void ColorShifter::Tick() {
    if (HXStage::IsPaused()) return;
    timer += speed * HXStage::deltaTime;
    if (timer >= kFullPhase) timer = once ? kFullPhase : timer - kFullPhase;
    Renderer* target = s ? static_cast<Renderer*>(s.Get()) : t ? static_cast<Renderer*>(t.Get()) : nullptr;
    if (!target || timer < 0) return;
    const float phase = globalSync ? HXStage::platformTimer * speed : timer;
    // The sine is moved into 0 to 1: a phase of 0 gives an even mix, 90 the second colour and 270
    // the first.
    const float factor = once ? timer / kFullPhase : SinDeg(phase + offset) * 0.5f + 0.5f;
    target->color = Lerp(firstColor, secondColor, factor);
}

void DistanceColorShifter::Tick() {
    if (HXStage::state != HXStageState::STATE_RUNNING) return;
    const Ref<HXBaseObject> player = HXStage::currentStage->GetPlayerInstance();
    const float y = player ? player->position.y : startPosition.y;
    // The signed span serves both directions: from 0 down to -200, a height of -50 gives 0.25.
    distance = Max(distance, (y - startPosition.y) / (endPosition.y - startPosition.y));
    const Color blended = Lerp(beforeColor, afterColor, Clamp01(distance));
    for (const Ref<SpriteRenderer>& sprite : sprites) sprite->color = blended;
}

}  // namespace headlong
