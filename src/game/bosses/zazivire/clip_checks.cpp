/*
 * Answers yes-or-no questions about an object's animation clips by looking the clip up in its
 * animator's controller and scanning that clip's tracks or events. The three public functions
 * share one lookup and only read.
 */
#include "game/bosses/zazivire/clip_checks.hpp"

#include "engine/animation/animator.hpp"
#include "engine/animation/animator_controller.hpp"
#include "engine/scene/object.hpp"

namespace headlong {
namespace {

// `into` is set only once a controller is found, so a caller may use it only after a non-null
// result. The returned pointer points into the controller's own `states`.
const AnimatorState* FindClip(const Object& object, std::string_view clip, const AnimatorController*& into) {
    const Ref<Animator> clips = object.Get<Animator>();
    if (!clips || !clips->Controller()) return nullptr;
    into = clips->Controller().Get();
    const int found = into->FindState(clip);
    return found < 0 ? nullptr : &into->states[found];
}

}  // namespace

bool HasClip(const Object& object, std::string_view clip) {
    const AnimatorController* controller = nullptr;
    return FindClip(object, clip, controller) != nullptr;
}

bool ClipKeys(const Object& object, std::string_view clip, std::string_view property) {
    const AnimatorController* controller = nullptr;
    const AnimatorState* state = FindClip(object, clip, controller);
    if (!state) return false;
    for (const Track& track : state->tracks) {
        // A track holds an index into the controller's `properties`, not a name, so the name is
        // read through the same controller that the clip came from.
        if (controller->properties[track.property] == property) return true;
    }
    return false;
}

bool ClipCalls(const Object& object, std::string_view clip, std::string_view method) {
    const AnimatorController* controller = nullptr;
    const AnimatorState* state = FindClip(object, clip, controller);
    if (!state) return false;
    for (const ClipEvent& event : state->events) {
        if (event.method == method) return true;
    }
    return false;
}

}  // namespace headlong
