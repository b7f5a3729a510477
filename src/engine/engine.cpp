#include "engine/engine.hpp"

#include <chrono>

#include "engine/audio/audio_source.hpp"
#include "engine/base/startup.hpp"
#include "engine/content/catalog.hpp"
#include "engine/content/scene_file.hpp"
#include "engine/input/input.hpp"
#include "engine/math/random.hpp"
#include "engine/scene/scenes.hpp"
#include "engine/scene/time.hpp"
#include "engine/scene/tree_builder.hpp"
#include "engine/scene/world_state.hpp"
#include "engine/ui/canvas.hpp"

namespace headlong {

Engine::Engine(const Options& options) : world(std::make_unique<World>()) {
    ForgetFaults();
    OnStartup::RunAll();
    Random::Seed(options.seed);
    Catalog::Open(options.content.empty() ? Catalog::DefaultFolder() : options.content);
}

Engine::~Engine() {
    world.reset();
    Scenes::Reset();
}

void Engine::Step(float seconds) {
    const int fixedSteps = Time::Advance(seconds);
    Input::BeginFrame();
    AudioSource::AdvanceAll(Time::unscaledDeltaTime);
    LoadDueScene();
    Canvas::DispatchPointerEvents();

    for (int step = 0; step < fixedSteps; ++step) world->Run(Pass::FixedTick);
    world->Run(Pass::Tick);
    world->Run(Pass::Animate);
    world->Run(Pass::LateTick);
    world->BeginWaiting();
    world->DestroyDoomed();
}

void Engine::LoadDueScene() {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    const bool loaded = Scenes::FinishLoading();
    world->BeginWaiting();
    loadTime = loaded ? std::chrono::duration<double>(Clock::now() - start).count() : 0;
}

void Engine::CheckContent() {
    Catalog::MakeEverything();
    for (const std::string& name : Catalog::Names<TemplateSource>()) TreeBuilder::Template(name);
    for (const std::string& name : Scenes::Names()) {
        ReportingFaults([&] { TreeBuilder::BuildScene(FindAsset<SceneFile>(name)->read()); });
        world->Clear();
    }
}

}  // namespace headlong
