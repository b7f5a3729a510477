/*
 * Shows the first sprite until `Go` swaps in the second and gives the timer its first ticks;
 * `Tick` then runs that timer to the slide and the removal of the whole object.
 */
#include "game/hud/notices/ready.hpp"

#include "engine/content/description.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/world.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr float kSlidesAfter = 30;
constexpr float kGoneAfter = 50;
constexpr float kSlideSpeed = 24;  ///< Pixels per tick.

}  // namespace

DESCRIBE_CLASS(Ready, TitleSign) {
    FIELDS(spriteReady, spriteGo);
}

void Ready::Begin() {
    spriteRenderer = object->Get<SpriteRenderer>();
    spriteRenderer->sprite = spriteReady;
    timer = 0;
    isPaused = false;
}

void Ready::Go() {
    if (!spriteRenderer) spriteRenderer = object->Get<SpriteRenderer>();
    spriteRenderer->sprite = spriteGo;
    timer += HXStage::frame;
}

void Ready::Tick() {
    const float f = HXStage::frame;
    if (HXStage::IsPaused()) {
        if (!isPaused) spriteRenderer->SetEnabled(false);
        isPaused = true;
        return;
    }
    if (isPaused) {
        spriteRenderer->SetEnabled(true);
        isPaused = false;
    }
    // The timer stays at 0 until `Go`, so the sign waits here.
    if (timer <= 0) return;
    timer += f;
    // At one tick per frame it moves on the ticks from 31 to 51, which makes 21 steps of 24, or
    // 504 pixels.
    if (timer > kSlidesAfter) object->Translate(Vec2(kSlideSpeed * f, 0));
    if (timer > kGoneAfter) Destroy(object);
}

}  // namespace headlong
