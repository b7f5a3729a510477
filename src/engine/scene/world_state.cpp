/*
 * Holds the one running world and leads its components through their lives. `Awaken` runs `Create`
 * on whole trees and then lets the components switch on. Those waiting for `Begin` get it at the
 * start of the next pass, and then join the pass lists that `Run` steps through. Doomed objects
 * and components collect in queues, and `DestroyDoomed` ends them before it frees them.
 */
#include "engine/scene/world_state.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

namespace headlong {
namespace {

World* current = nullptr;
RunningStep runningStep;
std::uint64_t stepsSoFar = 0;

// Indexed by the value of `Pass`, so the order here has to match that enumeration.
constexpr void (Component::*kPassHooks[kPassCount])() = {&Component::FixedTick, &Component::Tick,
                                                         &Component::Animate, &Component::LateTick};

void CollectChildrenFirst(const Object& object, std::vector<Component*>& components) {
    for (const Object* child : object.Children()) CollectChildrenFirst(*child, components);
    for (int i = 0; i < object.ComponentCount(); ++i) components.push_back(&object.ComponentAt(i));
}

int BeginOrderOf(const Component* component) {
    // A waiting component may have been freed, and its empty reference then sorts as order 0.
    return component ? component->Class().beginOrder : 0;
}

}  // namespace

void ReportFaultIn(const Component& component, const std::exception& fault) {
    ReportFault(fmt::format("{} ({}): {}", component.object->Path(), component.Class().name, fault.what()));
}

const RunningStep& CurrentStep() {
    return runningStep;
}

StepScope::StepScope(const Component& component) : outer(runningStep) {
    // Steps can nest, so the outer one is kept and put back at the end. If step 5 starts another,
    // that is 6; afterwards 5 is current again, and the next new one is 7.
    runningStep = {++stepsSoFar, &component};
}

StepScope::~StepScope() {
    runningStep = outer;
}

World::World() {
    if (current) Fail("there can be only one engine at a time");
    current = this;
}

World::~World() {
    isClearing = true;
    // Objects that survive loads go too. It repeats because a hook may add new roots while the old
    // ones are being destroyed, and `current` stays set until the end because hooks may still ask
    // for the world.
    while (!roots.empty()) {
        doomedObjects.assign(roots.begin(), roots.end());
        DestroyDoomed();
    }
    templates.clear();
    current = nullptr;
}

World& World::Current() {
    if (!current) Fail("no engine is running");
    return *current;
}

void World::Run(Pass pass) {
    BeginWaiting();
    const int index = static_cast<int>(pass);
    // The serial goes up after `BeginWaiting`, so a component begun there carries a lower number
    // than this pass, while one that starts during the pass carries the pass's own.
    passes[index].Run(++passSerial, kPassHooks[index]);
}

Object& World::NewObject(std::string_view name, Object* parent) {
    Object& object = *new Object(name, Object::Home::Scene);
    object.madeInBeginOf = beginning;
    object.Link(parent);
    object.RefreshActiveFlags();
    return object;
}

void World::Awaken(std::span<Object* const> trees, bool atLoad) {
    std::vector<Component*> components;
    for (Object* tree : trees) {
        tree->RefreshActiveFlags();
        tree->VisitInChildren<Component>([&](Component& component) { component.serial = ++componentSerial; },
                                         Inactive::Include);
        CollectChildrenFirst(*tree, components);
    }
    // Stable, so components of equal order keep the order they were collected in, with those of
    // children before those of their parent.
    std::ranges::stable_sort(components, {}, BeginOrderOf);

    for (Component* component : components) Create(*component);
    // A loop of its own, so that every component of the trees has had its `Create` before the
    // first one switches on.
    for (Component* component : components) component->RefreshOnState();
    if (!atLoad) return;
    // After a load, whatever is on now gets its `Begin` even if the `Begin` of another component
    // switches it off first.
    for (Waiting& entry : waiting) entry.evenIfOff = entry.component && entry.component->isOn;
}

void World::Awaken(Component& component) {
    component.serial = ++componentSerial;
    component.madeInBeginOf = beginning;
    Create(component);
    component.RefreshOnState();
}

void World::Create(Component& component) {
    RunGuarded(component, &Component::Create);
    component.stage = Component::Stage::Created;
}

void World::AwaitBegin(Component& component) {
    component.stage = Component::Stage::AwaitingBegin;
    waiting.push_back({&component});
}

void World::BeginWaiting() {
    while (!waiting.empty()) {
        // A `Begin` may make components that wait in turn. They go into the emptied `waiting`, not
        // into the list being walked, and the outer loop begins them before the pass starts.
        beginningNow.swap(waiting);
        std::ranges::stable_sort(beginningNow, {},
                                 [](const Waiting& entry) { return BeginOrderOf(entry.component.Get()); });
        for (const Waiting& entry : beginningNow) Begin(entry);
        beginningNow.clear();
    }
}

void World::Begin(const Waiting& entry) {
    Component* component = entry.component.Get();
    if (!component) return;
    if (!component->isOn && !entry.evenIfOff) {
        // It has left the waiting list without its `Begin`, so it must not go on counting as
        // awaiting one.
        component->stage = Component::Stage::Created;
        return;
    }
    component->stage = Component::Stage::Begun;
    // Whatever is made while the hook runs is marked with this component as its maker, which
    // copies use to leave such parts out.
    beginning = component;
    RunGuarded(*component, &Component::Begin);
    beginning = nullptr;
    // Asked after the hook, which may have changed the answer.
    if (component->IsStepping()) StartStepping(*component);
}

void World::StartStepping(Component& component) {
    component.startedInPass = passSerial;
    for (PassList& pass : passes) pass.Add(component);
}

void World::KeepAcrossLoads(Object& object) {
    object.SetParent(nullptr);
    object.survivesLoads = true;
}

void World::Clear() {
    const auto belongsToScene = [](const Object* root) { return !root->survivesLoads; };
    isClearing = true;
    // Hooks may make new roots while the scene goes, so this repeats until only the roots that
    // survive loads are left.
    do {
        std::ranges::copy_if(roots, std::back_inserter(doomedObjects), belongsToScene);
        DestroyDoomed();
    } while (std::ranges::any_of(roots, belongsToScene));
    isClearing = false;
}

// Everything is told before anything is freed, so that hooks can still reach their neighbours.
void World::DestroyDoomed() {
    while (!doomedObjects.empty() || !doomedComponents.empty()) {
        // The queues are emptied before any hook runs. What a hook dooms lands in the fresh queues
        // and is handled in the next round of the loop.
        const auto objects = std::exchange(doomedObjects, {});
        const auto components = std::exchange(doomedComponents, {});
        for (const Ref<Component>& component : components) {
            if (component) End(*component);
        }
        for (const Ref<Object>& object : objects) {
            if (object) End(*object);
        }
        // The pass lists let go of ended components here, while these still exist.
        DropStopped();

        for (const Ref<Component>& component : components) {
            if (Component* doomed = component.Get()) {
                std::erase_if(doomed->object->components,
                              [&](const auto& owned) { return owned.get() == doomed; });
            }
        }
        for (const Ref<Object>& object : objects) {
            // Tested again, because the object may have been queued twice or have gone with a
            // parent freed earlier in this loop.
            if (!object) continue;
            object->Unlink();
            delete object.Get();
        }
    }
}

void World::End(Component& component) {
    // Marked as ended before any hook runs, so a component that is doomed both by itself and with
    // its object is told once. One still unborn has had no `Create` and gets no `WhenDestroyed`.
    const Component::Stage stage = std::exchange(component.stage, Component::Stage::Ended);
    if (stage == Component::Stage::Unborn || stage == Component::Stage::Ended) return;
    component.RefreshOnState();
    RunGuarded(component, &Component::WhenDestroyed);
}

void World::End(Object& object) {
    // Switched off first, so that nothing a hook adds to the tree can start.
    object.SetActive(false);
    for (const Ref<Component>& component : object.GetAllInChildren<Component>(Inactive::Include))
        End(*component);
}

void World::DropStopped() {
    for (PassList& pass : passes) pass.DropStopped();
}

Object* World::Find(std::string_view name, Inactive inactive) const {
    // Copies are searched only when no original matches, so a copy that comes earlier in the scene
    // does not hide the original.
    Object* original = Find(roots, name, inactive, false);
    return original ? original : Find(roots, name, inactive, true);
}

Object* World::Find(std::span<Object* const> objects, std::string_view name, Inactive inactive, bool copies) {
    for (Object* object : objects) {
        // Skips everything below the object as well, so what lies under a copy is found in the
        // second search.
        if (!object->IsSearched(inactive) || (object->isCopy && !copies)) continue;
        if (object->name == name) return object;
        if (Object* match = Find(object->children, name, inactive, copies)) return match;
    }
    return nullptr;
}

}  // namespace headlong
