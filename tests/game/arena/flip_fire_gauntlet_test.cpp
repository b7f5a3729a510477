#include "game/arena/arena_spawner.hpp"
#include "game/hud/results/hx_results_menu.hpp"
#include "game/runtime/damage/hx_base_enemy.hpp"
#include "game/save/hx_save_manager.hpp"
#include "support/player_test.hpp"

namespace headlong {
namespace {

class FlipFireGauntletTest : public PlayerTest {};

// Each foe that comes down on a beam is struck down where it lands, among the running fire pieces; the three
// rounds then lead to the challenge's results.
TEST_F(FlipFireGauntletTest, ItsThreeRoundsAmongTheFlamesLeadToTheResults) {
    for (const int chosen : {7, 1}) {
        SCOPED_TRACE(chosen);
        HXSaveManager::currentArenaChallenge = chosen;
        PlayIn("FlipFireGauntlet", HXCharacterID::ZERIV);
        const Ref<ArenaSpawner> spawner = FindObject<ArenaSpawner>("Arena Spawner");
        int struck = 0;
        const int ticks = StepUntil(
            [&] {
                player->invincibilityTime = 10;
                for (const Ref<HXBaseObject>& foe : spawner->currentRoundEnemyPool) {
                    const Ref<HXBaseEnemy> enemy = foe.As<HXBaseEnemy>();
                    if (!enemy || !enemy->object->IsActiveInScene() || enemy->IsBeaten()) continue;
                    enemy->ApplyDamageDirectly({.damage = 999});
                    ++struck;
                }
                return static_cast<bool>(FindFirst<HXResultsMenu>());
            },
            60 * 90);
        EXPECT_GT(ticks, 0);
        EXPECT_EQ(spawner->state, ArenaSpawner::STATE_COMPLETE);
        EXPECT_EQ(struck, 12);
        EXPECT_THAT(TakeFaults(), testing::IsEmpty());
    }
}

}  // namespace
}  // namespace headlong
