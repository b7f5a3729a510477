/*
 * Shows an element shield through two pooled objects: an orb that hovers where it came from and
 * then trails its owner, and a flash round a player. Nothing here changes the shield; once its
 * hover is over, a player's orb reads `shieldHealth` and bursts when the shield is spent. Both
 * follow a parent that is set after spawning, and despawn without one.
 */
#include "game/player/element_shield.hpp"

#include "engine/animation/animator.hpp"
#include "engine/content/description.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/items/effects/hx_explode_type.hpp"
#include "game/items/effects/white_burst.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/event_hiding.hpp"
#include "game/runtime/hx_resources.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

// Indexed by the element number, 0 to 4. The looks also serve as prefixes of the animator's state
// names.
constexpr FixedArray<std::string_view, 5> kElementLooks{{"Wood", "Earth", "Water", "Fire", "Metal"}};
constexpr Vec2 kHoverOffset{0, 60};

}  // namespace

DESCRIBE_CLASS(ShieldOrb, HXBaseObject) {
    FIELDS(spawnLocation, parentNPC, startAnimation);
}

REGISTER_CLASS(ShieldHit, HXBaseObject);

// The orb is hidden while an event has its player out of play, and back afterwards; the flash goes.
[[maybe_unused]] static const bool orbJoinsEventHiding = EventHiding::Join({
    .order = 2,
    .classID = &ShieldOrb::classID,
    .action = EventHidingRow::Action::Fade,
    .belongsTo = EventHiding::ParentIs<ShieldOrb>,
});
[[maybe_unused]] static const bool hitJoinsEventHiding = EventHiding::Join({
    .order = 23,
    .classID = &ShieldHit::classID,
    .belongsTo = EventHiding::ParentIs<ShieldHit>,
});

Ref<ShieldOrb> ShieldOrb::SpawnFor(HXPlayer& player, HXBaseObject& source, int element) {
    const Ref<ShieldOrb> orb = Spawn(source.position + kHoverOffset);
    orb->spawnLocation = &source;
    orb->parentObject = &player;
    orb->animator->Play(kElementLooks[element], 0);
    return orb;
}

void ShieldOrb::Begin() {
    animator = object->Get<Animator>();
    StageObject::Begin();
}

void ShieldOrb::ObjectCreated() {
    activationMode = ALWAYS_ACTIVE;
    // Until these ticks are over, the orb neither trails its owner nor bursts.
    returnTimer = 30;
}

void ShieldOrb::Tick() {
    if (parentObject) {
        Follow(*parentObject, parentObject->IsCurledUp());
        if (returnTimer <= 0) BurstIfSpent();
    } else if (parentNPC) {
        if (!spawnLocation) animator->Play(startAnimation);
        Follow(*parentNPC, false);
    } else {
        Despawn();
    }
}

void ShieldOrb::Follow(const HXBaseObject& owner, bool isCurledUp) {
    constexpr float kLostDistance = 1000;
    scale.x = position.x > owner.position.x ? -1 : 1;
    Vec2 target = owner.position;
    if (returnTimer > 0) {
        if (spawnLocation) target = spawnLocation->position + kHoverOffset;
        returnTimer -= HXStage::deltaTime;
    } else {
        if (!isCurledUp) target.x -= 40 * owner.Facing();
        // Bobs by 4 either way: between 20 and 28 facing right, 12 and 20 facing left. At 2
        // degrees a tick, a cycle takes 180 ticks.
        target.y += (owner.direction == FACING_RIGHT ? 24 : 16) + 4 * SinDeg(floatStep);
    }
    floatStep = WrapAngle(floatStep + 2 * HXStage::deltaTime);
    // Closes a fifth of the gap: 100 away becomes 80, then 64.
    position = (4.0f * position + target) / 5.0f;
    // When the owner is suddenly far off, the orb jumps to its target instead of closing in by
    // fifths.
    if (Distance(position, owner.position) > kLostDistance) position = target;
}

void ShieldOrb::BurstIfSpent() {
    if (parentObject->shieldHealth < 1) {
        const Ref<WhiteBurst> burst = WhiteBurst::Spawn(position);
        for (int element = 0; element < kElementLooks.Count(); ++element) {
            if (animator->StateName().starts_with(kElementLooks[element]))
                burst->SetType(BurstOfElement(element));
        }
        return Despawn();
    }
    // Keeps a player to one orb: a new one still hovers and does not reach this check, so the
    // settled one finds it and gives way. Returning at once also ends the walk over Active() after
    // the despawn.
    for (const ShieldOrb& other : Active()) {
        if (&other == this || other.parentObject != parentObject) continue;
        WhiteBurst::Spawn(position);
        return Despawn();
    }
}

Ref<ShieldHit> ShieldHit::SpawnOn(HXPlayer& player, float ticks) {
    const Ref<ShieldHit> flash = Spawn(player.position);
    flash->SetParentObject(&player);
    // Replaces the 30 that ObjectCreated() sets, so it must come after Spawn().
    flash->remainingDuration = ticks;
    return flash;
}

void ShieldHit::Begin() {
    spriteRenderer = object->Get<SpriteRenderer>();
    // Remembered so that ObjectCreated() can undo, on the next use, what SetRendererMaterial()
    // changed.
    defaultMaterial = spriteRenderer->material;
    StageObject::Begin();
}

void ShieldHit::ObjectCreated() {
    activationMode = ALWAYS_ACTIVE;
    spriteRenderer->color = kWhite;
    spriteRenderer->material =
        defaultMaterial ? defaultMaterial : HXResources::material[HXResources::MATERIAL_ADD];
    object->Get<Animator>()->Play("ShieldHit", 0);
    fadeTime = 0;
    remainingDuration = 30;
}

void ShieldHit::Tick() {
    if (!HXStage::objectsRegistered) return;
    if (!parentObject) return Despawn();
    position = parentObject->position + Rotated({0, 8}, parentObject->angle);
    // Falls from 1 to 0.5 in ten ticks, then stays at half until the duration ends.
    spriteRenderer->color.a = 1 - fadeTime;
    fadeTime = Min(fadeTime + 0.05f * HXStage::deltaTime, 0.5f);
    remainingDuration -= HXStage::deltaTime;
    if (remainingDuration <= 0) Despawn();
}

void ShieldHit::SetParentObject(Ref<HXPlayer> player) {
    parentObject = player;
    if (player) scale = player->scale;
}

void ShieldHit::SetRendererMaterial(int index) {
    if (HXResources::material.HasIndex(index)) spriteRenderer->material = HXResources::material[index];
}

}  // namespace headlong
