#pragma once

#include "engine/base/array.hpp"
#include "game/runtime/collision/hx_hit_box.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class HXPlayer;

/// A fan set into the bridge, turned any way, blowing a column of wind along its own up: it lifts heroes off
/// the deck and carries them up when it points up, and shoves them along when it points across. The wind
/// is strongest at the fan and dies away to nothing at the column's end.
class SBTurbine final : public StageObject<SBTurbine> {
public:
    static constexpr int kTickOrder = TickOrder::kGimmicks;
    static constexpr float kDustEvery = 3;         ///< Ticks between puffs of dust in the wind.
    static constexpr float kDustCrossing = 19.2f;  ///< Ticks a puff takes to cross the column.
    static constexpr float kNearest = 0.2f;    ///< Of the column's length: nearer, the wind is no stronger.
    static constexpr float kLeastLift = 0.5f;  ///< The wind's upward part must beat this to lift.
    static constexpr float kWindShare = 0.5f;  ///< Of the wind a tick, added to a hero's speed.
    static constexpr float kLockTicks = 16;    ///< Of steering taken away by the strongest push along.

    Array<Ref<Object>> turbine;  ///< Its spinning rotor parts.
    Array<float> rotSpeeds;      ///< Degrees per tick, one for each rotor part.
    float windRange = 128;       ///< Pixels, the column's length.
    float windWidth = 32;        ///< Pixels, half the column's width.
    HXHitBox hbTouch;            ///< The column, made at start.
    float maxSpeed = 2;          ///< Of the wind at the fan.
    bool groundPush = true;      ///< Wind across moves heroes on the deck by their ground speed.
    float debrisTimer = 0;

    static void Describe(Description<SBTurbine>& type);
    void CheckContent(const Node& where) const override;

    void ResetStaticVars() override { classID = -1; }
    void Begin() override;
    void Tick() override;

    /// The wind on a hero at `at`, in pixels per tick.
    Vec2 WindAt(Vec2 at) const;

private:
    /// How far out along the column a hero at `at` stands, from 0.2 to 1 of it.
    float Reach(Vec2 at) const;
    void SpinRotors();
    void BlowDust();
    void Blow(HXPlayer& player) const;
    void Lift(HXPlayer& player, float up) const;
    void Push(HXPlayer& player, float across, float strength) const;
};

}  // namespace headlong
