/*
 * Keeps a mark on what it follows and decides when it is done. By default that is when
 * `animationFinished` is set; with `destroyOnMissileImpact` it is when the last of its missiles is
 * spent. `persist` overrules both.
 */
#include "game/player/mech/targeting_reticle.hpp"

#include "engine/animation/animator.hpp"
#include "engine/content/description.hpp"
#include "game/player/mech/bff_micro_missile.hpp"

namespace headlong {

DESCRIBE_CLASS(TargetingReticle, HXBaseObject) {
    FIELDS(animationFinished);
}

void TargetingReticle::Begin() {
    anim = object->Get<Animator>();
    StageObject::Begin();
}

void TargetingReticle::ObjectCreated() {
    StageObject::ObjectCreated();
    activationMode = ALWAYS_ACTIVE;
    animationFinished = persist = destroyOnMissileImpact = false;
    parentObject = nullptr;
    offset = {};
    missiles.clear();
    object->SetLocalScale(Vec3(1));
    anim->Play("Target", 0);
}

void TargetingReticle::Tick() {
    if (parentObject) position = parentObject->position + offset;
    // A missile counts as spent once it has collided or lost its enemy. Pruning comes before the
    // test below, so the mark can go in the same tick as its last missile.
    std::erase_if(missiles, [](const auto& missile) {
        return !missile || missile->collision || !missile->target.enemy;
    });

    // Missiles must be added before the next tick once the flag is set, as an empty list already
    // means done.
    const bool isDone = destroyOnMissileImpact ? missiles.empty() : animationFinished;
    if (isDone && !persist) Despawn();
}

bool TargetingReticle::AddTargetedMissile(BFFMicroMissile& missile) {
    if (std::ranges::any_of(missiles, [&](const auto& own) { return own.Current() == &missile; }))
        return false;
    missiles.emplace_back(&missile);
    return true;
}

// The list itself is left alone; `Tick` does the pruning.
void TargetingReticle::DropMissileTarget() {
    for (const auto& missile : missiles) {
        if (missile) missile->DropTarget();
    }
}

}  // namespace headlong
