/*
 * Files the slow motion as a medium-priority speed request and keeps the pointer, so that it can
 * be withdrawn early.
 */
#include "game/runtime/stage/knock_out_slow_motion.hpp"

#include "engine/scene/component.hpp"

namespace headlong {

void KnockOutSlowMotion::Start(Ref<Component> by, float slowSpeed, float slowTicks) {
    request = GameSpeed::SetRequestGameSpeedChange(std::move(by), slowSpeed, slowTicks,
                                                   GameSpeedChangeRequest::GameSpeedChangePriority_Medium);
}

void KnockOutSlowMotion::End() {
    // One that has already run out is no longer listed, so this only re-evaluates the others.
    if (request) GameSpeed::ResetRequestGameSpeedChange(request);
    request = nullptr;
}

}  // namespace headlong
