/*
 * Runs one pass over its components, sorted by order and then by serial. Newcomers wait in
 * `arrivals` and are merged in before the next run, so a hook may call `Add` while `Run` walks
 * `entries`. Stopped ones are skipped, then swept out.
 */
#include "engine/scene/pass_list.hpp"

#include <algorithm>

#include "engine/scene/world_state.hpp"

namespace headlong {

void PassList::Add(Component& component) {
    const ClassInfo::PassUse use = component.Class().passes[pass];
    // The bit stays set until `DropStopped`, so a component that stops and starts again in between
    // is not listed twice.
    if (!use.takesPart || (component.listedPasses & 1 << pass)) return;
    component.listedPasses |= 1 << pass;
    arrivals.push_back({use.order, component.serial, &component});
}

void PassList::Run(std::uint64_t passSerial, void (Component::*hook)()) {
    MergeArrivals();
    bool anyStopped = false;
    for (const Entry& entry : entries) {
        Component& component = *entry.component;
        if (!component.IsStepping()) {
            anyStopped = true;
        } else if (component.startedInPass != passSerial) {
            RunGuarded(component, hook);
        }
    }
    if (anyStopped) DropStopped();
}

void PassList::DropStopped() {
    const auto drop = [&](const Entry& entry) {
        if (entry.component->IsStepping()) return false;
        entry.component->listedPasses &= ~(1 << pass);
        return true;
    };
    std::erase_if(entries, drop);
    std::erase_if(arrivals, drop);
}

void PassList::MergeArrivals() {
    if (arrivals.empty()) return;
    std::ranges::sort(arrivals);
    merged.clear();
    std::ranges::merge(entries, arrivals, std::back_inserter(merged));
    entries.swap(merged);
    arrivals.clear();
}

}  // namespace headlong
