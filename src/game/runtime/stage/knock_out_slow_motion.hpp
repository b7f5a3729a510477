#pragma once

#include "engine/base/ref.hpp"
#include "game/runtime/stage/game_speed.hpp"

namespace headlong {

class Component;

/// The slow motion of a knock-out, in which the player sees the blow that ended a fight: from `Start` the
/// game runs at `speed` for `ticks` of game time, unless the fighter `End`s it sooner, as it lands or its big
/// blasts begin. Ending it twice, or one that was refused, does nothing.
struct KnockOutSlowMotion {
    float speed = 0.25f;   ///< Of the game.
    float ticks = 35;      ///< Of game time, so that it lasts four times as many frames at a quarter speed.
    SpeedRequest request;  ///< While it may still be under way.

    void Start(Ref<Component> by) { Start(by, speed, ticks); }
    /// A knock-out of another speed and length, as a rival's bigger rage has.
    void Start(Ref<Component> by, float slowSpeed, float slowTicks);
    void End();
};

}  // namespace headlong
