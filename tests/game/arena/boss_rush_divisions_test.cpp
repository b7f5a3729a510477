#include <fmt/format.h>

#include <string>
#include <vector>

#include "game/arena/arena_spawner.hpp"
#include "game/arena/boss_rush_manager.hpp"
#include "game/gimmicks/doors/hx_door.hpp"
#include "game/hud/results/hx_results_menu.hpp"
#include "game/player/mech/player_zev2000.hpp"
#include "game/player/player_spawn_point.hpp"
#include "game/runtime/damage/foe.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"
#include "support/player_test.hpp"
#include "support/test_striker.hpp"

namespace headlong {
namespace {

struct Division {
    const char* scene;
    int challengeID;
    std::vector<std::string> foes;  ///< In the story's order.
};

const Division kDivisions[] = {
    {"BossRushDivision1", 19, {"BeastTwo",     "Shellvitate", "Gudor",   "ProtoPincer", "Ruvude",
                               "Vadod Rival",  "Diravid",     "Herald",  "Zuvuv",       "Weather Face",
                               "DoveduSpider", "Trigger Joy", "Sivarod", "WolfArmor",   "ZidarAva",
                               "BeastTwo",     "BeastThree",  "ZEV2000", "Duality",     "Dizuz"}},
    {"BossRushDivision2", 20, {"Vorovozov",     "DezurOriru Mech", "MonsterCube",    "Zizadir",
                               "StormSlider",   "BossZizadirLT",   "RedadiLock",     "HundredDrillion",
                               "VazizaRorirav", "LemonBread",      "RailDriver",     "Rosebud",
                               "Kakugan",       "Blood Moon",      "Blue Moon",      "Supermoon",
                               "Eclipse",       "Lilith",          "Eclipse Armour", "Zazivire"}},
};

class BossRushDivisionTest : public PlayerTest, public testing::WithParamInterface<Division> {
protected:
    static constexpr float kReach = 300;
    static constexpr int kReadyPrompt = 180;  ///< Frames until the hero takes input.

    void Enter(const Division& division) {
        HXSaveManager::currentArenaChallenge = division.challengeID;
        PlayIn(division.scene, HXCharacterID::ZERIV);
        rush = FindFirst<BossRushManager>();
        door = FindObject<HXDoor>("Lobby Door");
        striker = PlaceStriker();
        Step(kReadyPrompt);
    }

    /// Through the door to the current fight, towards its foe until the fight is on, and the foe struck down
    /// by blows that land where they hurt. Returns the name of the fight's foe.
    std::string WinTheNext() {
        const int id = rush->GetEncounterId();
        const Ref<ArenaSpawner> arena = rush->bosses[id].arena;
        const Ref<HXBaseObject> foe = arena->challenges[0].roundObjectList[0].objectList[0];
        const std::string name = foe->object->name;
        SCOPED_TRACE(name);
        player->position = door->position + Vec2(0, 32);
        Step(20);
        Hold(kUp);
        StepUntil([&] { return door->state == &HXDoor::State_Open; }, 10);
        Release(kUp);
        StepUntil([&] { return !rush->activateFlag; }, 300);
        auto* enemy = dynamic_cast<HXBaseEnemy*>(foe.Get());
        WalkUntilItWakes(*enemy, kReach);
        ReleaseAll();
        StepUntil(
            [&] {
                KeepTheHeroAlive();
                Strike(*enemy);
                return rush->GetEncounterId() != id;
            },
            7200);
        // Behind the wipe the won fight is cleared away.
        StepUntil([&] { return !arena || !arena->IsEnabled(); }, 120);
        Step();
        EXPECT_FALSE(arena) << "the fight is gone once won";
        return name;
    }

    /// The fight's foe where a blow hurts it, or, once it is down, whoever of its fight still stands, as the
    /// copies that one bursts into.
    void Strike(HXBaseEnemy& foe) {
        if (!Foe::Of(foe)->IsDown()) return striker->StrikeTheFoe(foe, Hit{.damage = 20});
        for (const Ref<HXBaseEnemy>& other : HXStage::GetActiveEnemies()) {
            const Foe* it = Foe::Of(*other);
            if (it && it->IsActivated() && !it->IsDown())
                return striker->StrikeTheFoe(*other, Hit{.damage = 20});
        }
    }

    Ref<BossRushManager> rush;
    Ref<HXDoor> door;
    Ref<TestStriker> striker;
};

// Each division is fought through from its lobby, one fight at a time and in the story's order, to the
// winner's sign and its results; after every fight, the mech's and the tower's too, the hero stands on foot
// in the lobby.
TEST_P(BossRushDivisionTest, IsWonFightByFightToItsResults) {
    const Division& division = GetParam();
    Enter(division);
    ASSERT_TRUE(rush);
    std::vector<std::string> won;
    while (!rush->divisionComplete && won.size() < static_cast<size_t>(rush->bosses.Count())) {
        won.push_back(WinTheNext());
        SCOPED_TRACE(won.back());
        EXPECT_TRUE(player->IsIn(&HXPlayer::State_Ground, &HXPlayer::State_InAir));
        EXPECT_FALSE(PlayerZEV2000::currentBFF && PlayerZEV2000::currentBFF->targetPlayer);
        EXPECT_LT(Abs(player->position.x - rush->defaultSpawn->object->Position().x), 1);
        EXPECT_THAT(TakeFaults(), testing::IsEmpty());
    }
    EXPECT_EQ(won, division.foes);
    EXPECT_TRUE(rush->divisionComplete);
    const Ref<HXResultsMenu> results = Await<HXResultsMenu>(600);
    ASSERT_TRUE(results);
    EXPECT_EQ(results->challengeID, division.challengeID);
    if (division.challengeID == BossRushManager::kFinalDivision) {
        EXPECT_EQ(HXSaveManager::storyFlag[BossRushManager::kRushFlag], BossRushManager::kRushWon);
    }
}

INSTANTIATE_TEST_SUITE_P(Divisions, BossRushDivisionTest, testing::ValuesIn(kDivisions),
                         [](const auto& info) { return std::string(info.param.scene); });

}  // namespace
}  // namespace headlong
