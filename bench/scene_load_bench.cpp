/*
 * Times loading a scene of 4000 props, each with one child, together with the first step after it.
 * The text is added before the loop, so adding it is not part of the time.
 */
#include <benchmark/benchmark.h>

#include "engine/content/catalog.hpp"
#include "engine/engine.hpp"
#include "engine/scene/scenes.hpp"

namespace headlong {
namespace {

void LoadFourThousandObjects(benchmark::State& state) {
    Engine engine({});
    Catalog::AddText(R"(
        templates:
          BenchProp: {layer: 8, children: [{name: Part, at: [4, 4]}]}
        scenes:
          BenchCrowd: [{template: BenchProp, repeat: {count: 4000, step: [16, 0]}}])");
    for (auto _ : state) {
        Scenes::Load("BenchCrowd");
        engine.Step(1.0f / 60);
    }
}
BENCHMARK(LoadFourThousandObjects)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace headlong
