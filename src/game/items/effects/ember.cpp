#include "game/items/effects/ember.hpp"

#include "engine/content/description.hpp"

namespace headlong {

REGISTER_CLASS(Ember, OneShotEffect);

void Ember::Begin() {
    StageObject::Begin();
    object->SetActive(false);
}

void Ember::Move() {
    position.y += HXStage::deltaTime;
}

}  // namespace headlong
