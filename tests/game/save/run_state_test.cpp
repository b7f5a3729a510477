/*
 * Checks what of a run survives a restart, a knock-out and a fresh start. The fixture gives the
 * player and the stage recognisable values; a test saves them with Local_Restart or Local_KO,
 * loads the stage again and lets StageStart hand them to the new player. The values travel through
 * static members, since the reload replaces the objects.
 */
#include "game/save/hx_save_manager.hpp"
#include "support/stage_test.hpp"
#include "support/test_player.hpp"

namespace headlong {
namespace {

using Save = HXSaveManager;

class RunStateTest : public StageTest {
protected:
    RunStateTest() {
        LoadPlayer();
        player->characterID = HXCharacterID::DIZIRADAV;
        player->health = 2;
        player->healthMax = 7;
        player->energy = 40;
        player->crystals = 30;
        player->totalCrystals = 220;
        player->lives = 4;
        player->shieldID = StagePlayer::SHIELD_FIRE;
        player->shieldHealth = 2;
        HXStage::currentStage->minutes = 3;
        HXStage::checkpointTotalCrystals = 100;
    }

    void LoadPlayer() {
        LoadStage("- {name: Player 1, TestPlayer: {}}");
        player = FindFirst<TestPlayer>(Inactive::Include);
    }

    // The player must be looked up again after the load, and the checkpoint flag has to be set
    // before StageStart reads it.
    void StartAgain(bool fromCheckpoint) {
        LoadPlayer();
        HXStage::checkpointEnabled = fromCheckpoint;
        Save::StageStart(player);
    }

    Ref<TestPlayer> player;
};

TEST_F(RunStateTest, ARestartGoesBackToTheCheckpointsCrystalsAndPacksTheBike) {
    Save::Local_Restart();
    StartAgain(true);
    EXPECT_EQ(Save::character, HXCharacterID::VADOD);
    EXPECT_TRUE(player->hasSpecialItem);
    EXPECT_EQ(player->health, 2);
    EXPECT_EQ(player->crystals, 30);
    // The total drops from 220 to the 100 held at the checkpoint, while the 30 in hand, the health
    // and the clock stay. The shield is lost.
    EXPECT_EQ(player->totalCrystals, 100);
    EXPECT_EQ(player->shieldHealth, 0);
    EXPECT_EQ(HXStage::currentStage->minutes, 3);
}

TEST_F(RunStateTest, AKnockOutRefillsHealthAndKeepsWhatWasCollected) {
    Save::KOs = 1;
    Save::Local_KO();
    StartAgain(true);
    // Health comes back at its maximum of 7, not the 2 it had, and energy at 0. Unlike after a
    // restart, the total stays 220.
    EXPECT_EQ(player->health, 7);
    EXPECT_EQ(player->energy, 0);
    EXPECT_EQ(player->totalCrystals, 220);
    EXPECT_EQ(player->lives, 4);
    EXPECT_EQ(Save::KOs, 1);

    // Without a checkpoint the run begins anew, so total, clock and knock-outs return to 0.
    StartAgain(false);
    EXPECT_EQ(player->totalCrystals, 0);
    EXPECT_EQ(HXStage::currentStage->minutes, 0);
    EXPECT_EQ(Save::KOs, 0);
    EXPECT_TRUE(Save::perfectRun);
}

TEST_F(RunStateTest, CrystalsBuyPetalsAndLivesUpToTheLimits) {
    player->extraLifeCost = 10;
    player->lives = 8;
    player->totalCrystals = 9990;
    // The total would be 9990 + 45 = 10035 but is held at 9999. Two extra lives are announced, yet
    // the count rises from 8 to its limit of 9.
    for (int i = 0; i < 45; ++i) Save::AddCrystal(*player);
    EXPECT_EQ(player->petalsDropped, 2);
    EXPECT_EQ(player->extraLivesShown, 2);
    EXPECT_EQ(player->lives, 9);
    EXPECT_EQ(player->crystals, 5);
    EXPECT_EQ(player->totalCrystals, 9999);
    // With no shield left, collecting a crystal leaves the petal counter at 0.
    player->shieldHealth = 0;
    Save::AddCrystal(*player);
    EXPECT_EQ(player->crystalsToPetalDrop, 0);
}

TEST_F(RunStateTest, LaterStoryFlagsRaiseEarlierOnesButNeverLowerThem) {
    Save::storyFlag[12] = 3;
    Save::storyFlag[48] = 5;
    Save::storyFlag[9] = 2;
    Save::TrimStoryFlags();
    // Flag 10 was unset and is raised on account of a later one, whereas 48 keeps its higher
    // value. Flag 5 stays 0 although 9 is set, so not every earlier flag is raised.
    EXPECT_EQ(Save::storyFlag[10], 1);
    EXPECT_EQ(Save::storyFlag[48], 5);
    EXPECT_EQ(Save::storyFlag[5], 0);
}

}  // namespace

}  // namespace headlong
