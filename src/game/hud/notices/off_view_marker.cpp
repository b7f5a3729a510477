#include "game/hud/notices/off_view_marker.hpp"

#include "engine/content/description.hpp"
#include "engine/content/node.hpp"
#include "engine/scene/object.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/camera/parallax_layer.hpp"
#include "game/runtime/damage/foe.hpp"
#include "game/runtime/damage/hx_base_enemy.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {
namespace {

constexpr float kEdgeGap = 4;  ///< HUD pixels between the picture and the edge, or the gauges over it.

}  // namespace

DESCRIBE_CLASS(OffViewMarker, Component) {
    FIELDS(foe, reach, halfSize, arrow, top, left, right, bottom);
}

void OffViewMarker::CheckContent(const Node& where) const {
    if (object->Layer() != kHudLayer)
        where.ReportAt("layer", "it is drawn over the view, in the HUD's layer");
    if (reach < 0) where.ReportAt("reach", "its foe's body reaches no less than nothing round it");
}

void OffViewMarker::Begin() {
    if (!foe && object->Parent()) foe = object->Parent()->GetInParents<HXBaseEnemy>();
    object->SetParent(nullptr, Keep::LocalPose);
    Show(false);
}

void OffViewMarker::LateTick() {
    const HXCamera* view = HXCamera::stageCamera.Get();
    const Foe* fight = foe && foe->object->IsActiveInScene() ? Foe::Of(*foe) : nullptr;
    // Out of the way of the pause menu, as the signs are.
    const bool paused = HXStage::state == HXStageState::STATE_PAUSED;
    if (!view || paused || !fight || !fight->IsActivated() || fight->IsDown()) return Show(false);
    const float zoom = view->GetZoom();
    // The gauges hide the top of the view.
    const float seenTop = view->top - HXCamera::kUnderTheGauges * zoom;
    const Vec2 at = foe->position;
    const bool beyondTop = top && at.y - reach > seenTop;
    const bool beyondLeft = left && at.x + reach < view->left;
    const bool beyondRight = right && at.x - reach > view->right;
    const bool beyondBottom = bottom && at.y + reach < view->bottom;
    if (!beyondTop && !beyondLeft && !beyondRight && !beyondBottom) return Show(false);
    // In the HUD's space: from (0, 0) at the view's top left corner, y down to minus its height.
    const Vec2 seen{(at.x - view->left) / zoom, (at.y - view->top) / zoom};
    const float inset = halfSize + kEdgeGap;
    const Vec2 onScreen{Clamp(seen.x, inset, view->xSize - inset),
                        Clamp(seen.y, -(view->ySize - HXCamera::kOverTheControls - inset),
                              -(HXCamera::kUnderTheGauges + inset))};
    object->SetPosition(onScreen);
    if (arrow) {
        const Vec2 way = seen - onScreen;
        arrow->SetLocalEulerAngles({0, 0, WrapAngle(AngleOf(way) - 90)});
    }
    Show(true);
}

void OffViewMarker::Show(bool on) {
    if (shown == on) return;
    shown = on;
    for (Object* child : object->Children()) child->SetActive(on);
}

}  // namespace headlong
