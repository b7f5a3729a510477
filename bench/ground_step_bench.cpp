#include <benchmark/benchmark.h>

#include "engine/engine.hpp"
#include "engine/scene/scenes.hpp"
#include "engine/scene/world.hpp"
#include "game/runtime/hx_base_object.hpp"

namespace headlong {
namespace {

/// A body runs over the course's slopes and hills at the speed of the argument, with the terrain check.
void GroundStep(benchmark::State& state) {
    constexpr Vec2 kStart{160, -768};
    constexpr float kFinishX = 1500;
    Engine engine({});
    Scenes::Load("PhysicsCourse");
    engine.Step(1.0f / 60);

    HXBaseObject& body = *CreateObject("Body")->Add<HXBase360>();
    body.collisionLayer = 1 << 8;
    body.halfWidth = 12;
    body.halfHeight = 32;
    body.playerTerrainCheck = body.onGround = true;
    body.position = kStart;
    body.groundVel = static_cast<float>(state.range(0));
    for (auto _ : state) {
        body.Process360Movement();
        if (body.position.x > kFinishX) body.position = kStart;
    }
    if (!body.onGround || body.groundVel == 0) state.SkipWithError("the body did not keep running");
}
BENCHMARK(GroundStep)->Arg(8)->Arg(20)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace headlong
