/*
 * Enters one arena scene under several challenge ids and checks which rivals each id brings and
 * that the challenge completes once they are down. Enter stores the id and loads the scene,
 * Fighting lists the rivals present, and the test polls both them and the spawner's state.
 */
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gmock/gmock.h>

#include "game/arena/arena_spawner.hpp"
#include "game/rivals/base/player_boss.hpp"
#include "game/runtime/damage/foe.hpp"
#include "game/save/hx_save_manager.hpp"
#include "support/player_test.hpp"

namespace headlong {
namespace {

/// The palace's arena, entered from the boss select with one of its ids.
class RoyalPalaceArenaTest : public PlayerTest {
protected:
    void Enter(int challengeID, HXCharacterID hero = HXCharacterID::ZERIV) {
        // Set before the scene loads, so that the arena starts with this id already in place.
        HXSaveManager::currentArenaChallenge = challengeID;
        PlayIn("RoyalPalaceArena", hero);
        spawner = FindObject<ArenaSpawner>("Arena Spawner");
    }

    /// The names of the rivals that have come into the fight.
    std::vector<std::string> Fighting() {
        std::vector<std::string> names;
        for (const Ref<HXBaseEnemy>& enemy : HXStage::GetActiveEnemies()) {
            const Foe* foe = Foe::Of(*enemy);
            if (foe && foe->IsBuiltLikeAHero() && enemy->object->IsActive())
                names.push_back(enemy->object->name);
        }
        // Sorted because the result is compared whole with the expected lists, which are written
        // in alphabetical order.
        std::sort(names.begin(), names.end());
        return names;
    }

    Ref<ArenaSpawner> spawner;
};

// Each id of the boss select brings its own champions, and knocking them all out opens the results.
TEST_F(RoyalPalaceArenaTest, EachIdBringsItsChampionsAndBeatingThemEndsTheChallenge) {
    const std::vector<std::pair<int, std::vector<std::string>>> rounds = {
        {31, {"Gudor"}},        {32, {"Zeriv Double"}},
        {33, {"Vadod Rival"}},  {34, {"Dadaz Double"}},
        {35, {"Rerir Double"}}, {36, {"Dadaz Of Four", "Gudor Of Four", "Rerir Of Four", "Zeriv Of Four"}},
    };
    for (const auto& [id, champions] : rounds) {
        SCOPED_TRACE(id);
        Enter(id);
        StepUntil(
            [&] {
                KeepTheHeroAlive();
                // Waits for the number only; the comparison below checks the names. For id 36 it
                // waits for four, and a wrong or extra name then fails.
                return Fighting().size() >= champions.size();
            },
            600);
        EXPECT_EQ(Fighting(), champions);
        StepUntil(
            [&] {
                KeepTheHeroAlive();
                for (const Ref<HXBaseEnemy>& enemy : HXStage::GetActiveEnemies()) {
                    const Foe* foe = Foe::Of(*enemy);
                    // A rival not yet activated is passed over now and met again at a later poll.
                    if (!foe || !foe->IsBuiltLikeAHero() || foe->IsDown() || !foe->IsActivated()) continue;
                    enemy->health = 0;
                }
                return spawner->state == ArenaSpawner::STATE_COMPLETE;
            },
            3600);
        EXPECT_EQ(spawner->state, ArenaSpawner::STATE_COMPLETE);
        // Checked in every round, so a fault is reported under the id that caused it.
        EXPECT_THAT(TakeFaults(), testing::IsEmpty());
    }
}

}  // namespace
}  // namespace headlong
