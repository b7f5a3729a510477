/*
 * Fades the listed controls through one ElementGroup each: Create() collects the groups, and
 * Begin() and Tick() move their alpha towards 1 or 0 as AreWanted() says.
 */
#include "game/input/touch/mobile_controls_visibility.hpp"

#include "engine/content/description.hpp"
#include "engine/input/input.hpp"
#include "engine/scene/time.hpp"
#include "engine/ui/canvas.hpp"
#include "game/input/touch/cutscene_skip_input.hpp"
#include "game/runtime/stage/stage_time.hpp"

namespace headlong {
namespace {

bool AreWanted() {
    return Input::IsTouchInUse() && !StageTime::IsPaused() && !CutsceneSkipInput::IsCutsceneScene();
}

}  // namespace

DESCRIBE_CLASS(MobileControlsVisibility, Component) {
    FIELDS(controls, fadeDuration);
}

void MobileControlsVisibility::Create() {
    for (const Ref<Object>& control : controls) {
        if (!control) continue;
        const Ref<ElementGroup> group = control->Get<ElementGroup>();
        groups.push_back(group ? group : control->Add<ElementGroup>());
    }
}

void MobileControlsVisibility::Begin() {
    // A step of 1 spans the whole range, so the controls start out shown or hidden without a fade.
    Fade(1);
}

void MobileControlsVisibility::Tick() {
    // Unscaled time keeps the fade independent of the game's time scale. With 0.25 seconds and
    // frames of 0.05 the step is 0.2, five frames in all; a duration of 0 jumps instead of
    // dividing by zero.
    Fade(fadeDuration > 0 ? Time::unscaledDeltaTime / fadeDuration : 1);
}

void MobileControlsVisibility::Fade(float step) {
    const float target = AreWanted() ? 1 : 0;
    for (const Ref<ElementGroup>& group : groups) {
        if (!group) continue;
        group->alpha = MoveTowards(group->alpha, target, step);
        group->interactable = group->blocksPointers = group->alpha >= 1;
    }
}

}  // namespace headlong
