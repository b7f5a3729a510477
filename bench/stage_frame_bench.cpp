#include <benchmark/benchmark.h>

#include <vector>

#include "engine/base/fault.hpp"
#include "engine/engine.hpp"
#include "engine/scene/scenes.hpp"
#include "game/save/slot_data.hpp"
#include "support/allocation_counter.hpp"

namespace headlong {
namespace {

constexpr float kFrame = 1.0f / 60;

/// More than the caches hold, so that passing over it leaves the next frame to fetch all it reads from
/// memory, as a frame does after the frame pacer's wait on a machine that does other work meanwhile.
class CacheFlood {
public:
    void Pour() {
        for (size_t i = 0; i < bytes.size(); i += kLine) bytes[i] = static_cast<char>(bytes[i] + 1);
        benchmark::DoNotOptimize(bytes.data());
    }

private:
    static constexpr size_t kLine = 64;
    std::vector<char> bytes = std::vector<char>(size_t{48} << 20);
};

/// A whole frame of a stage's logic while the hero stands at the start: every stage object, the camera, the
/// HUD. The second argument pours the caches away between frames.
void StageFrame(benchmark::State& state, const char* scene) {
    Engine engine({});
    SlotData::NewGame(0);
    SlotData::gameMode = HXGameMode::DEMO;
    Scenes::Load(scene);
    for (int frame = 0; frame < 120; ++frame) engine.Step(kFrame);

    const bool isCold = state.range(0) != 0;
    CacheFlood flood;
    size_t allocations = 0;
    for (auto _ : state) {
        if (isCold) {
            state.PauseTiming();
            flood.Pour();
            state.ResumeTiming();
        }
        const AllocationCounter counter;
        engine.Step(kFrame);
        allocations += counter.Count();
    }
    state.counters["allocations"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    if (!ReportedFaults().empty()) state.SkipWithError(ReportedFaults().front().c_str());
}
BENCHMARK_CAPTURE(StageFrame, RodovaZeruri, "RodovaZeruri")
    ->ArgName("cold")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(600)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(StageFrame, StressCourse, "StressCourse")
    ->ArgName("cold")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(600)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace headlong
