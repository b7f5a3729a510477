/*
 * Runs the boss intro in a small terrace scene and checks which fight it hands over to, depending
 * on where the hero restarts. Each test calls Enter, which sets the checkpoint, loads the scene
 * and looks up the intro and the three fights; without a checkpoint the test then wakes the intro
 * itself. The checkpoint and the next line to speak are statics that outlast a scene, so TearDown
 * resets them.
 */
#include <vector>

#include "game/boss_forms/blood_moon/dizuz_blood_moon.hpp"
#include "game/boss_forms/eclipse_armour/eclipse_armour.hpp"
#include "game/boss_forms/intro/armored_dizuz.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/damage/hand_over.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"
#include "game/story/player_dialog_zone.hpp"
#include "support/player_test.hpp"

namespace headlong {
namespace {

/// The intro on a terrace, split at 1500: its first fight the Blood Moon, after a restart before the split a
/// second one, and beyond it the armour at once.
constexpr const char* kScene = R"(
scenes:
  Test_DizuzIntro:
    - {template: Stage Kit}
    - {template: Spawn Point, at: [300, -768]}
    - {template: Sanctuary Terrain, name: Floor, at: [-64, -800], PathTerrain: {path: "by 3000 0, fill -300"}}
    - {template: Dialogue Box, name: Dialogue Box}
    - {name: Line 1, PlayerDialogZone: {range: [0, 0], zoneID: 7, dialogBox: Dialogue Box, dialogSystem: Intro Lines, dialogSequence: [{ID: 1, characters: [true, true, true, true]}]}}
    - {name: Line 2, PlayerDialogZone: {range: [0, 0], zoneID: 8, dialogBox: Dialogue Box, dialogSystem: Intro Lines, dialogSequence: [{ID: 2, characters: [true, true, true, true]}]}}
    - {name: Line 3, PlayerDialogZone: {range: [0, 0], zoneID: 9, dialogBox: Dialogue Box, dialogSystem: Intro Lines, dialogSequence: [{ID: 3, characters: [true, true, true, true]}]}}
    - {template: ItemStarCard, name: Card, at: [1000, -700], ItemStarCard: {stageHud: Stage HUD, activationMode: NEVER_ACTIVE}}
    - {template: EclipseArmour, name: Armour, at: [1000, -752], EclipseArmour: {activationMode: NEVER_ACTIVE}}
    - template: DizuzBloodMoon
      name: First
      at: [1000, -1510]
      DizuzBloodMoon: {minX: 200, maxX: 1800, activationMode: NEVER_ACTIVE, activateOnKO: Armour}
    - template: DizuzBloodMoon
      name: Second
      at: [1000, -1510]
      DizuzBloodMoon: {minX: 200, maxX: 1800, activationMode: NEVER_ACTIVE, activateOnKO: Armour}
    - template: ArmoredDizuz
      name: Intro
      at: [1000, -768]
      ArmoredDizuz:
        checkpointSplitX: 1500
        activateOnKO: [First, Second]
        lastCheckpointBoss: Armour
        introDialog: [Line 1, Line 2, Line 3]
)";

class ArmoredDizuzTest : public PlayerTest {
protected:
    // Only defines the scene; loading is left to Enter, because the checkpoint has to be set
    // first.
    void SetUp() override { Define(kScene); }
    void TearDown() override {
        HXStage::checkpointEnabled = false;
        HXStage::checkpointPos = {};
        // Without this, the test that expects the lines in the order 0, 1, 2, 0 could begin on a
        // later one after another test had played the intro.
        HXSaveManager::bossIntroLine = 0;
    }

    void Enter(Vec2 checkpoint = {}) {
        // The default checkpoint has an x of 0 and means a fresh start; only a positive x enables
        // a restart.
        HXStage::checkpointEnabled = checkpoint.x > 0;
        HXStage::checkpointPos = checkpoint;
        PlayIn("Test_DizuzIntro", HXCharacterID::ZERIV);
        intro = FindObject<ArmoredDizuz>("Intro", Inactive::Include);
        first = FindObject<DizuzBloodMoon>("First", Inactive::Include);
        second = FindObject<DizuzBloodMoon>("Second", Inactive::Include);
        armour = FindObject<EclipseArmour>("Armour", Inactive::Include);
    }
    void StepWithTheHeroAt(float x, int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            // The hero is pinned again before every step, so that movement in earlier steps does
            // not add up and change the distance under test.
            KeepTheHeroAlive();
            player->position.x = x;
            Step();
        }
    }
    /// Plays the intro through, the hero beside it, until it hands over.
    void PlayItThrough() {
        // The intro must be awake when this is called: NEVER_ACTIVE is also its parked mode, so on
        // a parked one the wait would be over at once.
        StepUntil(
            [&] {
                KeepTheHeroAlive();
                player->position.x = intro->start.x - 200;
                return intro->activationMode == NEVER_ACTIVE;
            },
            1200);
    }

    Ref<ArmoredDizuz> intro;
    Ref<DizuzBloodMoon> first;
    Ref<DizuzBloodMoon> second;
    Ref<EclipseArmour> armour;
};

TEST_F(ArmoredDizuzTest, ParkedUntilWokenItWaitsForAHeroStrictlyWithin400) {
    Enter();
    EXPECT_EQ(intro->activationMode, NEVER_ACTIVE);
    HandOver::Wake(intro);
    // The intro stands at 1000, so a hero at 600 is exactly 400 away and must not rouse it in 30
    // steps; at 601 the gap is 399 and it starts.
    StepWithTheHeroAt(1000 - 400, 30);
    EXPECT_EQ(intro->state, &ArmoredDizuz::State_Default);
    StepWithTheHeroAt(1000 - 399, 2);
    EXPECT_TRUE(intro->bossActivated);
    EXPECT_EQ(intro->state, &ArmoredDizuz::State_Intro);
}

// Each attempt says the next line, round and round; the line's zone is opened on the hero as it speaks, and
// the intro dives out of sight and wakes the first fight, moved 800 further down.
TEST_F(ArmoredDizuzTest, EachAttemptSpeaksTheNextLineThenWakesTheFirstFight) {
    std::vector<int> lines;
    // Four attempts for three lines, so the last one shows the choice wrapping back to the first.
    for (int attempt = 0; attempt < 4; ++attempt) {
        Enter();
        HandOver::Wake(intro);
        const float firstY = first->position.y;
        StepUntil(
            [&] {
                KeepTheHeroAlive();
                player->position.x = 800;
                return intro->state == &ArmoredDizuz::State_Talk;
            },
            600);
        ASSERT_EQ(intro->state, &ArmoredDizuz::State_Talk);
        for (int line = 0; line < 3; ++line) {
            // The scene gives each zone a range of [0, 0], so a huge one marks the line being
            // spoken. A second open zone would add an extra entry and fail the comparison at the
            // end.
            if (intro->introDialog[line]->range.x >= 9999) lines.push_back(line);
        }
        PlayItThrough();
        EXPECT_LE(intro->position.y, ArmoredDizuz::kOutOfSight);
        EXPECT_EQ(first->activationMode, ALWAYS_ACTIVE);
        EXPECT_FLOAT_EQ(first->position.y, firstY - 800);
        EXPECT_EQ(second->activationMode, NEVER_ACTIVE);
    }
    EXPECT_EQ(lines, (std::vector<int>{0, 1, 2, 0}));
}

TEST_F(ArmoredDizuzTest, ARestartBeforeTheSplitReplaysItAndWakesTheSecondFirstFight) {
    Enter({900, -768});
    // Nothing calls HandOver::Wake here: with the restart at 900, short of the split at 1500, the
    // intro must be awake from the load.
    EXPECT_NE(intro->activationMode, NEVER_ACTIVE);
    PlayItThrough();
    EXPECT_EQ(second->activationMode, ALWAYS_ACTIVE);
    EXPECT_EQ(first->activationMode, NEVER_ACTIVE);
    EXPECT_EQ(intro->dive.flame, nullptr);
}

TEST_F(ArmoredDizuzTest, ARestartBeyondTheSplitStartsTheLastFightAtOnce) {
    Enter({1600, -768});
    EXPECT_EQ(intro->activationMode, NEVER_ACTIVE);
    EXPECT_EQ(armour->activationMode, ALWAYS_ACTIVE);
    // At 1300 the hero is 300 from the intro, close enough to rouse it if it were awake, so this
    // also shows that it stays parked while the armour fights.
    StepWithTheHeroAt(1300, 60);
    EXPECT_FALSE(intro->bossActivated);
    EXPECT_TRUE(armour->bossActivated);
}

}  // namespace
}  // namespace headlong
