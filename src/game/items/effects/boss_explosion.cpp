/*
 * Scales a sprite on each unpaused tick, its width swinging between 1.8 and 2.2 times the fade,
 * and destroys its object once the narrowing is over.
 */
#include "game/items/effects/boss_explosion.hpp"

#include "engine/content/description.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/world.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/runtime/stage/stage_time.hpp"

namespace headlong {

DESCRIBE_CLASS(BossExplosion, Component) {
    FIELDS(duration, scale, fade);
}

void BossExplosion::Tick() {
    constexpr float kNarrowingTicks = 20;
    if (HXStage::IsPaused()) return;
    object->SetLocalScale(fade * (0.2f * std::sin(2 * genericTimer) + 2), scale);
    object->Get<SpriteRenderer>()->color = kWhite;
    genericTimer += HXStage::deltaTime;
    if (genericTimer > duration) fade = Max(fade - HXStage::deltaTime / kNarrowingTicks, 0);
    if (genericTimer > duration + kNarrowingTicks) Destroy(object);
    // The growth rises from 0.1 a tick to 0.5, which it reaches when the timer is at 10, and then
    // stays there.
    scale += (Min(genericTimer * 0.04f, 0.4f) + 0.1f) * HXStage::deltaTime;
}

}  // namespace headlong
