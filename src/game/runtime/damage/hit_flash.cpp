/*
 * Runs the timer of a hit flash and turns it into changes of material. `Blink` lights the timer,
 * `Advance` or `Cycle` spends it once a tick, and `Step` puts the answer of `Advance` on the
 * renderers; `on` remembers whether they wear the flash.
 */
#include "game/runtime/damage/hit_flash.hpp"

#include <utility>

#include "engine/math/scalar.hpp"
#include "engine/render/renderer.hpp"
#include "game/runtime/hx_resources.hpp"
#include "game/runtime/stage/stage_time.hpp"

namespace headlong {

void HitFlash::Blink(float invincibility) {
    // As invincibility counts down by one, 8 lights the flash and 7 does not. Testing below 1
    // rather than for 0 also catches fractions, such as 8.5.
    if (invincibility > kBlinkAbove && Remainder(invincibility, kBlinkPeriod) < 1) time = kTicks;
}

HitFlash::Wear HitFlash::Advance(bool shown) {
    if (time > 0 && shown) {
        time -= StageTime::deltaTime;
        // The exchange returns the old state, so only the tick that turns the flash on reports a
        // change.
        return std::exchange(on, true) ? Wear::Unchanged : Wear::Flash;
    }
    return Drop() ? Wear::Plain : Wear::Unchanged;
}

HitFlash::Wear HitFlash::Cycle() {
    if (time <= 0) return Drop() ? Wear::Plain : Wear::Unchanged;
    time -= StageTime::deltaTime;
    if (!std::exchange(on, true)) return Wear::Flash;
    // Time runs down, so the phase falls through the thirds at 5 and 2.5: 6 gives the second
    // flash, 4 the plain look and 2 the flash.
    const float phase = Remainder(time, kCyclePeriod);
    if (phase < kCyclePeriod / 3) return Wear::Flash;
    return phase > kCyclePeriod * 2 / 3 ? Wear::SecondFlash : Wear::Plain;
}

bool HitFlash::Drop() {
    return std::exchange(on, false);
}

void HitFlash::Step(std::span<const Ref<Renderer>> parts, const Asset<Material>& flash, bool shown) {
    const Wear wear = Advance(shown && !parts.empty());
    if (wear == Wear::Unchanged) return;
    // `Advance` never answers `SecondFlash`, so whatever is not `Flash` here is `Plain`.
    const Asset<Material>& material =
        wear == Wear::Flash ? flash : HXResources::material[HXResources::MATERIAL_DEFAULT];
    for (const Ref<Renderer>& part : parts) {
        if (part) part->material = material;
    }
}

}  // namespace headlong
