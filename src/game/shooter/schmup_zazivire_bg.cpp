/*
 * Ties a piece's height and its child's angle to how far the view's x has come between two points,
 * so the pose depends on the view's place and not on time.
 */
#include "game/shooter/schmup_zazivire_bg.hpp"

#include "engine/content/description.hpp"
#include "game/runtime/hx_base_object.hpp"
#include "game/shooter/hx_schmup_manager.hpp"

namespace headlong {

DESCRIBE_CLASS(SchmupZazivireBG, Component) {
    FIELDS(startPos, endPos, rot1, rot2, child, deactPos);
}

void SchmupZazivireBG::CheckContent(const Node& where) const {
    if (startPos.x >= endPos.x) where.ReportAt("endPos", "the stretch must end to the right of its start");
}

void SchmupZazivireBG::Begin() {
    if (!child && object->ChildCount() > 0) child = object->Child(0);
    if (const Ref<HXSchmupManager> segment = HXSchmupManager::current) cam = segment->cameraProxy;
}

void SchmupZazivireBG::Tick() {
    if (!cam) return;
    const float x = cam->Position().x;
    // Outside the stretch the last pose stays, and `deactPos` is not looked at either, so it must
    // lie below `endPos.x` to take effect.
    if (x < startPos.x || x > endPos.x) return;
    const float t = (x - startPos.x) / (endPos.x - startPos.x);
    Vec3 local = object->LocalPosition();
    local.y = startPos.y + (endPos.y - startPos.y) * t;
    object->SetLocalPosition(local);
    if (child) child->SetLocalAngle(rot1 + (rot2 - rot1) * t);
    if (x > deactPos) object->SetActive(false);
}

}  // namespace headlong
