#pragma once

#include "engine/base/array.hpp"
#include "engine/base/asset.hpp"

namespace headlong {

class Sprite;
class SpriteRenderer;

/// An enemy that draws itself from a list of frames rather than through an animator: every `ticks` the next
/// frame, round again after the last.
///     idle.Step(*spriteRenderer, frames);      // each tick of its idle state
///     idle.Show(*spriteRenderer, frames, 0);   // back to the first frame at once
struct Flipbook {
    float ticks = 6;            ///< Per frame.
    bool turnsOnReach = false;  ///< The page turns as the timer reaches `ticks`, rather than once past it.

    int frame = 0;
    float timer = 0;  ///< Ticks into the frame.

    /// Counts the tick, turns the page when due and shows the frame. Nothing without frames.
    void Step(SpriteRenderer& renderer, const Array<Asset<Sprite>>& frames);
    /// Shows frame `index`, which is kept for the next step.
    void Show(SpriteRenderer& renderer, const Array<Asset<Sprite>>& frames, int index);
};

}  // namespace headlong
