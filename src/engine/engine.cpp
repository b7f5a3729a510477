/*
 * Runs the game frame by frame and checks content without playing it. `Step` takes a frame from
 * time and input through scene loading to the passes over the one `World`, which the engine owns.
 * `CheckContent` makes everything in the catalog, builds each scene in that same world and clears
 * it again, noting which component classes turn up.
 */
#include "engine/engine.hpp"

#include <fmt/format.h>
#include <algorithm>
#include <chrono>
#include <set>

#include "engine/audio/audio_source.hpp"
#include "engine/base/startup.hpp"
#include "engine/content/catalog.hpp"
#include "engine/content/class_info.hpp"
#include "engine/content/scene_file.hpp"
#include "engine/input/input.hpp"
#include "engine/math/random.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/scenes.hpp"
#include "engine/scene/time.hpp"
#include "engine/scene/tree_builder.hpp"
#include "engine/scene/world_state.hpp"
#include "engine/ui/canvas.hpp"

namespace headlong {

namespace {

// Inactive parts count as well, since a class is in use even where it starts switched off.
void NoteClasses(const Object& tree, std::set<const ClassInfo*>& used) {
    tree.VisitInChildren<Component>([&](const Component& part) { used.insert(&part.Class()); },
                                    Inactive::Include);
}

/// A scene that places nothing, or nothing that draws, shows a blank screen.
void CheckShowsSomething(const std::string& name, const Node& objects, const std::vector<Object*>& roots) {
    if (!objects.IsNull() && !objects.IsList()) return;  // That has been reported.
    // A null node has no items either, so an empty scene file is reported here too.
    if (objects.Items().empty()) return objects.Report(fmt::format("the scene '{}' places no objects", name));
    const auto holdsCamera = [](const Object* root) {
        return static_cast<bool>(root->GetInChildren<Camera>(Inactive::Include));
    };
    if (!std::ranges::any_of(roots, holdsCamera))
        objects.Report(fmt::format("the scene '{}' has no camera, so nothing in it is drawn", name));
}

}  // namespace

Engine::Engine(const Options& options) : world(std::make_unique<World>()) {
    // Old faults go first, so that those raised while starting up and opening the catalog are
    // kept.
    ForgetFaults();
    OnStartup::RunAll();
    Random::Seed(options.seed);
    Catalog::Open(options.content.empty() ? Catalog::DefaultFolder() : options.content);
}

Engine::~Engine() {
    // Reset by hand, because members are otherwise destroyed only after this body, which would put
    // `Scenes::Reset` before the end of the world.
    world.reset();
    Scenes::Reset();
}

void Engine::Step(float seconds) {
    const int fixedSteps = Time::Advance(seconds);
    Input::BeginFrame();
    AudioSource::AdvanceAll(Time::unscaledDeltaTime);
    // Comes before the pointer events and the passes, so a scene that is due takes part in this
    // whole frame.
    LoadDueScene();
    Canvas::DispatchPointerEvents();

    // There may be no fixed step in a frame or several; all of them run before the single `Tick`.
    for (int step = 0; step < fixedSteps; ++step) world->Run(Pass::FixedTick);
    world->Run(Pass::Tick);
    world->Run(Pass::Animate);
    world->Run(Pass::LateTick);
    world->BeginWaiting();
    // Stays last, so what was doomed during the passes is destroyed once they are all over.
    world->DestroyDoomed();
}

void Engine::LoadDueScene() {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    const bool loaded = Scenes::FinishLoading();
    world->BeginWaiting();
    // In seconds, with `BeginWaiting` included; 0 in a frame that finished no load.
    loadTime = loaded ? std::chrono::duration<double>(Clock::now() - start).count() : 0;
}

void Engine::CheckContent(const ContentCheck& options) {
    Catalog::MakeEverything();
    std::set<const ClassInfo*> used;
    for (const std::string& name : Catalog::Names<TemplateSource>()) {
        if (const Object* root = TreeBuilder::Template(name)) NoteClasses(*root, used);
    }
    for (const std::string& name : Scenes::Names()) {
        // Each scene is guarded on its own, so a fault in one doesn't end the check of the others.
        ReportingFaults([&] {
            const Node objects = FindAsset<SceneFile>(name)->read();
            const std::vector<Object*> roots = TreeBuilder::BuildScene(objects);
            CheckShowsSomething(name, objects, roots);
            for (const Object* root : roots) NoteClasses(*root, used);
        });
        // Stands outside the guarded part, so that what a failed build left behind is also gone
        // before the next scene.
        world->Clear();
    }
    if (!options.everyClassPlaced) return;
    for (const ClassInfo* type : ClassInfo::All()) {
        // Only final classes that can be made are expected in content; a class that others derive
        // from may be there just for them.
        if (type->make && type->isFinal && !type->addedByCode && !used.contains(type)) {
            ReportFault(
                fmt::format("{} is in no template or scene: place it where it does its job, or give it "
                            "kAddedByCode if only code adds it",
                            type->name));
        }
    }
}

}  // namespace headlong
