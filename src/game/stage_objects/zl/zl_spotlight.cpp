/*
 * Sets the angle afresh from the shared clock, so no error builds up: at clock 0, offset 90 gives
 * 30 degrees.
 */
#include "game/stage_objects/zl/zl_spotlight.hpp"

#include "engine/content/description.hpp"
#include "engine/scene/object.hpp"
#include "game/runtime/stage/stage_time.hpp"

namespace headlong {

DESCRIBE_CLASS(ZLSpotlight, Component) {
    FIELDS(offset);
}

void ZLSpotlight::Sweep() {
    object->SetLocalAngle(SinDeg(StageTime::platformTimer + offset) * kSweep);
}

}  // namespace headlong
