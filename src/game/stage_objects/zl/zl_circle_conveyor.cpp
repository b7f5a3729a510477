#include "game/stage_objects/zl/zl_circle_conveyor.hpp"

#include "engine/content/description.hpp"
#include "engine/physics/collider.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/hx_common.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

// A hero is carried a little slower than the rim turns, which would take pi / 180 for each pixel of the
// lever and degree of the turn.
constexpr float kRimCarry = 0.01f;

}  // namespace

DESCRIBE_CLASS(ZLCircleConveyor, HXBaseObject) {
    FIELDS(childSprites, radius, rotationSpeed);
}

void ZLCircleConveyor::Begin() {
    colliderPlatform = object->Get<Collider>();
    StageObject::Begin();
    object->SetActive(false);
}

void ZLCircleConveyor::Tick() {
    childAngle += rotationSpeed * HXStage::deltaTime;
    if (childSprites) childSprites->SetLocalAngle(childAngle);
    if (!colliderPlatform) return;
    for (HXPlayer& player : HXPlayer::Active()) {
        if (!player.onGround || player.colliderGround != colliderPlatform) continue;
        float s = 0;
        float c = 0;
        HXCommon::GetCleanSinCos(player.groundAngle * kDegToRad, s, c);
        // The lever runs from the hub to the hero's middle.
        const float m = rotationSpeed * HXStage::deltaTime * (radius - player.hbTouch.bottom) * kRimCarry;
        player.position -= Vec2(c * m, s * m);
        player.mustRotate = true;
    }
}

}  // namespace headlong
