/*
 * Keeps colliders in a tree of enlarged boxes and puts off the work of updating it. Entering or
 * changing a collider only queues it; `RebuildStale` then rebuilds the queued shapes and moves
 * their boxes where needed.
 */
#include "engine/physics/broad_phase.hpp"

namespace headlong {
namespace {

/// Lets a collider move a little without being sorted into the tree again.
constexpr float kMargin = 8;

}  // namespace

BroadPhase& BroadPhase::Current() {
    static BroadPhase broadPhase;
    return broadPhase;
}

void BroadPhase::Enter(Collider& collider) {
    if (collider.id != 0) return;
    collider.id = ++lastId;
    MarkStale(collider);
}

void BroadPhase::MarkStale(Collider& collider) {
    // The flag keeps a collider from being queued twice; an id of 0 means it has not entered.
    if (collider.isStale || collider.id == 0) return;
    collider.isStale = true;
    stale.push_back(&collider);
}

void BroadPhase::Leave(Collider& collider) {
    // The queue holds plain pointers, which `RebuildStale` would otherwise still follow.
    if (collider.isStale) std::erase(stale, &collider);
    if (collider.proxy >= 0) tree.DestroyProxy(collider.proxy);
    collider.proxy = -1;
    collider.id = 0;
}

void BroadPhase::RebuildStale() {
    for (Collider* collider : stale) {
        collider->isStale = false;
        collider->Build(collider->worldShape);
        const Rect& bounds = collider->worldShape.Bounds();
        if (collider->proxy >= 0) {
            // The shape is new, but the tree stays as it is while the exact bounds fit the
            // enlarged box.
            if (tree.GetFatAABB(collider->proxy).Contains(BoxOf(bounds))) continue;
            tree.DestroyProxy(collider->proxy);
        }
        const b2AABB box = BoxOf(bounds.Grown(Vec2(kMargin)));
        // Bounds that are not finite get no proxy, so the tree does not hold that collider.
        collider->proxy = box.IsValid() ? tree.CreateProxy(box, collider) : -1;
    }
    stale.clear();
}

}  // namespace headlong
