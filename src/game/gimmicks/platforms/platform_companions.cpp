/*
 * Turns a wheel in proportion to its parent platform's phase, and late in the frame sets upright
 * those players on the ground whose ground is this object's collider.
 */
#include "game/gimmicks/platforms/platform_companions.hpp"

#include "engine/content/description.hpp"
#include "engine/physics/collider.hpp"
#include "game/gimmicks/platforms/hx_moving_platform.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {

DESCRIBE_CLASS(MovingPlatformWheel, Component) {
    FIELDS(parent, rotationSpeed, angleOffset);
}

REGISTER_CLASS(FixedPlatformAngle, Component);

void MovingPlatformWheel::Tick() {
    if (HXStage::IsPaused()) return;
    // Set outright from the phase and not added up, so no drift builds: phase 90 at rotationSpeed
    // 2 and offset 10 gives 190.
    angle = angleOffset + parent->platformAngle * rotationSpeed;
    object->SetLocalAngle(angle);
}

void FixedPlatformAngle::Begin() {
    colliderPlatform = object->Get<Collider>();
}

void FixedPlatformAngle::LateTick() {
    if (!colliderPlatform) return;
    for (HXPlayer& player : HXPlayer::Active()) {
        if (!player.onGround || player.colliderGround != colliderPlatform) continue;
        player.angle = 0;
        if (player.useRotation) player.object->SetAngle(0);
    }
}

}  // namespace headlong
