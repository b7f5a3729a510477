#include <fmt/format.h>
#include <gmock/gmock.h>

#include "game/arena/arena_spawner.hpp"
#include "game/hud/results/hx_results_menu.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/damage/boss_weakpoint.hpp"
#include "game/runtime/damage/foe.hpp"
#include "game/save/hx_save_manager.hpp"
#include "support/foe_toughness.hpp"
#include "support/player_test.hpp"
#include "support/test_striker.hpp"

namespace headlong {
namespace {

/// A fight of the boss select, fought again on the ground of the stage it was first met in.
struct Rematch {
    const char* scene;
    int challengeID;
    const char* foe;       ///< The object that the round brings in.
    const char* ownFight;  ///< The scene in which it is fought alone.
};

// Every stage's fight, by its boss-select id.
const Rematch kRematches[] = {
    {"Rematch_RodovaZeruri", 37, "BeastTwo", "Boss_BeastTwo"},
    {"Rematch_SezirPark", 38, "Shellvitate", "Boss_Shellvitate"},
    {"Rematch_AerieMuseum", 39, "ProtoPincer", "Boss_ProtoPincer"},
    {"Rematch_AirshipZerazed", 40, "Ruvude", "Boss_Ruvude"},
    {"Rematch_AirshipZerazed", 41, "Vadod Rival", "Boss_PlayerBossVadod"},
    {"Rematch_PylonHighway", 42, "Diravid", "Boss_Diravid"},
    {"Rematch_ZazEdud", 43, "Herald", "Boss_Herald"},
    {"Rematch_ThunderFalls", 45, "Weather Face", "Boss_WeatherFace"},
    {"Rematch_RustGraveyard", 46, "DoveduSpider", "Boss_DoveduSpider"},
    {"Rematch_ShadeArsenal", 47, "Trigger Joy", "Boss_TriggerJoy"},
    {"Rematch_Snowfields", 48, "Sivarod", "Boss_PlayerBossSivarod"},
    {"Rematch_Snowfields", 49, "WolfArmor", "Boss_WolfArmor"},
    {"Rematch_DuzorOvudi1", 50, "ZidarAva", "Boss_ZidarAva"},
    {"Rematch_DuzorOvudi2", 51, "BeastTwo", "Boss_BeastTwo"},
    {"Rematch_Auditorium", 52, "BeastThree", "Boss_BeastThree"},
    {"Rematch_Auditorium", 53, "ZEV2000", "Boss_ZEV2000"},
    {"Rematch_PalaceCourtyard", 54, "Dizuz", "Boss_PlayerBossDizuz"},
    {"Rematch_TorrentGate", 55, "Vorovozov", "Boss_Vorovozov"},
    {"Rematch_ZizirEzezuv", 56, "DezurOriru", "Boss_DezurOriru"},
    {"Rematch_NuvorLake", 57, "MonsterCube", "Boss_MonsterCube"},
    {"Rematch_AncientForge", 58, "RedadiLock", "Boss_RedadiLock"},
    {"Rematch_MagmaSummit", 59, "HundredDrillion", "Boss_HundredDrillion"},
    {"Rematch_DiamondPoint", 60, "VazizaRorirav", "Boss_VazizaRorirav"},
    {"Rematch_DizizarovIvode", 62, "BossZizadirLT", "Boss_ZizadirLT"},
    {"DizuzArena", 68, "Blood Moon", "Boss_DizuzBloodMoon"},
    {"DizuzArena", 69, "Blue Moon", "Boss_DizuzBlueMoon"},
    {"DizuzArena", 73, "Eclipse Armour", "Boss_EclipseArmour"},
    {"Rematch_RefineryRoom", 64, "RailDriver", "Boss_RailDriver"},
    {"Rematch_ClockworkGarden", 65, "Rosebud", "Boss_Rosebud"},
    {"Rematch_InversionEngine", 66, "Kakugan", "Boss_Kakugan"},
    {"Rematch_LunarCannon", 75, "Ruved Ezurave", "Boss_RuvedEzurave"},
    {"DizuzArena", 72, "Lilith", "Boss_DizuzLilith"},
    {"DizuzArena", 71, "Eclipse", "Boss_DizuzEclipse"},
    {"DizuzArena", 70, "Supermoon", "Boss_DizuzSupermoon"},
    {"Rematch_SkyBridge", 61, "Zizadir", "Boss_PlayerBossZizadir"},
    {"Rematch_WarshipCore", 74, "Zazivire", "Boss_Zazivire"},
};

class ArenaRematchesTest : public PlayerTest {
protected:
    static constexpr float kReach = 300;   ///< Where a fighter stands to trade blows.
    static constexpr int kSettling = 120;  ///< Frames for the view to draw back over a fight that has begun.

    void Enter(const Rematch& rematch) {
        HXSaveManager::currentArenaChallenge = rematch.challengeID;
        PlayIn(rematch.scene, HXCharacterID::ZERIV);
        spawner = FindObject<ArenaSpawner>("Arena Spawner");
        foe = FindObject<HXBaseEnemy>(rematch.foe, Inactive::Include);
    }

    bool WalkUntilItWakes() { return PlayerTest::WalkUntilItWakes(*foe, kReach); }

    /// The foes other than the rematch's that have come into the fight.
    std::vector<std::string> OthersInTheFight() const {
        std::vector<std::string> names;
        for (const Ref<HXBaseEnemy>& enemy : HXStage::GetActiveEnemies()) {
            const Foe* it = Foe::Of(*enemy);
            if (it && enemy != foe && enemy->object->IsActive() && it->IsActivated())
                names.push_back(enemy->object->name);
        }
        return names;
    }

    /// Strikes whichever foe of the round still stands, on its open weak point, until the challenge is won.
    void StrikeItDown() {
        StepUntil(
            [&] {
                KeepTheHeroAlive();
                for (const Ref<HXBaseEnemy>& enemy : HXStage::GetActiveEnemies()) {
                    const Foe* it = Foe::Of(*enemy);
                    if (it && it->IsActivated() && !it->IsDown()) {
                        Strike(*enemy);
                        break;
                    }
                }
                return spawner->state == ArenaSpawner::STATE_COMPLETE;
            },
            7200);
    }

    void Strike(HXBaseEnemy& target) { striker->StrikeTheFoe(target, Hit{.damage = 20}); }

    Ref<ArenaSpawner> spawner;
    Ref<HXBaseEnemy> foe;
    Ref<TestStriker> striker;
};

// Each rematch waits for its round, wakes as the hero comes to it, fights, and once struck down brings the
// challenge's results.
TEST_F(ArenaRematchesTest, EachRoundBringsItsFoeWhichFightsAndStruckDownWinsTheChallenge) {
    for (const Rematch& rematch : kRematches) {
        SCOPED_TRACE(rematch.scene);
        Enter(rematch);
        ASSERT_TRUE(spawner);
        ASSERT_TRUE(foe);
        EXPECT_FALSE(foe->object->IsActive()) << "it waits for its round";
        ASSERT_TRUE(WalkUntilItWakes());
        EXPECT_EQ(spawner->state, ArenaSpawner::STATE_ACTIVE);
        EXPECT_EQ(OthersInTheFight(), std::vector<std::string>{})
            << "a scene of two fights brings only the one";
        EXPECT_GE(StatesLeftAlone(*foe, 1800), Foe::Of(*foe)->Traits().statesLeftAlone) << "it fights";
        striker = PlaceStriker();
        StrikeItDown();
        EXPECT_EQ(spawner->state, ArenaSpawner::STATE_COMPLETE);
        ASSERT_TRUE(spawner->resultsMenu);
        EXPECT_EQ(spawner->resultsMenu->challengeID, rematch.challengeID);
        EXPECT_THAT(TakeFaults(), testing::IsEmpty());
    }
}

// A foe that follows the hero as far as the view goes, to either wall or up to the view's top, is still in
// the ring: a round ends only when it is beaten, not when it steps or leaps past the ring's edge.
TEST_F(ArenaRematchesTest, OnceTheFightIsOnTheRingSpansAllThatTheViewShows) {
    for (const Rematch& rematch : kRematches) {
        SCOPED_TRACE(rematch.scene);
        Enter(rematch);
        ASSERT_TRUE(WalkUntilItWakes());
        const float middle = spawner->object->Position().x;
        const HXCamera& view = *HXCamera::stageCamera;
        EXPECT_LE(middle - spawner->arenaWidth, view.xBoundaryL);
        EXPECT_GE(middle + spawner->arenaWidth, view.xBoundaryR);
        EXPECT_GE(spawner->object->Position().y + spawner->arenaHeight, view.yBoundaryT);
    }
}

// A rematch is a fight the hero has won before: its foe is no tougher than in its own scene, turns at the
// same share of its health, and its bar reads the same.
TEST_F(ArenaRematchesTest, EachFoeIsNoTougherThanInItsOwnFightAndItsBarReadsTheSame) {
    for (const Rematch& rematch : kRematches) {
        SCOPED_TRACE(fmt::format("{} ({}) against {}", rematch.scene, rematch.foe, rematch.ownFight));
        HXSaveManager::currentArenaChallenge = rematch.challengeID;
        Load(rematch.scene);
        const Ref<HXBaseEnemy> copy = FindObject<HXBaseEnemy>(rematch.foe, Inactive::Include);
        ASSERT_TRUE(copy);
        const FoeToughness copied = FoeToughness::Of(*copy);
        Load(rematch.ownFight);
        const Ref<HXBaseEnemy> own = FindFoeOfKind(copied.type);
        ASSERT_TRUE(own) << "its own fight holds no foe of its kind";
        ExpectNoTougherThanItsOwn(copied, FoeToughness::Of(*own));
    }
}

// A rematch is framed as its own fight is: once the foe is awake, the view draws back at least as far, so
// that what a newcomer learnt to watch for there is in sight here too. Left alone meanwhile, wherever it
// goes, the foe holds its round.
TEST_F(ArenaRematchesTest, EachFightIsFramedAsInItsOwnSceneAndHoldsItsRoundWhileItsFoeStands) {
    // The narrowest view over some seconds of the fight, once the view has settled on it: a foe's climb or
    // leap widens it only for a while.
    const auto framing = [&](HXBaseEnemy& fighter) {
        EXPECT_TRUE(PlayerTest::WalkUntilItWakes(fighter, kReach));
        StepWhile([] { return true; }, kSettling);
        float narrowest = kInfinity;
        StepWhile(
            [&] {
                narrowest = Min(narrowest, HXCamera::stageCamera->GetZoom());
                return true;
            },
            300);
        return narrowest;
    };
    for (const Rematch& rematch : kRematches) {
        SCOPED_TRACE(fmt::format("{} ({}) against {}", rematch.scene, rematch.foe, rematch.ownFight));
        Enter(rematch);
        ASSERT_TRUE(foe);
        const std::type_index type = typeid(*foe);
        const float here = framing(*foe);
        EXPECT_EQ(spawner->state, ArenaSpawner::STATE_ACTIVE) << "the round ended with its foe standing";
        PlayIn(rematch.ownFight, HXCharacterID::ZERIV);
        const Ref<HXBaseEnemy> own = FindFoeOfKind(type);
        ASSERT_TRUE(own);
        // Fought on a ground of the stage's, it may show more than its own scene does, never less.
        EXPECT_GE(here, framing(*own) - 0.05f);
    }
}

// Lunar Command's core sweeps far past the breech's walls and out of the view after its beam: its round
// holds until it is beaten, wherever the sweep takes it.
TEST_F(ArenaRematchesTest, LunarCommandHoldsItsRoundThroughItsBeamsSweep) {
    const Rematch& rematch =
        *std::ranges::find_if(kRematches, [](const Rematch& r) { return r.challengeID == 75; });
    Enter(rematch);
    ASSERT_TRUE(WalkUntilItWakes());
    const float middle = spawner->object->Position().x;
    float farthest = 0;
    for (int frame = 0; frame < 1800; ++frame) {
        KeepTheHeroAlive();
        Step();
        farthest = Max(farthest, Abs(foe->position.x - middle));
    }
    EXPECT_GT(farthest, 1000) << "the beam never swept";
    EXPECT_EQ(spawner->state, ArenaSpawner::STATE_ACTIVE) << "the round ended with its foe standing";
}

}  // namespace
}  // namespace headlong
