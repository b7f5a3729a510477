#pragma once

#include "engine/base/asset.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {

class AudioClip;

/// A great barrier, its solid parts and pictures its children, that turns about its middle to where its
/// triggers send it.
class PHRotatingBarrier final : public StageObject<PHRotatingBarrier> {
public:
    static constexpr int kTickOrder = TickOrder::kGimmicks;

    float rotationSpeed = 0;  ///< Degrees per tick, at most.
    float acceleration = 0;   ///< Degrees per tick per tick.
    Asset<AudioClip> sfxStop;

    float targetAngle = 0;
    float currentSpeed = 0;  ///< Kept from one turn to the next.

    static void Describe(Description<PHRotatingBarrier>& type);
    void CheckContent(const Node& where) const override;

    void Begin() override;
    void Tick() override;

    bool Turning() const { return angle != targetAngle; }

private:
    void Arrive();
};

}  // namespace headlong
