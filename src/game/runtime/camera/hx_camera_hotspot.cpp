/*
 * Tests each late tick whether the player is in the zone, and files or withdraws the zone's
 * request with the stage camera. SetCamera turns the zone's edges into boundary goals,
 * ApplyHotspotUpdate supplies the sway, zoom and look of one tick, and RestoreCamera gives
 * everything back to the stage. All of them write straight into HXCamera::stageCamera, which must
 * be set before the first late tick.
 */
#include "game/runtime/camera/hx_camera_hotspot.hpp"

#include "engine/content/description.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/runtime/stage_player.hpp"

namespace headlong {
namespace {

/// A player who is further out than this has jumped there, so the boundaries jump too.
constexpr float kFarthestGlide = 100;
constexpr float kBiasEasing = 0.8f;

// With neither speed nor offset the sine would be 0, so the amplitude is used as a fixed shift
// instead. An amplitude of 10 with an offset of 30 degrees and no speed gives 5.
float Sway(float amplitude, float speed, float offset) {
    return speed == 0 && offset == 0 ? amplitude
                                     : SinDeg(HXStage::platformTimer * speed + offset) * amplitude;
}

template <class Resize>
void ForMainPlanes(Resize resize) {
    for (ParallaxLayer& layer : HXCamera::stageCamera->parallaxLayers) {
        if (layer.IsMainPlane()) resize(layer);
    }
}

}  // namespace

DESCRIBE_CLASS(HXCameraHotspot, Component) {
    FIELDS(range, priority, deactivateOnNPCTalk, zoomOut, requestNoZoom);
    FIELDS(entryOffsetLeft, entryOffsetRight, entryOffsetTop, entryOffsetBottom, exitOffset);
    FIELDS(left, right, top, bottom, instantChange, changeBoundaries, xSize, ySize);
    FIELDS(extraEdgeRangeLeft, extraEdgeRangeRight, extraEdgeRangeTop, extraEdgeRangeBottom);
    FIELDS(cameraMovement, cameraMovementOffset, cameraMovementSpeed);
    FIELDS(cameraTarget, followTargetX, followTargetY, useDefaultCameraStepsWhenFollowing, playerBias);
    FIELDS(hasFollowMaxStepX, hasFollowMaxStepY, followMaxStepX, followMaxStepY, followBreakDistance);
}

void HXCameraHotspot::LateTick() {
    CheckPlayerPositionAndSetCameraRequest();
}

void HXCameraHotspot::WhenDestroyed() {
    // Only the hotspot in charge gives the camera back; any other would wipe out the boundaries of
    // the one that is.
    if (!IsSceneClosing() && HXCamera::stageCamera && HXCamera::stageCamera->currentHotspot == this)
        RestoreCamera();
}

void HXCameraHotspot::TakeEdges() {
    const Vec3 centre = object->Position();
    edgeLeft = centre.x - range.x;
    edgeRight = centre.x + range.x;
    edgeTop = centre.y + range.y;
    edgeBottom = centre.y - range.y;
}

void HXCameraHotspot::SetRange(float x, float y) {
    range = {x, y};
    TakeEdges();
    // The player has to pass the entry test again for the new size, and the flag marks the
    // boundaries set from the old edges as stale until SetCamera runs.
    playerInRange = false;
    needsSetCameraRefreshed = true;
    CheckPlayerPositionAndSetCameraRequest();
}

bool HXCameraHotspot::IsInEntry(Vec2 point) const {
    return point.x > edgeLeft + entryOffsetLeft && point.x < edgeRight - entryOffsetRight &&
           point.y > edgeBottom + entryOffsetBottom && point.y < edgeTop - entryOffsetTop;
}

float HXCameraHotspot::DistancePastExit(Vec2 point) const {
    // Takes the largest of the four overshoots. With a right edge at 600 and an exitOffset of 50,
    // a player at 630 gets -20 and still counts as inside, while one at 660 gets 10 and is out.
    return Max(Max(point.x - edgeRight, edgeLeft - point.x), Max(point.y - edgeTop, edgeBottom - point.y)) -
           exitOffset;
}

void HXCameraHotspot::CheckPlayerPositionAndSetCameraRequest() {
    HXCamera& camera = *HXCamera::stageCamera;
    if (!camera.targetPlayer) return;
    const Vec2 player = camera.targetPlayer->position;
    // Entering is judged by the inner limits and leaving by the outer ones, so a player who stands
    // on an edge does not switch the camera back and forth.
    if (!playerInRange && !IsInEntry(player)) return;

    playerInRange = DistancePastExit(player) <= 0;
    // A conversation withdraws the request but leaves playerInRange set, so the hotspot returns
    // afterwards without a new entry test.
    const bool givesWay = deactivateOnNPCTalk && isDialogueRunning && isDialogueRunning();
    if (playerInRange && !givesWay) {
        camera.SetRequestCameraHotspot(this);
    } else {
        camera.ResetRequestCameraHotspot(this);
    }
}

void HXCameraHotspot::SetCamera() {
    HXCamera& camera = *HXCamera::stageCamera;
    // The player must be able to walk out of the zone, so no boundary holds the player now.
    // SetBoundaries puts the stored flags back.
    camera.enforceBoundaryL = camera.enforceBoundaryR = camera.enforceBoundaryT = camera.enforceBoundaryB =
        false;
    const auto set = [&](float& wanted, float& current, float value) {
        wanted = value;
        if (instantChange) current = value;
    };
    if (left) set(camera.newXboundaryL, camera.xBoundaryL, edgeLeft - extraEdgeRangeLeft);
    if (right) set(camera.newXboundaryR, camera.xBoundaryR, edgeRight + extraEdgeRangeRight);
    if (top) set(camera.newYboundaryT, camera.yBoundaryT, edgeTop + extraEdgeRangeTop);
    if (bottom) set(camera.newYboundaryB, camera.yBoundaryB, edgeBottom - extraEdgeRangeBottom);
    if (changeBoundaries) {
        ForMainPlanes([&](ParallaxLayer& plane) {
            plane.xSize = xSize;
            // Heights of planes are kept negative at run time, because y grows upwards and a stage
            // reaches down from 0.
            plane.ySize = -ySize;
        });
    }
    needsSetCameraRefreshed = false;
}

void HXCameraHotspot::RestoreCamera() {
    HXCamera& camera = *HXCamera::stageCamera;
    // The sizes go back first, since SetBoundaries reads them from the main plane.
    ForMainPlanes([](ParallaxLayer& plane) {
        plane.xSize = plane.xSizeOriginal;
        plane.ySize = plane.ySizeOriginal;
    });
    if (const Ref<StagePlayer> player =
            camera.targetPlayer ? camera.targetPlayer : HXStage::currentStage->playerInstance_HXPlayer) {
        player->manualCamera = false;
        camera.SetBoundaries(DistancePastExit(player->position) < kFarthestGlide);
    }
    camera.movementX = camera.movementY = 0;
}

void HXCameraHotspot::ApplyHotspotUpdate() {
    HXCamera& camera = *HXCamera::stageCamera;
    if (!camera.targetPlayer) return;
    camera.movementX = Sway(cameraMovement.x, cameraMovementSpeed.x, cameraMovementOffset.x);
    camera.movementY = Sway(cameraMovement.y, cameraMovementSpeed.y, cameraMovementOffset.y);
    if ((zoomOut || requestNoZoom) && camera.targetPlayer->object->IsActiveInScene()) {
        // Asked for on every call, because a zoom request lasts for one update. When both flags
        // are set, zoomOut wins.
        camera.RequestZoom(zoomOut ? HXCamera::GetStandardZoomIncrementedValue() : 1,
                           HXCamera::ZoomPriority_VeryHigh);
    }
    if (HasLiveTarget()) TurnTowardsTarget(*camera.targetPlayer);
    if (instantChange && top) camera.yBoundaryT = edgeTop + extraEdgeRangeTop;
}

void HXCameraHotspot::TurnTowardsTarget(StagePlayer& player) {
    const Vec2 way = Vec2(cameraTarget->Position()) - player.position;
    // Out of reach, manualCamera goes off, the ordinary look ahead takes over, and the bias starts
    // again from 500 so that the next turn begins gently.
    player.manualCamera = Dot(way, way) < followBreakDistance * followBreakDistance;
    if (!player.manualCamera) {
        playerBiasCurrent = kStartingBias;
        return;
    }
    // A large bias means a small turn. At a deltaTime of 1 and a playerBias of 3 it falls from 500
    // to 101.4 and then to about 21.7; the subtraction below makes it arrive, and Max stops it
    // there.
    playerBiasCurrent = Lerp(playerBiasCurrent, playerBias, std::pow(kBiasEasing, 1 / HXStage::deltaTime));
    playerBiasCurrent = Max(playerBiasCurrent - HXStage::deltaTime, playerBias);

    HXCamera& camera = *HXCamera::stageCamera;
    // The look stays short of half the view, which keeps the player in the picture: 640 by 360
    // allows about 249 sideways and 108 up or down.
    const Vec2 limit(camera.xSize / 2 - camera.xSize / 9, camera.ySize / 2 - camera.ySize / 5);
    const Vec2 look = glm::clamp(way / playerBiasCurrent, -limit, limit);
    camera.lookOffsetX = followTargetX ? look.x : 0;
    camera.lookOffsetY = followTargetY ? look.y : 0;
}

}  // namespace headlong
