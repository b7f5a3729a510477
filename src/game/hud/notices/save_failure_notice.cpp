#include "game/hud/notices/save_failure_notice.hpp"

#include "engine/content/description.hpp"
#include "engine/scene/object.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"

namespace headlong {

DESCRIBE_CLASS(SaveFailureNotice, Component) {
    FIELDS(duration, strip);
}

void SaveFailureNotice::CheckContent(const Node& where) const {
    if (!strip) where.ReportAt("strip", "a save failure notice needs the `strip` that it shows");
    if (!(duration > 0)) where.ReportAt("duration", "a save failure notice shows for a `duration` above 0");
}

void SaveFailureNotice::Begin() {
    if (strip) strip->SetActive(false);
}

void SaveFailureNotice::Tick() {
    if (std::exchange(HXSaveManager::unsavedProgress, false)) timeLeft = duration;
    timeLeft -= HXStage::frame;
    if (strip) strip->SetActive(timeLeft > 0);
}

bool SaveFailureNotice::Shows() const {
    return strip && strip->IsActive();
}

}  // namespace headlong
