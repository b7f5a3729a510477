/*
 * Supplies the test boss's scene text, its one fight state and the hero its companions assist,
 * whom it takes from the boss's current target.
 */
#include "support/test_boss.hpp"

#include "engine/content/description.hpp"
#include "game/player/hx_player.hpp"

namespace headlong {

DESCRIBE_CLASS(TestBoss, BossBase) {
    FIELDS(minY, eyeLaserPos);
}

// The position and `minY` repeat `kAt` and `kFloor` as plain text, so a change to either must be
// made in both places.
const char* const TestBoss::kScene = R"(
- name: Boss
  layer: 8
  at: [1600, -700]
  TestBoss:
    {health: 200, faction: Enemy, useScaling: true, activationRange: [480, 480], childWeakpoint: Core, parts: [Core],
     bgmBoss: Boss Theme,
     minY: -800, eyeLaserPos: Core}
  children:
    - name: Core
      template: BossWeakpoint
      at: [0, 20]
      SpriteRenderer: {sprite: Blank Boss Core}
      BossWeakpoint: {parentObject: .., health: 400, hbWeakpoint: [-18, 18, 18, -18]}
)";

HXPlayer& TestBoss::AssistedPlayer() const {
    return *targetPlayer;
}

void TestBoss::State_Fight() {
    if (HeldByAHit()) ++heldTicks;
    InteractWithObjects();
    ShaderUpdate();
}

}  // namespace headlong
