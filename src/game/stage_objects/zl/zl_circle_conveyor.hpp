#pragma once

#include "game/runtime/stage_object.hpp"

namespace headlong {

class Collider;

/// A round turning platform: its picture turns, and a hero standing on its rim is carried round it.
class ZLCircleConveyor final : public StageObject<ZLCircleConveyor> {
public:
    static constexpr int kTickOrder = TickOrder::kGimmicks;

    Ref<Object> childSprites;  ///< The turning picture.
    float radius = 128;        ///< Of the rim, pixels.
    float rotationSpeed = 1;   ///< Degrees per tick; above 0 the top of the rim moves left.
    float childAngle = 0;

    static void Describe(Description<ZLCircleConveyor>& type);

    void Begin() override;
    void Tick() override;

private:
    Ref<Collider> colliderPlatform;
};

}  // namespace headlong
