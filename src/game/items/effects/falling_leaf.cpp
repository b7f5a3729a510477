/*
 * Swings a leaf about a centre line that drifts and falls, then fades it out. A spawner fills in
 * the sprite, colour, speed and duration after `ObjectCreated` has reset the leaf; the next tick
 * takes over the sprite and colour.
 */
#include "game/items/effects/falling_leaf.hpp"

#include <utility>
#include "engine/content/description.hpp"
#include "engine/math/random.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {

REGISTER_CLASS(FallingLeaf, HXBaseObject);

void FallingLeaf::Begin() {
    spriteRenderer = object->Get<SpriteRenderer>();
    StageObject::Begin();
    object->SetActive(false);
}

void FallingLeaf::ObjectCreated() {
    activationMode = ALWAYS_ACTIVE;
    initialX = position.x;
    timer = 0;
    offset = Random::Float(0, 360);
    spriteRenderer->color = leafColor = kWhite;
    spriteRenderer->sprite = nullptr;
    inertia = true;
    hardSlow = false;
}

void FallingLeaf::Tick() {
    constexpr float kFadeTicks = 20;
    if (leafSprite) {
        spriteRenderer->sprite = std::exchange(leafSprite, nullptr);
        spriteRenderer->color = leafColor.WithAlpha(1);
    }
    timer += (hardSlow ? 7 : 1) * HXStage::deltaTime;
    if (inertia) Settle();
    Sway();
    if (timer >= duration) return Despawn();
    // At 90 of 100 ticks the alpha is 0.5. The despawn above keeps it from going below zero.
    if (timer > duration - kFadeTicks) spriteRenderer->color.a = (duration - timer) / kFadeTicks;
}

void FallingLeaf::Settle() {
    constexpr float kSettledFall = -2;
    // From rest, the usual step of 0.05 reaches the settled fall of -2 in 40 ticks; the hard one
    // gets there in a single tick.
    const float step = (hardSlow ? 14 : 0.05f) * HXStage::deltaTime;
    floatingSpeed = {MoveTowards(floatingSpeed.x, 0, step), MoveTowards(floatingSpeed.y, kSettledFall, step)};
}

void FallingLeaf::Sway() {
    const float swing = SinDeg(5 * timer + offset);
    position.y += floatingSpeed.y * HXStage::deltaTime;
    // The drift goes into the centre line, since `position.x` is worked out anew from it each tick
    // and would lose a change of its own.
    initialX += floatingSpeed.x * HXStage::deltaTime;
    position.x = initialX + 20 * swing;
    angle = 30 * swing;
}

}  // namespace headlong
