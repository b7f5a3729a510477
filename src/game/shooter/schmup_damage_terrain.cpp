#include "game/shooter/schmup_damage_terrain.hpp"

#include "engine/content/description.hpp"
#include "engine/physics/collider.hpp"
#include "game/gimmicks/hazards/spike_terrain.hpp"
#include "game/shooter/hx_schmup_manager.hpp"

namespace headlong {

REGISTER_CLASS(SchmupDamageTerrain, Component);

void SchmupDamageTerrain::Begin() {
    const Ref<HXSchmupManager> segment = HXSchmupManager::current;
    if (!segment) return;
    for (const Ref<BoxCollider>& box : object->GetAllInChildren<BoxCollider>()) {
        Object& piece = *box->object;
        const Rect bounds = box->Bounds();
        const Vec2 at(piece.Position());
        // The ship's test mirrors a box by the sign of its object's scale, so a flipped hull is stored
        // mirrored, and comes out where its collider is.
        const HXHitBox outline{.left = bounds.min.x - at.x,
                               .top = bounds.max.y - at.y,
                               .right = bounds.max.x - at.x,
                               .bottom = bounds.min.y - at.y,
                               .enabled = true};
        const Ref<SpikeTerrain> hull = piece.Add<SpikeTerrain>();
        hull->hbTouch = outline.MirroredIf(piece.LocalScale().x < 0);
        segment->damageTerrain.push_back(hull);
    }
}

}  // namespace headlong
