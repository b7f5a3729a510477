/*
 * Counts stage ticks into a frame index and puts that frame's sprite on the renderer that the
 * caller passes in.
 */
#include "game/enemies/base/flipbook.hpp"

#include "engine/render/sprite_renderer.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {

void Flipbook::Step(SpriteRenderer& renderer, const Array<Asset<Sprite>>& frames) {
    if (frames.Count() == 0) return;
    timer += HXStage::deltaTime;
    const bool due = turnsOnReach ? timer >= ticks : timer > ticks;
    if (!due) return;
    // The excess carries over: with 6 ticks a frame, a timer at 6.5 leaves 0.5 for the next.
    timer -= ticks;
    Show(renderer, frames, (frame + 1) % frames.Count());
}

void Flipbook::Show(SpriteRenderer& renderer, const Array<Asset<Sprite>>& frames, int index) {
    if (frames.Count() == 0) return;
    frame = index % frames.Count();
    renderer.sprite = frames[frame];
}

}  // namespace headlong
