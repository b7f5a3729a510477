/*
 * Times short line casts against rolling ground while 200 boxes keep changing place. The ground is
 * laid out as a grid of pieces, and SurfacePoint serves for the outlines, the boxes and the casts
 * alike, so the casts cross the surface wherever they fall.
 */
#include <benchmark/benchmark.h>

#include "engine/engine.hpp"
#include "engine/physics/casts.hpp"
#include "engine/physics/collider.hpp"
#include "engine/scene/world.hpp"

namespace headlong {
namespace {

constexpr int kEdgesPerPiece = 200;
constexpr float kEdgeWidth = 12;
constexpr float kPieceWidth = kEdgesPerPiece * kEdgeWidth;
constexpr int kPiecesPerRow = 20;
constexpr int kMoverCount = 200;

/// A point on the surface of a piece of rolling ground.
Vec2 SurfacePoint(int piece, float x) {
    const Vec2 cell(piece % kPiecesPerRow, piece / kPiecesPerRow);
    return cell * Vec2(kPieceWidth, -1000) + Vec2(x, 40 * SinDeg(x / 2) - 100);
}

void AddGround(int piece) {
    Array<Vec2> outline;
    for (int i = 0; i <= kEdgesPerPiece; ++i)
        outline.push_back(SurfacePoint(piece, static_cast<float>(i) * kEdgeWidth));
    // The corners follow from right to left, so the outline does not cross itself.
    outline.insert(outline.end(), {outline.back() - Vec2(0, 300), outline.front() - Vec2(0, 300)});
    CreateObject("Ground")->Add<PolygonCollider>()->SetPoints(outline);
}

/// A sensor's cast, among as many edges as the argument says. Moving the boxes is not timed.
void ShortLineCast(benchmark::State& state) {
    constexpr int kCastsPerMove = 4096;
    Engine engine({});
    const int pieces = static_cast<int>(state.range(0)) / kEdgesPerPiece;
    // Keeps 64 successive numbers on one piece and scatters them along it: with 100 pieces, 130
    // gives piece 2 at x 12. There must be at least one piece, so the argument cannot be below
    // 200.
    const auto spot = [&](int n) { return SurfacePoint(n / 64 % pieces, static_cast<float>(n * 37 % 2399)); };
    for (int piece = 0; piece < pieces; ++piece) AddGround(piece);
    Array<Ref<BoxCollider>> movers;
    for (int i = 0; i < kMoverCount; ++i) movers.push_back(CreateObject("Mover")->Add<BoxCollider>());
    std::vector<Vec2> feet;
    for (int i = 0; i < kCastsPerMove; ++i) feet.push_back(spot(i * 3));

    float phase = 0;
    while (state.KeepRunningBatch(kCastsPerMove)) {
        state.PauseTiming();
        phase += 5;
        for (int i = 0; i < kMoverCount; ++i)
            movers[i]->object->SetPosition(spot(i * 67) + Vec2(0, 90) + Direction(phase) * 48.0f);
        // An untimed cast, so that work which the moves leave to the next cast stays out of the
        // measurement.
        Physics::LineCast({}, {}, ~0u);
        state.ResumeTiming();
        for (const Vec2 foot : feet)
            benchmark::DoNotOptimize(Physics::LineCast(foot + Vec2(0, 12), foot - Vec2(0, 12), ~0u));
    }
}
BENCHMARK(ShortLineCast)->Arg(200)->Arg(20000);

}  // namespace
}  // namespace headlong
