/*
 * Plays the flash until its clip reports the end, moving it each tick, and takes it off its parent
 * both at the start of a use and before despawning.
 */
#include "game/items/effects/dovedu_teleport.hpp"

#include "engine/content/description.hpp"
#include "engine/scene/world.hpp"

namespace headlong {

REGISTER_CLASS(DoveduTeleport, AnchoredEffect);

void DoveduTeleport::ObjectCreated() {
    StageObject::ObjectCreated();
    scale = Vec3(1);
    allowFloatPositions = false;
    object->SetParent(nullptr);
}

void DoveduTeleport::Tick() {
    Move();
    if (!animationFinished) return;
    object->SetParent(nullptr);
    Despawn();
}

}  // namespace headlong
