#include <fmt/format.h>

#include <string>
#include <vector>

#include "engine/render/sprite_renderer.hpp"
#include "game/arena/arena_spawner.hpp"
#include "game/arena/boss_rush_manager.hpp"
#include "game/bosses/vurezaro/vurezaro.hpp"
#include "game/gimmicks/doors/hx_door.hpp"
#include "game/hud/results/hx_results_menu.hpp"
#include "game/hud/stage/hx_hud_master.hpp"
#include "game/lighting/hx_lighting.hpp"
#include "game/player/mech/player_zev2000.hpp"
#include "game/player/player_spawn_point.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/damage/foe.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"
#include "game/shooter/hx_schmup_manager.hpp"
#include "game/shooter/player_ship.hpp"
#include "support/foe_toughness.hpp"
#include "support/player_test.hpp"
#include "support/test_striker.hpp"

namespace headlong {
namespace {

struct Division {
    const char* scene;
    int challengeID;
    std::vector<std::string> foes;
    /// The scene of each foe's own fight, in the same order.
    std::vector<std::string> ownFights;
};

// The foes of each division, in the order the story meets them.
const Division kDivisions[] = {
    {"BossRushDivision1",
     19,
     {
         "BeastTwo", "Shellvitate", "Gudor",        "ProtoPincer",  "Ruvude",      "Vadod Rival", "Diravid",
         "Herald",   "Zuvuv",       "Weather Face", "DoveduSpider", "Trigger Joy", "Sivarod",     "WolfArmor",
         "ZidarAva", "BeastTwo",    "BeastThree",   "ZEV2000",      "Duality",     "Dizuz",
     },
     {
         "Boss_BeastTwo",          "Boss_Shellvitate",     "Boss_PlayerBossGudor",
         "Boss_ProtoPincer",       "Boss_Ruvude",          "Boss_PlayerBossVadod",
         "Boss_Diravid",           "Boss_Herald",          "Boss_PlayerBossZuvuv",
         "Boss_WeatherFace",       "Boss_DoveduSpider",    "Boss_TriggerJoy",
         "Boss_PlayerBossSivarod", "Boss_WolfArmor",       "Boss_ZidarAva",
         "Boss_BeastTwo",          "Boss_BeastThree",      "Boss_ZEV2000",
         "Boss_Duality",           "Boss_PlayerBossDizuz",
     }},
    {"BossRushDivision2",
     20,
     {
         "Vorovozov",  "DezurOriru Mech", "MonsterCube",    "Zizadir",    "StormSlider", "BossZizadirLT",
         "RedadiLock", "HundredDrillion", "VazizaRorirav",  "LemonBread", "Vurezaro",    "RailDriver",
         "Rosebud",    "Kakugan",         "Ruved Ezurave",  "Blood Moon", "Blue Moon",   "Supermoon",
         "Eclipse",    "Lilith",          "Eclipse Armour", "Zazivire",
     },
     {
         "Boss_Vorovozov",     "Boss_DezurOriruMech", "Boss_MonsterCube",  "Boss_PlayerBossZizadir",
         "Boss_StormSlider",   "Boss_ZizadirLT",      "Boss_RedadiLock",   "Boss_HundredDrillion",
         "Boss_VazizaRorirav", "Boss_LemonBread",     "Boss_Vurezaro",     "Boss_RailDriver",
         "Boss_Rosebud",       "Boss_Kakugan",        "Boss_RuvedEzurave", "Boss_DizuzBloodMoon",
         "Boss_DizuzBlueMoon", "Boss_DizuzSupermoon", "Boss_DizuzEclipse", "Boss_DizuzLilith",
         "Boss_EclipseArmour", "Boss_Zazivire",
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
        // The next fight's template, built here so that it can be watched: the rush keeps none once built.
        const Ref<Object> next = rush->bosses.HasIndex(id + 1) && id < rush->endEncounterId
                                     ? FindTemplate(rush->bosses[id + 1].fight)
                                     : Ref<Object>();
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
        EXPECT_FALSE(next) << "the template of the fight built next is kept beside its copy";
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

// Fought from the ship, the crab's blows cost a leaf each, as on the chase: the hero rides hidden inside,
// where nothing else can touch her.
TEST_F(BossRushDivisionTest, TheShipLosesALeafABlowAgainstVurezaro) {
    Enter(kDivisions[1]);
    while (rush->bosses[rush->GetEncounterId()].bossName != "Vurezaro") WinTheNext();
    EnterTheNext();
    StepUntil([] { return HXSchmupManager::current && HXSchmupManager::current->player; }, 900);
    EXPECT_FALSE(player->hbTouch.enabled) << "the hidden hero can be hurt besides the ship";
    EXPECT_EQ(FindAll<PlayerShip>().size(), 1u) << "more than one ship carries the hero";
    int blows = 0;
    float was = player->health;
    for (int frame = 0; frame < 5400 && blows < 3 && player->health > 1; ++frame) {
        Step();
        if (player->health < was) {
            ++blows;
            EXPECT_FLOAT_EQ(was - player->health, 1) << "blow " << blows;
        }
        was = player->health;
    }
    EXPECT_GT(blows, 0) << "the crab never reached the ship";
}

/// The fortress's hull and the crab as the ship sees them while it rests before the crab: where each stands
/// in the view, lowest and highest, over a few seconds.
struct SternInView {
    float hullLow = 0, hullHigh = 0;
    float crabLow = 0, crabHigh = 0;
    float zoom = 0;
};

// The rush's crab is fought as in its own fight: the same view, the crab riding the same way in it, and the
// hull behind it bobbing as it does there, so that its deck's edge never sits still across the ship's lanes.
TEST_F(BossRushDivisionTest, VurezaroIsFoughtBeforeItsHullAsInItsOwnFight) {
    const auto watch = [&] {
        const auto resting = [] {
            const Ref<HXSchmupManager> flight = HXSchmupManager::current;
            return flight && flight->player && flight->nodes.Count() > 0 &&
                   Length(flight->ProxyPosition() - flight->nodes[flight->nodes.Count() - 1].position) < 1;
        };
        StepUntil(resting, 3600);
        EXPECT_TRUE(resting()) << "the flight never came to rest";
        Ref<SpriteRenderer> hull;
        for (const Ref<SpriteRenderer>& sprite : FindAll<SpriteRenderer>()) {
            if (sprite->sprite && sprite->sprite->name == "Vessel Hull") hull = sprite;
        }
        const Ref<Vurezaro> crab = FindFirst<Vurezaro>();
        EXPECT_TRUE(hull && crab);
        SternInView seen{
            .hullLow = kInfinity, .hullHigh = -kInfinity, .crabLow = kInfinity, .crabHigh = -kInfinity};
        // Longer than a bob of the hull, each way and back.
        for (int frame = 0; frame < 480 && hull && crab; ++frame) {
            Step();
            const HXCamera& view = *HXCamera::stageCamera;
            const float middle = (view.top + view.bottom) / 2;
            const float hullY = hull->object->Position().y - middle;
            const float crabY = crab->position.y - middle;
            seen.hullLow = Min(seen.hullLow, hullY);
            seen.hullHigh = Max(seen.hullHigh, hullY);
            seen.crabLow = Min(seen.crabLow, crabY);
            seen.crabHigh = Max(seen.crabHigh, crabY);
            seen.zoom = view.GetZoom();
        }
        return seen;
    };
    PlayIn("Boss_Vurezaro", HXCharacterID::ZERIV);
    const SternInView own = watch();
    Enter(kDivisions[1]);
    while (rush->bosses[rush->GetEncounterId()].bossName != "Vurezaro") WinTheNext();
    EnterTheNext();
    const SternInView rushed = watch();
    EXPECT_NEAR(rushed.zoom, own.zoom, 0.01f);
    EXPECT_NEAR(rushed.crabLow, own.crabLow, 4);
    EXPECT_NEAR(rushed.crabHigh, own.crabHigh, 4);
    EXPECT_NEAR(rushed.hullLow, own.hullLow, 4)
        << "the hull rides from " << rushed.hullLow << " to " << rushed.hullHigh << " in the view";
    EXPECT_NEAR(rushed.hullHigh, own.hullHigh, 4);
}

// A newcomer who has won a fight in its own scene meets it again in the rush with no revival between, so the
// rush's copy is never tougher, and its bar reads the same.
TEST_P(BossRushDivisionTest, EachFightIsNoTougherThanItsOwnAndItsBarReadsTheSame) {
    const Division& division = GetParam();
    ASSERT_EQ(division.ownFights.size(), division.foes.size());
    Load(division.scene);
    rush = FindFirst<BossRushManager>();
    ASSERT_TRUE(rush);
    std::vector<std::pair<std::string, FoeToughness>> copies;
    for (int id = rush->startEncounterId; id <= rush->endEncounterId; ++id) {
        const Ref<Object> fight = FindTemplate(rush->bosses[id].fight);
        ASSERT_TRUE(fight) << rush->bosses[id].fight;
        const Ref<ArenaSpawner> arena = fight->GetInChildren<ArenaSpawner>(Inactive::Include);
        const auto* foe =
            dynamic_cast<const HXBaseEnemy*>(arena->challenges[0].roundObjectList[0].objectList[0].Get());
        ASSERT_TRUE(foe) << rush->bosses[id].fight;
        copies.emplace_back(rush->bosses[id].fight, FoeToughness::Of(*foe));
    }
    ASSERT_EQ(copies.size(), division.ownFights.size());
    for (size_t i = 0; i < copies.size(); ++i) {
        const auto& [fight, copy] = copies[i];
        SCOPED_TRACE(fmt::format("{} against {}", fight, division.ownFights[i]));
        Load(division.ownFights[i]);
        const Ref<HXBaseEnemy> own = FindFoeOfKind(copy.type);
        ASSERT_TRUE(own) << "its own fight holds no foe of its kind";
        ExpectNoTougherThanItsOwn(copy, FoeToughness::Of(*own));
    }
}

INSTANTIATE_TEST_SUITE_P(Divisions, BossRushDivisionTest, testing::ValuesIn(kDivisions),
                         [](const auto& info) { return std::string(info.param.scene); });

}  // namespace
}  // namespace headlong
