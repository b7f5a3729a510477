/*
 * Times two costs of the stage's object list: the activation pass over a full list as the view
 * moves, and a round of spawning, visiting and despawning a pool. Both benchmarks make their own
 * engine and go through EnterBenchStage first, since the work relies on a stage whose objects are
 * registered.
 */
#include <benchmark/benchmark.h>

#include "engine/content/catalog.hpp"
#include "engine/content/description.hpp"
#include "engine/engine.hpp"
#include "engine/scene/scenes.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/runtime/stage_object.hpp"

namespace headlong {
namespace {

class BenchProp final : public StageObject<BenchProp> {};

class BenchSpark final : public StageObject<BenchSpark> {
public:
    // One iteration spawns this many sparks and reports them as items, so a new value changes the
    // time per iteration but keeps the rate per item comparable.
    static constexpr int kPoolSize = 64;
};

REGISTER_CLASS(BenchProp, HXBaseObject);
REGISTER_CLASS(BenchSpark, HXBaseObject);

void EnterBenchStage(Engine& engine) {
    Catalog::AddText(R"(
        scenes:
          BenchStage:
            - template: Stage Kit
            - {name: Prop, at: [0, -100], BenchProp: {}}
            - {at: [-2000, 0], BenchSpark: {}})");
    Scenes::Load("BenchStage");
    while (!HXStage::objectsRegistered) engine.Step(1.0f / 60);
}

/// Every slot is taken, by objects 8 pixels apart, and the view runs past them at 12 pixels a frame.
void ActivationOfAFullList(benchmark::State& state) {
    constexpr float kSpacing = 8;
    constexpr float kViewSpeed = 12;
    Engine engine({});
    EnterBenchStage(engine);

    const Ref<BenchProp> model = FindObject<BenchProp>("Prop");
    float length = 0;
    // Ends when an object lands in the last slot, so slots that the stage's own objects hold need
    // no counting. The row is then 8 pixels long for each prop placed.
    for (int slot = 0; slot < HXStage::kSlotCount - 1; length += kSpacing) {
        slot = HXStage::InstantiateHXBaseObject(model, {.at = Vec2(length, -100)})->stageListPos;
    }
    engine.Step(1.0f / 60);

    HXCamera& camera = *HXCamera::stageCamera;
    for (auto _ : state) {
        // Wrapping at the row's length less the view's width keeps the right edge from running
        // past the last prop.
        camera.left = Wrap(camera.left + kViewSpeed, length - camera.xSize);
        camera.right = camera.left + camera.xSize;
        HXStage::UpdateObjectActivation();
    }
    if (BenchProp::Active().Count() < 100) state.SkipWithError("too few objects are active");
}
BENCHMARK(ActivationOfAFullList)->Unit(benchmark::kMicrosecond);

void SpawningVisitingAndDespawningAPool(benchmark::State& state) {
    Engine engine({});
    EnterBenchStage(engine);
    for (auto _ : state) {
        for (int i = 0; i < BenchSpark::kPoolSize; ++i) BenchSpark::Spawn(100, -100);
        for (BenchSpark& spark : BenchSpark::Active()) spark.Despawn();
        // Timed with the rest, so the rate per item includes a 64th of one activation pass.
        HXStage::UpdateObjectActivation();
    }
    state.SetItemsProcessed(state.iterations() * BenchSpark::kPoolSize);
}
BENCHMARK(SpawningVisitingAndDespawningAPool)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace headlong
