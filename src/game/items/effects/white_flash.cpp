/*
 * Fades a white sprite in, holds it and fades it out, one state after another. The shared timer is
 * the alpha in both fades but counts ticks in the hold, so each change of state sets it afresh.
 * The default speeds take about 25, 30 and 50 ticks.
 */
#include "game/items/effects/white_flash.hpp"

#include "engine/content/description.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {

DESCRIBE_CLASS(WhiteFlash, HXBaseObject) {
    FIELDS(appearSpeed, vanishSpeed, duration);
}

void WhiteFlash::ObjectCreated() {
    activationMode = ALWAYS_ACTIVE;
    SetAlpha(0);
    state = &WhiteFlash::State_FadeIn;
}

void WhiteFlash::State_FadeIn() {
    timer = Min(timer + appearSpeed * HXStage::deltaTime, 1);
    SetAlpha(timer);
    if (timer < 1) return;
    timer = 0;
    state = &WhiteFlash::State_Hold;
}

void WhiteFlash::State_Hold() {
    timer += HXStage::deltaTime;
    if (timer < duration) return;
    timer = 1;
    state = &WhiteFlash::State_FadeOut;
}

void WhiteFlash::State_FadeOut() {
    timer = Max(timer - vanishSpeed * HXStage::deltaTime, 0);
    SetAlpha(timer);
    // The timer ends at 0, which is where the next fade in starts.
    if (timer <= 0) Despawn();
}

void WhiteFlash::SetAlpha(float alpha) {
    object->Get<SpriteRenderer>()->color = kWhite.WithAlpha(alpha);
}

}  // namespace headlong
