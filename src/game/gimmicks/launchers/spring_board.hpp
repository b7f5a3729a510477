#pragma once

#include "game/runtime/stage_object.hpp"

namespace headlong {

class Collider;

/// A board on a pivot. A player who lands on it rocks it, and when it swings back hard enough it throws the
/// player up: harder the further from the middle the player stands. `direction` is the end that throws.
class SpringBoard final : public StageObject<SpringBoard> {
public:
    static constexpr int kTickOrder = TickOrder::kGimmicks;

    float velocityScale = 1;  ///< Of the throw.
    // How a landing's speed becomes spin, by the speed and by how far from the middle it lands.
    float playerVelToRotSpeedFactor = 0;
    float playerVelToRotSpeedLimit = 0;  ///< The fastest landing that counts; negative.
    float playerXPosToRotSpeedFactor = 0;
    float playerXPosToRotSpeedLimit = 0;
    // How fast the landing's push is used up.
    float playerXPosToVelDecFactor = 0;
    float playerXPosToVelDecLimit = 0;
    float velDecDeltaFactor = 0;
    // How a standing player's weight tips it.
    float playerXPosToWeightFactor = 0;
    float playerXPosToWeightLimit = 0;
    float weightFactor = 0;

    float rotationSpeed = 0;   ///< Degrees per tick.
    float actualRotation = 0;  ///< Its tilt, in degrees.
    bool playerIsOnTheBoard = false;
    float playerLandingVelocity = 0;

    static void Describe(Description<SpringBoard>& type);

    void Begin() override;
    void Tick() override;

private:
    void Rock(class HXPlayer& player);
    bool SwingsToThrow() const;
    void Turn();

    Ref<Collider> colliderSeesaw;
};

}  // namespace headlong
