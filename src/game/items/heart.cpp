/*
 * Lets a heart or a plus sign rise one pixel per tick, swaying 7.5 pixels either side of where it
 * appeared, until its clip sets heartFinished.
 */
#include "game/items/heart.hpp"

#include "engine/animation/animator.hpp"
#include "engine/content/description.hpp"
#include "engine/math/random.hpp"
#include "game/runtime/camera/parallax_layer.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {

DESCRIBE_CLASS(Heart, HXBaseObject) {
    FIELDS(heartFinished);
}

Ref<Heart> Heart::SpawnPlus(Vec2 at) {
    const Ref<Heart> plus = Spawn(at);
    if (plus) plus->Show("Plus", kHudLayer);
    return plus;
}

void Heart::Begin() {
    animator = object->Get<Animator>();
    stageLayer = object->Layer();
    initialX = position.x;
    StageObject::Begin();
}

void Heart::ObjectCreated() {
    activationMode = ALWAYS_ACTIVE;
    initialX = position.x;
    Show("Heart", stageLayer);
}

void Heart::Show(std::string_view look, int layer) {
    object->SetLayer(layer);
    // A random starting point keeps hearts that appear together from swaying in step, and
    // Update(0) applies that pose at once.
    animator->Play(look, Random::Float(0, 0.6f));
    animator->Update(0);
    heartFinished = false;
}

void Heart::Tick() {
    position = {initialX + 7.5f * std::sin(10 * animator->NormalizedTime()), position.y + HXStage::deltaTime};
    if (heartFinished) Despawn();
}

}  // namespace headlong
