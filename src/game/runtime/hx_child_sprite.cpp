/*
 * Moves a sprite with its parent object, or lets it drop once it has none. LateTick chooses each
 * frame: Follow while parentObject is set, otherwise Fall if the sprite may detach and the stage
 * is running.
 */
#include "game/runtime/hx_child_sprite.hpp"

#include "engine/content/description.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/world.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/hx_base_object.hpp"
#include "game/runtime/hx_common.hpp"
#include "game/runtime/stage/stage_time.hpp"

namespace headlong {
namespace {

constexpr float kGravity = 0.375f;
constexpr float kTopFallSpeed = 20;
constexpr float kDepthOfNoReturn = 200;  ///< Below the view.

}  // namespace

DESCRIBE_CLASS(HXChildSprite, Component) {
    FIELDS(parentObject, xOffset, yOffset, zOffset, angle, childSprite, detachFromParent, velocity);
    EVENTS(Delete);
}

void HXChildSprite::InitializeChildSprite(bool reset) {
    if (reset || !childSprite) childSprite = object->Get<SpriteRenderer>();
}

void HXChildSprite::Delete() {
    Destroy(object);
}

void HXChildSprite::LateTick() {
    if (parentObject) {
        Follow(*parentObject);
    } else if (detachFromParent && StageTime::state == HXStageState::STATE_RUNNING) {
        Fall();
    }
}

void HXChildSprite::Follow(const HXBaseObject& parent) {
    if (!object->Parent()) object->SetParent(parent.object);
    const float turn = parent.useRotation ? parent.angle : 0;
    // Exact at right angles, where flooring would turn a rounding error into a whole pixel.
    const Vec2 right = HXCommon::CleanDirection(turn);
    // The second vector is `right` turned by 90 degrees. With a turn of 90, an xOffset of 8 moves
    // the sprite 8 up and a yOffset of 8 moves it 8 to the left.
    const Vec2 offset = right * xOffset + Vec2(-right.y, right.x) * yOffset;
    object->SetPosition(Vec3(Floor(parent.position + offset), parent.object->Position().z + zOffset));
    object->SetLayer(parent.object->Layer());
    object->SetAngle(turn + angle);
}

void HXChildSprite::Fall() {
    // Unhooked first, so the old parent's object no longer carries it along.
    if (object->Parent()) object->SetParent(nullptr);
    object->Translate(velocity * StageTime::deltaTime);
    // The limit is checked before gravity is added, so the speed can end slightly past it: with a
    // deltaTime of 1, -19.9 becomes -20.275 and stays there.
    if (velocity.y > -kTopFallSpeed) velocity.y -= kGravity * StageTime::deltaTime;
    if (object->Position().y < HXCamera::stageCamera->bottom - kDepthOfNoReturn) Delete();
}

}  // namespace headlong
