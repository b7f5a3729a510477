/*
 * Moves the camera's zoom towards a value, and optionally holds a game speed, while its object is
 * active. `Begin` switches the object off until it is needed. `gscrNewSpeed` keeps the one speed
 * request made, which is given up when the setting is turned off or the object is disabled.
 */
#include "game/runtime/camera/cutscene_zoom.hpp"

#include "engine/content/description.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/hx_stage.hpp"

namespace headlong {

DESCRIBE_CLASS(CutsceneZoom, HXBaseObject) {
    FIELDS(zoomAmount, zoomSpeed, setGameSpeed, newSpeed, hasDurationLimit, durationLimit);
}

void CutsceneZoom::Begin() {
    StageObject::Begin();
    object->SetActive(false);
}

void CutsceneZoom::Tick() {
    if (HXStage::IsPaused()) return;
    HXCamera& camera = *HXCamera::stageCamera;
    // Each step starts from the camera's present zoom, so the move begins without a jump.
    camera.RequestZoom(MoveTowards(camera.GetZoom(), zoomAmount, zoomSpeed * HXStage::frame),
                       HXCamera::ZoomPriority_High);
    if (setGameSpeed) {
        HoldGameSpeed();
    } else {
        HXStage::ResetRequestGameSpeedChange(std::exchange(gscrNewSpeed, nullptr));
    }
}

// The request runs out rather than being withdrawn, which would set a speed even while the stage is paused.
void CutsceneZoom::WhenDisabled() {
    StageObject::WhenDisabled();
    if (const SpeedRequest request = std::exchange(gscrNewSpeed, nullptr)) request->duration = 0;
}

// The request is made once. Without a limit its duration is raised to at least 4095 in each tick,
// so it does not run out; with one it is left alone, and the kept handle prevents a second
// request.
void CutsceneZoom::HoldGameSpeed() {
    if (!gscrNewSpeed) {
        gscrNewSpeed =
            HXStage::SetRequestGameSpeedChange(this, newSpeed, hasDurationLimit ? durationLimit : kEndless,
                                               GameSpeedChangeRequest::GameSpeedChangePriority_VeryHigh);
    } else if (!hasDurationLimit) {
        gscrNewSpeed->duration = Max(gscrNewSpeed->duration, kEndless);
    }
}

}  // namespace headlong
