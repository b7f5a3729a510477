/*
 * Boils a component's own flag, its object's activity and its stage down to `isOn`, and answers
 * each change with a hook and, when switching on, entry to the passes.
 */
#include "engine/scene/component.hpp"

#include "engine/scene/object.hpp"
#include "engine/scene/world_state.hpp"

namespace headlong {

void Component::SetEnabled(bool enable) {
    isEnabled = enable;
    RefreshOnState();
}

void Component::SetPaused(bool pause) {
    if (isPaused == pause) return;
    isPaused = pause;
    if (IsStepping()) World::Current().StartStepping(*this);
}

void Component::RefreshOnState() {
    const bool isAlive = stage != Stage::Unborn && stage != Stage::Ended;
    const bool shouldBeOn = isAlive && isEnabled && object->IsActiveInScene();
    if (isOn == shouldBeOn) return;
    // Set before the hook runs, so that a hook that calls `SetEnabled` compares against the new
    // state.
    isOn = shouldBeOn;
    if (!isOn) return RunGuarded(*this, &Component::WhenDisabled);

    if (stage == Stage::Created) World::Current().AwaitBegin(*this);
    if (IsStepping()) World::Current().StartStepping(*this);
    RunGuarded(*this, &Component::WhenEnabled);
}

}  // namespace headlong
