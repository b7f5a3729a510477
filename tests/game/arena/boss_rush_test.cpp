/*
 * Writes a boss rush stage as scene text and plays it in steps, checking which fights run, how the
 * lobby behaves between them and what a finished division leaves behind. RushScene lays out the
 * lobby, the manager and six arenas; Rush loads that text and keeps the manager and the lobby's
 * door; FightTheNext plays one fight from that door back to it. Rush has to run first in a test,
 * since FightTheNext works on what it stored. Scene and tests meet only through object names, so a
 * name changed in the text must change in the lookups too.
 */
#include <fmt/format.h>

#include "engine/render/sprite_renderer.hpp"
#include "engine/text/text_mesh.hpp"
#include "game/arena/arena_spawner.hpp"
#include "game/arena/boss_rush_manager.hpp"
#include "game/gimmicks/doors/hx_door.hpp"
#include "game/hud/results/hx_results_menu.hpp"
#include "game/player/mech/player_zev2000.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"
#include "game/stage_objects/lt/lt_spin_tower.hpp"
#include "support/player_test.hpp"
#include "support/test_enemy.hpp"

namespace headlong {
namespace {

constexpr int kFights = 6;
constexpr float kLobbyDoor = 1000;
// Ids count from 0, so 2 and 3 are the third and fourth arenas.
constexpr int kTowerFight = 2;
constexpr int kMechFight = 3;

// Fight 0 starts at x 2000, fight 2 at 4000 and fight 5 at 7000. The spacing of 1000 leaves ample
// room between arenas that are 400 wide.
float FightX(int id) {
    return 2000 + 1000 * static_cast<float>(id);
}

// A lobby with its door on the long floor, and six small arenas along it, each with one foe. The third stands
// on the spin tower's rail and the fourth is fought in the mech.
std::string RushScene(int first, int last, int challenge) {
    // A doubled brace comes out as a single brace of the scene, while a single pair takes an
    // argument. The entry door's target stands where the first fight starts: with `first` = 2,
    // Fight Door is at x 4000.
    std::string scene = fmt::format(R"(
- {{template: Door, name: Lobby Door, at: [{0}, -800], HXDoor: {{targetDoor: Fight Door}}}}
- {{template: Door, name: Fight Door, at: [{1}, -800]}}
- {{name: Lobby Spawn, at: [{0}, -768], PlayerSpawnPoint: {{enabled: false}}}}
- name: Victory
  active: false
  ArenaSpawner:
    autoWin: true
    arenaWidth: 100
    arenaHeight: 100
    stageHud: Stage HUD
    resultsMenu: {{template: Results Screen}}
    challenges: [{{name: Division, challengeID: {2}, roundObjectList: [{{objectList: []}}], spawnDelay: [0]}}]
- name: Rush
  at: [{0}, -700]
  BossRushManager:
    defaultSpawn: Lobby Spawn
    startEncounterId: {3}
    endEncounterId: {4}
    doorEntry: Lobby Door
    doorExit: Fight Door
    victorySpawner: Victory
    bgDimDelayMax: 10
    sprite: Sign
    text: Sign Words
    playerPortraits: [Door Frame, Door Leaf, Door Edge, Door Padlock]
    bosses:
)",
                                    kLobbyDoor, FightX(first), challenge, first, last);
    // These lines continue the `bosses:` list left open above, so their indentation must fit it.
    // All six fights are listed whatever `first` and `last` are, which gives the manager others it
    // could wrongly run.
    for (int id = 0; id < kFights; ++id) {
        scene += fmt::format("      - {{spawn: Start {0}, arena: Arena {0}, bossName: Foe {0}}}\n", id);
    }
    // This piece does not go through fmt::format, so its braces are single. Its indentation ends
    // the boss list and makes both signs children of Rush.
    scene += "  children:\n    - {name: Sign, SpriteRenderer: {}}\n    - {name: Sign Words, TextMesh: {}}\n";
    for (int id = 0; id < kFights; ++id) {
        const float x = FightX(id);
        std::string extra;
        // The leading comma and space are cut off again by substr(2): ", tower: Tower" is written
        // as "tower: Tower" on its own line. Other fights leave that line blank.
        if (id == kTowerFight) extra = ", tower: Tower";
        if (id == kMechFight) extra = ", bff: Mech";
        scene += fmt::format(R"(
- {{name: Start {0}, at: [{1}, -768], PlayerSpawnPoint: {{enabled: false}}}}
- {{name: Foe {0}, at: [{2}, -760], layer: 8, TestEnemy: {{health: 1, faction: Enemy, activationMode: NEVER_ACTIVE}}}}
- name: Arena {0}
  at: [{2}, -700]
  ArenaSpawner:
    enabled: false
    arenaWidth: 400
    arenaHeight: 300
    stageHud: Stage HUD
    resultsMenu: {{template: Results Screen}}
    challenges: [{{name: Fight {0}, challengeID: {3}, roundObjectList: [{{objectList: [Foe {0}], bossBattle: true}}], spawnDelay: [0]}}]
    isBossRush: true
    {4}
)",
                             id, x, x + 200, challenge, extra.empty() ? "" : extra.substr(2));
    }
    scene += fmt::format(
        "- {{template: Spin Tower, name: Tower, at: [{}, -1400], Animator: {{enabled: false}}}}\n",
        FightX(kTowerFight));
    scene += fmt::format(
        "- {{template: Mech, name: Mech, active: false, at: [{}, -544], PlayerZEV2000: "
        "{{mountAutomatically: true, activationMode: NEVER_ACTIVE}}}}\n",
        FightX(kMechFight));
    return scene;
}

class BossRushTest : public PlayerTest {
protected:
    void Rush(int first, int last, int challenge = 19, HXCharacterID hero = HXCharacterID::ZERIV) {
        // Set before Play, so that the number is already in place when the scene starts; the
        // arenas are written with the same one.
        HXSaveManager::currentArenaChallenge = challenge;
        Play(hero, RushScene(first, last, challenge));
        rush = FindFirst<BossRushManager>();
        door = FindObject<HXDoor>("Lobby Door");
        ASSERT_TRUE(rush);
    }

    /// Through the lobby's door to the current fight, which is won as its foe falls. Returns the
    /// fight that was entered.
    int FightTheNext() {
        // Read before the fight, because the manager moves on to another id once the foe has
        // fallen, and that change is what the wait below looks for.
        const int id = rush->GetEncounterId();
        player->position = Vec2(kLobbyDoor, -768);
        StepUntil([&] { return door->animStep >= HXDoor::kOpen; }, 60);
        Hold(kUp);
        StepUntil([&] { return door->state == &HXDoor::State_Open; }, 10);
        Release(kUp);
        const Ref<TestEnemy> foe = FindObject<TestEnemy>(fmt::format("Foe {}", id), Inactive::Include);
        // The foe being active is not enough: the manager must also have cleared its flag before
        // the foe is felled.
        StepUntil([&] { return foe->object->IsActive() && !rush->activateFlag; }, 240);
        EXPECT_TRUE(HXStage::timeEnabled) << "the clock runs in the fight";
        foe->health = 0;
        StepUntil([&] { return rush->GetEncounterId() != id; }, 120);
        const Ref<ArenaSpawner> arena =
            FindObject<ArenaSpawner>(fmt::format("Arena {}", id), Inactive::Include);
        StepUntil([&] { return !arena->IsEnabled(); }, 120);
        EXPECT_EQ(player->position, Vec2(kLobbyDoor, -768)) << "back at the lobby's door";
        EXPECT_FALSE(HXStage::timeEnabled) << "the lobby's time is not counted";
        Step(5);
        return id;
    }

    Ref<BossRushManager> rush;
    Ref<HXDoor> door;
};

// A division runs its own fights in order and no others, then shows the winner and brings its results; the
// tower and the mech of the fights before are gone, so that the hero is back on foot.
TEST_F(BossRushTest, ADivisionFightsItsOwnEncountersInTurnAndEndsWithTheWinner) {
    Rush(2, 4);
    std::vector<int> fought;
    // A division that stops early leaves `fought` short, and one that runs on leaves
    // divisionComplete false, so the checks after the loop catch both.
    for (int i = 0; i < 3 && !rush->divisionComplete; ++i) {
        fought.push_back(FightTheNext());
        const int won = fought.back();
        if (won == kTowerFight || won == kMechFight) {
            EXPECT_TRUE(player->IsIn(&HXPlayer::State_Ground) || player->IsIn(&HXPlayer::State_InAir));
            EXPECT_FALSE(PlayerZEV2000::currentBFF && PlayerZEV2000::currentBFF->targetPlayer);
            EXPECT_EQ(player->render->color, kWhite);
        }
        if (won == kTowerFight) {
            // Inactive objects are included, so the check accepts a tower that is gone as well as
            // one that is only switched off.
            const Ref<LTSpinTower> tower = FindObject<LTSpinTower>("Tower", Inactive::Include);
            EXPECT_FALSE(tower && tower->object->IsActive()) << "the tower is put away";
        }
        if (won == kMechFight) {
            EXPECT_FALSE(FindObject("Mech")) << "the mech is put away";
        }
    }
    EXPECT_EQ(fought, (std::vector<int>{2, 3, 4}));
    EXPECT_TRUE(rush->divisionComplete);
    EXPECT_EQ(FindObject<TextMesh>("Sign Words")->Text(), "WINNER!!");
    StepUntil([] { return static_cast<bool>(FindFirst<HXResultsMenu>()); }, 120);
    Step();
    EXPECT_FALSE(FindObject("Sign Words", Inactive::Include)->IsActive())
        << "the sign shows through the results";
    EXPECT_FALSE(door->object->IsActive());
    EXPECT_EQ(HXSaveManager::storyFlag[BossRushManager::kRushFlag], 0)
        << "only the last division tells the story";
}

// The winner's sign shows Vadod for Vadod on the motorbike too.
TEST_F(BossRushTest, TheLastDivisionsWinRaisesTheRushFlagUnderTheWinnersPortrait) {
    // Runs fights 4 and 5, up to the last id of the scene, where the division above stopped at 4.
    Rush(4, 5, 20, HXCharacterID::DIZIRADAV);
    FightTheNext();
    FightTheNext();
    EXPECT_TRUE(rush->divisionComplete);
    Step();
    EXPECT_EQ(HXSaveManager::storyFlag[BossRushManager::kRushFlag], BossRushManager::kRushWon);
    EXPECT_EQ(FindObject<SpriteRenderer>("Sign")->sprite, rush->playerPortraits[1]);
}

// The lobby dims before a listed fight, and silences its music, only once the hero is near it.
TEST_F(BossRushTest, TheLobbyDimsBeforeItsListedFightsOnlyWithTheHeroNear) {
    Rush(0, 5);
    // The fight won first is 0, so the hero comes back to a lobby whose next fight is 1, the
    // listed one.
    rush->dimmedEncounters = {1};
    rush->bgBits = {FindObject<SpriteRenderer>("Sign")};
    rush->bgTargetColor = Color{0, 0, 0, 1};
    FightTheNext();
    const Vec3 lobby = rush->object->Position();
    // The manager is moved away instead of the hero, who stays at the door; 100 past the reach is
    // enough to count as far off.
    rush->object->SetPosition(lobby + Vec3(BossRushManager::kLobbyReach + 100, 0, 0));
    // The scene sets the delay's maximum to 10, so 60 steps would be ample for dimming to begin if
    // the delay were running.
    Step(60);
    EXPECT_EQ(rush->bgDimAmount, 0) << "far off, the delay waits";
    EXPECT_FALSE(rush->GetBgmHub()) << "a dim lobby is silent";
    rush->object->SetPosition(lobby);
    StepUntil([&] { return rush->bgDimAmount >= 1; }, 200);
    EXPECT_EQ(rush->bgBits[0]->color, rush->bgTargetColor);
}

}  // namespace
}  // namespace headlong
