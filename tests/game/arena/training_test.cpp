/*
 * Plays the training ground step by step to check rounds, scores and an out-of-range choice, then
 * how a single target takes blows. The controller tests go through Train, which stores the chosen
 * game before the stage loads, and then steer by writing straight into the controller, targets,
 * ball and hero between steps. The target tests lay out a lone target from a scene snippet and hit
 * it with attack taps.
 */
#include "game/arena/training_controller.hpp"
#include "game/arena/training_target.hpp"
#include "game/enemies/throwers/macer_ball.hpp"
#include "game/hud/results/hx_results_menu.hpp"
#include "game/items/effects/falling_leaf.hpp"
#include "game/items/effects/harmless_target.hpp"
#include "game/player/hx_player.hpp"
#include "game/save/hx_save_manager.hpp"
#include "game/story/tutorial/tutorial_manager.hpp"
#include "support/player_test.hpp"

namespace headlong {
namespace {

using enum TrainingChallenge;

class TrainingTest : public StageTest {
protected:
    // The choice is a static and has to be set before Enter, as the controller takes its game from
    // it while starting up. Waiting out STATE_INIT lets a test use the challenge and targets
    // straight away.
    void Train(int game) {
        HXSaveManager::currentArenaChallenge = game;
        Enter("TrainingGround");
        training = FindFirst<TrainingController>();
        ASSERT_TRUE(training);
        hero = HXStage::currentStage->GetPlayerInstance_HXPlayer();
        StepUntil([&] { return training->state != TrainingController::STATE_INIT; }, 1200);
    }

    /// Knocks down every target that shows its face, as a quick player would.
    void KnockDownTheFaces() {
        // No blow is struck here: the state is written directly and the count raised by hand, so
        // the two must stay together. Shielded targets are passed over, since a shield blocks a
        // blow.
        for (const Ref<TrainingTarget>& target : training->targets) {
            if (target->state == &TrainingTarget::State_Default && !target->IsShielded()) {
                target->state = &TrainingTarget::State_Death;
                ++training->targetsDestroyed;
            }
        }
    }

    // Goes by state alone, so a target behind a shield counts as shown too.
    bool Shown(const TrainingTarget& target) const { return target.state == &TrainingTarget::State_Default; }

    Ref<TrainingController> training;
    Ref<HXPlayer> hero;
};

TEST_F(TrainingTest, SlowTargetsCompleteWhenTheTenthRoundIsClearedAndTheResultsLeadBack) {
    Train(0);
    EXPECT_EQ(training->currentChallenge, TARGET_SLOW);
    int frames = 0;
    // The cap of 7200 steps keeps a round that never ends from hanging the test; the state check
    // after the loop fails instead.
    while (training->state == TrainingController::STATE_ACTIVE && frames++ < 60 * 120) {
        KnockDownTheFaces();
        Step();
    }
    EXPECT_EQ(training->state, TrainingController::STATE_COMPLETE);
    EXPECT_EQ(training->currentRound, 10);
    EXPECT_FALSE(HXStage::timeEnabled);
    const Ref<HXResultsMenu> results = Await<HXResultsMenu>(70);
    ASSERT_TRUE(results);
    EXPECT_EQ(results->challengeID, 21);
    EXPECT_EQ(results->sourceScene, HXStage::currentStage->returnScene);
    EXPECT_TRUE(results->sourceIsHub);
    EXPECT_EQ(hero->state, &HXPlayer::State_Victory);
}

TEST_F(TrainingTest, TheFirstRoundsLeaveAlternateChainsEmptyAndALaterOneShieldsBesideThePick) {
    Train(0);
    // Puts every chain at 44.9 and armed, so that the single Step at the end is enough for the
    // chains to choose their targets for the given round.
    const auto arm = [&](int round) {
        training->currentRound = round;
        for (int chain = 0; chain < training->chains.Count(); ++chain) {
            training->currentAngle[chain] = 44.9f;
            training->chainActivation[chain] = true;
        }
        training->roundTimer = 0;  // in the window, nothing ends the round
        Step();
    };
    arm(1);
    for (int chain = 0; chain < 5; ++chain) {
        // Each chain owns two neighbouring targets, so chain 3 reads targets 6 and 7. In round 1
        // chains 0, 2 and 4 show one target each, and 1 and 3 none.
        const int shown = Shown(*training->targets[2 * chain]) + Shown(*training->targets[2 * chain + 1]);
        EXPECT_EQ(shown, chain % 2 == 1 ? 0 : 1) << "chain " << chain;
    }
    arm(2);
    for (int chain = 0; chain < 5; ++chain) {
        const int shown = Shown(*training->targets[2 * chain]) + Shown(*training->targets[2 * chain + 1]);
        EXPECT_EQ(shown, chain % 2 == 0 ? 0 : 2) << "chain " << chain;
    }
    arm(5);
    for (int chain = 0; chain < 5; ++chain) {
        // Every chain picks one; a pick of the second puts a shield on the first.
        const TrainingTarget& first = *training->targets[2 * chain];
        const TrainingTarget& second = *training->targets[2 * chain + 1];
        // The first target is up in either case, so its shield is what tells the two picks apart.
        if (Shown(second)) {
            EXPECT_TRUE(Shown(first) && first.IsShielded()) << "chain " << chain;
        } else {
            EXPECT_TRUE(Shown(first) && !first.IsShielded()) << "chain " << chain;
        }
    }
}

TEST_F(TrainingTest, FastTargetsEndEachRoundAfterItsTimeAndCompleteAtTheThirtieth) {
    Train(1);
    EXPECT_EQ(training->roundTimeLimit, 180);
    StepUntil([&] { return training->currentRound == 1; }, 10);
    // Measuring starts at a timer of 60, which leaves the wait before it out of the length. The
    // next round must come exactly 180 steps later, one full roundTimeLimit.
    const int start = StepUntil([&] { return training->roundTimer >= 60; }, 100);
    const int length = StepUntil([&] { return training->currentRound == 2; }, 400);
    EXPECT_EQ(length, 180) << start;
    training->targetsDestroyed = 30;
    StepUntil([&] { return training->state == TrainingController::STATE_COMPLETE; }, 62);
}

TEST_F(TrainingTest, DodgeballScoresPassesBlocksAndGuardsAndChargesAHit) {
    Train(2);
    EXPECT_FALSE(training->targets[0]->object->IsActive());
    StepUntil([] { return CountActive<MacerBall>() > 0; }, 200);
    Ref<MacerBall> ball;
    for (MacerBall& thrown : MacerBall::Active()) ball = &thrown;
    const int before = training->dodgeballScore;
    ball->position.x = 40;  // past the line behind the hero
    Step();
    EXPECT_EQ(training->dodgeballScore, before + 10);
    ball->shieldCollision = true;
    Step();
    EXPECT_EQ(training->dodgeballScore, before + 20);

    hero->guardTime = 40;
    hero->guardEffectFlag = true;
    Step();
    EXPECT_EQ(training->dodgeballScore, before + 20 + 30);
    // Dropping the flag for a step sets the next guard apart from the last. The totals show each
    // guard paid once: 30 with guardTime at 40, 5 with it at 10.
    hero->guardEffectFlag = false;
    Step();
    hero->guardTime = 10;
    hero->guardEffectFlag = true;
    Step();
    EXPECT_EQ(training->dodgeballScore, before + 20 + 30 + 5);

    // One lost point of health stands for a hit: it is refilled and 30 is charged, which leaves 10
    // + 10 + 30 + 5 - 30 = 25 above the starting score.
    hero->health = hero->healthMax - 1;
    Step();
    EXPECT_EQ(hero->health, hero->healthMax);
    EXPECT_EQ(training->dodgeballScore, before + 20 + 30 + 5 - 30);

    training->dodgeballScore = 1000;
    Step();
    EXPECT_EQ(training->state, TrainingController::STATE_COMPLETE);
}

TEST_F(TrainingTest, AStaleChoiceFromAnotherSelectStaysAmongTheFiveGames) {
    // A remainder by five would turn 81 into 1, the timed game of Train(1); the passive game is
    // expected instead.
    Train(81);
    EXPECT_EQ(training->currentChallenge, TARGET_PASSIVE);
    EXPECT_EQ(training->state, TrainingController::STATE_PASSIVE);
    Step(120);
    EXPECT_EQ(training->currentRound, 10);
}

class TrainingTargetTest : public PlayerTest {};

TEST_F(TrainingTargetTest, ABlowKnocksItDownInConfettiWhileItsShieldOnlyBlocks) {
    for (const bool shielded : {false, true}) {
        Play(HXCharacterID::ZERIV,
             "- {template: TrainingTarget, name: Target, at: [1040, -768], TrainingTarget: {destroyAtStart: "
             "false}}");
        const Ref<TrainingTarget> target = FindObject<TrainingTarget>("Target");
        if (shielded) {
            target->ArmShielded();
            // Even when forced into State_Death, a shielded target must leave it again: if it were
            // still there after two steps, no swing would be made and the check below would fail.
            target->state = &TrainingTarget::State_Death;
        }
        Step(2);
        for (int swing = 0; swing < 4 && target->state != &TrainingTarget::State_Death; ++swing) {
            Tap(kAttack);
            for (int tick = 0; tick < 20 && target->state != &TrainingTarget::State_Death; ++tick) Step();
        }
        EXPECT_EQ(target->state == &TrainingTarget::State_Death, !shielded) << shielded;
        EXPECT_EQ(CountActive<FallingLeaf>() >= HarmlessTarget::kTargetConfetti, !shielded) << shielded;
    }
}

TEST_F(TrainingTargetTest, AFrozenTargetWaitsInItsIceUntilTheNextBlowBreaksBoth) {
    Play(HXCharacterID::ZERIV,
         "- {template: TrainingTarget, name: Target, at: [1040, -768], TrainingTarget: {destroyAtStart: "
         "false}}");
    const Ref<TrainingTarget> target = FindObject<TrainingTarget>("Target");
    Step(2);
    // A timer of 600 far outlasts the 30 steps waited below, so the blow and not a thaw has to end
    // the ice. One point of health lets a single blow finish the target.
    target->freezeTimer = 600;
    target->health = 1;
    target->state = &TrainingTarget::State_Frozen;
    Step();
    EXPECT_TRUE(target->frozen);
    ASSERT_TRUE(target->iceBlock);
    Tap(kAttack);
    for (int tick = 0; tick < 30 && target->state != &TrainingTarget::State_Death; ++tick) Step();
    EXPECT_EQ(target->state, &TrainingTarget::State_Death);
    EXPECT_FALSE(target->iceBlock);
}

TEST_F(TrainingTargetTest, InALessonItComesBackAndOpensItsGateOnlyForTheMoveItAsksFor) {
    // The same plain attack is used both times. It satisfies NONE, so flag 3 opens, but not
    // VADOD_DISC, where the target still falls and the gate stays shut.
    for (const std::string_view move : {"NONE", "VADOD_DISC"}) {
        Play(HXCharacterID::ZERIV,
             fmt::format("- {{name: Tutorial Manager, TutorialManager: {{}}}}\n"
                         "- {{template: Lesson Target, name: Target, at: [1040, -768], "
                         "TrainingTarget: {{health: 1, barrierFlag: 3, requiredMove: {}}}}}",
                         move));
        const Ref<TrainingTarget> target = FindObject<TrainingTarget>("Target");
        const Ref<TutorialManager> lessons = FindFirst<TutorialManager>();
        Step(2);
        Tap(kAttack);
        StepUntil([&] { return target->state == &TrainingTarget::State_Death; }, 30);
        EXPECT_EQ(lessons->barrierFlags[3], move == "NONE") << move;
        StepUntil([&] { return target->state == &TrainingTarget::State_Default; }, 62);
        EXPECT_EQ(target->health, 1);
    }
}

}  // namespace
}  // namespace headlong
