/*
 * Keeps a flash on an object by copying its position in each `Move`, without making it a child.
 * `SpawnOn` sets the parent only after `Spawn`, because `ObjectCreated` clears the one from the
 * last use; a flash spawned without `SpawnOn` stays where it is.
 */
#include "game/items/effects/guard_flash.hpp"

#include "engine/content/description.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/runtime/event_hiding.hpp"
#include "game/runtime/hx_resources.hpp"

namespace headlong {

REGISTER_CLASS(GuardFlash, OneShotEffect);

Ref<GuardFlash> GuardFlash::SpawnOn(HXBaseObject& parent) {
    const Ref<GuardFlash> flash = Spawn(parent.position);
    if (flash) flash->parentObject = &parent;
    return flash;
}

void GuardFlash::ObjectCreated() {
    StageObject::ObjectCreated();
    parentObject = nullptr;
    if (spriteRenderer) spriteRenderer->material = HXResources::material[HXResources::MATERIAL_ADD];
}

void GuardFlash::Move() {
    if (parentObject) position = parentObject->position;
}

[[maybe_unused]] static const bool guardFlashJoinsEventHiding = EventHiding::Join(
    {.order = 22, .classID = &GuardFlash::classID, .belongsTo = EventHiding::ParentIs<GuardFlash>});

}  // namespace headlong
