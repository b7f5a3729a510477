#include "game/items/effects/dust.hpp"

#include "engine/content/description.hpp"
#include "game/runtime/event_hiding.hpp"

namespace headlong {

REGISTER_CLASS(Dust, AnchoredEffect);
REGISTER_CLASS(MovementDust, OneShotEffect);

Ref<Dust> Dust::SpawnBeside(HXBaseObject& parent, Vec2 at, Vec2 offset) {
    const Ref<Dust> dust = Spawn(at);
    dust->SetParentObject(&parent);
    dust->xOffset = offset.x;
    dust->yOffset = offset.y;
    dust->scale = Vec3(1);
    dust->AnchoredEffect::Move();
    return dust;
}

void Dust::ObjectCreated() {
    StageObject::ObjectCreated();
    TurnByRandomQuarters();
}

[[maybe_unused]] static const bool dustJoinsEventHiding = EventHiding::Join(
    {.order = 26, .classID = &Dust::classID, .belongsTo = [](const HXBaseObject& o, const HXBaseObject& p) {
         return static_cast<const Dust&>(o).GetParentObject().Get() == &p;
     }});

}  // namespace headlong
