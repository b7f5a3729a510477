/*
 * Looks up each named clip in the controller of the rival's animator and reports to the content
 * node any that is absent or has no event calling the given method.
 */
#include "game/rivals/zuvuv/zuvuv_clips.hpp"

#include <algorithm>

#include <fmt/format.h>

#include "engine/animation/animator.hpp"
#include "engine/animation/animator_controller.hpp"
#include "engine/content/node.hpp"
#include "engine/scene/object.hpp"

namespace headlong {

void CheckClipsRaise(const Object& rival, const Node& where, std::string_view event,
                     std::initializer_list<std::string_view> clips) {
    const Ref<Animator> animator = rival.Get<Animator>();
    // With no animator or controller there are no clips to look through, so the check ends without
    // a report.
    if (!animator || !animator->Controller()) return;
    const AnimatorController& controller = *animator->Controller();
    for (const std::string_view name : clips) {
        const int found = controller.FindState(name);
        if (found < 0) {
            where.Report(fmt::format("its animator needs the clip \"{}\", which calls `{}`", name, event));
            // A negative index must not reach `states` below, and one report per clip is enough.
            continue;
        }
        const std::vector<ClipEvent>& events = controller.states[found].events;
        const bool raises =
            std::any_of(events.begin(), events.end(), [&](const ClipEvent& e) { return e.method == event; });
        if (!raises)
            where.Report(
                fmt::format("the clip \"{}\" must call `{}`, or he waits in it for good", name, event));
    }
}

}  // namespace headlong
