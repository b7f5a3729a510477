/*
 * Spawns one leaf and gives it its sprite, drift and random lifetime, or does nothing when the
 * spawn yields no leaf.
 */
#include "game/gimmicks/hazards/plant_leaves.hpp"

#include "engine/math/random.hpp"
#include "game/items/effects/falling_leaf.hpp"

namespace headlong {

void DropLeaf(Vec2 at, const Asset<Sprite>& leafSprite, Vec2 floatingSpeed) {
    const Ref<FallingLeaf> leaf = FallingLeaf::Spawn(at);
    if (!leaf) return;
    leaf->leafSprite = leafSprite;
    leaf->floatingSpeed = floatingSpeed;
    leaf->duration = Random::Float(50, 100);
}

}  // namespace headlong
