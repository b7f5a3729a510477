/*
 * Waits for the player to come strictly between `activationX` and 200 past it, then flies the ship
 * at a steady speed until it is beyond the camera's right edge and despawns.
 */
#include "game/lighting/backgrounds/background_ship.hpp"

#include "engine/content/description.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr float kShipLead = 100;
constexpr float kShipWindow = 200;

}  // namespace

DESCRIBE_CLASS(BackgroundShip, HXBaseObject) {
    FIELDS(targetCamera, flightSpeed, activationX, originYPosition, scrollFactor);
}

void BackgroundShip::ObjectCreated() {
    activationMode = ALWAYS_ACTIVE;
}

void BackgroundShip::Tick() {
    if (!targetCamera) return;
    if (isFlying) {
        position.x += flightSpeed * HXStage::deltaTime;
        if (position.x > targetCamera->right) Despawn();
        return;
    }
    const Ref<HXBaseObject> player = HXStage::currentStage->GetPlayerInstance();
    if (!player || player->position.x <= activationX || player->position.x >= activationX + kShipWindow)
        return;
    isFlying = true;
    // With the camera's left edge at 500 and a `scrollFactor` of 0.5, x starts at (500 - 100) *
    // 0.5 = 200.
    position = {(targetCamera->left - kShipLead) * scrollFactor, originYPosition};
}

}  // namespace headlong
