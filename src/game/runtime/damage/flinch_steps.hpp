#pragma once

namespace headlong {

/// When a fighter flinches: each time it has lost another `step` of health, one flinch a tick, so that a blow
/// past two marks flinches on two ticks. Each flinch leaves what took it invincible for `invincibility`
/// ticks. A fight whose marks are not evenly spaced moves `next` itself.
struct FlinchSteps {
    float step = 50;           ///< Of health between flinches.
    float invincibility = 60;  ///< Ticks, after each flinch.
    float next = 0;            ///< The health at or below which it flinches next.

    /// The first mark, a step below its full `health`.
    void From(float health) { next = health - step; }
    /// Whether it flinches this tick, at `health`; if so, the next mark lies a step lower.
    bool Due(float health) {
        if (health > next) return false;
        next -= step;
        return true;
    }
};

}  // namespace headlong
