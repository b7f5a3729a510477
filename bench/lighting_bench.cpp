/*
 * Measures what lighting adds to drawing a cave. EnterCave builds the same scene with and without
 * the lighting template; DrawCave times either one by itself, while LightingCostOfACave alternates
 * them and compares their quickest rounds. The latter also fails when a lit frame allocates while
 * drawing or the field of view replaces its vertices.
 */
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <algorithm>
#include <chrono>

#include "engine/content/catalog.hpp"
#include "engine/engine.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/device.hpp"
#include "engine/render/mesh.hpp"
#include "engine/scene/scenes.hpp"
#include "game/lighting/field_of_view.hpp"
#include "game/lighting/hx_lighting.hpp"
#include "game/runtime/hx_stage.hpp"
#include "support/allocation_counter.hpp"

namespace headlong {
namespace {

constexpr float kFrame = 1.0f / 60;
constexpr int kLamps = 50;

/// A cave with a pool, terrain, a backdrop and 50 lamps in view, with or without its lighting.
void EnterCave(Engine& engine, bool lit) {
    // Both scenes are added together, so looking for one is enough. Repeated calls, two in each
    // round of the comparison, then add no text twice.
    if (!Scenes::Exists("BenchCaveLit")) {
        std::string lamps;
        for (int i = 0; i < kLamps; ++i) {
            // Ten lamps to a row, 60 apart, with rows 40 apart: lamp 23 stands at (220, -640).
            // Doubled braces come out of the formatting as single ones.
            lamps += fmt::format("\n            - {{template: ItemCrystal, at: [{}, {}]}}", 40 + i % 10 * 60,
                                 -560 - i / 10 * 40);
        }
        const std::string cave = R"(
            - {template: Stage Kit, edit: {Stage Camera: {HXCamera: {xBoundaryR: 2000, yBoundaryB: -1100}}}}
            - {template: Cave Backdrop}
            - {template: Spawn Point, at: [320, -768]}
            - {template: Rock Terrain, at: [-64, -800], PathTerrain: {path: "by 400 0, by 0 -100, by 300 0, by 0 100, by 1400 0, fill -300"}}
            - {template: Rock Terrain, at: [-64, -520], PathTerrain: {path: "from 2200 0, to 0 0, by 0 520, by 2200 0, close"}}
            - {template: Water Volume, at: [486, -850], HXWaterSquare: {hbTouch: [-150, 50, 150, -50]}, edit: {Water: {SpriteRenderer: {size: [300, 100]}}}})" +
                                 lamps;
        // The cave goes in as an argument, so its own braces are left as they are; only those in
        // the format string are doubled.
        Catalog::AddText(fmt::format(
            "scenes:\n  BenchCaveUnlit:{}\n  BenchCaveLit:{}\n            - {{template: Lighting}}", cave,
            cave));
    }
    Scenes::Load(lit ? "BenchCaveLit" : "BenchCaveUnlit");
    // A second and a half of game time, then one drawing, so that the work of starting up and of
    // the first picture is not measured.
    for (int frame = 0; frame < 90; ++frame) engine.Step(kFrame);
    Camera::RenderAll();
}

double SecondsToDraw(int frames) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) Camera::RenderAll();
    // Must come before the clock is read, or drawing still under way would be left out of the
    // time.
    Device::Finish();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void DrawCave(benchmark::State& state) {
    Engine engine({});
    EnterCave(engine, state.range(0) == 1);
    for (auto _ : state) {
        Camera::RenderAll();
        Device::Finish();
    }
    if (!ReportedFaults().empty()) state.SkipWithError(ReportedFaults().front().c_str());
}
BENCHMARK(DrawCave)->ArgName("lit")->Arg(0)->Arg(1)->UseRealTime()->Unit(benchmark::kMillisecond);

/// The lit cave against the unlit one, frame by frame, and what a lit frame makes anew.
void LightingCostOfACave(benchmark::State& state) {
    constexpr int kFramesPerRound = 10;
    Engine engine({});
    // The quickest round of each, which a busy machine disturbs least.
    double unlit = 1e9;
    double lit = 1e9;
    size_t drawAllocations = 0;
    bool meshKept = true;
    size_t unlitAllocations = 0;
    for (auto _ : state) {
        EnterCave(engine, false);
        unlit = std::min(unlit, SecondsToDraw(kFramesPerRound));
        for (int i = 0; i < kFramesPerRound; ++i) {
            engine.Step(kFrame);
            // Made after the step, so that only what drawing allocates is counted.
            const AllocationCounter counter;
            Camera::RenderAll();
            unlitAllocations += counter.Count();
        }
        EnterCave(engine, true);
        lit = std::min(lit, SecondsToDraw(kFramesPerRound));

        // Looked up after the scene is loaded and drawn, since every round enters the cave anew.
        // The address of its vertices is compared after ten more frames.
        const Ref<FieldOfView> view = HXStage::currentStage->playerFOV.As<FieldOfView>();
        const MeshVertex* vertices = view->viewMesh->vertices.data();
        for (int i = 0; i < kFramesPerRound; ++i) {
            engine.Step(kFrame);
            const AllocationCounter counter;
            Camera::RenderAll();
            drawAllocations += counter.Count();
        }
        // One round with moved vertices is enough to leave this false to the end.
        meshKept &= view->viewMesh->vertices.data() == vertices;
    }
    state.counters["lit/unlit"] = lit / unlit;
    // Totals over all rounds, not averages: ten rounds of ten frames make 100 frames.
    state.counters["allocations"] = static_cast<double>(drawAllocations);
    state.counters["unlitAllocations"] = static_cast<double>(unlitAllocations);
    // The benchmark library keeps the first error it is given, so a fault is shown rather than the
    // failures that may follow from it.
    if (!ReportedFaults().empty()) state.SkipWithError(ReportedFaults().front().c_str());
    if (!HXLighting::current || !HXLighting::current->init) state.SkipWithError("the lights never came on");
    const std::string slow = fmt::format("the lit cave takes {:.2f} times as long to draw", lit / unlit);
    // If the unlit rounds take 6 ms at best, the lit ones must stay below 12 ms.
    if (lit >= 2 * unlit) state.SkipWithError(slow.c_str());
    // The unlit rounds have painted whatever text the HUD shows, so nothing is left to make.
    if (drawAllocations > 0) state.SkipWithError("drawing a lit frame allocated");
    if (!meshKept) state.SkipWithError("the field of view made its mesh anew");
}
// The reported time includes loading and settling both scenes, so the counters are the result to
// read.
BENCHMARK(LightingCostOfACave)->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace headlong
