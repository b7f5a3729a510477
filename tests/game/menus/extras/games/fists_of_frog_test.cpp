/*
 * Runs the frog arcade game in its cabinet on a small stage, from the title through ready, play,
 * clear or death to game over and back. Frog and crocodiles are placed by angle and radius around
 * the pond, and a leap carries the frog through the middle to the opposite bank. Tests either play
 * by key or write these fields directly, then step until the state changes. While the cabinet is
 * open it holds back the stage's ambience and pause menu, and quitting has to return both.
 */
#include "game/menus/extras/games/fists_of_frog.hpp"

#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/world.hpp"
#include "game/menus/extras/games/mini_game_host.hpp"
#include "game/runtime/audio/hx_ambient_sound.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/badges.hpp"
#include "support/stage_test.hpp"

namespace headlong {
namespace {

using testing::Contains;

class FistsOfFrogTest : public StageTest {
protected:
    /// The pond cabinet on a stage whose ambience it must silence while it runs.
    void SetUp() override {
        StageTest::SetUp();
        LoadStage(
            "- {template: Ambient Sound, name: Hum, HXAmbientSound: {sfxAmbience: Pond Sinks}}\n"
            "- {template: Pond Cabinet}");
        Step(2);
        game = FindFirst<FistsOfFrog>();
        ASSERT_TRUE(game);
    }

    bool In(void (FistsOfFrog::*s)()) const { return game->state == HXObjectState(s); }
    /// From the title, through the wait of a new game.
    void StartPlaying() {
        Press(KeyCode::Z);
        ASSERT_TRUE(In(&FistsOfFrog::State_Ready));
        StepUntil([&] { return In(&FistsOfFrog::State_Gameplay); }, 400);
    }
    /// Crocodile `i` up and swimming, at the given place on its circle.
    void Surface(int i, float angle, float radius, int state = FistsOfFrog::CROC_STATE_NORMAL) {
        // Writes the crocodile's fields directly and so bypasses the surfacing schedule. The
        // target of -96 is the bank opposite radius 96.
        FOFCroc& croc = game->crocs[i];
        croc.angle = angle;
        croc.radius = radius;
        croc.state = state;
        croc.jumpTarget = -96;
        croc.appearanceTimer = 30;
    }
    // A fly has no eaten flag: one without a sprite is gone. Tests clear sprites to remove flies.
    int FliesLeft() const {
        int left = 0;
        for (const Ref<SpriteRenderer>& fly : game->flies) left += fly->sprite ? 1 : 0;
        return left;
    }

    Ref<FistsOfFrog> game;
};

TEST_F(FistsOfFrogTest, AFrogLeapsAcrossThePondEatingTheFliesOnItsWayAndTakesTheLilyPadAtTheFarBank) {
    EXPECT_FALSE(FindObject("Hum")) << "the ambience is silenced while the cabinet runs";
    EXPECT_TRUE(HXStage::currentStage->disablePausingResult);
    Press(KeyCode::Z);
    EXPECT_FALSE(game->player->sprite) << "the frog hides for the first 170 ticks of a new game";
    const int wait = StepUntil([&] { return In(&FistsOfFrog::State_Gameplay); }, 400);
    EXPECT_NEAR(wait, 290, 2);
    // The pond's centre is at y -196 and the bank at radius 96, so the bottom, 270 degrees, is at
    // -292 and the top, 90 degrees, at -100.
    EXPECT_EQ(Vec2(game->player->object->Position()), Vec2(320, -292));

    Press(KeyCode::Z);
    EXPECT_EQ(game->playerState, FistsOfFrog::PLAYER_STATE_JUMP);
    StepUntil([&] { return game->playerState == FistsOfFrog::PLAYER_STATE_NORMAL; }, 80);
    // Ten points a fly, which leaves 10 of the 12.
    EXPECT_EQ(game->playerScore, 20) << "the two flies on the line through the middle";
    EXPECT_EQ(FliesLeft(), 10);
    EXPECT_TRUE(game->playerIsArmed) << "it lands on the lily pad";
    EXPECT_FALSE(game->lilyPad->sprite);
    // The leap adds half a turn to the starting 270, which gives 450; the next frame takes off 360
    // and leaves 90.
    EXPECT_EQ(game->playerAngle, 450) << "the angle passes 360 on landing";
    EXPECT_NEAR(game->player->object->Position().y, -100, 0.01f);
    Step();
    EXPECT_EQ(game->playerAngle, 90) << "and is wrapped the next frame";
    EXPECT_THAT(soundsPlayed, Contains("Pond Leap"));
    EXPECT_THAT(soundsPlayed, Contains("Pond Lily Pad Get"));
    // The table starts at 2000, so a score of 20 does not change it.
    EXPECT_EQ(game->highScore, 2000);

    // The armed leap puts the lily pad down where it starts.
    Press(KeyCode::Z);
    EXPECT_THAT(soundsPlayed, Contains("Pond Super Leap"));
    EXPECT_TRUE(game->lilyPad->sprite);
    EXPECT_NEAR(game->lilyPad->object->Position().y, -100, 4);
}

TEST_F(FistsOfFrogTest, HeldEscapePausesOnceAndQuittingGivesBackTheAmbienceAndThePauseMenu) {
    StartPlaying();
    // The key stays down through all ten frames. If a held key counted as a new press each frame,
    // the game would flip between pause and play.
    Hold(KeyCode::Escape);
    Step();  // read at the end of the frame, acted on in the next
    for (int frame = 0; frame < 10; ++frame) {
        Step();
        EXPECT_TRUE(In(&FistsOfFrog::State_Pause)) << "frame " << frame;
    }
    EXPECT_TRUE(game->screenPause->IsActive());
    EXPECT_FALSE(game->screenGameplay->IsActive());
    // The key has to come up before a second press can count.
    Release(KeyCode::Escape);
    Step();
    Press(KeyCode::Escape);
    EXPECT_TRUE(In(&FistsOfFrog::State_Gameplay)) << "resume is the first choice";
    EXPECT_TRUE(game->screenGameplay->IsActive());

    Press(KeyCode::Return);
    ASSERT_TRUE(In(&FistsOfFrog::State_Pause));
    Press(KeyCode::DownArrow);
    EXPECT_EQ(game->pauseOption, 1);
    EXPECT_EQ(Vec2(game->hudCursor->LocalPosition()), Vec2(72, -168));
    Press(KeyCode::Z);
    Step(2);
    EXPECT_FALSE(game);
    EXPECT_FALSE(FindFirst<MiniGameHost>()) << "the cabinet closes with its game";
    EXPECT_TRUE(FindObject("Hum"));
    EXPECT_FALSE(HXStage::currentStage->disablePausingResult);
}

TEST_F(FistsOfFrogTest, TheLastFlyClearsTheLevelAFrameLaterAndEveryFifthClearBringsACrocodile) {
    StartPlaying();
    // Fly 11 is kept because it lies on the line of the first leap, so a single jump empties the
    // pond.
    for (int i = 0; i < game->flies.Count(); ++i)
        if (i != 11) game->flies[i]->sprite = {};
    Press(KeyCode::Z);
    StepUntil([&] { return FliesLeft() == 0; }, 40);
    EXPECT_EQ(game->playerScore, 10);
    EXPECT_TRUE(In(&FistsOfFrog::State_Gameplay));
    Step();
    EXPECT_TRUE(In(&FistsOfFrog::State_Clear));
    // The clear adds 100 to the 10 for the fly.
    EXPECT_EQ(game->playerScore, 110);

    struct Clear {
        int level;
        int crocs;
        float speed;
    };
    // Levels count from 0 here. Each clear adds 0.1 to the speed, and each fifth adds a crocodile
    // and sets the speed back to 1.0. With four crocodiles there is no further reset, so level 15
    // keeps four and reaches 1.0 + 5 * 0.1 = 1.5.
    const Clear expected[] = {{1, 2, 1.1f}, {2, 2, 1.2f}, {5, 3, 1.0f}, {10, 4, 1.0f}, {15, 4, 1.5f}};
    Badges::badges[Badges::BADGE_FROG] = 0;
    int next = 0;
    while (next < std::ssize(expected)) {
        StepUntil([&] { return In(&FistsOfFrog::State_Gameplay); }, 400);
        // The loop plays through every level but compares those in the table, so its rows must be
        // in rising order or `next` would never advance.
        if (game->level == expected[next].level) {
            EXPECT_EQ(game->maxCrocs, expected[next].crocs) << "level " << game->level + 1;
            EXPECT_NEAR(game->gameSpeed, expected[next].speed, 1e-4f) << "level " << game->level + 1;
            ++next;
        }
        for (const Ref<SpriteRenderer>& fly : game->flies) fly->sprite = {};
        Step();
        if (game->level == 1) {
            EXPECT_EQ(Badges::badges[Badges::BADGE_FROG], 0);
        }
    }
    EXPECT_NE(Badges::badges[Badges::BADGE_FROG], 0) << "the badge comes with the second clear";
    StepUntil([&] { return In(&FistsOfFrog::State_Ready); }, 200);
    EXPECT_EQ(FliesLeft(), game->flies.Count()) << "a clear brings the flies back";
}

TEST_F(FistsOfFrogTest, ACrocodileSurfacesOnScheduleAndItsHeadEndsTheFrogUntilTheLastLife) {
    StartPlaying();
    // With no crocodile active, the change to 0 marks the first turn of the schedule.
    game->activeCroc = -1;
    const int wait = StepUntil([&] { return game->activeCroc == 0; }, 200);
    EXPECT_NEAR(wait, 106, 1) << "two crocodiles surface every 105 ticks";
    EXPECT_THAT(soundsPlayed, testing::Not(Contains("Pond Croc Surfaces")));
    // A crocodile's turn begins before it can be seen; the sound comes with the head, which is
    // body part 0.
    StepUntil([&] { return static_cast<bool>(game->crocs[0].body[0]->sprite); }, 40);
    EXPECT_THAT(soundsPlayed, Contains("Pond Croc Surfaces"));

    // Swimming along the bank into the frog, which sits still at the bottom.
    Surface(0, 250, 96);
    // Above the starting 2000, so the death has a new high score to record.
    game->playerScore = 3000;
    StepUntil([&] { return In(&FistsOfFrog::State_Death); }, 120);
    EXPECT_EQ(game->highScore, 3000);
    StepUntil([&] { return In(&FistsOfFrog::State_Ready); }, 300);
    EXPECT_EQ(game->lives, 1);
    EXPECT_FALSE(game->crocs[0].body[0]->sprite) << "a death sends every crocodile under";

    // Zero lives left still means a frog in play: the next death is the one that ends the game.
    game->lives = 0;
    StepUntil([&] { return In(&FistsOfFrog::State_Gameplay); }, 200);
    // Placed after play has begun again, since a death sends the crocodiles under.
    Surface(1, 250, 96);
    StepUntil([&] { return In(&FistsOfFrog::State_GameOver); }, 500);
    Step();
    EXPECT_TRUE(game->hudGameOver->IsActive());
    EXPECT_EQ(game->playerScore, 3000) << "the score stays until the title returns";
    StepUntil([&] { return In(&FistsOfFrog::State_Start); }, 200);
    EXPECT_EQ(game->playerScore, 0);
    EXPECT_EQ(game->highScore, 3000);
    EXPECT_TRUE(game->screenTitle->IsActive());
}

TEST_F(FistsOfFrogTest, AnArmedLeapKnocksOutTwoCrocodilesForAChainOfOneHundredAndTwoHundred) {
    StartPlaying();
    game->playerIsArmed = true;
    // Starts in the middle of an armed leap: the frog is at radius 70 on its way in and carries
    // the lily pad, so the pad's sprite is off.
    game->playerState = FistsOfFrog::PLAYER_STATE_JUMP;
    game->playerRadius = 70;
    game->lilyPad->sprite = {};
    // Fly 0 stays so that the level does not count as cleared; the others go so that they add
    // nothing to the score.
    for (int i = 1; i < game->flies.Count(); ++i) game->flies[i]->sprite = {};
    game->activeCroc = -1;
    // Both crocodiles are on the frog's own line, at 62 and 30, so it meets them one after the
    // other in the same leap.
    Surface(0, 270, 62, FistsOfFrog::CROC_STATE_JUMP);
    Surface(1, 270, 30, FistsOfFrog::CROC_STATE_JUMP);
    Step();
    EXPECT_GT(game->crocs[0].deathTimer, 0);
    EXPECT_EQ(game->playerScore, 100);
    EXPECT_GT(game->pauseTimer, 0) << "the pond freezes";
    EXPECT_EQ(game->crocs[0].body[0]->sprite, game->spriteGreenCrocHeadKO);
    const float frozenAt = game->playerRadius;
    Step(10);
    EXPECT_EQ(game->playerRadius, frozenAt);
    EXPECT_GT(game->crocs[0].deathTimer, 10) << "while the knocked-out one sinks";

    StepUntil([&] { return game->crocs[1].deathTimer > 0; }, 60);
    // The second hit is worth 200 on top of the first 100, because the chain lasts until the frog
    // lands.
    EXPECT_EQ(game->playerScore, 300);
    EXPECT_EQ(game->maxChain, 2);
    StepUntil([&] { return game->playerState == FistsOfFrog::PLAYER_STATE_NORMAL; }, 80);
    // Landing ends the chain, while `maxChain` keeps the best length.
    EXPECT_EQ(game->scoreCombo, 0);
    EXPECT_FALSE(game->playerIsArmed);
    StepUntil([&] { return game->crocs[0].deathTimer == 0; }, 120);
    EXPECT_FALSE(game->crocs[0].body[0]->sprite) << "sunk, head last";
    // A negative radius at the same angle is the opposite bank.
    EXPECT_EQ(game->crocs[0].radius, -96) << "to come back on the far side";
}

TEST_F(FistsOfFrogTest, TheContentCheckWantsFourCrocodilesAndAnEmptySegment) {
    // One definition has both mistakes: a list with one crocodile, and a body segment made from a
    // template that shows a sprite.
    const auto mistakes = MistakesIn(R"(
templates:
  Short Pond:
    template: Arcade Game
    FistsOfFrog:
      crocs: [{body: [~, ~], angle: 0, radius: 96}]
      pfCrocBody: {template: Pond Splash}
)");
    EXPECT_THAT(mistakes, Contains(testing::HasSubstr("four crocodiles")));
    EXPECT_THAT(mistakes, Contains(testing::HasSubstr("must show no sprite")));
}

}  // namespace
}  // namespace headlong
