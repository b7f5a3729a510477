/*
 * Advances a phase in degrees on each unpaused tick and sets the object's rotation from it, either
 * as a full turn or as a sine swing. With the proxy on, Begin builds the carrier and hooks the
 * attached petals, and Tick encloses the turn in the carrier's two calls. A collected petal calls
 * back into CheckPetals, which takes it off the GrabbedObjects list that the carrier works on.
 */
#include "game/gimmicks/rotating/rotating_sprite.hpp"

#include "engine/content/description.hpp"
#include "engine/physics/collider.hpp"
#include "game/items/pickups/item_petal.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {

DESCRIBE_CLASS(RotatingSprite, Component) {
    FIELDS(rotationSpeed, angleOffset, disableChildRotation, xAxis, yAxis, enableProxy, grabBox,
           GrabbedObjects, sineMovement, amplitude);
}

Vec3 RotatingSprite::Axis() const {
    // xAxis wins when both flags are set. Begin picks startAngle in the same order, so the two
    // must change together.
    if (xAxis) return {1, 0, 0};
    if (yAxis) return {0, 1, 0};
    return {0, 0, 1};
}

void RotatingSprite::Begin() {
    // The swing is about the angle that the object was placed at, on the axis it swings about.
    const Vec3 placed = glm::degrees(glm::eulerAngles(object->LocalRotation()));
    startAngle = xAxis ? placed.x : yAxis ? placed.y : object->LocalAngle();
    angle = angleOffset;
    if (object->ChildCount() > 0) child = object->Child(0);
    if (!enableProxy) return;

    if (grabBox) grabBox->SetEnabled(false);
    carrier.Build(*object, GrabbedObjects);
    for (RotTerrainGrabbedObject& record : GrabbedObjects) {
        if (const auto petal = record.g->Get<ItemPetal>())
            petal->collectAction = HXObjectState(this, &RotatingSprite::CheckPetals);
    }
}

void RotatingSprite::Tick() {
    if (HXStage::IsPaused()) return;
    if (!enableProxy) {
        Rotate();
        return;
    }
    carrier.BeforeTurn(GrabbedObjects);
    Rotate();
    carrier.AfterTurn(GrabbedObjects);
}

void RotatingSprite::Rotate() {
    angle = WrapAngle(angle + rotationSpeed * HXStage::deltaTime);
    const Vec3 axis = Axis();
    if (sineMovement) {
        // With startAngle 10 and amplitude 20, a phase of 90 gives 30 degrees and a phase of 270
        // gives -10.
        object->SetLocalRotation(glm::angleAxis((startAngle + SinDeg(angle) * amplitude) * kDegToRad, axis));
    } else {
        // This sets the world rotation from the phase alone, so the placed angle plays no part;
        // the swing above is local.
        object->SetRotation(glm::angleAxis(angle * kDegToRad, axis));
    }
    if (disableChildRotation && child) child->SetLocalRotation(glm::angleAxis(-angle * kDegToRad, axis));
}

void RotatingSprite::CheckPetals() {
    std::erase_if(GrabbedObjects, [](const RotTerrainGrabbedObject& record) {
        const auto petal = record.g ? record.g->Get<ItemPetal>() : nullptr;
        if (!petal || !petal->IsCollected()) return false;
        // Detaching happens inside the predicate, while the record still holds its reference.
        // Records without a petal stay on the list.
        record.g->SetParent(nullptr);
        return true;
    });
}

}  // namespace headlong
