#include "game/items/effects/ember.hpp"

#include "engine/content/description.hpp"
#include "game/runtime/hx_stage.hpp"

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
