#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include "engine/content/catalog.hpp"
#include "engine/engine.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/device.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/scenes.hpp"
#include "engine/scene/world.hpp"

namespace headlong {
namespace {

constexpr int kQuadCount = 1008;

/// Eight full-screen layers and 1,000 sprites, at 640 by 360. The layers are small pictures scaled up, so
/// that all lie on one atlas page and a single draw call can paint the very same pixels.
const Camera& LoadBusyScreen(Engine& engine) {
    Catalog::AddText(R"(
        renderTextures: {BenchScreen: [640, 360]}
        sprites:
          BenchLayer: {size: [32, 18], outline: 0, svg: '<circle r="16" fill="$blue" opacity=".5"/>'}
          BenchGem: {size: [32, 18], svg: '<circle r="7" fill="$red"/>'}
        templates:
          BenchGemRow:
            children: [{at: [-300, 0], SpriteRenderer: {sprite: BenchGem}, repeat: {count: 40, step: [15, 0]}}]
        scenes:
          BenchScreen:
            - {Camera: {targetTexture: BenchScreen}}
            - {scale: 20, SpriteRenderer: {sprite: BenchLayer}, repeat: {count: 8, step: [0, 0]}}
            - {template: BenchGemRow, at: [0, -168], repeat: {count: 25, step: [0, 14]}})");
    Scenes::Load("BenchScreen");
    engine.Step(1.0f / 60);
    return *FindFirst<Camera>();
}

void DrawBusyScreen(benchmark::State& state) {
    Engine engine({});
    const Camera& camera = LoadBusyScreen(engine);
    camera.Render();
    for (auto _ : state) {
        camera.Render();
        Device::Finish();
    }
}
BENCHMARK(DrawBusyScreen)->UseRealTime()->Unit(benchmark::kMillisecond);

/// What the driver alone needs: the camera has left its target, buffers, texture and shader bound.
void DrawBusyScreenInOneBareCall(benchmark::State& state) {
    constexpr int kIndexCount = kQuadCount * 6;
    Engine engine({});
    LoadBusyScreen(engine).Render();
    GLint indexBytes = 0;
    glGetBufferParameteriv(GL_ELEMENT_ARRAY_BUFFER, GL_BUFFER_SIZE, &indexBytes);
    if (indexBytes != kIndexCount * sizeof(GLuint)) state.SkipWithError("not every quad is on screen");
    for (auto _ : state) {
        glClear(GL_COLOR_BUFFER_BIT);
        glDrawElements(GL_TRIANGLES, kIndexCount, GL_UNSIGNED_INT, nullptr);
        glFinish();
    }
}
BENCHMARK(DrawBusyScreenInOneBareCall)->UseRealTime()->Unit(benchmark::kMillisecond);

/// A stage's picture: a camera that clears, an opaque sky over the whole view, a row of gems, and a faded-out
/// group as large as the view, as hidden touch controls are. Neither the clear nor the group should cost
/// anything.
void DrawOverAnOpaqueSky(benchmark::State& state) {
    Engine engine({});
    Catalog::AddText(R"(
        renderTextures: {BenchSkyScreen: [640, 360]}
        materials: {BenchSky: {blend: Opaque}}
        sprites:
          BenchSky: {size: [32, 18], outline: 0, svg: '<rect x="-16" y="-9" width="32" height="18" fill="$blue"/>'}
          BenchGem: {size: [32, 18], svg: '<circle r="7" fill="$red"/>'}
        scenes:
          BenchSky:
            - {Camera: {targetTexture: BenchSkyScreen, backgroundColor: "#102030"}}
            - {scale: 20, SpriteRenderer: {sprite: BenchSky, material: BenchSky}}
            - {at: [-300, 0], SpriteRenderer: {sprite: BenchGem}, repeat: {count: 40, step: [15, 0]}}
            - {name: Hidden, scale: 20, SpriteRenderer: {sprite: BenchSky, sortingOrder: 1}, repeat: {count: 4, step: [0, 0]}})");
    Scenes::Load("BenchSky");
    engine.Step(1.0f / 60);
    for (Renderer* renderer : Renderer::All()) {
        if (renderer->object->name == "Hidden") renderer->opacity = 0;
    }
    const Camera& camera = *FindFirst<Camera>();
    camera.Render();
    for (auto _ : state) {
        camera.Render();
        Device::Finish();
    }
}
BENCHMARK(DrawOverAnOpaqueSky)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace headlong
