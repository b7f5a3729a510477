#include <fmt/format.h>

#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/world.hpp"
#include "game/arena/arena_spawner.hpp"
#include "game/gimmicks/platforms/hx_moving_platform.hpp"
#include "game/runtime/stage/stage_checkpoint.hpp"
#include "game/save/settings.hpp"
#include "game/stage_objects/sb/sb_tree_field.hpp"
#include "support/player_test.hpp"

namespace headlong {
namespace {

// A forest behind the hero, its battle far off so that it never starts by itself, a platform that calms once
// the forest has closed (no swinging set piece at all), a set piece that shrinks away and the way on.
constexpr std::string_view kForest = R"(
- name: Forest
  at: [1000, -300]
  SBTreeField:
    pfTree: {template: Sky Tree}
    maxTrees: 24
    treesPerLine: 3
    treeSpawnPeriod: 6
    xSpread: 320
    ySpread: -260
    maxDepth: -200
    moveSpeed: 0.02
    startTreesPopulationNumber: 9
    startTreesPopulationTimeStep: 20
    yOffset: 100
    arena: Battle
    movingPlatform: Ride
    shrinkOnEnd: [Mast]
    activateOnEnd: [Way On]
    hideCheckpointX: 3000
- name: Battle
  at: [7000, -700]
  ArenaSpawner:
    arenaWidth: 200
    arenaHeight: 200
    challenges: [{name: Far Off, roundObjectList: [{objectList: [Far Beartle]}], spawnDelay: [30]}]
- {template: Beartle, name: Far Beartle, at: [7000, -782], Beartle: {activationMode: NEVER_ACTIVE}}
- {template: Moving Platform, name: Ride, at: [1400, -600]}
- {name: Mast, at: [1200, -600], SpriteRenderer: {sprite: Turbine Rotor}}
- {name: Way On, at: [2000, -700], active: false}
)";

class TreeFieldTest : public PlayerTest {
protected:
    SBTreeField& Start() {
        Play(HXCharacterID::ZERIV, kForest);
        return *FindObject<SBTreeField>("Forest", Inactive::Include);
    }
    int TreesShown(const SBTreeField& forest) {
        int shown = 0;
        for (const Ref<Object>& tree : forest.trees) shown += tree && tree->IsActive();
        return shown;
    }
};

// While its battle lasts the forest streams on; once the battle's spawner is gone it sweeps up and back over
// 720 ticks: its trees go at the top of the sweep, the set piece shrinks away and the way on appears at the
// end, and the platform settles though no swinging piece was given.
TEST_F(TreeFieldTest, ItWaitsOutItsBattleThenClosesTheStretchIn720Ticks) {
    SBTreeField& forest = Start();
    ASSERT_EQ(forest.trees.size(), 24u);
    Step(300);
    EXPECT_GT(TreesShown(forest), 0);
    EXPECT_EQ(forest.transitionTimer, 0) << "it closed with its battle still on";
    const float startY = forest.startY;
    Destroy(FindObject<ArenaSpawner>("Battle")->object);
    Step(361);
    EXPECT_NEAR(forest.transitionTimer, 180, 1);
    EXPECT_NEAR(forest.object->Position().y, startY + 200, 1) << "the top of the sweep";
    Step(1);
    for (const Ref<Object>& tree : forest.trees) EXPECT_FALSE(tree);
    EXPECT_FALSE(FindObject("Way On", Inactive::Include)->IsActive());
    Step(240);
    EXPECT_LT(FindObject("Mast", Inactive::Include)->LocalScale().x, 0.5f);
    Step(120);
    EXPECT_EQ(forest.transitionTimer, SBTreeField::kEndTransition);
    EXPECT_NEAR(forest.object->Position().y, startY, 0.01f);
    EXPECT_TRUE(FindObject("Way On", Inactive::Include)->IsActive());
    EXPECT_FALSE(FindObject("Mast", Inactive::Include)->IsActive());
    EXPECT_EQ(FindObject<HXMovingPlatform>("Ride", Inactive::Include)->amplitudeX,
              SBTreeField::kPlatformLeast);
}

// A restart from a checkpoint past the stretch shows it closed: no trees, no battle, the way on open.
TEST_F(TreeFieldTest, ARestartPastTheStretchFindsItClosed) {
    StageCheckpoint::checkpointPos = {3500, -768};
    Play(HXCharacterID::ZERIV, kForest);
    StageCheckpoint::checkpointPos = {};
    const SBTreeField& forest = *FindObject<SBTreeField>("Forest", Inactive::Include);
    EXPECT_TRUE(forest.trees.empty());
    EXPECT_FALSE(FindObject<ArenaSpawner>("Battle"));
    EXPECT_TRUE(FindObject("Way On", Inactive::Include)->IsActive());
}

// With background effects off, a tree moves at 0.6 of its speed and all three of its sprites show faintly;
// with them on, only its haze fades as it nears.
TEST_F(TreeFieldTest, WithBackgroundEffectsOffTreesMoveSlowerAndFaint) {
    SBTreeField& forest = Start();
    const std::uint8_t effects = Settings::bgEffects;
    float moved[2];
    for (const std::uint8_t setting : {std::uint8_t{1}, std::uint8_t{0}}) {
        Settings::bgEffects = setting;
        Object& tree = *forest.trees[0];
        tree.SetActive(true);
        tree.SetLocalPosition(100, -40, 0);
        forest.extraTreeYOffset[0] = 0;
        forest.MoveTree(0, 10);
        moved[setting] = tree.LocalPosition().x - 100;
        const auto sprites = tree.GetAllInChildren<SpriteRenderer>(Inactive::Include);
        ASSERT_EQ(sprites.size(), 3u);
        if (setting == 0) {
            for (const Ref<SpriteRenderer>& sprite : sprites) EXPECT_FLOAT_EQ(sprite->color.a, 0.1f);
        } else {
            const float size = tree.LocalScale().x;
            EXPECT_FLOAT_EQ(sprites[1]->color.a, 1 - size);
        }
    }
    Settings::bgEffects = effects;
    EXPECT_NEAR(moved[0], 0.6f * moved[1], 1e-4f);
}

}  // namespace
}  // namespace headlong
