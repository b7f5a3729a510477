/*
 * Settles whether a requested hotspot or a request to ignore hotspots has the say over the camera.
 * The Set and Reset methods only edit two lists; ProcessCameraHotspotRequests then compares the
 * strongest entry of each and switches hotspots. UpdateCameraHotspotsIgnoreRequests separately
 * runs down the timed ignore requests and drops those whose sender no longer counts.
 */
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/camera/hx_camera_hotspot.hpp"
#include "game/runtime/stage/stage_time.hpp"

namespace headlong {
namespace {

/// The earliest of equals.
Ref<HXCameraHotspot> StrongestOf(const Array<Ref<HXCameraHotspot>>& hotspots) {
    Ref<HXCameraHotspot> strongest;
    for (const Ref<HXCameraHotspot>& hotspot : hotspots) {
        if (!strongest || hotspot->priority > strongest->priority) strongest = hotspot;
    }
    return strongest;
}

/// The latest of equals.
HotspotsIgnoreRequest StrongestOf(const Array<HotspotsIgnoreRequest>& requests) {
    HotspotsIgnoreRequest strongest;
    for (const HotspotsIgnoreRequest& request : requests) {
        // Validity is tested again here, since a sender may have gone or become inactive after its
        // request was listed.
        if (request->IsValid() && (!strongest || request->priority >= strongest->priority))
            strongest = request;
    }
    return strongest;
}

}  // namespace

bool CameraHotspotsIgnoreRequest::HasSender() const {
    return requestSender && (!excludeInactive || requestSender->IsActiveAndEnabled());
}

bool CameraHotspotsIgnoreRequest::IsValid() const {
    // No duration means no time limit. Infinity and NaN are refused, as a countdown from either
    // would never reach zero.
    return HasSender() && (!duration || (std::isfinite(*duration) && *duration > 0));
}

bool HXCamera::SetRequestCameraHotspot(Ref<HXCameraHotspot> hotspot) {
    if (!hotspot || !hotspot->IsActiveAndEnabled()) return false;
    // A repeated request still succeeds but keeps its first place in the list, which decides ties
    // between equal priorities.
    if (!listRequestedCameraHotspots.Contains(hotspot)) listRequestedCameraHotspots.push_back(hotspot);
    return true;
}

bool HXCamera::ResetRequestCameraHotspot(Ref<HXCameraHotspot> hotspot) {
    return hotspot && std::erase(listRequestedCameraHotspots, hotspot) > 0;
}

HotspotsIgnoreRequest HXCamera::SetRequestIgnoreCameraHotspots(Ref<Component> sender, int priority,
                                                               std::optional<float> duration,
                                                               bool excludeInactive) {
    const CameraHotspotsIgnoreRequest wish{sender, priority, duration, excludeInactive};
    if (!wish.IsValid()) return nullptr;
    return listCameraHotspotsIgnoreRequests.emplace_back(std::make_shared<CameraHotspotsIgnoreRequest>(wish));
}

bool HXCamera::ResetRequestIgnoreCameraHotspots(const HotspotsIgnoreRequest& request) {
    // Matches the shared pointer itself, so another request with equal fields stays.
    return std::erase(listCameraHotspotsIgnoreRequests, request) > 0;
}

void HXCamera::ResetAllRequestsCameraHotspotsIgnore(int priorityThreshold,
                                                    bool cullPrioritiesEqualToThreshold) {
    std::erase_if(listCameraHotspotsIgnoreRequests, [&](const HotspotsIgnoreRequest& request) {
        return cullPrioritiesEqualToThreshold ? request->priority <= priorityThreshold
                                              : request->priority < priorityThreshold;
    });
}

void HXCamera::UpdateCameraHotspotsIgnoreRequests() {
    std::erase_if(listCameraHotspotsIgnoreRequests, [](const HotspotsIgnoreRequest& request) {
        // The test itself takes the time off, so it belongs once in a frame: with a delta of 1, a
        // duration of 3 ends on the third call.
        return !request->HasSender() ||
               (request->duration && (*request->duration -= StageTime::deltaTime) <= 0);
    });
}

void HXCamera::ProcessCameraHotspotRequests() {
    std::erase_if(listRequestedCameraHotspots, [](const Ref<HXCameraHotspot>& hotspot) {
        return !hotspot || !hotspot->IsActiveAndEnabled();
    });
    Ref<HXCameraHotspot> hotspot = StrongestOf(listRequestedCameraHotspots);
    HotspotsIgnoreRequest request = StrongestOf(listCameraHotspotsIgnoreRequests);
    // A hotspot must outrank the request to win: 6 beats 5, while 5 against 5 leaves the camera
    // without a hotspot.
    if (hotspot && request && hotspot->priority > request->priority) request = nullptr;
    if (request) hotspot = nullptr;

    if (hotspot != currentHotspot) {
        // The old hotspot restores the camera before the new one sets it; the other way round
        // could undo the new settings.
        if (currentHotspot) currentHotspot->RestoreCamera();
        currentHotspot = hotspot;
        if (hotspot) hotspot->SetCamera();
    } else if (hotspot && hotspot->GetNeedsSetCameraRefreshed()) {
        hotspot->SetCamera();
    }
    if (hotspot) hotspot->ApplyHotspotUpdate();
    currentHotspotsIgnoreRequest = request;
}

}  // namespace headlong
