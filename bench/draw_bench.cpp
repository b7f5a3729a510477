#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include "engine/content/catalog.hpp"
#include "engine/engine.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/device.hpp"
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

}  // namespace
}  // namespace headlong
