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
    if (HXStage::state == HXStageState::STATE_PAUSED) return;
    HXCamera& camera = *HXCamera::stageCamera;
    camera.RequestZoom(MoveTowards(camera.GetZoom(), zoomAmount, zoomSpeed * HXStage::frame),
                       HXCamera::ZoomPriority_High);
    if (setGameSpeed) {
        HoldGameSpeed();
    } else {
        HXStage::ResetRequestGameSpeedChange(std::exchange(gscrNewSpeed, nullptr));
    }
}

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
