/*
 * Drives a simulated hero onto hang bars, swings, lifts, a chair, wire trees and logs, and checks
 * when they take hold, how they carry and how they let go. Tests load a small stage from YAML,
 * then alternate input or direct writes to the player's state with counted steps, so most
 * expectations are exact in ticks. A grab shows on both sides: the gimmick holds a rider, while
 * the player has a matching state or target. Sounds pile up in one list during a test, which is
 * why counts of them grow rather than start afresh.
 */
#include <algorithm>

#include "engine/animation/animator.hpp"
#include "game/gimmicks/breakables/hx_breakable.hpp"
#include "game/gimmicks/hazards/proto_pincer_ball.hpp"
#include "game/gimmicks/swings/bar_lift.hpp"
#include "game/gimmicks/swings/falling_log.hpp"
#include "game/gimmicks/swings/fragile_hang_bar.hpp"
#include "game/gimmicks/swings/swing_bar.hpp"
#include "game/gimmicks/swings/wire_tree.hpp"
#include "game/runtime/hx_resources.hpp"
#include "support/player_test.hpp"

namespace headlong {
namespace {

class SwingsTest : public PlayerTest {
protected:
    /// Puts the hero in the air at `at`, moving at `velocity`.
    void FlyAt(Vec2 at, Vec2 velocity) {
        // State goes in last, so a test that wants a flying hero who is hurt must set State_Hurt
        // after this call, not before it. Clearing onGround belongs with the state, since the
        // gimmicks here are meant to meet a hero who is off the ground.
        player->position = at;
        player->velocity = velocity;
        player->onGround = false;
        player->state = &HXPlayer::State_InAir;
    }
    // Counts exact names over the whole list, so a sound from an earlier grab in the same test is
    // still included.
    int Count(std::string_view sound) const {
        return static_cast<int>(std::ranges::count(soundsPlayed, sound));
    }
    static void Pause() { HXStage::SetStageRunning(false, false); }
    static void Resume() { HXStage::SetStageRunning(true, false); }
};

// The bar's hundred ticks are spent over two grabs: about sixty in the first and the remaining
// forty in the second. Letting go neither refills the count nor runs it down.
TEST_F(SwingsTest, AFragileBarCreaksAtFiftyTicksBreaksAtAHundredOverTwoGrabsAndComesBack) {
    Play(HXCharacterID::ZERIV, "- {template: Fragile Hang Bar, at: [1000, -700]}");
    const auto bar = FragileHangBar::Active().First();
    Tap(kJump);
    StepUntil([&] { return bool(bar->targetPlayer); }, 60);
    EXPECT_TRUE(player->IsIn(&HXPlayer::State_Hanging));
    EXPECT_EQ(player->targetGimmick.Get(), bar.Get());
    // The step that made the grab is already the first tick of hanging, so 48 more make 49 and the
    // creak must still be missing; the next step is the fiftieth.
    Step(48);
    EXPECT_EQ(Count("Fragile Creak"), 0);
    Step();
    EXPECT_EQ(Count("Fragile Creak"), 1);
    EXPECT_LT(bar->position.y, -700);  // It sags.
    Step(9);                           // Sixty ticks of hanging.
    Tap(kJump);
    Step();
    EXPECT_FALSE(bar->targetPlayer);
    EXPECT_FALSE(player->IsIn(&HXPlayer::State_Hanging));

    // It refuses a grab for fifty ticks, though the hero rises through it.
    for (int i = 0; i < 40; ++i) {
        // Checked on each tick rather than once at the end, so a short grab that lets go again
        // cannot slip through, and the failure names the tick.
        Step();
        ASSERT_FALSE(bar->targetPlayer) << i;
    }
    StepUntil([&] { return player->onGround; }, 120);
    Tap(kJump);
    StepUntil([&] { return bool(bar->targetPlayer); }, 60);
    // A hundred ticks less the sixty already hung leaves forty. The margin of 2 allows for the
    // steps on which the grab and the release fall.
    const int ticks =
        StepUntil([&] { return bar->state == HXObjectState(&FragileHangBar::State_Fall); }, 100);
    EXPECT_NEAR(ticks, 40, 2);
    EXPECT_FALSE(player->IsIn(&HXPlayer::State_Hanging));
    EXPECT_EQ(Count("Fragile Snap"), 1);
    // The bar has to go on running its states while the hero is 3000 pixels away, which the next
    // steps rely on.
    EXPECT_EQ(bar->activationMode, ALWAYS_ACTIVE);

    // Out of sight it waits; once its place has been away from the view and comes back, so does it.
    player->position.x = 4000;
    StepUntil([&] { return bar->state == HXObjectState(&FragileHangBar::State_Inactive); }, 600);
    // An hour-glass of 60 further ticks with the hero still away: the bar must not return merely
    // because time has passed.
    Step(60);
    EXPECT_NE(bar->state, HXObjectState(&FragileHangBar::State_Default));
    player->position.x = 1000;
    StepUntil([&] { return bar->state == HXObjectState(&FragileHangBar::State_Default); }, 600);
    // A returned bar must be as good as new: at its placed height without the sag, with the full
    // hundred ticks and at normal scale.
    EXPECT_EQ(bar->position, Vec2(1000, -700));
    EXPECT_EQ(bar->fallTime, 100);
    EXPECT_EQ(bar->object->LocalScale(), Vec3(1));
}

// Guarding leaves the hang by another way than jumping, so the bar has to notice by itself that
// its rider has gone.
TEST_F(SwingsTest, AFragileBarForgetsARiderWhoLetGoByGuarding) {
    Play(HXCharacterID::ZERIV, "- {template: Fragile Hang Bar, at: [1000, -700]}");
    const auto bar = FragileHangBar::Active().First();
    Tap(kJump);
    StepUntil([&] { return bool(bar->targetPlayer); }, 60);
    Tap(kGuard);
    Step();
    EXPECT_FALSE(bar->targetPlayer);
    // Taken right after the release and compared exactly later: if the bar still counted a rider,
    // it would go on sagging during the hero's fall.
    const float sag = bar->position.y;
    StepUntil([&] { return player->onGround; }, 120);
    EXPECT_EQ(bar->position.y, sag);  // Nobody weighs on it any more.
    // A bar that had kept its rider would pin the hero to the hanging place 32 pixels below it.
    EXPECT_NE(player->position, bar->position + Vec2(0, -32));
}

// Follows one swing through a grab, a jump off, the ten ticks in which it refuses a rider, a
// second grab and a release through being hurt.
TEST_F(SwingsTest, ASwingBarHoldsItsRiderUnderTheBarAndAJumpLetsGoForTenTicks) {
    Play(HXCharacterID::ZERIV, "- {template: Swing Bar, at: [1000, -600]}");
    const auto swing = SwingBarBasic::Active().First();
    Step(30);
    EXPECT_FALSE(swing->Rider());
    FlyAt(Vec2(swing->bar->Position()), {});
    Step();
    ASSERT_TRUE(swing->Rider());
    EXPECT_EQ(player->targetGimmick.Get(), swing.Get());
    EXPECT_EQ(Count("Swing Grab"), 1);
    Step(20);
    const Vec2 bar(swing->bar->Position());
    const float turn = swing->angle * kDegToRad;
    // The rider hangs 34 pixels from the bar, turned by the swing's angle. At 0 degrees that is
    // straight below, (0, -34); at 30 degrees it is about (17, -29.4).
    EXPECT_NEAR(player->position.x, bar.x + 34 * std::sin(turn), 1);
    EXPECT_NEAR(player->position.y, bar.y - 34 * std::cos(turn), 1);
    EXPECT_EQ(swing->activationMode, ALWAYS_ACTIVE);
    Tap(kJump);
    Step();
    EXPECT_FALSE(swing->Rider());
    EXPECT_FALSE(player->targetGimmick);
    EXPECT_TRUE(player->IsIn(&HXPlayer::State_InAir));
    EXPECT_EQ(swing->dismountTimer, 10);
    // Nine of the ten ticks pass here, leaving one. That is why the second grab below is given two
    // steps: the first may still be spent on the timer.
    Step(9);
    EXPECT_FALSE(swing->Rider());

    // One that is hurt off it is forgotten, and keeps nothing of the swing.
    FlyAt(Vec2(swing->bar->Position()), {});
    Step(2);
    ASSERT_TRUE(swing->Rider());
    // The state is set by hand in place of a real hit, so the swing can learn of it only by
    // looking at its rider's state on the next step.
    player->state = &HXPlayer::State_Hurt;
    player->position += Vec2(-80, 0);  // Knocked back.
    Step();
    EXPECT_FALSE(swing->Rider());
    EXPECT_FALSE(player->targetGimmick);
    // While ridden the swing was ALWAYS_ACTIVE; losing the rider must also give back the
    // range-bound mode, or it would run on with the hero far away.
    EXPECT_EQ(swing->activationMode, XY_RANGE);
}

TEST_F(SwingsTest, AFancySwingTakesTheGrabbersSpeedButAtLeastTen) {
    Play(HXCharacterID::ZERIV, "- {template: Fancy Swing Bar, at: [1000, -500]}");
    const auto swing = SwingBarBasic::Active().First();
    // The grab's push is divided by this length, so a longer rope turns more slowly: a push of 10
    // gives 5 on a rope of length 2 and 2.5 on one of length 4.
    const float rope = swing->segmentHeight * static_cast<float>(swing->numSegments) / 64;
    struct Case {
        float speedX;
        float push;
    };
    // A grab without sideways speed counts as one to the right, so 0 gives 10. 5 is raised to 10
    // and -3 becomes -10, keeping its direction, while 12 and -9 are used as they are.
    for (const Case c : {Case{0, 10}, Case{5, 10}, Case{-3, -10}, Case{12, 12}, Case{-9, -9}}) {
        // One swing serves all the cases, so the turn and the refusal timer left by the previous
        // rider have to be cleared before the next grab.
        swing->angularVelocity = swing->angle = 0;
        swing->dismountTimer = 0;
        const Vec2 bar(swing->bar->Position());
        FlyAt(bar, {c.speedX, 0});
        Step();
        ASSERT_TRUE(swing->Rider()) << c.speedX;
        EXPECT_NEAR(swing->angularVelocity, c.push / rope, 0.01) << c.speedX;
        Tap(kJump);
        Step();
        ASSERT_FALSE(swing->Rider());
    }
}

TEST_F(SwingsTest, TheWeightLiftCatchesOnlyAFallingPlayerThatMayHang) {
    Play(HXCharacterID::ZERIV, "- {template: Bar Lift, at: [1000, -640]}");
    struct Case {
        std::string_view what;
        float y;
        float speedY;
        bool caught;
    };
    // The later cases differ from the first in one thing only, so a wrong result points at a
    // single condition. The hero hangs 72 below the lift, at -712: a fall from -706 is near enough
    // to be caught, one from -700 is not.
    for (const Case c : {Case{"falling", -706, -1, true}, Case{"rising", -706, 1, false},
                         Case{"too high", -700, -1, false}, Case{"holding Down", -706, -1, false},
                         Case{"just let go", -706, -1, false}, Case{"hurt", -706, -1, false}}) {
        ReleaseAll();
        if (c.what == "holding Down") Hold(kDown);
        Step();
        FlyAt({1000, c.y}, {0, c.speedY});
        // Written in all cases, not just the one it is for, so that a release in an earlier case
        // cannot block a later catch.
        player->barTimer = c.what == "just let go" ? 5 : 0;
        // Has to follow FlyAt, which would put the hero back into State_InAir.
        if (c.what == "hurt") player->state = &HXPlayer::State_Hurt;
        Step();
        EXPECT_EQ(player->IsIn(&HXPlayer::State_Hanging), c.caught) << c.what;
        // Takes the hero off the lift by force and back to the start, then gives the lift 30 ticks
        // without a rider before the next case.
        player->state = &HXPlayer::State_InAir;
        player->targetGimmick = nullptr;
        player->position = kStart;
        Step(30);
    }
}

TEST_F(SwingsTest, ARiderOfTheWeightLiftIsCarriedToTheEndAndTheLiftRollsBackWhenLetGo) {
    Play(HXCharacterID::ZERIV, "- {template: Bar Lift, at: [1000, -640]}");
    const auto lift = BarLift::Active().First();
    Tap(kJump);
    StepUntil([&] { return player->IsIn(&HXPlayer::State_Hanging); }, 60);
    // The lift stands at -640 and its rider hangs 72 lower, so the catch snaps the hero to exactly
    // -712.
    EXPECT_EQ(player->position.y, -712);
    // currentPos runs from 0 at the lift's placed position to 1 at the far end of its track.
    StepUntil([&] { return lift->currentPos == 1; }, 600);
    EXPECT_NEAR(player->position.y, lift->position.y - 72, 1);
    EXPECT_EQ(lift->activationMode, ALWAYS_ACTIVE);
    // Down is held through the jump because the lift refuses a hero who holds it; otherwise the
    // falling hero could be caught again.
    Hold(kDown);
    Tap(kJump);
    Release(kDown);
    StepUntil([&] { return lift->currentPos == 0; }, 900);
    EXPECT_EQ(lift->position, Vec2(1000, -640));
    EXPECT_EQ(lift->activationMode, XY_RANGE);
}

TEST_F(SwingsTest, ASwingLiftThrowsItsRiderWithItsOwnSpeedAndGivesBackOneThatWasHurtOrPaused) {
    Play(HXCharacterID::ZERIV, "- {template: Swing Lift, at: [1000, -640]}");
    const auto lift = BarLift::Active().First();
    Tap(kJump);
    StepUntil([&] { return player->IsIn(&HXPlayer::State_Ball); }, 60);
    Step(20);
    // After 20 ticks the lift has reached its speed of 6 pixels a tick, the number that the pause
    // and the throw below are measured against.
    EXPECT_NEAR(lift->accel, 6, 0.01);
    EXPECT_LT(lift->angle, -10);  // Tilted by its speed.

    // Paused in the middle, the ride waits with its rider.
    const Vec2 before = lift->position;
    Pause();
    Step(30);
    Resume();
    Step();
    // Of the 31 steps since the position was noted, 30 were paused, so the lift may have moved for
    // just one: 6 pixels, not 186.
    EXPECT_NEAR(lift->position.x, before.x + 6, 0.01);
    EXPECT_TRUE(player->IsIn(&HXPlayer::State_Ball));

    Tap(kJump);
    // The press alone changes nothing; the lift acts on it during the following step.
    EXPECT_TRUE(player->IsIn(&HXPlayer::State_Ball));
    Step();
    EXPECT_TRUE(player->IsIn(&HXPlayer::State_InAir));
    EXPECT_NEAR(player->velocity.x, 6, 0.01);  // Not swinging yet: no swing speed.
    EXPECT_GT(player->velocity.y, 0);
    EXPECT_FALSE(lift->ride.Rider());
    // The hero is still close to the lift after the throw, so without a refusal time the lift
    // would take its rider straight back.
    for (int i = 0; i < 19; ++i) {
        Step();
        ASSERT_FALSE(lift->ride.Rider()) << i;
    }

    // One that is hurt on it is let go, and the lift goes home.
    lift->dismountTimer = 0;
    player->barTimer = 0;
    FlyAt(lift->position + Vec2(0, -56), {});
    Step();
    ASSERT_TRUE(lift->ride.Rider());
    player->state = &HXPlayer::State_Hurt;
    Step();
    EXPECT_FALSE(lift->ride.Rider());
    StepUntil([&] { return lift->currentPos == 0; }, 900);
}

TEST_F(SwingsTest, ASwingLiftSwingsAtTheEndTowardsItsTrackAndSettles) {
    // A track of 200 pixels brings the lift to its end soon, and the swinging starts only there.
    Play(HXCharacterID::ZERIV, "- {template: Swing Lift, at: [1000, -640], BarLift: {endPoint: [200, 0]}}");
    const auto lift = BarLift::Active().First();
    Tap(kJump);
    StepUntil([&] { return lift->swinging; }, 200);
    EXPECT_EQ(lift->angleSpeed, 3);
    float largest = 0;
    StepUntil(
        [&] {
            // The condition runs on each step, so it also records the widest swing on the way. It
            // cannot hold at the outset, because angleSpeed has just been checked to be 3.
            largest = std::max(largest, std::abs(lift->angle));
            return lift->angle == 0 && lift->angleSpeed == 0;
        },
        900);
    EXPECT_GT(largest, 8);
}

TEST_F(SwingsTest, AHeroWhoStandsIdleInAChairSitsFacingItButOneWhoWalksThroughDoesNot) {
    Play(HXCharacterID::ZERIV, "- {template: Chair, at: [1300, -800], Chair: {direction: FACING_LEFT}}");
    Hold(kRight);
    StepUntil([&] { return player->position.x > 1400; }, 200);
    Release(kRight);
    EXPECT_FALSE(player->Shows({"Sit", "Sit_Loop"}));
    Hold(kLeft);
    StepUntil([&] { return player->position.x < 1310; }, 200);
    Release(kLeft);
    // Waits out the slide, so that the half second of standing that follows is real idling, only
    // too short for the chair.
    StepUntil([&] { return player->groundVel == 0; }, 120);
    // Turned away from the chair's own direction on purpose: the later check for FACING_LEFT then
    // proves that sitting down turned the hero.
    player->direction = FACING_RIGHT;
    Step(30);
    EXPECT_FALSE(player->Shows({"Sit", "Sit_Loop"}));
    player->position.x = 1300;
    // Set just past 300 ticks, instead of stepping through five seconds.
    player->idleTimer = 301;  // Five seconds idle.
    Step(2);
    EXPECT_TRUE(player->Shows({"Sit", "Sit_Loop"}));
    EXPECT_EQ(player->direction, FACING_LEFT);
    Step(30);
    EXPECT_EQ(player->animator->StateName(), "Sit_Loop");
}

TEST_F(SwingsTest, AWireTreeCatchesOnlyAPlayerFlyingAwayFromItFast) {
    Play(HXCharacterID::ZERIV, "- {template: Wire Tree, at: [1300, -800]}");
    const auto tree = WireTree::Active().First();
    struct Case {
        float offsetX;
        float speedX;
        bool caught;
    };
    // Caught means that offset and speed have the same sign and the speed is high enough: 10 with
    // 6 flies away to the right, 10 with -6 flies back towards the trunk, and 10 with 2 is too
    // slow. The refused cases come first, while the tree has not yet held anyone.
    for (const Case c : {Case{10, 2, false}, Case{10, -6, false}, Case{-10, 6, false}, Case{10, 6, true},
                         Case{-10, -6, true}}) {
        FlyAt({1300 + c.offsetX, -620}, {c.speedX, 0});
        Step();
        EXPECT_EQ(tree->targetPlayer.Get() == player.Get(), c.caught) << c.offsetX << " " << c.speedX;
        if (!c.caught) continue;
        EXPECT_TRUE(player->IsIn(&HXPlayer::State_Ball));
        // It spirals down and is set down at the trunk's side, or flies off; either way it is its own again.
        StepUntil([&] { return !bool(tree->targetPlayer); }, 600);
        EXPECT_FALSE(player->IsIn(&HXPlayer::State_Ball));
        StepUntil([&] { return tree->state == HXObjectState(&WireTree::State_Default); }, 600);
        // The tree is free again but still holds off a new catch for a while, so landing and 20
        // more ticks pass before the next case.
        EXPECT_GT(tree->touchTimer, 8);
        StepUntil([&] { return player->onGround; }, 300);
        Step(20);
    }
}

TEST_F(SwingsTest, AWireTreeFlingsAHurtRiderAndAJumpThrowsOneOff) {
    Play(HXCharacterID::ZERIV, "- {template: Wire Tree Swing, at: [1300, -800]}");
    const auto tree = WireTree::Active().First();
    FlyAt({1310, -600}, {8, 0});
    Step(12);
    ASSERT_EQ(tree->targetPlayer.Get(), player.Get());
    EXPECT_EQ(player->currentAnimation, "Swing");
    // A rider on the swing is laid on its side; the release must set this back to 0, or the hero
    // would fly on turned.
    EXPECT_EQ(player->angle, -90);
    player->state = &HXPlayer::State_Hurt;
    Step();
    EXPECT_FALSE(tree->targetPlayer);
    EXPECT_EQ(player->angle, 0);

    // Both are needed: the tree can be back in State_Default while touchTimer still makes it
    // refuse a grab.
    StepUntil([&] { return tree->state == HXObjectState(&WireTree::State_Default) && tree->touchTimer <= 0; },
              600);
    player->state = &HXPlayer::State_InAir;
    FlyAt({1310, -600}, {8, 0});
    Step(6);
    ASSERT_EQ(tree->targetPlayer.Get(), player.Get());
    Tap(kJump);
    // Read before the step that throws the hero. The swing turns on by about 4 degrees in that
    // step, so from 26 degrees the expected sideways speed is sin(30) * 8 = 4.
    const float angle = tree->swingAngle;
    Step();
    EXPECT_FALSE(tree->targetPlayer);
    EXPECT_TRUE(player->IsIn(&HXPlayer::State_InAir));
    EXPECT_GT(player->velocity.y, 0);
    EXPECT_NEAR(player->velocity.x, std::sin((angle + 4) * kDegToRad) * 8, 2);
}

TEST_F(SwingsTest, ALogThatAHeroWalksIntoTopplesAndRestsOneStepPastItsAngle) {
    Play(HXCharacterID::ZERIV, "- {template: Falling Log, at: [1200, -800]}");
    Hold(kRight);
    Step(60);
    Release(kRight);
    const auto log = FallingLog::Active().First();
    ASSERT_TRUE(log);
    StepUntil([&] { return log->state == HXObjectState(&FallingLog::State_Ground); }, 600);
    // The log turns in steps and stops after the one that carries it past 0, so it rests slightly
    // below 0 and not exactly on it.
    EXPECT_LT(log->angle, 0);
    EXPECT_GE(log->angle, -3);
    EXPECT_EQ(Count("Log Creak"), 1);
    EXPECT_EQ(Count("Log Slam"), 1);
    // Once down, the log counts as a platform for whatever looks at its tag.
    EXPECT_EQ(log->object->tag, HXResources::STR_TAG_TERRAINPLATFORM);
}

TEST_F(SwingsTest, AStruckLogIgnoresAStandingHeroButTheRollingBallFellsItWithItsTree) {
    // The ball wakes behind the hero once it reaches the first log.
    Play(HXCharacterID::ZERIV,
         "- {template: Rolling Ball, at: [300, -756], ProtoPincerBall: {detectionOffset: [1000, 0], endX: "
         "4000}}\n"
         "- {template: Wire Tree, name: Tree, at: [2700, -800]}\n"
         "- {template: Struck Falling Log, name: Treed, at: [1300, -800], FallingLog: {parentTree: Tree}}\n"
         "- {template: Struck Falling Log, name: Lone, at: [1750, -800]}");
    // The logs lie far ahead and may still be inactive, so the search has to include inactive
    // objects.
    const auto treed = FindObject<FallingLog>("Treed", Inactive::Include);
    const auto lone = FindObject<FallingLog>("Lone", Inactive::Include);
    const auto ball = ProtoPincerBall::Active().First();
    Hold(kRight);
    Step(60);
    Release(kRight);
    // Running at it has no effect on this kind of log, unlike the plain one in the test before.
    EXPECT_EQ(treed->state, HXObjectState(&FallingLog::State_Default));

    StepUntil([&] { return treed->state != HXObjectState(&FallingLog::State_Default); }, 300);
    EXPECT_EQ(treed->state, HXObjectState(&FallingLog::State_Fall));
    // Striking the log makes the ball itself pause for some ticks.
    EXPECT_GT(ball->hitStun, 3);
    Step();
    // The parent tree goes one tick after the log starts to fall. The further step gives the stage
    // a chance to trip over a tree that was still listed.
    EXPECT_EQ(CountActive<WireTree>(), 0);
    Step();
    EXPECT_EQ(logged.Count("has been destroyed"), 0);  // It left the stage's lists before the scene.

    // One without a tree falls all the same.
    StepUntil([&] { return lone->state != HXObjectState(&FallingLog::State_Default); }, 300);
    EXPECT_EQ(lone->state, HXObjectState(&FallingLog::State_Fall));
}

TEST_F(SwingsTest, ALogHeldByABreakableDropsAndTopplesOnceItBreaks) {
    Play(HXCharacterID::ZERIV,
         "- {template: Breakable Block, name: Prop, at: [1300, -776]}\n"
         "- {template: Great Falling Log, at: [1280, -752], FallingLog: {parentBreakable: Prop}}");
    const auto log = FallingLog::Active().First();
    const auto block = HXBreakable::Active().First();
    Step(10);
    EXPECT_EQ(log->state, HXObjectState(&FallingLog::State_Default));
    block->Hit(0);
    Step();
    EXPECT_EQ(log->state, HXObjectState(&FallingLog::State_TreeHit));
    StepUntil([&] { return log->state == HXObjectState(&FallingLog::State_Fall); }, 120);
    // Breaking the block first lets the log drop upright from -752 to -800, 48 pixels, in
    // State_TreeHit; only from there does it topple.
    EXPECT_EQ(log->position.y, -800);
    StepUntil([&] { return log->state == HXObjectState(&FallingLog::State_Ground); }, 600);
    // One slam for the end of the drop and one for the end of the fall, where a log that stood on
    // the ground makes just one.
    EXPECT_EQ(Count("Log Slam"), 2);
}

}  // namespace
}  // namespace headlong
