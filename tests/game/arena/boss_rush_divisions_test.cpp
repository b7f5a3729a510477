#include <fmt/format.h>

#include <string>
#include <vector>

#include "engine/render/sprite_renderer.hpp"
#include "game/arena/arena_spawner.hpp"
#include "game/arena/boss_rush_manager.hpp"
#include "game/gimmicks/doors/hx_door.hpp"
#include "game/hud/results/hx_results_menu.hpp"
#include "game/hud/stage/hx_hud_master.hpp"
#include "game/lighting/hx_lighting.hpp"
#include "game/player/mech/player_zev2000.hpp"
#include "game/player/player_spawn_point.hpp"
#include "game/runtime/damage/foe.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"
#include "game/shooter/hx_schmup_manager.hpp"
#include "support/player_test.hpp"
#include "support/test_striker.hpp"

namespace headlong {
namespace {

struct Division {
    const char* scene;
    int challengeID;
    std::vector<std::string> foes;
};

// The foes of each division, in the order the story meets them.
const Division kDivisions[] = {
    {"BossRushDivision1",
     19,
     {
         "BeastTwo", "Shellvitate", "Gudor",        "ProtoPincer",  "Ruvude",      "Vadod Rival", "Diravid",
         "Herald",   "Zuvuv",       "Weather Face", "DoveduSpider", "Trigger Joy", "Sivarod",     "WolfArmor",
         "ZidarAva", "BeastTwo",    "BeastThree",   "ZEV2000",      "Duality",     "Dizuz",
     }},
    {"BossRushDivision2",
     20,
     {
         "Vorovozov",  "DezurOriru Mech", "MonsterCube",    "Zizadir",    "StormSlider", "BossZizadirLT",
         "RedadiLock", "HundredDrillion", "VazizaRorirav",  "LemonBread", "Vurezaro",    "RailDriver",
         "Rosebud",    "Kakugan",         "Ruved Ezurave",  "Blood Moon", "Blue Moon",   "Supermoon",
         "Eclipse",    "Lilith",          "Eclipse Armour", "Zazivire",
     }},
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

    /// Through the door to the current fight and towards its foe until the fight is on. Returns the foe.
    HXBaseEnemy& EnterTheNext() {
        const int id = rush->GetEncounterId();
        const Ref<HXBaseObject> foe = rush->bosses[id].arena->challenges[0].roundObjectList[0].objectList[0];
        player->position = door->position + Vec2(0, 32);
        Step(20);
        Hold(kUp);
        StepUntil([&] { return door->state == &HXDoor::State_Open; }, 10);
        Release(kUp);
        StepUntil([&] { return !rush->activateFlag; }, 300);
        // A fight seen under the scene's lighting has it while it lasts, and no other fight does.
        if (HXLighting::current) {
            EXPECT_EQ(LightIsOn(), static_cast<bool>(rush->bosses[id].lighting));
        }
        auto* enemy = dynamic_cast<HXBaseEnemy*>(foe.Get());
        WalkUntilItWakes(*enemy, kReach);
        ReleaseAll();
        return *enemy;
    }

    /// The current fight entered and its foe struck down by blows that land where they hurt. Returns the name
    /// of the fight's foe.
    std::string WinTheNext() {
        const int id = rush->GetEncounterId();
        const Ref<ArenaSpawner> arena = rush->bosses[id].arena;
        const std::string name = arena->challenges[0].roundObjectList[0].objectList[0]->object->name;
        SCOPED_TRACE(name);
        HXBaseEnemy& enemy = EnterTheNext();
        StepUntil(
            [&] {
                KeepTheHeroAlive();
                Strike(enemy);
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

    static bool LightIsOn() { return HXLighting::current && HXLighting::current->GetLightColour().a > 0; }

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
        EXPECT_FALSE(HXSchmupManager::current && HXSchmupManager::current->player) << "the ship is put away";
        EXPECT_TRUE(player->hbTouch.enabled);
        EXPECT_FALSE(player->lockedInput);
        EXPECT_NE(HXHudMaster::OfScene()->state, HXHudMaster::STATE_MOVE_OUT) << "the gauges are back";
        EXPECT_EQ(player->render->color, kWhite);
        EXPECT_LT(Abs(player->position.x - rush->defaultSpawn->object->Position().x), 1);
        EXPECT_FALSE(LightIsOn()) << "the lobby is never dark";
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

// Lunar Command's core sweeps far past the breech's walls after its beam: its round holds until it is beaten,
// wherever the sweep takes it.
TEST_F(BossRushDivisionTest, LunarCommandHoldsItsRoundThroughItsBeamsSweep) {
    Enter(kDivisions[1]);
    while (rush->bosses[rush->GetEncounterId()].bossName != "Lunar Command") WinTheNext();
    const int id = rush->GetEncounterId();
    HXBaseEnemy& core = EnterTheNext();
    const float middle = rush->bosses[id].arena->object->Position().x;
    float farthest = 0;
    for (int frame = 0; frame < 1800; ++frame) {
        KeepTheHeroAlive();
        Step();
        farthest = Max(farthest, Abs(core.position.x - middle));
    }
    EXPECT_GT(farthest, 1000) << "the beam never swept";
    EXPECT_EQ(rush->GetEncounterId(), id) << "the fight ended with its foe standing";
}

INSTANTIATE_TEST_SUITE_P(Divisions, BossRushDivisionTest, testing::ValuesIn(kDivisions),
                         [](const auto& info) { return std::string(info.param.scene); });

}  // namespace
}  // namespace headlong
