#pragma once

#include <span>

#include "engine/base/asset.hpp"
#include "engine/base/ref.hpp"

namespace headlong {

class Material;
class Renderer;

/// The flash that tells the player a blow has landed. A blow lights it for `kTicks` (`Hit`); while the thing
/// struck is invincible from a flinch it blinks, a tick of flash in every `kBlinkPeriod` (`Blink`), so that
/// the player sees that blows do nothing for now. While the flash lasts its renderers wear a flash material,
/// and their plain one again once it is out. It runs only while something can show it: with nothing to
/// show it on, the time left waits. The owner keeps one, which its steps and others may light; its drawing
/// step runs it once a tick.
struct HitFlash {
    static constexpr float kTicks = 2;           ///< Of a blow's flash.
    static constexpr float kBlinkAbove = 5;      ///< Ticks of invincibility.
    static constexpr float kBlinkPeriod = 4;     ///< Ticks.
    static constexpr float kCyclePeriod = 7.5f;  ///< Ticks of one round of a hurt fighter's flash.

    /// What its renderers are to wear from this tick on.
    enum class Wear { Unchanged, Flash, SecondFlash, Plain };

    float time = 0;   ///< Ticks of flash still to show.
    bool on = false;  ///< Its renderers wear the flash.

    void Hit() { time = kTicks; }
    /// At least `ticks` more, for a flash that says how long a grace lasts.
    void AtLeast(float ticks) {
        if (time < ticks) time = ticks;
    }
    void Blink(float invincibility);
    /// One tick. The flash goes on once, as it starts, and off once, as it runs out or can no longer be
    /// shown.
    Wear Advance(bool shown = true);
    /// One tick of the flash of a fighter built like a hero, hurt: it goes round the flash, the second flash
    /// and the plain look every `kCyclePeriod`, starting on the flash.
    Wear Cycle();
    /// Takes the flash off at once, leaving the time; whether it was on.
    bool Drop();

    /// One tick on `parts`: `flash` while it lasts and is `shown`, the default material after.
    void Step(std::span<const Ref<Renderer>> parts, const Asset<Material>& flash, bool shown = true);
    void Step(const Ref<Renderer>& part, const Asset<Material>& flash, bool shown = true) {
        Step(std::span(&part, part ? 1 : 0), flash, shown);
    }
};

}  // namespace headlong
