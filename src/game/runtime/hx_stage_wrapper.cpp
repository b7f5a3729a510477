/*
 * Makes a track loop by shifting whatever crosses its seam by `moveDistance`. Each late tick it
 * tests the player once, updates the laps, moves rivals that crossed on their own, and shifts the
 * world and camera if the player crossed. Exceptions to the shift get a second sprite one lap
 * away, placed last so that it follows the final positions.
 */
#include "game/runtime/hx_stage_wrapper.hpp"

#include "engine/content/description.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/hx_base_object.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {

DESCRIBE_CLASS(LapRace, Component) {
    FIELDS(rivals);
}

DESCRIBE_CLASS(HXStageWrapper, Component) {
    FIELDS(range, moveDistance, race, objectExceptions);
}

void HXStageWrapper::Begin() {
    for (const Ref<HXBaseObject>& exception : objectExceptions) {
        // An exception without a sprite gets no mirror, but still stays in place when the world
        // moves.
        const Ref<SpriteRenderer> original = exception->object->Get<SpriteRenderer>();
        if (!original) continue;
        const Ref<SpriteRenderer> copy = CreateObject("MirrorSprite")->Add<SpriteRenderer>();
        copy->object->SetLayer(exception->object->Layer());
        copy->sortingOrder = original->sortingOrder;
        mirrors.push_back({exception, original, copy});
    }
}

void HXStageWrapper::LateTick() {
    // Kept in a variable because WrapWorld changes the positions that the test depends on.
    const bool playerWraps = HasCrossed(HXStage::currentStage->playerInstance_Base);
    if (race && playerWraps) {
        if (IsForwards()) {
            race->NextLap();
        } else if (race->currentLap > 0) {
            // Backing over the seam takes a lap away, but never below 0.
            --race->currentLap;
        }
    }
    if (race) WrapRivals();
    if (playerWraps) WrapWorld();
    for (const Mirror& mirror : mirrors) Show(mirror);
}

bool HXStageWrapper::HasCrossed(const Ref<HXBaseObject>& runner) const {
    if (!runner || moveDistance.x == 0) return false;
    // With the seam at x 500, moveDistance.x -100 and range.x 20, a runner at 505 is 5 past and
    // wraps; at 500 or 520 it does not. The range must therefore exceed the distance covered in
    // one frame.
    const float past = (runner->position.x - object->Position().x) * (IsForwards() ? 1.0f : -1.0f);
    return past > 0 && past < range.x;
}

void HXStageWrapper::WrapRivals() {
    for (int i = 0; i < race->rivals.Count(); ++i) {
        const Ref<HXBaseObject> rival = race->rivals[i];
        if (!HasCrossed(rival)) continue;
        rival->position += moveDistance;
        // The stored position and the scene object move together, so that they agree within this
        // frame.
        rival->object->Translate(moveDistance);
        // Unlike the player's lap, this has no lower limit.
        race->rivalLap[i] += IsForwards() ? 1 : -1;
    }
}

void HXStageWrapper::WrapWorld() {
    HXStage::PushAllObjectsInZone(moveDistance, objectExceptions);
    HXCamera& camera = *HXCamera::stageCamera;
    // The camera moves by the same amount as the world, so the jump does not show. It has to be
    // updated again because its own late step comes before this one.
    camera.xpos += moveDistance.x;
    camera.ypos += moveDistance.y;
    camera.PushLayers(moveDistance);
    camera.UpdateCamera();
}

void HXStageWrapper::Show(const Mirror& mirror) const {
    const bool isShown = mirror.owner && mirror.owner->activationMode != NEVER_ACTIVE;
    // Taken every frame to follow animation. An empty sprite hides the copy once its owner is gone
    // or never active.
    mirror.copy->sprite = isShown ? mirror.original->sprite : nullptr;
    if (!isShown) return;
    const Object& original = *mirror.original->object;
    mirror.copy->object->SetPosition(original.Position() + Vec3(moveDistance, 0));
    mirror.copy->object->SetRotation(original.Rotation());
    mirror.copy->object->SetLocalScale(original.LocalScale());
}

}  // namespace headlong
