#pragma once

#include "engine/scene/component.hpp"
#include "game/runtime/step_order.hpp"

namespace headlong {

class Collider;
class HXMovingPlatform;

/// A wheel or a gear that turns with a platform's phase.
class MovingPlatformWheel final : public Component {
public:
    Ref<HXMovingPlatform> parent;
    float rotationSpeed = 1;  ///< Degrees of turn per degree of phase.
    float angleOffset = 0;
    float angle = 0;

    static void Describe(Description<MovingPlatformWheel>& type);

    void Begin() override { angle = angleOffset; }
    void Tick() override;
};

/// Keeps players upright while they stand on its object's collider, however that is turned.
class FixedPlatformAngle final : public Component {
public:
    static constexpr int kLateOrder = LateOrder::kFollowers;  ///< After the players have moved.

    void Begin() override;
    void LateTick() override;

private:
    Ref<Collider> colliderPlatform;
};

}  // namespace headlong
