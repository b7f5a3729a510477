/*
 * Answers area queries from a tree of collider boxes. A query first rebuilds the colliders waiting
 * in the stale list, then walks the tree and hands over those that pass the enabled and layer
 * tests. The tree compares boxes, and Box2D keeps them a little larger than asked, so a visitor
 * has to do the exact test itself.
 */
#pragma once

#include <box2d/b2_dynamic_tree.h>

#include <vector>

#include "engine/physics/collider.hpp"

namespace headlong {

/// Finds the colliders near a cast. Those that have changed are rebuilt only when a cast needs them.
class BroadPhase {
public:
    static BroadPhase& Current();

    void Enter(Collider& collider);
    void MarkStale(Collider& collider);
    void Leave(Collider& collider);

    /// Calls `visit(collider, shape)`.
    template <class Visitor>
    void Query(const Rect& area, std::uint32_t layers, Visitor visit) {
        if (!stale.empty()) RebuildStale();
        struct Callback {
            bool QueryCallback(int proxy) {
                Collider& collider = *static_cast<Collider*>(tree.GetUserData(proxy));
                if (collider.IsActiveAndEnabled() && (collider.object->LayerMask() & layers))
                    visit(collider, collider.worldShape);
                // True tells Box2D to go on; false would end the query at this collider.
                return true;
            }
            const b2DynamicTree& tree;
            std::uint32_t layers;
            Visitor& visit;
        } callback{tree, layers, visit};
        tree.Query(&callback, BoxOf(area));
    }

    static bool IsOlder(const Collider& a, const Collider& b) { return a.id < b.id; }

private:
    static b2AABB BoxOf(const Rect& rect) { return {{rect.min.x, rect.min.y}, {rect.max.x, rect.max.y}}; }
    void RebuildStale();

    b2DynamicTree tree;
    std::vector<Collider*> stale;
    int lastId = 0;
};

}  // namespace headlong
