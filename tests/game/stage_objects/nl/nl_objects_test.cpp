/*
 * Checks the spiral bridge, the rising bubble and the combiners with their cutscene, counter and
 * locator, by putting heroes or the mech where they touch them and stepping the game. Positions,
 * states and timers are often written straight into the objects to reach a situation without
 * playing up to it. The spiral and bubble tests place one object each, while CombinerTest builds a
 * linked set of objects as YAML, because the cutscene refers to its combiners, counter and
 * sequences by name. Each wait has a limit in ticks, and the check after it catches a wait that
 * ran out.
 */
#include "engine/physics/collider.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/object.hpp"
#include "engine/text/text_mesh.hpp"
#include "game/player/hx_player.hpp"
#include "game/player/mech/mech_test.hpp"
#include "game/runtime/hx_resources.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/runtime/stage/stage_checkpoint.hpp"
#include "game/save/hx_save_manager.hpp"
#include "game/stage_objects/nl/bff_combiner.hpp"
#include "game/stage_objects/nl/bff_combiner_cutscene.hpp"
#include "game/stage_objects/nl/bff_combiner_locator.hpp"
#include "game/stage_objects/nl/nl_rising_bubble.hpp"
#include "game/stage_objects/nl/nl_spiral.hpp"
#include "support/player_test.hpp"

namespace headlong {
namespace {

// Height of the stage's floor. A hero parked out of the way is put 20 above it.
constexpr float kFloor = -800;

using SpiralTest = PlayerTest;

// A hero who walks into the coil pushes it open by as much in game time at any frame rate.
TEST_F(SpiralTest, APushOpensItAsFastAtThirtySixtyAndAHundredAndFortyFourFramesASecond) {
    for (const float rate : {30.0f, 60.0f, 144.0f}) {
        // Loading and settling happen at 60 frames a second in every pass, and the rate under test
        // is set afterwards, so it affects the push and the opening alone.
        framesPerSecond = 60;
        Play(HXCharacterID::ZERIV, "- {template: NL Spiral, name: Spiral, at: [1200, -784]}");
        const Ref<NLSpiral> spiral = FindObject<NLSpiral>("Spiral");
        Step(2);
        framesPerSecond = rate;
        player->position = {spiral->position.x + spiral->hbWeakpoint.left + 10, spiral->position.y + 20};
        player->velocity = {};
        Step();
        // unravelSpeed is scaled by the frame time: 0.8 at 30 frames a second, 0.4 at 60 and about
        // 0.167 at 144.
        EXPECT_NEAR(spiral->unravelSpeed, 0.4f * 60 / rate, 0.001f) << rate;
        // He is taken away after one frame of contact, so the rest of the opening has to come from
        // that single push.
        player->position = {400, kFloor + 20};
        // Eight seconds of game time at any rate: 240 frames at 30, 480 at 60 and 1152 at 144.
        StepUntil([&] { return spiral->unWrapProgress == 1; }, static_cast<int>(rate * 8));
        EXPECT_FLOAT_EQ(spiral->unWrapProgress, 1) << "any push opens it all the way, at " << rate;
    }
    framesPerSecond = 60;
}

TEST_F(SpiralTest, OnceOpenItRollsUpAgainAndFlingsBackWhoeverItCatches) {
    Play(HXCharacterID::ZERIV, "- {template: NL Spiral, name: Spiral, at: [1200, -784]}");
    const Ref<NLSpiral> spiral = FindObject<NLSpiral>("Spiral");
    Step(2);
    const float rolledLeft = spiral->hbWeakpoint.left;
    // Set by hand in place of a push, so no hero is near while it opens.
    spiral->unravelSpeed = 1;
    StepUntil([&] { return spiral->unWrapProgress >= 1; }, 200);
    EXPECT_FLOAT_EQ(spiral->unravelSpeed, 0);
    EXPECT_GT(spiral->hbWeakpoint.left, rolledLeft + 200) << "straight, its box is turned inside out";
    EXPECT_GT(spiral->hbWeakpoint.left, spiral->hbWeakpoint.right);
    // Past the half on its way back, so the coil is closing when the hero is put in front of it.
    StepUntil([&] { return spiral->unWrapProgress < 0.5f; }, 200);
    // Between the bridge and the coil, which closes on her.
    player->position = spiral->position + Vec2(spiral->hbWeakpoint.left + 6, 24);
    player->velocity = {};
    Step();
    EXPECT_LT(player->velocity.x, -12) << "flung back the way it came";
    EXPECT_GT(player->velocity.y, 12);
    // The catch must not stop the coil: it still has to roll up all the way to 0.
    StepUntil([&] { return spiral->unWrapProgress == 0; }, 400);
    EXPECT_EQ(spiral->unWrapProgress, 0);
}

TEST_F(SpiralTest, InTheMechsModeHeroesAreNeitherPushedNorFlungAndItsBridgeIsAOneWayFloor) {
    Play(HXCharacterID::ZERIV, "- {template: NL Spiral, name: Spiral, at: [1200, -784]}");
    const Ref<NLSpiral> spiral = FindObject<NLSpiral>("Spiral");
    Step(2);
    // The switch is made on a spiral still rolled up, so any progress seen below would come from
    // the hero.
    spiral->SwapToBFF();
    EXPECT_EQ(spiral->bridgeCollider->object->tag, HXResources::STR_TAG_TERRAINPLATFORM);
    // He is put back on the spot that opens the spiral in the first test, and on every frame,
    // since a single frame there is already enough for a push.
    for (int frame = 0; frame < 30; ++frame) {
        player->position = {spiral->position.x + spiral->hbWeakpoint.left + 10, spiral->position.y + 20};
        Step();
    }
    EXPECT_FLOAT_EQ(spiral->unravelSpeed, 0);
    EXPECT_FLOAT_EQ(spiral->unWrapProgress, 0);
}

using BubbleTest = PlayerTest;

TEST_F(BubbleTest, ItFloatsAHeroUpBurstsAtItsHeightAndIsBackFiftyTicksLater) {
    Play(HXCharacterID::ZERIV, "- {template: NL Rising Bubble, name: Bubble, at: [1200, -600]}");
    const Ref<NLRisingBubble> bubble = FindObject<NLRisingBubble>("Bubble");
    Step(2);
    // Being at the bubble's position when the tick runs is all it takes to be caught.
    player->position = bubble->position;
    Step();
    ASSERT_EQ(bubble->Rider(), player.Get());
    EXPECT_TRUE(player->IsIn(&HXPlayer::State_Ball));
    StepUntil([&] { return bubble->state == &NLRisingBubble::State_Burst; }, 600);
    // It may overshoot by part of a tick's rise, so the burst is checked as at or above start plus
    // maxHeight.
    EXPECT_GE(bubble->position.y, bubble->start.y + bubble->maxHeight);
    EXPECT_TRUE(player->IsIn(&HXPlayer::State_InAir));
    // Compared with the bubble's own speed, so that merely keeping the lift of the ride does not
    // pass as being let go upward.
    EXPECT_GT(player->velocity.y, bubble->velocity.y + 4) << "let go upward";
    const int back = StepUntil([&] { return bubble->state == &NLRisingBubble::State_Default; }, 200);
    // Counted from the tick on which the burst was seen, with two ticks of slack.
    EXPECT_NEAR(back, 50, 2);
}

TEST_F(BubbleTest, OfTwoHeroesThatTouchItInOneTickOneRidesAndTheOtherIsLeftFree) {
    Play(HXCharacterID::ZERIV, "- {template: NL Rising Bubble, name: Bubble, at: [1200, -600]}");
    const Ref<NLRisingBubble> bubble = FindObject<NLRisingBubble>("Bubble");
    const Ref<HXPlayer> second = Place<HXPlayer>("{template: Zeriv, at: [1400, -768]}");
    Step();
    HXStage::ValidateStageListPos(second);
    Step(3);
    // Both are moved before the same step, so neither has a tick's lead in touching the bubble.
    player->position = bubble->position;
    second->position = bubble->position;
    Step();
    ASSERT_TRUE(bubble->Rider());
    // The test does not fix which of the two is caught. It takes whoever is not the rider and
    // checks that this one has not been turned into a ball.
    const HXPlayer& other = bubble->Rider() == player.Get() ? *second : *player;
    EXPECT_FALSE(other.IsIn(&HXPlayer::State_Ball));
}

TEST_F(BubbleTest, AJumpEndsTheRideAtOnce) {
    Play(HXCharacterID::ZERIV, "- {template: NL Rising Bubble, name: Bubble, at: [1200, -600]}");
    const Ref<NLRisingBubble> bubble = FindObject<NLRisingBubble>("Bubble");
    Step(2);
    player->position = bubble->position;
    Step();
    ASSERT_TRUE(bubble->Rider());
    // Z is the jump key here. Two ticks are allowed for the key to be read and the ride to end.
    Press(KeyCode::Z);
    Step(2);
    EXPECT_FALSE(bubble->Rider());
    EXPECT_TRUE(player->IsIn(&HXPlayer::State_InAir));
}

class BubbleMechTest : public MechTest {};

TEST_F(BubbleMechTest, TheMechBurstsItFreeingItsRiderAndItIsBackThreeHundredAndFiftyTicksLater) {
    Drive("", "- {template: NL Rising Bubble, name: Bubble, at: [2400, -600]}");
    const Ref<NLRisingBubble> bubble = FindObject<NLRisingBubble>("Bubble");
    const Ref<HXPlayer> second = Place<HXPlayer>("{template: Zeriv, at: [2600, -768]}");
    Step();
    HXStage::ValidateStageListPos(second);
    Step(3);
    second->position = bubble->position;
    Step();
    ASSERT_EQ(bubble->Rider(), second.Get());
    bubble->state =
        &NLRisingBubble::State_Default;  // as though it met the mech in the frame that it caught her
    // The bubble is brought to the mech with its rider still in it, so the burst comes from
    // contact and not from reaching its height.
    bubble->position = mech->position;
    Step();
    EXPECT_EQ(bubble->state, &NLRisingBubble::State_Burst);
    EXPECT_FALSE(second->IsIn(&HXPlayer::State_Ball)) << "the burst frees its rider";
    // The bubble goes back to its start and the mech 1200 to the left, which keeps them apart
    // while the return is timed.
    bubble->position = bubble->start;
    mech->position += Vec2(-1200, 0);
    const int back = StepUntil([&] { return bubble->state == &NLRisingBubble::State_Default; }, 600);
    // A burst by the mech keeps it away for 350 ticks, against the 50 after it bursts at its
    // height.
    EXPECT_NEAR(back, 350, 3);
}

// Builds a combiner section of any size and keeps references to its cutscene and combiners for the
// tests.
class CombinerTest : public PlayerTest {
protected:
    // Writes count combiners, their counter, the cutscene and its four sequences as one YAML text,
    // plays it and runs the first two ticks. cutsceneFields is appended straight after
    // maxXPosition, so a text that is not empty has to begin with a comma.
    void Start(int count, std::string_view cutsceneFields = "", Vec2 checkpoint = {}) {
        std::string yaml;
        std::string names;
        for (int i = 0; i < count; ++i) {
            // Doubled braces come out as single ones. C0 stands at 1200, C1 at 1350, C2 at 1500
            // and so on, and each uses its own index as door flag.
            yaml += fmt::format(
                "- {{template: BFF Combiner, name: C{}, at: [{}, -780], BFFCombiner: {{doorFlagID: {}}}}}\n",
                i, 1200 + 150 * i, i);
            // Gives "C0, C1, C2" for three: the separator goes before each name but the first, and
            // the result fills the cutscene's list.
            names += fmt::format("{}C{}", i ? ", " : "", i);
        }
        yaml += fmt::format(
            "- {{template: BFF Combiner Counter, name: Counter}}\n"
            "- {{name: Cutscene, BFFCombinerCutscene: {{combiners: [{}], combinerHud: Counter, "
            "combinerHudText: Counter/Count, cutsceneToStart: [S0, S1, S2, S3], maxXPosition: 9000{}}}}}\n",
            names, cutsceneFields);
        // The cutscene names S0 to S3, so all four are written whatever the number of combiners.
        // They start inactive.
        for (int i = 0; i < 4; ++i)
            yaml +=
                fmt::format("- {{name: S{}, HXEventSequence: {{active: false, activateOnEnd: [C0]}}}}\n", i);
        Play(HXCharacterID::ZERIV, yaml);
        // Set after the stage is loaded but before its first tick, so the cutscene finds it there
        // when it first runs. Without an argument it is set to zero, which clears a value left by
        // an earlier test.
        StageCheckpoint::checkpointPos = checkpoint;
        // The references are taken before any tick, because the section may be put away in the
        // first one and could then no longer be found by name.
        cutscene = FindObject<BFFCombinerCutscene>("Cutscene");
        for (int i = 0; i < count; ++i)
            combiners.push_back(FindObject<BFFCombiner>(fmt::format("C{}", i), Inactive::Include));
        Step(2);
    }

    // Drops the hero onto a combiner from just above, moving downward so that he lands on it, and
    // returns as soon as it leaves State_Default or after 30 ticks.
    void StandOn(BFFCombiner& combiner) {
        player->position = combiner.position + Vec2(0, 30);
        player->velocity = {0, -2};
        StepUntil([&] { return combiner.state != &BFFCombiner::State_Default; }, 30);
    }

    Ref<BFFCombinerCutscene> cutscene;
    std::vector<Ref<BFFCombiner>> combiners;
};

TEST_F(CombinerTest, ItsPartsFlyTwentyFortyAndFortyFiveTicksAfterAHeroStepsOnAndItOpensItsDoor) {
    Start(1);
    BFFCombiner& combiner = *combiners[0];
    StandOn(combiner);
    ASSERT_EQ(combiner.state, &BFFCombiner::State_Rise);
    // -1 marks a part that has not left yet, so the tick of its first movement is written once and
    // then kept.
    std::vector<int> flights(combiner.groundParts.Count(), -1);
    int tick = 0;
    while (combiner.state == &BFFCombiner::State_Rise && tick < 300) {
        // Held far away on every tick: once stepped on, the combiner must finish without him.
        player->position = {400, kFloor + 20};
        Step();
        ++tick;
        for (int i = 0; i < combiner.groundParts.Count(); ++i) {
            if (flights[i] < 0 && combiner.movementTimer[i] > 0) flights[i] = tick;
        }
    }
    // Each part leaves on the tick after the clock passes its mark: 20, then 40, then 5 more.
    EXPECT_THAT(flights, testing::ElementsAre(21, 42, 48));
    EXPECT_EQ(combiner.state, &BFFCombiner::State_FlyAway);
    // C0 was written with doorFlagID 0, so flag 0 is the one it has to set.
    EXPECT_TRUE(HXSaveManager::stageDoorFlags[0]);
    EXPECT_FALSE(combiner.colliderPlatform->IsEnabled());
}

TEST_F(CombinerTest, TheCounterReadsThoseFlownFiftyTicksAndTheLastGivesEveryHeroALongGuard) {
    Start(5);
    for (int i = 0; i < 3; ++i) {
        // Put into flight by hand with the timer at 51, just past the fifty ticks from which the
        // counter includes them.
        combiners[i]->state = &BFFCombiner::State_FlyAway;
        combiners[i]->genericTimer = 51;
    }
    Step();
    EXPECT_EQ(cutscene->combinerHudText->Text(), "3/5");
    // The fourth is rising but not yet flown. It no longer waits to be stepped on, which makes the
    // fifth the last one.
    combiners[3]->state = &BFFCombiner::State_Rise;
    StandOn(*combiners[4]);
    // The 2 allows for ticks that have already run off the guard since it was given.
    EXPECT_GE(player->invincibilityTime, BFFCombinerCutscene::kLastOneGuard - 2);
    EXPECT_GE(player->flash.time, BFFCombinerCutscene::kLastOneGuard - 2);
}

TEST_F(CombinerTest, ARestartBeyondItsEndPutsTheWholeSectionAwayInItsFirstStep) {
    // The checkpoint's x of 9500 lies past the cutscene's maxXPosition of 9000, so the section
    // counts as already done.
    Start(3, "", {9500, -700});
    EXPECT_FALSE(FindObject<BFFCombinerCutscene>("Cutscene"));
    EXPECT_FALSE(FindObject<Object>("Counter"));
    // Combiners are moved out of the stage rather than looked up again, so their position is read
    // through the references taken in Start.
    for (const Ref<BFFCombiner>& combiner : combiners) EXPECT_LT(combiner->position.x, 0);
    // checkpointPos is static, so it is cleared here or the next test would begin beyond the
    // section too.
    StageCheckpoint::checkpointPos = {};
}

TEST_F(CombinerTest, TheLocatorPointsOnlyAtCombinersStillWaiting) {
    Start(2);
    // Each pointer matches the combiner at the same index. Both begin inactive, so an active one
    // below must have been switched on by the locator.
    const Ref<BFFCombinerLocator> locator = Place<BFFCombinerLocator>(
        "{template: BFF Combiner Locator, at: [600, -780], BFFCombinerLocator: {combiners: [C0, C1], "
        "pointers: [P0, P1]}, children: [{name: P0, active: false, SpriteRenderer: {sprite: Locator "
        "Pointer}}, "
        "{name: P1, active: false, SpriteRenderer: {sprite: Locator Pointer}}]}");
    Step();
    HXStage::ValidateStageListPos(locator);
    // C1 is put away before the hero arrives, so the locator has one waiting combiner and one to
    // skip.
    HXStage::DestroyStageObject(combiners[1].Get());
    player->position = locator->position + Vec2(0, 30);
    StepUntil([&] { return locator->pointing; }, 30);
    ASSERT_TRUE(locator->pointing);
    // Time for the pointers to grow to their full scale of 1 and settle at their distance.
    Step(10);
    EXPECT_TRUE(locator->pointers[0]->object->IsActive());
    EXPECT_FALSE(locator->pointers[1]->object->IsActive()) << "one put away lies at x -999";
    // The locator at 600 and C0 at 1200 share the height -780, so the pointer's whole offset of 96
    // lies along x.
    EXPECT_NEAR(locator->pointers[0]->object->LocalPosition().x, 96, 2) << "towards C0, to its right";
    EXPECT_FLOAT_EQ(locator->pointerScale, 1);
    // Counter-clockwise turns are positive: from right to up is 90, from right to down is -90.
    EXPECT_NEAR(BFFCombinerLocator::SignedAngle({1, 0}, {0, 1}), 90, 0.01f);
    EXPECT_NEAR(BFFCombinerLocator::SignedAngle({1, 0}, {0, -1}), -90, 0.01f);
}

}  // namespace
}  // namespace headlong
