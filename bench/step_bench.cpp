/*
 * Times a frame of many animated walkers, with others switched off beside them, and fails if a
 * frame allocates. The animator drives each walker through a cycle of two states: one calls its
 * turn event, the other sets its flag, and Tick moves it along its heading.
 */
#include <benchmark/benchmark.h>

#include "engine/content/catalog.hpp"
#include "engine/content/description.hpp"
#include "engine/engine.hpp"
#include "engine/scene/scenes.hpp"
#include "engine/scene/world.hpp"
#include "support/allocation_counter.hpp"

namespace headlong {
namespace {

constexpr float kFrame = 1.0f / 60;

class BenchWalker final : public Component {
public:
    bool isStriking = false;
    float heading = 1;

    static void Describe(Description<BenchWalker>& type);

    void Tick() override { object->Translate({heading, 0}); }
    // Turning once per Walk state sends a walker back and forth instead of ever farther away.
    void Action_Turn() { heading = -heading; }
};

DESCRIBE_CLASS(BenchWalker, Component) {
    FIELDS(isStriking);
    EVENTS(Action_Turn);
}

void StepAndAnimate(benchmark::State& state) {
    Engine engine({});
    Catalog::AddText(R"(
        sprites: {BenchWalker: {size: [16, 16], frames: 4, svg: <g/>}}
        animators:
          BenchWalker:
            states:
              Walk: {frames: BenchWalker, events: [[8, Action_Turn]], next: Strike}
              Strike: {frames: BenchWalker, keys: {isStriking: {4: true}}, next: Walk}
        templates:
          BenchWalker: {SpriteRenderer: , Animator: {controller: BenchWalker}, BenchWalker: }
        scenes: {BenchEmpty: []})");
    Scenes::Load("BenchEmpty");
    engine.Step(kFrame);
    for (int i = 0; i < state.range(0) + state.range(1); ++i)
        Instantiate(FindTemplate("BenchWalker"))->SetActive(i < state.range(0));
    // Lets first-time allocations happen before the counting starts.
    for (int frame = 0; frame < 60; ++frame) engine.Step(kFrame);

    size_t allocations = 0;
    for (auto _ : state) {
        const AllocationCounter counter;
        engine.Step(kFrame);
        allocations += counter.Count();
    }
    if (!ReportedFaults().empty()) state.SkipWithError(ReportedFaults().front().c_str());
    if (allocations > 0) state.SkipWithError("a frame allocated");
}
BENCHMARK(StepAndAnimate)
    ->ArgNames({"active", "inactive"})
    ->ArgsProduct({{0, 1000}, {0, 4000}})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace headlong
