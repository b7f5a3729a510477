#pragma once

#include "engine/base/array.hpp"
#include "engine/scene/component.hpp"
#include "game/runtime/step_order.hpp"

namespace headlong {

class LineRenderer;

/// Stars streaking out of a point in the backdrop, as space looks at speed: each flies out along a spoke of
/// its own, lengthening and brightening, and is sent out again once it has gone its range.
class BFStarfieldGenerator final : public Component {
public:
    static constexpr int kTickOrder = TickOrder::kGimmicks;
    static constexpr int kWarmUpSteps = 100;  ///< Ticks run at the start, so that the field is full at once.
    static constexpr float kSpokeDegrees = 57;       ///< Between one slot's spoke and the next's.
    static constexpr float kVarianceFrequency = 32;  ///< Radians of the speed wave, per slot.
    static constexpr float kTrail = 0.25f;           ///< Of the distance flown, that the streak reaches back.

    Ref<LineRenderer> pfStar;  ///< One streak; its colours give the stars'.
    int maxStars = 128;
    float density = 4;      ///< Ticks between two stars.
    float travelSpeed = 5;  ///< Pixels per tick, before the speed-up.
    float travelSpeedVariance = 2;
    float travelRange = 800;   ///< Pixels flown before a star is sent out again.
    float fadeRange = 100;     ///< Pixels over which a new star fades in.
    float spawnDistance = 40;  ///< Pixels of empty middle.

    Array<Ref<LineRenderer>> stars;
    Array<float> starOffset;  ///< Pixels that each has flown; 0 while it waits.
    float spawnTimer = 0;
    int currentStar = 0;

    static void Describe(Description<BFStarfieldGenerator>& type);
    void CheckContent(const Node& where) const override;

    void Begin() override;
    void Tick() override;

    /// Moves the field on by `ticks`.
    void Step(float ticks);

private:
    void Fly(int i, float ticks);
};

}  // namespace headlong
