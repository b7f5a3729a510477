/*
 * Times an enemy's damage check when the shots that could hurt it are out of reach. The slot's
 * handler is registered by a global before the benchmark runs.
 */
#include <benchmark/benchmark.h>

#include "engine/content/catalog.hpp"
#include "engine/content/description.hpp"
#include "engine/engine.hpp"
#include "engine/scene/scenes.hpp"
#include "game/runtime/damage/hx_base_enemy.hpp"

namespace headlong {
namespace {

class BenchEnemy final : public StageObject<BenchEnemy, HXBaseEnemy> {};
class BenchShot final : public StageObject<BenchShot> {};

REGISTER_CLASS(BenchEnemy, HXBaseEnemy);
REGISTER_CLASS(BenchShot, HXBaseObject);

// Without contact the handler returns before TakeHit, which is the path meant to be timed here.
const FillsDamageSlot<BenchShot> check(DamageSlot::ProjectileBasic, [](HXBaseEnemy& enemy, BenchShot& shot) {
    const Contact contact = enemy.ContactWith(shot, HXHitBox::Around(8, 8));
    return contact ? enemy.TakeHit(contact, {.from = shot.position, .damage = 1}) : NO_DAMAGE;
});

/// With every pool of the stage kit registered, and four shots in flight elsewhere.
void DamageCheckWithNoAttackerNear(benchmark::State& state) {
    Engine engine({});
    Catalog::AddText(R"(
        scenes:
          BenchFight:
            - template: Stage Kit
            - {at: [100, -100], BenchEnemy: {hbWeakpoint: [-16, 16, 16, -16], hbBlock: [0, 16, 24, -16]}}
            - {at: [300, -100], BenchShot: {}, repeat: {count: 4, step: [40, 0]}})");
    Scenes::Load("BenchFight");
    for (int frame = 0; frame < 10; ++frame) engine.Step(1.0f / 60);
    BenchEnemy& enemy = *FindFirst<BenchEnemy>();
    // With fewer shots active the check would have less to look through and seem quicker than it
    // is.
    if (BenchShot::Active().Count() != 4) state.SkipWithError("the shots are not active");
    for (auto _ : state) benchmark::DoNotOptimize(enemy.DamageCheck());
}
BENCHMARK(DamageCheckWithNoAttackerNear);

}  // namespace
}  // namespace headlong
