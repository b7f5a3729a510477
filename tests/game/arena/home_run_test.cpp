/*
 * Plays the home run arena, where the hero is batted off from a seat, scores the gongs he knocks
 * down and gets a total after three rounds. Start loads the stage and waits until a round can be
 * played; Bat launches the hero, and Earned works out from the gongs what the arena should have
 * counted. The tests of the ending fly no rounds: they write the scores, set the last round as
 * landed and let the arena go on from there.
 */
#include "game/arena/arena_home_run.hpp"

#include "engine/text/text_mesh.hpp"
#include "game/arena/item_gong.hpp"
#include "game/hud/menus/hx_victory_menu.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/save/hx_save_manager.hpp"
#include "game/save/slot_data.hpp"
#include "game/stage_objects/zl/zl_baseball_flyer.hpp"
#include "support/player_test.hpp"

namespace headlong {
namespace {

class HomeRunTest : public PlayerTest {
protected:
    /// The hero starts over the field's seat and drops into it, unless it is set down beside the machine.
    void Start(int challenge, bool seated = true, HXCharacterID hero = HXCharacterID::ZERIV) {
        // The challenge and the character are set before the stage is entered, so that it starts
        // with them. Keys are released first because some tests call Start several times in a
        // loop.
        HXSaveManager::currentArenaChallenge = challenge;
        ReleaseAll();
        SlotData::character = hero;
        Enter("HomeRun");
        player = HXStage::currentStage->GetPlayerInstance_HXPlayer();
        homeRun = FindObject<ArenaHomeRun>("Home Run");
        ASSERT_TRUE(homeRun);
        // Runs at every check of both waits, to keep the hero from getting to the seat. It only
        // ever moves him back: x 200 becomes 160, while x 120 stays.
        const auto setDown = [&] {
            if (!seated && !InTheSeat()) player->position.x = Min(player->position.x, 160.0f);
        };
        StepUntil(
            [&] {
                setDown();
                return homeRun->state == ArenaHomeRun::STATE_READY && InTheSeat() == seated;
            },
            600);
        // A ready round does not yet mean that the hero can be steered: his input must also have
        // come back to the player and, on foot, he must have landed.
        StepUntil(
            [&] {
                setDown();
                return player->inputMethod == &HXPlayer::GetInputFromPlayer1 && (seated || player->onGround);
            },
            900);
        ASSERT_EQ(InTheSeat(), seated);
    }

    bool InTheSeat() const { return homeRun->Flyer()->TargetPlayer() == player.Get(); }

    /// Bats the hero off at `aim` degrees.
    void Bat(float aim) {
        ZLBaseballFlyer& flyer = *homeRun->Flyer();
        // The launch angle is waited for, not set: an aim of 40 is met anywhere between 38 and 42,
        // both ends excluded.
        StepUntil([&] { return Abs(flyer.launchAngle - aim) < 2; }, 200);
        Tap(kAttack);
    }

    /// What the gongs of the field have earned: a tenth for each knocked down, the rest once it has landed.
    static int Earned() {
        // Worked out from the gongs' states, apart from the arena's own count. A gong still in its
        // default state adds nothing, an inactive one adds both shares, and one in any other state
        // only the share for the knock.
        int points = 0;
        for (ItemGong& gong : ItemGong::Active()) {
            if (gong.state == &ItemGong::State_Default) continue;
            points += gong.pointsToGive / ItemGong::kKnockShare;
            if (gong.state == &ItemGong::State_Inactive) points += gong.pointsToGive;
        }
        return points;
    }

    Ref<ArenaHomeRun> homeRun;
};

// A round scores what its flight knocks down, and ends 60 ticks after the landing and the last gong.
TEST_F(HomeRunTest, AFlightScoresEachGongItKnocksDownAndTheNextRoundSetsThemUpAgain) {
    struct Case {
        int challenge;
        HXCharacterID hero;
    };
    // Five pairs cover every hero and all three challenges without playing all fifteen
    // combinations.
    for (const Case c :
         {Case{81, HXCharacterID::ZERIV}, Case{82, HXCharacterID::VADOD}, Case{83, HXCharacterID::DIZIRADAV},
          Case{81, HXCharacterID::DADAZ}, Case{82, HXCharacterID::RERIR}}) {
        const int challenge = c.challenge;
        SCOPED_TRACE(fmt::format("{} as {}", challenge, static_cast<int>(c.hero)));
        Start(challenge, true, c.hero);
        EXPECT_EQ(homeRun->challengeID, challenge - 81);
        Bat(40);
        StepUntil([&] { return homeRun->state == ArenaHomeRun::STATE_LANDED; }, 900);
        // Gongs may still be falling when the hero lands, so the score can grow after this point
        // but must not shrink.
        const int countedAtLanding = homeRun->score[0];
        StepUntil([&] { return homeRun->state == ArenaHomeRun::STATE_NEXTROUND; }, 600);
        EXPECT_GT(homeRun->score[0], 0);
        EXPECT_GE(homeRun->score[0], countedAtLanding);
        // Compared before the next round is ready: by then the gongs are back in their default
        // state and Earned would give 0.
        EXPECT_EQ(homeRun->score[0], Earned());
        EXPECT_TRUE(HXStage::currentStage->disablePausingResult);
        StepUntil([&] { return homeRun->state == ArenaHomeRun::STATE_READY; }, 400);
        EXPECT_EQ(homeRun->currentRound, 1);
        // The ban on pausing is lifted only shortly after the round is ready, so two steps pass
        // before the check.
        Step(2);
        EXPECT_FALSE(HXStage::currentStage->disablePausingResult);
        for (ItemGong& gong : ItemGong::Active()) EXPECT_EQ(gong.state, &ItemGong::State_Default);
        StepUntil([&] { return InTheSeat(); }, 120);
        EXPECT_TRUE(InTheSeat());
        EXPECT_THAT(TakeFaults(), testing::IsEmpty());
    }
}

TEST_F(HomeRunTest, AGongOfFiveHundredScoresFiftyWhenKnockedAndFiveHundredAndFiftyOnceItLands) {
    Start(81, false);
    ItemGong& gong = *FindObject<ItemGong>("Home Run Gold Gong", Inactive::Include);
    ASSERT_EQ(gong.pointsToGive, 500);
    // Hung before the hero, who whips it down.
    gong.activationMode = ALWAYS_ACTIVE;
    gong.position = player->position + Vec2(36, 16);
    Step();
    Tap(kAttack);
    StepUntil([&] { return gong.state != &ItemGong::State_Default; }, 60);
    EXPECT_EQ(homeRun->score[0], 50);
    EXPECT_FALSE(gong.object->Parent());
    // It keeps falling while the game is paused.
    HXStage::state = HXStageState::STATE_PAUSED;
    const Vec2 before = gong.position;
    Step(3);
    EXPECT_NE(gong.position, before);
    HXStage::state = HXStageState::STATE_RUNNING;
    StepUntil([&] { return gong.state == &ItemGong::State_Inactive; }, 600);
    // The 50 for the knock stay, and the landing adds the full 500.
    EXPECT_EQ(homeRun->score[0], 550);
    EXPECT_THAT(TakeFaults(), testing::IsEmpty());
}

// The total is kept under 81 and the home run's own id; a stale id from another challenge counts as the
// first home run, and never reaches the ladder's records.
TEST_F(HomeRunTest, TheTotalBeatsTheRecordOnlyWhenAboveItAndTheBestRoundIsKeptThreeFurtherOn) {
    struct Case {
        int challenge;
        int slot;
        int record;
        bool newRecord;
    };
    // Ids outside 81 to 83 go to the nearer end: 1 is kept under 81 and 99 under 83. The total is
    // 600 in each case, so a record of 600 is only equalled and stands, while 599 is beaten.
    for (const Case c : {Case{1, 81, 600, false}, Case{83, 83, 599, true}, Case{99, 83, 0, true}}) {
        SCOPED_TRACE(c.challenge);
        // Slot 4 is where the best round would go if the stale id 1 were used as it is, 1 + 3; it
        // has to stay 0.
        HXSaveManager::challengeRecord[4] = 0;
        HXSaveManager::challengeRecord[c.slot] = c.record;
        HXSaveManager::challengeRecord[c.slot + 3] = 0;
        Start(c.challenge);
        // The scores add up to 600, and round 2 is the third, counted from 0. The best round is
        // set by hand below, since no flight was played to find it.
        homeRun->score = {100, 300, 200};
        homeRun->currentRound = 2;
        homeRun->state = ArenaHomeRun::STATE_LANDED;
        homeRun->bestRoundScore = 300;
        ASSERT_GT(StepUntil([&] { return static_cast<bool>(FindFirst<HXVictoryMenu>()); }, 600), 0);
        EXPECT_EQ(HXSaveManager::challengeRecord[c.slot], c.newRecord ? 600 : c.record);
        EXPECT_EQ(HXSaveManager::challengeRecord[c.slot + 3], 300);
        EXPECT_EQ(HXSaveManager::challengeRecord[4], 0);
        EXPECT_EQ(homeRun->hudNewRecord->IsActive(), c.newRecord);
        EXPECT_EQ(homeRun->hudVictory->Text(), "600");
        EXPECT_EQ(homeRun->hudVictory->object->Position().x, 344);
        EXPECT_THAT(TakeFaults(), testing::IsEmpty());
    }
}

// Three rounds without a gong end with the total of 0, but no cheer: the heading says so and no jingle plays.
TEST_F(HomeRunTest, ThreeRoundsOfNothingAreNoVictory) {
    for (const int total : {0, 600}) {
        SCOPED_TRACE(total);
        Start(81);
        homeRun->score = {0, 0, total};
        homeRun->currentRound = 2;
        homeRun->state = ArenaHomeRun::STATE_LANDED;
        // The flag is static and could still be set from before, so it is cleared to make sure
        // that only this ending can raise it.
        HXAudio::isJinglePlaying = false;
        StepUntil([&] { return homeRun->state == ArenaHomeRun::STATE_COMPLETE; }, 300);
        EXPECT_EQ(HXAudio::isJinglePlaying, total > 0);
        const auto menu = Await<HXVictoryMenu>(600);
        Step();
        const std::string heading(menu->object->FindChild("Banner/Heading")->Get<TextMesh>()->Text());
        EXPECT_EQ(heading, total == 0 ? "Struck Out!" : "Victory!");
        EXPECT_EQ(homeRun->hudVictory->Text(), std::to_string(total));
        EXPECT_THAT(TakeFaults(), testing::IsEmpty());
    }
}

TEST_F(HomeRunTest, TheRoundsScoresSpreadAlongTheTopOfTheScreen) {
    Start(81);
    struct Case {
        int rounds;
        std::vector<float> x;
    };
    // The places run from x 140 to 500, so the gap is 360 / (rounds - 1): 180 for three rounds and
    // 120 for four. A single round has no gap to divide and stands in the middle, at 320.
    for (const Case& c : {Case{1, {320}}, Case{3, {140, 320, 500}}, Case{4, {140, 260, 380, 500}}}) {
        homeRun->score.assign(c.rounds, 0);
        for (int i = 0; i < c.rounds; ++i) EXPECT_EQ(homeRun->ScorePlace(i), Vec2(c.x[i], -40)) << c.rounds;
    }
}

TEST_F(HomeRunTest, AHomeRunWithoutRoundsFieldsOrCrowdIsReportedWhereItIsWritten) {
    // The component is written on the third line of this text, which is why each mistake must name
    // "test:3:"; the string broken in two below has no line break inside it.
    const std::vector<std::string> mistakes = MistakesIn(
        "templates:\n"
        "  Empty Home Run:\n"
        "    ArenaHomeRun: {score: [], pfScore: {template: Home Run Score}, hudRound: {template: Home Run "
        "Round}}\n");
    // One load must report all four mistakes together, not stop at the first.
    for (const std::string_view what : {"`score`", "a field for each", "a bat machine for each", "the crowd"})
        EXPECT_THAT(mistakes, testing::Contains(testing::HasSubstr(what))) << what;
    for (const std::string& mistake : mistakes) EXPECT_THAT(mistake, testing::HasSubstr("test:3:"));
}

}  // namespace
}  // namespace headlong
