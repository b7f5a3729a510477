#pragma once

#include "engine/base/array.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class Collider;

/// The scrambler ride: arms that turn about its hub, each with three sub-arms turning twice as fast the
/// other way, and a capsule at the end of each that stays upright and carries whoever stands on it. Its
/// pose follows the stage's platform clock, so that every scrambler turns in step.
class ZLScrambler final : public StageObject<ZLScrambler> {
public:
    static constexpr int kTickOrder = TickOrder::kGimmicks;
    static constexpr int kSubArms = 3;  ///< On each arm.

    Array<Ref<Object>> arms;      ///< Each 120 degrees on from the one before.
    Array<Ref<Object>> subArms;   ///< Sub-arm j of arm i at 3i + j, under its arm.
    Array<Ref<Object>> capsules;  ///< One at the end of each sub-arm, under it.

    static void Describe(Description<ZLScrambler>& type);
    void CheckContent(const Node& where) const override;

    void Begin() override;
    void Tick() override;

    /// Turns arms, sub-arms and capsules to the clock's phase `t`, in degrees.
    void Pose(float t);

private:
    Array<Ref<Collider>> colliderPlatform;
    Array<Vec2> before;
};

}  // namespace headlong
