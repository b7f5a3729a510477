#include "game/bosses/base/climb_view.hpp"

#include <utility>

#include "engine/content/description.hpp"
#include "engine/scene/object.hpp"
#include "game/bosses/base/boss.hpp"
#include "game/hud/elements/easing.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/camera/hx_camera_hotspot.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/runtime/stage_player.hpp"

namespace headlong {
namespace {

constexpr float kEaseTicks = 12;
/// An opened arena's view comes back in more slowly, so that it does not breathe in and out with every hop.
constexpr float kOpenEaseTicks = 30;
constexpr float kLeadTicks = 2;
constexpr float kStandardWidest = 1.5f;  ///< Where a hotspot's own zoom comes to rest.
constexpr float kAtRest = 0.001f;

}  // namespace

DESCRIBE_CLASS(ClimbView, Component) {
    FIELDS(boss, climb, climbBelow, widestZoom, floorBelow, riser, floorDrop, spread, openZoom);
}

void ClimbView::Begin() {
    hotspot = object->Get<HXCameraHotspot>();
    if (riser) riserStart = riser->Position().y;
    followsAim = !boss && !riser;
}

// The hotspot turns the view from the hero towards the boss by the way between them over its bias, as far as
// its limit; the rest of the way, and `spread` beyond the boss and the hero, is what the view must take in.
float ClimbView::ApartShare(const HXCamera& camera) const {
    const float apart = Abs(measured->position.x - camera.targetPlayer->position.x);
    const float limit = camera.xSize / 2 - camera.xSize / 9;
    const float turn = hotspot->followTargetX ? Min(apart / Max(hotspot->playerBias, 1.f), limit) : 0;
    const float zoom = 2 * (Max(apart - turn, turn) + spread) / camera.xSize;
    return Clamp01((zoom - kStandardWidest) / (widestZoom - kStandardWidest));
}

// The boss moves after the view has been set for the frame, so a rising boss is led by a few ticks of its
// rise.
float ClimbView::OpenShare(const HXCamera& camera, float floor, float row, bool fighting) {
    const StagePlayer* hero = camera.targetPlayer.Get();
    float highest = hero ? hero->position.y + hero->halfHeight : floor;
    if (fighting && boss) {
        const float top = boss->TopInSight();
        const float rise = Max(top - std::exchange(lastTop, top), 0);
        highest = Max(highest, top + rise * kLeadTicks);
    }
    const float clear = camera.ySize - HXCamera::kUnderTheGauges - row;
    const float zoom = Clamp((highest - floor) / clear, openZoom, widestZoom);
    return Clamp01((zoom - kStandardWidest) / (widestZoom - kStandardWidest));
}

// The boss, measured from its start; or, aimed at by the hotspot, a foe that is no boss, such as a rival in a
// yard, measured from where it stood when the view first looked at it.
void ClimbView::Measure() {
    if (boss) {
        measured = boss;
        startY = boss->start.y;
        return;
    }
    const Ref<HXBaseEnemy> aimed = followsAim && hotspot && hotspot->cameraTarget
                                       ? hotspot->cameraTarget->Get<HXBaseEnemy>()
                                       : Ref<HXBaseEnemy>();
    if (aimed && aimed != measured) startY = aimed->position.y;
    measured = aimed;
}

// An arena that has opened out stays open once its boss has fallen, so its view stays drawn back for the
// card.
void ClimbView::Tick() {
    HXCamera* camera = HXCamera::stageCamera.Get();
    // A chain of bosses under one hotspot hands the view on from each to the next: unnamed, the boss is the
    // one that the hotspot looks towards.
    if (followsAim && hotspot) {
        const Ref<BossBase> aimed =
            hotspot->cameraTarget ? hotspot->cameraTarget->Get<BossBase>() : Ref<BossBase>();
        boss = aimed;
    }
    Measure();
    if ((!measured && !riser) || !hotspot || !camera || camera->currentHotspot != hotspot ||
        !hotspot->bottom || climb <= 0) {
        share = 0;
        return;
    }
    const bool fighting = measured && measured->object->IsActiveInScene() && measured->health > 0;
    const float rise =
        riser ? riser->Position().y - riserStart : measured->position.y - (startY - climbBelow);
    float wanted = fighting || riser ? Clamp01(rise / climb) : 0;
    const float opened = riser ? wanted : share;
    const float floor = startY - floorBelow;
    const float bottom = hotspot->edgeBottom - hotspot->extraEdgeRangeBottom;
    // The floor keeps its row of the screen as the view draws back; an arena that frames its fight once open
    // lowers it to just over the bars, to leave the fight all the room above.
    const bool frames = riser && openZoom > 0 && camera->targetPlayer;
    const float row =
        Lerp((floor - bottom) / kStandardWidest, HXCamera::kOverTheControls, frames ? opened : 0);
    if (frames) wanted = opened * OpenShare(*camera, floor - floorDrop * opened, row, fighting);
    // A boss that has yet to wake waits where the hero cannot see it, in a pit or behind a door: the view
    // keeps to the hotspot's own until it comes out.
    const Foe* foe = measured ? Foe::Of(*measured) : nullptr;
    const bool awake = !foe || foe->IsActivated();
    if (fighting && awake && spread > 0 && camera->targetPlayer) wanted = Max(wanted, ApartShare(*camera));
    const bool wasDrawnBack = share > kAtRest;
    // It draws back as fast as the boss rises, which a leap does faster than an ease would follow, and eases
    // back in.
    const bool rising = wanted > share;
    const float easeTicks = frames && opened >= 1 ? kOpenEaseTicks : kEaseTicks;
    share = rising ? wanted : EaseToward(share, wanted, easeTicks * HXStage::frameScale);
    if (share <= kAtRest) {
        share = 0;
        if (!wasDrawnBack) return;
    }
    // The view is never wider than its boundaries, so the left one parts as far as the zoom needs.
    const float zoom = kStandardWidest + (widestZoom - kStandardWidest) * share;
    const float left = hotspot->edgeLeft - hotspot->extraEdgeRangeLeft;
    const float right = hotspot->edgeRight + hotspot->extraEdgeRangeRight;
    if (hotspot->left) camera->newXboundaryL = Min(left, right - camera->xSize * zoom);
    const float dropped = frames ? opened : share;
    const float overFloor = frames ? row * zoom : (floor - bottom) * zoom / kStandardWidest;
    camera->newYboundaryB = floor - floorDrop * dropped - overFloor;
    // A roof over the arena would hold the view down and the zoom with it: it rises as far as the view draws
    // back, so that the boss at its highest is under the gauges, and comes back down with it.
    if (hotspot->top) {
        const float roof = hotspot->edgeTop + hotspot->extraEdgeRangeTop;
        camera->newYboundaryT = share > 0 ? Max(roof, camera->newYboundaryB + camera->ySize * zoom) : roof;
    }
    // Parting at the camera's own pace, the boundaries would hold the zoom back behind a leap.
    if (rising) {
        camera->xBoundaryL = Min(camera->xBoundaryL, camera->newXboundaryL);
        camera->yBoundaryB = Min(camera->yBoundaryB, camera->newYboundaryB);
        camera->yBoundaryT = Max(camera->yBoundaryT, camera->newYboundaryT);
    }
    if (share > 0) camera->RequestZoom(zoom, HXCamera::ZoomPriority_VeryHigh + 1);
}

}  // namespace headlong
