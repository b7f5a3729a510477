#pragma once

#include "engine/math/vector.hpp"
#include "engine/scene/component.hpp"
#include "game/runtime/hx_object_state.hpp"

namespace headlong {

/// One leg of the crab machine, on its upper joint: it swings between two poses of its three joints, waits
/// half a second, and swings back. Legs started a quarter of a second apart step one after another.
class VurezaroLegAnimator final : public Component {
public:
    static constexpr float kRestSeconds = 0.5f;
    static constexpr float kStepSpeed = 4;  ///< Swings a second, from the first step on.

    Ref<Object> mid;
    Ref<Object> end;
    Vec3 rotation1;         ///< Degrees about z of the upper, middle and end joint, in the first pose,
    Vec3 rotation2;         ///< and the second.
    bool setAngle = false;  ///< The placed joints show the first pose; else the second.
    bool flip = false;      ///< A mirrored leg.

    HXObjectState state;
    bool position = false;  ///< It stands in the second pose.
    float timer = 5;        ///< Seconds of waiting; then the swing's progress, 0 to 1.
    float speed = 1;
    bool moving = true;  ///< Held still while false.

    static void Describe(Description<VurezaroLegAnimator>& type);
    void CheckContent(const Node& where) const override;

    void Begin() override;
    void Tick() override;

    /// Starts stepping after its rest and `offset` seconds more.
    void Activate(float offset);
    void SetRotation(Vec3 degrees);
    /// An angle in degrees brought within -180 to 180.
    static float sanitise(float f);

    void State_Idle() {}
    void State_Counting();
    void State_Opening();
    void State_Closing();

private:
    Vec3 Read() const;
    /// Swings from `from` to `to`; true once there.
    bool Swing(Vec3 from, Vec3 to);
};

}  // namespace headlong
