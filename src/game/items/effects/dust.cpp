/*
 * Takes a puff from the pool and sets it up from one request. `Create` records the renderer's
 * authored colour and sorting order, because `Blow` overwrites both on the renderer and needs them
 * again for a puff that names none.
 */
#include "game/items/effects/dust.hpp"

#include "engine/content/description.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/runtime/event_hiding.hpp"

namespace headlong {

REGISTER_CLASS(Dust, AnchoredEffect);
REGISTER_CLASS(MovementDust, OneShotEffect);

Ref<Dust> Dust::Blow(const Puff& puff) {
    const Ref<Dust> dust = Spawn(puff.at);
    if (!dust) return nullptr;
    dust->SetParentObject(puff.anchor);
    dust->xOffset = puff.offset.x;
    dust->yOffset = puff.offset.y;
    dust->velocity = puff.velocity;
    dust->SetScale(Vec3(puff.scale, puff.scale, 1));
    if (dust->spriteRenderer) {
        dust->spriteRenderer->color = puff.tint.value_or(dust->authoredColor);
        dust->spriteRenderer->sortingOrder = puff.sortingOrder.value_or(dust->authoredSortingOrder);
    }
    // Needs the anchor and offsets set above. Naming the class calls the base `Move` and passes by
    // Dust's own, which would go through `DriftAnchored`.
    if (puff.anchor) dust->AnchoredEffect::Move();
    dust->UpdateTransform();
    return dust;
}

void Dust::Create() {
    StageObject::Create();
    if (!spriteRenderer) return;
    authoredColor = spriteRenderer->color;
    authoredSortingOrder = spriteRenderer->sortingOrder;
}

void Dust::ObjectCreated() {
    StageObject::ObjectCreated();
    TurnByRandomQuarters();
}

[[maybe_unused]] static const bool dustJoinsEventHiding =
    EventHiding::Join({.order = 26, .classID = &Dust::classID, .belongsTo = EventHiding::ParentIs<Dust>});

}  // namespace headlong
