/*
 * Plays the gorge's rides one at a time on a flat test floor and checks when each catches a hero,
 * how it carries him and with what speed it lets go. The tests put the hero in the air at a spot
 * measured from the ride, step the game and poll the ride's TargetPlayer, which is null while it
 * is free. Most rides hold him in State_Ball, so leaving that state marks a proper release. One
 * table-driven test sends two heroes into five of the rides together, and the last feeds faulty
 * templates to the content checker.
 */
#include <fmt/ranges.h>
#include <gmock/gmock.h>

#include <cmath>

#include "engine/physics/collider.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/stage_objects/tg/tg_slingshot.hpp"
#include "game/stage_objects/tg/tg_spiral_slide.hpp"
#include "game/stage_objects/tg/tg_tilt_raft.hpp"
#include "game/stage_objects/tg/tg_trampoline_hangbar.hpp"
#include "game/stage_objects/tg/tg_trebuchet.hpp"
#include "game/stage_objects/tg/tg_water_wheel.hpp"
#include "game/stage_objects/tg/tg_waterfall.hpp"
#include "support/player_test.hpp"

namespace headlong {
namespace {

using testing::HasSubstr;

// False for NaN as well as for infinity, so a division by zero in a ride's path shows up in the
// rider's position.
bool IsFinite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

/// The gorge's rides on the test floor, whose ground is at -800.
class TorrentRidesTest : public PlayerTest {
protected:
    template <class Ride>
    Ride& PlayWith(std::string_view objects) {
        Play(HXCharacterID::ZERIV, objects);
        // Inactive objects are searched too, since a ride far from the view may not be running
        // yet.
        const Ref<Ride> ride = FindFirst<Ride>(Inactive::Include);
        // An ASSERT cannot be used here, because it returns without a value and this function has
        // to return a reference.
        EXPECT_TRUE(ride);
        return *ride;
    }

    /// A second Zeriv on the floor, registered as a player of the stage.
    Ref<HXPlayer> SecondHero() {
        // At -768 the hero's middle is 32 above the floor at -800.
        const Ref<HXPlayer> second = Place<HXPlayer>("{template: Zeriv, at: [900, -768]}");
        Step();
        // Registration comes a tick after placing, and the count below confirms that the stage now
        // runs both heroes.
        HXStage::ValidateStageListPos(second);
        Step(5);
        EXPECT_EQ(HXPlayer::Active().Count(), 2);
        return second;
    }

    /// A spiral whose top deck the hero has just rolled onto, going right.
    TGSpiralSlide& RollOntoTheSpiral() {
        TGSpiralSlide& spiral =
            PlayWith<TGSpiralSlide>("- {template: Spiral Slide, name: Ride, at: [1600, -800]}");
        // Starts 200 to the left of the spiral and 440 above its base, then runs right until the
        // slide takes him.
        Put(*player, {1400, -360});
        Hold(kRight);
        StepUntil([&] { return spiral.TargetPlayer() != nullptr; }, 120);
        Release(kRight);
        return spiral;
    }

    /// Puts the hero at `at`, still, in the air, so that it is met by whatever lies there.
    static void Put(HXPlayer& hero, Vec2 at, Vec2 velocity = {}) {
        // Ground contact is dropped along with the position, otherwise the hero could still be
        // tied to the collider he stood on before. Returning to the general state last also takes
        // him out of a ride's roll.
        hero.position = at;
        hero.velocity = velocity;
        hero.onGround = false;
        hero.colliderGround = nullptr;
        hero.ReturnToGeneralState(false);
    }
};

// A stream traced down a long even ramp: 32 pixels to a step on the level, a little less on the slope.
constexpr std::string_view kLongRamp =
    "- {template: Earth Terrain, at: [1600, -300], PathTerrain: {path: 'by 4400 -480, by 0 -200, by -4400 0, "
    "close'}}\n"
    "- {template: Torrent Stream, name: Stream, at: [1620, -200]}\n";

TEST_F(TorrentRidesTest, AStreamTracesItsCourseDownTheGroundAndStopsAtAHundredAndOnePoints) {
    const TGWaterfall& stream = PlayWith<TGWaterfall>(kLongRamp);
    // The cap has to be what ends this course: a hundred steps of at most 32 cover no more than
    // 3200 across, and the ramp is 4400 wide.
    ASSERT_EQ(stream.points.Count(), TGWaterfall::kMostPoints);
    // Begins with the second pair, because point 0 is the stream's own top and the drop from there
    // to the ground is not part of the slope.
    for (int i = 2; i < stream.points.Count(); ++i) {
        EXPECT_GT(stream.points[i].x, stream.points[i - 1].x) << i;
        EXPECT_LT(stream.points[i].y, stream.points[i - 1].y) << i;
    }
    // There is one touch box for each stretch between two neighbouring check points, hence one
    // fewer than the points.
    EXPECT_EQ(stream.hbTouch.Count(), stream.distCheckPoints.Count() - 1);
}

TEST_F(TorrentRidesTest, ARideSpeedsUpFromFiveToTwentyInNinetyTicksAndTheStreamWaitsThirtyAfterAJumpOff) {
    TGWaterfall& stream = PlayWith<TGWaterfall>(kLongRamp);
    const Vec2 onIt = stream.distCheckPoints[4];
    Put(*player, onIt);
    StepUntil([&] { return stream.TargetPlayer() != nullptr; }, 5);
    ASSERT_EQ(stream.TargetPlayer(), player.Get());
    EXPECT_TRUE(player->IsIn(&HXPlayer::State_Ball));
    EXPECT_EQ(stream.speed, 5);
    // From 5 to 20 in 90 ticks is a sixth a tick: after 89 ticks the speed is about 19.83, just
    // under the bound, and the next brings it to 20.
    Step(89);
    EXPECT_LT(stream.speed, 19.9f);
    Step();
    EXPECT_NEAR(stream.speed, 20, 1e-4f);
    // One tick beyond the climb shows the cap; without it the speed would be about 20.17.
    Step();
    EXPECT_EQ(stream.speed, 20);
    EXPECT_TRUE(IsFinite(player->position));
    Tap(kJump);
    Step();
    EXPECT_EQ(stream.TargetPlayer(), nullptr);
    EXPECT_FALSE(player->IsIn(&HXPlayer::State_Ball));
    EXPECT_GT(player->velocity.x, 15);
    EXPECT_EQ(stream.waitTime, TGWaterfall::kRecatchTicks);
    // He is put straight back on the stream while it waits. After 28 of the 30 ticks he must still
    // be free, and three more carry the count past its end.
    Put(*player, onIt);
    Step(28);
    EXPECT_EQ(stream.TargetPlayer(), nullptr) << "still waiting";
    Step(3);
    EXPECT_EQ(stream.TargetPlayer(), player.Get());
}

// On open level ground a course ends ahead of the stream where the cast would reach, and with nothing under
// its top there is no stream at all; either way the course never runs off to the origin.
TEST_F(TorrentRidesTest, AStreamThatMeetsNothingEndsWhereItsCastReachesAndWithoutGroundHasNoCourse) {
    TGWaterfall& level = PlayWith<TGWaterfall>(
        "- {template: Torrent Stream, name: Level, at: [1500, -600]}\n"
        "- {template: Torrent Stream, name: Groundless, at: [9000, -600]}\n");
    ASSERT_GE(level.points.Count(), 3);
    EXPECT_TRUE(level.ignoreLastPoint);
    const Vec2 end = level.points[level.points.Count() - 1];
    EXPECT_GT(end.x, 1500);
    // The end point lies 1 above the floor at -800.
    EXPECT_EQ(end.y, -799);
    const Ref<TGWaterfall> groundless = FindObject<TGWaterfall>("Groundless", Inactive::Include);
    // The single point left is the top itself, and one point makes no stretch to put a touch box
    // on.
    EXPECT_EQ(groundless->points.Count(), 1);
    EXPECT_TRUE(groundless->hbTouch.empty());
}

TEST_F(TorrentRidesTest, AStretchAtFortyFiveDegreesCatchesARiderWithoutLosingItsPlace) {
    TGWaterfall& stream =
        PlayWith<TGWaterfall>("- {template: Torrent Stream, name: Stream, at: [1500, -600]}\n");
    // The traced course is replaced by twelve points, each 40 right of and 40 below the last, so
    // that across and down are exactly equal on every stretch. The end is not an open one here, so
    // the last point counts.
    stream.points.clear();
    stream.ignoreLastPoint = false;
    for (int i = 0; i < 12; ++i)
        stream.points.push_back(Vec2(1500, -500) + Vec2(40, -40) * static_cast<float>(i));
    // Check points, touch boxes and bounds are worked out from the points, so they have to be
    // rebuilt after the points are changed by hand, before the hero is put on.
    stream.SetUpWaypoints();
    stream.SetActivationBounds();
    // Halfway along the first stretch and 10 to its right, so he is not exactly on the line.
    Put(*player, (stream.distCheckPoints[0] + stream.distCheckPoints[1]) / 2.0f + Vec2(10, 0));
    StepUntil([&] { return stream.TargetPlayer() != nullptr; }, 5);
    ASSERT_EQ(stream.TargetPlayer(), player.Get());
    for (int i = 0; i < 20; ++i) {
        // Progress is the fraction of the current stretch already covered. Outside 0 to 1 the
        // rider would be drawn before its start or past its end.
        EXPECT_TRUE(std::isfinite(stream.currentProgress));
        EXPECT_GE(stream.currentProgress, 0);
        EXPECT_LE(stream.currentProgress, 1);
        EXPECT_TRUE(IsFinite(player->position)) << i;
        Step();
    }
}

/// How two heroes meet a ride in the same tick.
struct SharedRide {
    std::string_view name;
    std::string_view objects;
    // A function and not a fixed point, because the spot depends on a ride that exists only once
    // the scene is played.
    std::function<Vec2(HXBaseObject&)> where;  ///< Where both heroes are put, from the ride.
    Vec2 velocity;
    int settle = 0;  ///< Frames for the ride to come to rest first.
};

// Asks each type of ride in turn, as the base object is not used to tell the rider. Null means
// either a free ride or a type not listed here, so a ride added to the table below needs a line
// here too, or its wait runs out.
HXPlayer* RiderOf(HXBaseObject& ride) {
    if (auto* stream = dynamic_cast<TGWaterfall*>(&ride)) return stream->TargetPlayer();
    if (auto* trebuchet = dynamic_cast<TGTrebuchet*>(&ride)) return trebuchet->TargetPlayer();
    if (auto* stalk = dynamic_cast<TGSlingshot*>(&ride)) return stalk->TargetPlayer();
    if (auto* bar = dynamic_cast<TGTrampolineHangbar*>(&ride)) return bar->TargetPlayer();
    if (auto* wheel = dynamic_cast<TGWaterWheel*>(&ride)) return wheel->TargetPlayer();
    return nullptr;
}

// The rides would take the later of two heroes and leave the first rolled up for good: the first rides and
// the second is left its own, to be caught when the ride is free again.
TEST_F(TorrentRidesTest, OfTwoHeroesMeetingARideInOneTickTheFirstRidesAndTheOtherIsLeftFree) {
    // The hang bar's row comes in falling at 6, because that bar lets a rising hero through. The
    // trebuchet gets 60 frames first, as it catches only with its arm at rest.
    const SharedRide rides[] = {
        {"stream", kLongRamp,
         [](HXBaseObject& r) { return static_cast<TGWaterfall&>(r).distCheckPoints[4]; }},
        {"trebuchet",
         "- {template: Trebuchet, name: Ride, at: [1500, -800]}",
         [](HXBaseObject& r) { return r.position + Vec2(-119, 21); },
         {},
         60},
        {"slingshot", "- {template: Slingshot Stalk, name: Ride, at: [1500, -800]}",
         [](HXBaseObject& r) { return r.position + Vec2(-176, 100); }},
        {"hang bar",
         "- {template: Trampoline Hang Bar, name: Ride, at: [1500, -600]}",
         [](HXBaseObject& r) { return r.position + Vec2(0, -10); },
         {0, -6}},
        {"wheel", "- {template: Water Wheel, name: Ride, at: [1500, -650]}",
         [](HXBaseObject& r) { return r.position + Vec2(-80, 20); }},
    };
    for (const SharedRide& row : rides) {
        SCOPED_TRACE(row.name);
        Play(HXCharacterID::ZERIV, row.objects);
        const Ref<HXPlayer> second = SecondHero();
        HXBaseObject* ride = nullptr;
        VisitAll<HXBaseObject>(
            [&](HXBaseObject& object) {
                // Takes the first object with either name, so the scene in each row has to call
                // its ride Ride or Stream.
                if (!ride && (object.object->name == "Ride" || object.object->name == "Stream"))
                    ride = &object;
            },
            Inactive::Include);
        ASSERT_TRUE(ride);
        Step(row.settle);
        const Vec2 at = row.where(*ride);
        // Both heroes get the same spot and speed, so nothing but the order in which the ride
        // meets them can decide who rides.
        Put(*player, at, row.velocity);
        Put(*second, at, row.velocity);
        StepUntil([&] { return RiderOf(*ride) != nullptr; }, 3);
        ASSERT_EQ(RiderOf(*ride), player.Get());
        EXPECT_FALSE(second->IsIn(&HXPlayer::State_Ball)) << "the second is left its own";
    }
}

TEST_F(TorrentRidesTest, ATrebuchetCatchesOnlyAtRestAndFlingsItsRiderForwardAtTheTop) {
    TGTrebuchet& trebuchet = PlayWith<TGTrebuchet>("- {template: Trebuchet, name: Ride, at: [1500, -800]}");
    const Vec2 bar = trebuchet.position + Vec2(-119, 21);
    // Lifts the arm off its rest by hand, so that the first meeting happens while it is still
    // coming down.
    trebuchet.barAngle = 0;
    Put(*player, bar);
    Step();
    EXPECT_EQ(trebuchet.TargetPlayer(), nullptr) << "the arm is still coming down to rest";
    // The hero is moved away for the wait, otherwise he would be caught on the very tick the arm
    // settles and the count below would start late.
    Put(*player, kStart);
    StepUntil([&] { return trebuchet.barAngle <= trebuchet.minAngle; }, 120);
    Put(*player, bar);
    Step();
    ASSERT_EQ(trebuchet.TargetPlayer(), player.Get());
    int ticks = 0;
    StepUntil(
        [&] {
            ++ticks;
            return trebuchet.TargetPlayer() == nullptr;
        },
        120);
    // One tick of slack either way covers whether the catching tick or the throwing tick is
    // counted.
    EXPECT_NEAR(ticks, trebuchet.TicksToThrow(), 1);
    EXPECT_EQ(player->currentAnimation, "Rolling");
    // Thrown, it falls by its own gravity within the same frame.
    EXPECT_EQ(player->velocity.x, trebuchet.flingVelocity.x) << "facing right, it throws to the right";
    EXPECT_NEAR(player->velocity.y, trebuchet.flingVelocity.y, 0.5f);
    EXPECT_FALSE(player->IsIn(&HXPlayer::State_Ball));
    // After the throw the arm stands at its largest angle, and then has to sink to its smallest
    // before it can catch again.
    Step();
    EXPECT_EQ(trebuchet.barAngle, trebuchet.maxAngle);
    StepUntil([&] { return trebuchet.barAngle <= trebuchet.minAngle; }, 200);
}

TEST_F(TorrentRidesTest, AStalkFlingsItsRiderTheSameWayWhicheverWayItFacesAndSpringsBackToItsCurl) {
    // Only the facing differs between the two passes, and both are held to the same fling
    // velocity, sign included.
    for (const std::string_view facing : {"FACING_RIGHT", "FACING_LEFT"}) {
        SCOPED_TRACE(facing);
        TGSlingshot& stalk = PlayWith<TGSlingshot>(fmt::format(
            "- {{template: Slingshot Stalk, name: Ride, at: [1500, -800], TGSlingshot: {{direction: {}}}}}",
            facing));
        Put(*player, stalk.position + Vec2(-176, 100));
        Step();
        ASSERT_EQ(stalk.TargetPlayer(), player.Get());
        StepUntil([&] { return stalk.TargetPlayer() == nullptr; }, 120);
        EXPECT_EQ(player->velocity.x, stalk.flingVelocity.x);
        EXPECT_NEAR(player->velocity.y, stalk.flingVelocity.y, 0.5f);
        // The return to XY_RANGE is the sign that the stalk has finished springing back, so its
        // angle is read only then.
        StepUntil([&] { return stalk.activationMode == XY_RANGE; }, 300);
        EXPECT_EQ(stalk.barAngle, 15);
    }
}

TEST_F(TorrentRidesTest, AHangBarThrowsAFallerUpAsFastAsItFellAndNeverSlowerThanItsLeast) {
    struct Drop {
        float fall;
        float thrownAtLeast;
    };
    // A fall of 16 has to come back as at least 15, which allows for a little loss. A fall of 3
    // has to come back as at least 12, which it can reach only through the least throw and not by
    // its own speed.
    for (const Drop drop : {Drop{-16, 15}, Drop{-3, 12}}) {
        SCOPED_TRACE(drop.fall);
        TGTrampolineHangbar& bar =
            PlayWith<TGTrampolineHangbar>("- {template: Trampoline Hang Bar, at: [1500, -600]}");
        Step(2);
        // The same spot is used for both tries, so the direction of travel alone decides the
        // catch.
        Put(*player, bar.position + Vec2(0, -10), {0, 4});
        Step();
        EXPECT_EQ(bar.TargetPlayer(), nullptr) << "one rising through is not caught";
        Put(*player, bar.position + Vec2(0, -10), {0, drop.fall});
        Step();
        ASSERT_EQ(bar.TargetPlayer(), player.Get());
        StepUntil([&] { return bar.TargetPlayer() == nullptr; }, 200);
        EXPECT_GE(player->velocity.y, drop.thrownAtLeast);
        EXPECT_LE(bar.pullDist, 0) << "thrown above its rest";
        // The bar is done only when it is back in its default state, which also shows that the
        // throw does not leave it swinging for good.
        StepUntil([&] { return bar.state == &TGTrampolineHangbar::State_Default; }, 400);
    }
}

TEST_F(TorrentRidesTest, AHeroRollingOntoTheTopDeckRidesTheSpiralDownAndLeavesAtItsFootInFrontAgain) {
    TGSpiralSlide& spiral = RollOntoTheSpiral();
    ASSERT_EQ(spiral.TargetPlayer(), player.Get());
    EXPECT_EQ(player->render->sortingOrder, TGSpiralSlide::kBehind);
    StepUntil([&] { return spiral.state == &TGSpiralSlide::State_Spiral; }, 60);
    // Speed is negative on this ride, so being at or below minus the least speed means going at
    // least that fast.
    EXPECT_LE(spiral.speed, -TGSpiralSlide::kLeastSpeed);
    StepUntil([&] { return spiral.TargetPlayer() == nullptr; }, 300);
    EXPECT_EQ(spiral.state, &TGSpiralSlide::State_Default);
    // He has to come out below the slide's foot range, not merely be dropped somewhere on the way.
    EXPECT_LT(player->position.y, spiral.position.y + spiral.rangeOffset);
    EXPECT_EQ(player->render->sortingOrder, TGSpiralSlide::kOwnSortingOrder);
    EXPECT_FALSE(player->IsIn(&HXPlayer::State_Ball));
}

// A hero knocked out of its roll on the way to the middle would stay drawn behind the scenery.
TEST_F(TorrentRidesTest, AHeroTakenOutOfTheRollOnTheWayInIsDrawnInFrontAgain) {
    TGSpiralSlide& spiral = RollOntoTheSpiral();
    // The case is only about the way in, so the test stops here if the slide has already reached
    // its middle.
    ASSERT_EQ(spiral.state, &TGSpiralSlide::State_Entry);
    // Ends the roll from outside, as a hit would. The slide gets one tick to notice, let go and
    // restore the drawing order.
    player->ReturnToGeneralState(false);
    Step();
    EXPECT_EQ(spiral.TargetPlayer(), nullptr);
    EXPECT_EQ(player->render->sortingOrder, TGSpiralSlide::kOwnSortingOrder);
}

TEST_F(TorrentRidesTest, AWheelSetsItsRiderBetweenPaddlesCarriesItOverTheTopAndDumpsItOnTheLowSide) {
    TGWaterWheel& wheel = PlayWith<TGWaterWheel>("- {template: Water Wheel, name: Ride, at: [1500, -650]}");
    Put(*player, wheel.position + Vec2(-100, 10));
    Step();
    ASSERT_EQ(wheel.TargetPlayer(), player.Get());
    // Degrees from one paddle to the next; eight paddles, for instance, would give 45.
    const float gap = 360.0f / static_cast<float>(wheel.paddleCount);
    // The catch reads the wheel's pose of the last tick, which has turned on since.
    const float turn = wheel.object->Angle() - wheel.rotSpeed / 60;
    const float fromPaddle = WrapAngle(wheel.playerAngle - turn) / gap;
    // Taking off the floor leaves the place within one gap, for negative angles too: -1.5 gaps
    // gives -1.5 - (-2) = 0.5.
    EXPECT_NEAR(fromPaddle - std::floor(fromPaddle), 0.5f, 0.02f) << "in the middle of a gap";
    StepUntil([&] { return wheel.TargetPlayer() == nullptr; }, 300);
    // Rider angles count from the top of the wheel, positive to the left and negative to the
    // right, so -90 is level with the axle on the right.
    EXPECT_LE(wheel.playerAngle, -90) << "the clockwise wheel dumps on its right";
    EXPECT_EQ(player->velocity.x, 0);
    EXPECT_NEAR(player->velocity.y, -TGWaterWheel::kDumpSpeed, 0.5f);
}

TEST_F(TorrentRidesTest, AWheelTurningTheOtherWayDumpsAHeroCaughtOnItsLowLeftAtOnce) {
    TGWaterWheel& wheel = PlayWith<TGWaterWheel>(
        "- {template: Water Wheel, name: Ride, at: [1500, -450], TGWaterWheel: {rotSpeed: 90}}");
    // Equally far left and below puts him near 135 degrees, already past the 90 at which this
    // turning direction dumps its rider.
    Put(*player, wheel.position + Vec2(-70, -70));
    Step();
    ASSERT_EQ(wheel.TargetPlayer(), player.Get());
    EXPECT_GE(wheel.playerAngle, 90);
    Step();
    EXPECT_EQ(wheel.TargetPlayer(), nullptr) << "dumped on the first tick of the ride";
    EXPECT_NEAR(player->velocity.y, -TGWaterWheel::kDumpSpeed, 0.5f);
    EXPECT_FALSE(player->IsIn(&HXPlayer::State_Ball));
}

TEST_F(TorrentRidesTest, ARaftTipsUnderARiderOffItsMiddleDriftsToItsLowSideAndLevelsOutEmpty) {
    TGTiltRaft& raft = PlayWith<TGTiltRaft>(
        "- {template: Tilt Raft, name: Raft, at: [1400, -700], TGTiltRaft: {moveDistance: 300}}");
    // The hero stands 70 to the right of the raft's middle at 1400.
    StandOn({1470, -700}, Ref<Collider>(raft.col.Get()));
    Step(30);
    EXPECT_LT(raft.Tilt(), 0) << "a rider on the right sinks the right side";
    // A start at 1400 and a stretch of 300 give the end at 1700, which has to be hit exactly.
    StepUntil([&] { return raft.position.x >= 1700; }, 600);
    EXPECT_EQ(raft.position.x, 1700) << "it stops at the end of its stretch";
    const float tilt = raft.Tilt();
    // The rider is still on the low side, so the raft would drift on past 1700 in these ticks if
    // the end did not hold it.
    Step(5);
    EXPECT_EQ(raft.position.x, 1700);
    EXPECT_TRUE(player->disablePositionSnap);
    Put(*player, {1000, -700});
    Step(2);
    // The raft sets this flag on its rider and has to clear it when he leaves, or he would carry
    // it on to other ground.
    EXPECT_FALSE(player->disablePositionSnap);
    StepUntil([&] { return std::abs(raft.Tilt()) < 0.5f; }, 300);
    EXPECT_LT(std::abs(raft.Tilt()), std::abs(tilt));
}

TEST_F(TorrentRidesTest, RidesThatCouldNeverCatchThrowOrTurnAreReportedWhereTheyAreWritten) {
    const std::vector<std::string> mistakes = MistakesIn(
        "templates:\n"
        "  Instant Trebuchet: {template: Trebuchet, TGTrebuchet: {LaunchVel: 180}}\n"
        "  Stubby Trebuchet: {template: Trebuchet, TGTrebuchet: {armLength: 1}}\n"
        "  Limp Trebuchet: {template: Trebuchet, TGTrebuchet: {flingVelocity: [0, 0]}}\n"
        "  Stubby Stalk: {template: Slingshot Stalk, TGSlingshot: {numberOfSegments: 2}}\n"
        "  Stubby Bar: {template: Trampoline Hang Bar, TGTrampolineHangbar: {numSegments: 1}}\n"
        "  Flat Wheel: {template: Water Wheel, TGWaterWheel: {radius: 0}}\n"
        "  Stiff Raft: {template: Tilt Raft, TGTiltRaft: {deadZone: 0}}\n"
        "  Level Raft: {template: Tilt Raft, TGTiltRaft: {maxAngle: 0}}\n"
        "  Dry Stream: {template: Torrent Stream, LineRenderer: {material: ~}, TGWaterfall: {streamWidth: "
        "56}}\n");
    for (const int line : {2, 3, 4, 5, 6, 7, 8, 9, 10})
        EXPECT_THAT(mistakes, testing::Contains(HasSubstr(fmt::format("test:{}:", line)))) << line;
    // Exactly nine, so no template is reported twice and nothing else is found fault with. The
    // join prints the whole list when the count is off.
    EXPECT_EQ(mistakes.size(), 9u) << fmt::format("{}", fmt::join(mistakes, "\n"));
}

}  // namespace
}  // namespace headlong
