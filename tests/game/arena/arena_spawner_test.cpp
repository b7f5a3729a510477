/*
 * Fights arena battles on small stages written as text, and checks how rounds bring in foes, hold
 * and end, what a win pays, which challenge is picked and how extra fighters are set up. Run
 * builds the stage and fills spawner and foes_, so it precedes everything that uses them.
 * WatchTheWindow then steps through the spawning and notes its ticks, after which BeatAll or a
 * foe's own health brings on the end that Won reports. HXStage and HXSaveManager hold static
 * state, which the tests set themselves where the outcome depends on it.
 */
#include <fmt/format.h>

#include "engine/scene/world.hpp"
#include "game/arena/arena_spawner.hpp"
#include "game/arena/arena_teleport_beam.hpp"
#include "game/bosses/herald/herald.hpp"
#include "game/hud/boss/hx_boss_hud.hpp"
#include "game/hud/elements/menu_text.hpp"
#include "game/hud/results/hx_results_menu.hpp"
#include "game/player/hx_player.hpp"
#include "game/rivals/base/player_boss.hpp"
#include "game/rivals/rerir/player_boss_rerir.hpp"
#include "game/runtime/hx_child_sprite.hpp"
#include "game/save/hx_save_manager.hpp"
#include "support/player_test.hpp"
#include "support/test_enemy.hpp"

namespace headlong {
namespace {

using enum HXCharacterID;

// A ring around the hero's start, and three foes that wait switched off until their turns.
constexpr std::string_view kFoes = R"(
- {template: Arena Teleport Beam}
- {name: Foe 0, at: [700, -760], layer: 8, TestEnemy: {health: 1, faction: Enemy, activationMode: NEVER_ACTIVE}}
- {name: Foe 1, at: [1200, -760], layer: 8, TestEnemy: {health: 1, faction: Enemy, activationMode: NEVER_ACTIVE}}
- {name: Foe 2, at: [1400, -760], layer: 8, TestEnemy: {health: 1, faction: Enemy, activationMode: NEVER_ACTIVE}}
)";

class ArenaSpawnerTest : public PlayerTest {
protected:
    // Both rounds and fields are pasted into the stage's text. Further fields need a line break
    // and four spaces before them to stay under ArenaSpawner, and more has to start on a new line.
    // When challenges is given it replaces the whole list, and rounds is ignored.
    void Run(std::string_view rounds, std::string_view fields = "", std::string_view challenges = "",
             std::string_view more = "") {
        const std::string list = challenges.empty()
                                     ? fmt::format(
                                           "[{{name: Test, challengeID: 1, roundObjectList: [{}], "
                                           "spawnDelay: [30, 30, 30]}}]",
                                           rounds)
                                     : std::string(challenges);
        Play(hero, fmt::format(R"({}{}
- name: Arena Spawner
  at: [1000, -700]
  ArenaSpawner:
    arenaWidth: 600
    arenaHeight: 300
    stageHud: Stage HUD
    hudRound: {{template: Arena Round Counter}}
    challenges: {}
    {}
)",
                               kFoes, more, list, fields));
        spawner = FindFirst<ArenaSpawner>();
        // The foes start switched off, so the search has to include inactive objects.
        for (int i = 0; i < 3; ++i)
            foes_[i] = FindObject<TestEnemy>(fmt::format("Foe {}", i), Inactive::Include);
        // The battle does not start while the stage's time is stopped, even with a hero in the
        // ring.
        HXStage::timeEnabled = true;
    }

    /// Steps through the round until its spawn window has closed, noting the round's tick at which
    /// each beam fell and each foe came in.
    void WatchTheWindow() {
        StepUntil([&] { return spawner->state == ArenaSpawner::STATE_ACTIVE; }, 5);
        // Thirty ticks for each foe in the round and 60 on top: three foes give 150, a single one
        // gives 90.
        const float closes = 30 * static_cast<float>(spawner->currentRoundEnemyPool.Count()) + 60;
        while (spawner->spawnTimer < closes) {
            Step();
            const int tick = static_cast<int>(spawner->spawnTimer);
            for (int i = 0; i < spawner->currentRoundTeleport.Count(); ++i) {
                // Only the first sighting is kept. The index is the place in the round's list and
                // also the foe's number, so the ticks make sense only for a round that lists Foe
                // 0, Foe 1 and so on from its first place.
                if (beamAt[i] < 0 && spawner->currentRoundTeleport[i]) beamAt[i] = tick;
                if (cameAt[i] < 0 && foes_[i]->object->IsActive()) cameAt[i] = tick;
            }
        }
    }

    // A won battle may already have destroyed its spawner, so the reference is tested before its
    // state is read.
    bool Won() const { return !spawner || spawner->state == ArenaSpawner::STATE_COMPLETE; }

    void BeatAll() {
        for (const Ref<TestEnemy>& foe : foes_) foe->health = 0;
    }

    // Run passes this on when it builds the stage, so a test that wants another hero sets it
    // first.
    HXCharacterID hero = ZERIV;
    Ref<ArenaSpawner> spawner;
    Ref<TestEnemy> foes_[3];
    // Ticks of the round, with -1 for not seen yet. Run does not reset them, so they hold good
    // only for the first Run of a test.
    int beamAt[3] = {-1, -1, -1};
    int cameAt[3] = {-1, -1, -1};
};

constexpr std::string_view kOneRound = "{objectList: [Foe 0, Foe 1, Foe 2]}";

// Turns fall at 0, 30 and 60, and the first shows at tick 1 because the reading follows a step.
// With 50 ticks from beam to foe, the foes come in at 51, 80 and 110, well before the window
// closes at 150.
TEST_F(ArenaSpawnerTest, BeamsFallOnTheirTurnsAndEachFoeComesInAsItsBeamLands) {
    Run(kOneRound);
    EXPECT_FALSE(foes_[0]->object->IsActive());
    WatchTheWindow();
    EXPECT_EQ(beamAt[0], 1);
    EXPECT_EQ(beamAt[1], 30);
    EXPECT_EQ(beamAt[2], 60);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(cameAt[i], beamAt[i] + 50) << i;
    EXPECT_EQ(foes_[2]->activationMode, ALWAYS_ACTIVE);
    // The window closes at 150: the round now waits for its foes.
    EXPECT_EQ(spawner->spawnTimer, 150);
    Step(30);
    EXPECT_EQ(spawner->spawnTimer, 150);
    EXPECT_EQ(spawner->state, ArenaSpawner::STATE_ACTIVE);
    BeatAll();
    StepUntil([&] { return Won(); }, 5);
}

// Two heroes who come into the ring in the same frame start the battle once, for the first of them.
TEST_F(ArenaSpawnerTest, TwoHeroesEnteringInOneFrameStartTheBattleOnce) {
    Run(kOneRound, "rangeMultiplier: 2");
    // Run has just started the clock. Stopping it lets both heroes stand in the ring before the
    // battle can begin, so that they are found there in the same frame.
    HXStage::timeEnabled = false;
    const Ref<HXPlayer> second = Place<HXPlayer>("{template: Zeriv, at: [1100, -768]}");
    Step();
    HXStage::ValidateStageListPos(second);
    Step(5);
    ASSERT_EQ(HXPlayer::Active().Count(), 2);
    ASSERT_EQ(spawner->state, ArenaSpawner::STATE_INIT);
    HXStage::timeEnabled = true;
    Step();
    EXPECT_EQ(spawner->state, ArenaSpawner::STATE_SPAWN);
    EXPECT_EQ(spawner->player, player);
    // The multiplier of 2 takes the ring from 600 by 300 to 1200 by 600; a second start would
    // double it again to 2400 by 1200.
    EXPECT_EQ(spawner->arenaWidth, 1200) << "the ring grew once";
    EXPECT_EQ(spawner->arenaHeight, 600);
}

// Without beams there are no 50 ticks to wait, so the foes appear at 1, 30 and 60, where an
// ordinary round has them at 51, 80 and 110.
TEST_F(ArenaSpawnerTest, ABossRoundBringsItsFoesInDirectlyAtTheSameSpacing) {
    Run("{objectList: [Foe 0, Foe 1, Foe 2], bossBattle: true}");
    WatchTheWindow();
    EXPECT_EQ(cameAt[0], 1);
    EXPECT_EQ(cameAt[1], 30);
    EXPECT_EQ(cameAt[2], 60);
    EXPECT_EQ(CountActive<ArenaTeleportBeam>(), 0);
}

TEST_F(ArenaSpawnerTest, AFoeHoldsTheRoundWhileUnbeatenInTheRingOrFallingOutBelowIt) {
    struct Case {
        std::string_view how;
        Vec2 offset;  ///< From where it came in.
        float health;
        bool untilGone;
        bool holds;
    };
    // Distance counts differently by direction: 2000 to the side frees the round at once, while a
    // foe 1000 down from where it came in still holds it and one 1500 down does not.
    const Case cases[] = {
        {"unbeaten in the ring", {0, 0}, 1, false, true},
        {"beaten", {0, 0}, 0, false, false},
        {"beaten, and the round waits until it is gone", {0, 0}, 0, true, true},
        {"knocked out to the side", {2000, 0}, 1, false, false},
        {"falling 700 below the ring", {0, -1000}, 1, false, true},
        {"fallen 1200 below the ring", {0, -1500}, 1, false, false},
    };
    for (const Case& test : cases) {
        Run(fmt::format("{{objectList: [Foe 0, Foe 1, Foe 2], waitForObjectDestruction: {}}}",
                        test.untilGone));
        WatchTheWindow();
        BeatAll();
        // Foe 1 alone is put back to the case's health and moved; the other two stay beaten, so
        // whether the round holds depends on it.
        foes_[1]->health = test.health;
        foes_[1]->position += test.offset;
        Step(3);
        EXPECT_EQ(!Won(), test.holds) << test.how;
    }
}

// Beaten, Herald bursts into copies and goes: the round waits for the last of them.
TEST_F(ArenaSpawnerTest, ABossWhoseFightGoesOnInItsCopiesHoldsTheRoundUntilTheLastHasGone) {
    Run("{objectList: [Boss], bossBattle: true}", "", "",
        "\n- {template: Herald, name: Boss, at: [1300, -720], Herald: {activationMode: NEVER_ACTIVE}}");
    const Ref<Herald> herald = FindObject<Herald>("Boss", Inactive::Include);
    // Run before each check of the waits below, through the comma operator, so that the hero
    // outlasts a long fight. Max keeps a longer invincibility that is already running.
    const auto heroLives = [&] {
        player->health = player->healthMax;
        player->invincibilityTime = Max(player->invincibilityTime, 2.0f);
    };
    StepUntil([&] { return heroLives(), herald->bossActivated; }, 600);
    herald->health = 0;
    StepUntil([&] { return heroLives(), !herald->object->IsActiveInScene(); }, 600);
    ASSERT_GT(CountActive<Herald>(), 0);
    Step(30);
    EXPECT_FALSE(Won());
    // Only the copies active now are struck down; the wait that follows lets them finish and go
    // before the round may end.
    for (Herald& copy : Herald::Active()) copy.health = 0;
    StepUntil([&] { return heroLives(), Won(); }, 900);
    EXPECT_EQ(CountActive<Herald>(), 0);
}

TEST_F(ArenaSpawnerTest, ABeamThatFallsOffTheLeftEdgeStillLetsItsFoeIn) {
    Run(kOneRound);
    // 700 less 760 gives -60, which puts the foe and its beam at a negative x.
    foes_[0]->position.x = foes_[0]->position.x - 760;  // At x -60.
    foes_[0]->object->SetPosition(Vec2(foes_[0]->position));
    WatchTheWindow();
    EXPECT_TRUE(foes_[0]->object->IsActive());
    BeatAll();
    StepUntil([&] { return Won(); }, 5);
}

TEST_F(ArenaSpawnerTest, TheCounterShowsTheRoundAndEachClearedRoundRaisesTheNext) {
    // The last round has an empty first place, so Foe 2 comes from the second one and a gap in the
    // list must not stop the round.
    Run("{objectList: [Foe 0]}, {objectList: [Foe 1]}, {objectList: [~, Foe 2]}");
    WatchTheWindow();
    ASSERT_TRUE(spawner->hudRoundText);
    const auto shown = [&] { return Shown(spawner->hudRoundText); };
    EXPECT_EQ(shown(), "ROUND 1/3");
    foes_[0]->health = 0;
    StepUntil([&] { return spawner->currentRound == 1; }, 5);
    Step(2);
    EXPECT_EQ(shown(), "ROUND 2/3");
    foes_[1]->health = 0;
    StepUntil([&] { return spawner->currentRound == 2; }, 200);
    StepUntil([&] { return foes_[2]->object->IsActive(); }, 200);
    EXPECT_EQ(shown(), "ROUND 3/3");
    // Kept apart from the spawner, which may be gone after the win; the reference turns false once
    // the counter is destroyed.
    const Ref<Object> counter = spawner->hudRoundObj;
    foes_[2]->health = 0;
    StepUntil([&] { return Won(); }, 200);
    Step();
    EXPECT_FALSE(counter);
}

TEST_F(ArenaSpawnerTest, WinningPaysTheRewardOnceInFullThenAQuarterAndChoosesWhereTheResultsLead) {
    struct Case {
        int clearedBefore;
        int ladderCleared;
        std::string_view returnScene;
        std::string_view endCutscene;
        int paid;
        std::string_view leadsTo;
    };
    const int reward = HXSaveManager::GetChallengeReward(1);
    // Pay depends on this challenge's own record: full at 0, a quarter in whole crystals after
    // that. A return scene decides where the results lead; an end cutscene does so on a first
    // clear only. Otherwise record 4 chooses between ArenaMenu and ArenaChallengeMenu.
    const Case cases[] = {
        {0, 0, "", "", reward, "ArenaChallengeMenu"},
        {1, 1, "", "", reward / 4, "ArenaMenu"},
        {0, 0, "", "Cutscene_Rerovazozera", reward, "Cutscene_Rerovazozera"},
        {1, 0, "", "Cutscene_Rerovazozera", reward / 4, "ArenaChallengeMenu"},
        {0, 0, "TheRerovazozera", "", reward, "TheRerovazozera"},
    };
    for (const Case& test : cases) {
        Run("{objectList: [Foe 0]}",
            fmt::format("resultsMenu: {{template: Results Screen}}\n    victoryDelay: 0"));
        // Set once the stage stands and before the win, which is when the destination is worked
        // out.
        spawner->challenges[0].endCutscene = SceneName(std::string(test.endCutscene).c_str());
        HXStage::currentStage->returnScene = SceneName(std::string(test.returnScene).c_str());
        HXSaveManager::gameMode = HXGameMode::ADVENTURE;
        HXSaveManager::challengeRecord[1] = test.clearedBefore;
        HXSaveManager::challengeRecord[4] = test.ladderCleared;
        const int before = player->totalCrystals;
        WatchTheWindow();
        BeatAll();
        StepUntil([&] { return Won(); }, 5);
        EXPECT_EQ(player->totalCrystals - before, test.paid) << test.leadsTo;
        ASSERT_TRUE(spawner->resultsMenu);
        EXPECT_TRUE(spawner->resultsMenu->challengeMode);
        EXPECT_EQ(spawner->resultsMenu->challengeID, 1);
        EXPECT_EQ(spawner->resultsMenu->sourceScene, test.leadsTo);
        EXPECT_FALSE(HXStage::timeEnabled);
        StepUntil([&] { return player->state == &HXPlayer::State_Victory; }, 70);
    }
}

TEST_F(ArenaSpawnerTest, WithoutAResultsScreenWinningOnlyEndsTheBattle) {
    Run("{objectList: [Foe 0]}", "victoryDelay: 0");
    const int before = player->totalCrystals;
    WatchTheWindow();
    BeatAll();
    // Waits for the spawner itself to go, which is stricter than Won, as that also accepts the
    // complete state.
    StepUntil([&] { return !spawner; }, 5);
    EXPECT_TRUE(HXStage::timeEnabled);
    EXPECT_EQ(player->totalCrystals, before);
    EXPECT_EQ(FindAll<HXResultsMenu>().Count(), 0);
}

TEST_F(ArenaSpawnerTest, TheVictoryDelayRunsOnTheGamesTimeUnlessItIgnoresTheSlowdown) {
    struct Case {
        bool ignoresSlowdown;
        int seconds;
    };
    for (const Case test : {Case{false, 8}, Case{true, 2}}) {
        Run("{objectList: [Foe 0]}",
            fmt::format("victoryDelay: 2\n    victoryDelayIgnoreSlowdown: {}", test.ignoresSlowdown));
        WatchTheWindow();
        BeatAll();
        // Requested after the window has closed, so only the delay is slowed. At a quarter of the
        // speed 2 seconds take 2 / 0.25 = 8, or 480 frames, which fits the limit of 600; ignoring
        // the slowdown leaves 120.
        const SpeedRequest slow = HXStage::SetRequestGameSpeedChange(spawner, 0.25f, 9999);
        const int frames = StepUntil([&] { return Won(); }, 60 * 10);
        EXPECT_NEAR(frames, 60 * test.seconds, 2) << test.ignoresSlowdown;
        // The speed is shared by the whole stage, so the request is withdrawn before the next
        // case.
        HXStage::ResetRequestGameSpeedChange(slow);
    }
}

TEST_F(ArenaSpawnerTest, TheMenusChooseTheChallengeByIdAndAStaleChoiceIsClamped) {
    struct Case {
        int chosen;
        bool sync;
        int index;
    };
    // With sync the choice is looked up as an ID, so 7 finds the second challenge at index 1.
    // Without it the choice is an index held within the list: 5 becomes 1 and -3 becomes 0. An ID
    // that no challenge has, 99, also ends at the last one.
    const Case cases[] = {{7, true, 1}, {1, true, 0}, {5, false, 1}, {-3, false, 0}, {99, true, 1}};
    for (const Case& test : cases) {
        // The spawner takes its choice from here as the stage starts, so it has to be in place
        // before Run.
        HXSaveManager::currentArenaChallenge = test.chosen;
        Run(kOneRound, fmt::format("useGlobalChallengeID: true\n    syncChallengeID: {}", test.sync),
            fmt::format("[{{name: A, challengeID: 1, roundObjectList: [{0}], spawnDelay: [1]}}, "
                        "{{name: B, challengeID: 7, roundObjectList: [{0}], spawnDelay: [1]}}]",
                        kOneRound));
        EXPECT_EQ(spawner->currentChallenge, test.index) << test.chosen;
    }
}

TEST_F(ArenaSpawnerTest, HostileDoublesAreEachASideOfTheirOwnWithTheirBarsInARow) {
    hero = DADAZ;
    std::string doubles;
    for (int slot = 0; slot < 4; ++slot) {
        doubles += fmt::format(
            "\n- {{template: PlayerBossRerir, name: Double {}, at: [{}, -760], "
            "PlayerBossRerir: {{activationMode: NEVER_ACTIVE}}}}",
            slot, 1100 + 60 * slot);
    }
    Run("", "bossPlayers: [Double 0, Double 1, Double 2, Double 3]",
        "[{name: Royale, challengeID: 3, spawnAllies: true, alliesAreHostile: true, "
        "roundObjectList: [{objectList: [~, ~, ~], bossBattle: true}], spawnDelay: [0]}]",
        doubles);
    const auto& firstRound = spawner->Challenge().roundObjectList[0].objectList;
    const std::string_view factions[] = {"0", "1", "3"};
    // With DADAZ as the hero, slot 2 sits out, and the other three fill the round's empty places
    // in order. Factions follow the slot and not the place: the third fighter is from slot 3 and
    // has faction "3".
    const int slots[] = {0, 1, 3};
    for (int fighter = 0; fighter < 3; ++fighter) {
        const Ref<PlayerBoss> rival = spawner->bossPlayers[slots[fighter]];
        EXPECT_EQ(rival->faction, factions[fighter]);
        EXPECT_EQ(firstRound[fighter], rival);
        // Bars stand 160 apart around the middle: -160, 0 and 160.
        EXPECT_EQ(rival->object->Get<HXBossHud>()->healthBarOffset, Vec2(160.0f * fighter - 160, 16));
        EXPECT_TRUE(rival->object->Get<PlayerBossRerir>()->useDownSpecial)
            << "its slam joins the free-for-all";
    }
    EXPECT_EQ(spawner->bossPlayers[2]->activationMode, NEVER_ACTIVE);
}

// This challenge asks for no allies and its round lists only Foe 0, so the double never joins. Its
// tail is an object of its own and has to be switched off as well.
TEST_F(ArenaSpawnerTest, ADoubleLeftOutOfTheBattleHidesItsTailAlsoWhereNoDoublesFight) {
    Run("", "bossPlayers: [Double]",
        "[{name: Plain, challengeID: 3, roundObjectList: [{objectList: [Foe 0]}], spawnDelay: [0]}]",
        "\n- {template: PlayerBossZeriv, name: Double, at: [1100, -760], "
        "PlayerBossZeriv: {activationMode: NEVER_ACTIVE}}");
    Step();
    const Ref<PlayerBoss> idle = spawner->bossPlayers[0];
    ASSERT_TRUE(idle->tail);
    EXPECT_FALSE(idle->tail->object->IsActive());
}

}  // namespace
}  // namespace headlong
