/*
 * Places vapour clouds by the first thing that applies: a parent object, a transform to ride, or
 * free drift. Rings only need their scale put back.
 */
#include "game/items/effects/vapor.hpp"

#include "engine/content/description.hpp"

namespace headlong {

REGISTER_CLASS(VaporCloud, AnchoredEffect);
REGISTER_CLASS(VaporRing, OneShotEffect);

void VaporCloud::ObjectCreated() {
    StageObject::ObjectCreated();
    parentTransform = nullptr;
}

void VaporCloud::SetParentTransform(Ref<Object> transform) {
    parentTransform = transform;
    // Riding at once puts the cloud in place before its first Tick.
    if (transform) Ride();
}

void VaporCloud::Move() {
    if (parentObject) {
        angle = parentObject->angle;
        object->SetAngle(angle);
    } else if (parentTransform) {
        return Ride();
    }
    DriftAnchored();
}

void VaporCloud::Ride() {
    object->SetPosition(parentTransform->Position());
    object->SetRotation(parentTransform->Rotation());
    position = Vec2(object->Position());
    angle = object->Angle();
}

void VaporRing::ObjectCreated() {
    StageObject::ObjectCreated();
    // The last spawner may have scaled this pooled object.
    object->SetLocalScale(Vec3(1));
}

}  // namespace headlong
