#pragma once

#include "game/runtime/stage_object.hpp"

namespace headlong {

class HXCamera;

/// A ship that crosses the background once, when the player passes a point.
class BackgroundShip final : public StageObject<BackgroundShip> {
public:
    Ref<HXCamera> targetCamera;
    float flightSpeed = 4;  ///< Pixels per tick.
    float activationX = 0;
    float originYPosition = 0;
    float scrollFactor = 1;

    static void Describe(Description<BackgroundShip>& type);

    void ObjectCreated() override;
    void Tick() override;

    bool IsFlying() const { return isFlying; }

private:
    bool isFlying = false;
};

}  // namespace headlong
