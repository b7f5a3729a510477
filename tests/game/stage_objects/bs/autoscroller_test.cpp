/*
 * Plays the RollingThunder stage tick by tick and checks the scroller by reading its public
 * fields: floor speed, crumbling blocks, hazards, the goal and the end of the run. Start leaves a
 * test at the moment the scroller enters State_Go. From there HoldTheHero pins the hero before a
 * tick wherever the test is not about how the hero moves, because the hero's lead changes the
 * scroll speed. Some tests write distanceTraveled to reach a late part of the run without playing
 * up to it.
 */
#include "game/stage_objects/bs/bs_autoscroller.hpp"

#include <fmt/ranges.h>
#include <gmock/gmock.h>

#include "engine/physics/collider.hpp"
#include "game/hud/elements/hx_hud_digit.hpp"
#include "game/hud/notices/warning.hpp"
#include "game/items/endings/item_goal_line.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/camera/parallax_layer.hpp"
#include "game/save/slot_data.hpp"
#include "support/player_test.hpp"

namespace headlong {
namespace {

using testing::HasSubstr;

class AutoscrollerTest : public PlayerTest {
protected:
    void Start(HXCharacterID hero = HXCharacterID::ZERIV) {
        PlayIn("RollingThunder", hero);
        scroller = FindObject<BSAutoscroller>("Scroller");
        // A fatal check in a helper ends that helper alone, so this keeps the wait below from
        // running on a missing scroller; the calling test goes on.
        ASSERT_TRUE(scroller);
        StepUntil([&] { return scroller->state == &BSAutoscroller::State_Go; }, 600);
    }

    /// Keeps the hero on its feet in the middle of the floor, clear of the hazards.
    void HoldTheHero() {
        // Set afresh on each call, so whatever the floor or gravity did to the hero in the last
        // tick is undone. The invincibility only has to outlast the tick that follows.
        player->position = {480, -568};
        player->velocity = {};
        player->invincibilityTime = 10;
    }

    Ref<BSAutoscroller> scroller;
};

// With no lead to speak of, the floor runs at 3 pixels a tick, reached in 15 ticks; the further the hero
// runs ahead, the faster it goes.
TEST_F(AutoscrollerTest, TheScrollReachesThreePixelsATickInFifteenTicksAndRunsFasterForAHeroAhead) {
    Start();
    const float intensity = scroller->rubberBandingIntensity;
    // With no rubber banding the lead adds nothing, so the base speed can be seen alone; the
    // authored value is kept above and put back later.
    scroller->rubberBandingIntensity = 0;
    // The ramp is timed from a standstill. Leftward is negative, so after 14 ticks the speed must
    // still be above -3, on the 15th it must be there, and ten more ticks show that it stays.
    scroller->moveSpeed = 0;
    Step(14);
    EXPECT_GT(scroller->moveSpeed, -3);
    Step();
    EXPECT_FLOAT_EQ(scroller->moveSpeed, -3);
    Step(10);
    EXPECT_FLOAT_EQ(scroller->moveSpeed, -3);

    scroller->rubberBandingIntensity = intensity;
    for (int i = 0; i < 60; ++i) {
        HoldTheHero();
        Step();
    }
    // The lead is the distance from the left edge to the hero's held x of 480, and the speed
    // follows it in proportion. The loop above gives it 60 ticks to settle there.
    EXPECT_NEAR(scroller->moveSpeed, (480 - scroller->LeftEdge()) * intensity, 0.5f);
    EXPECT_LT(scroller->moveSpeed, -3);
    EXPECT_THAT(TakeFaults(), testing::IsEmpty());
}

// A block that runs off the left edge comes back at the right, solid and level; those over the crumbling
// zone sink and let go.
TEST_F(AutoscrollerTest, TheFloorBlocksGoRoundAndCrumbleOnlyAtTheLeftEdge) {
    Start();
    const float left = scroller->LeftEdge();
    float zone = 0;
    bool cameBack = false;
    for (int i = 0; i < 400; ++i) {
        HoldTheHero();
        Step();
        // The crumbling zone widens with the distance run until it reaches maximumThreshold. It is
        // worked out after the step, from the distance that the step left behind.
        zone = Min(scroller->fallingThreshold + scroller->distanceTraveled * scroller->distanceScale,
                   scroller->maximumThreshold);
        for (const Ref<Collider>& block : scroller->collapsingBlocks) {
            const Vec3 at = block->object->Position();
            // The blocks live on a strip two arena widths long, open at its left end: one that
            // reaches the edge must be moved within the same tick, or this fails.
            ASSERT_GT(at.x, left);
            ASSERT_LE(at.x, left + 2 * scroller->arenaWidth);
            if (at.x > left + zone) {
                ASSERT_EQ(at.y, scroller->startY);
                ASSERT_TRUE(block->IsEnabled());
            } else {
                // A block sinks one pixel for each pixel it is inside the zone. With left at 0 and
                // a zone of 100, a block at x 70 is 30 inside, so it sits 30 below startY, and its
                // collider is already off. The comparison is exact.
                ASSERT_EQ(at.y, scroller->startY - (left + zone - at.x));
                ASSERT_FALSE(block->IsEnabled());
            }
            // A block in the last 8 pixels of the strip counts as one that has come round; the
            // margin allows for the distance it moves in the tick of its return.
            cameBack |= at.x > left + 2 * scroller->arenaWidth - 8;
        }
    }
    EXPECT_TRUE(cameBack);
    // A distance this large takes the growing width far past its cap, so the smaller of the two
    // must be maximumThreshold.
    scroller->distanceTraveled = 1e6f;
    HoldTheHero();
    Step();
    EXPECT_EQ(zone = Min(scroller->fallingThreshold + scroller->distanceTraveled * scroller->distanceScale,
                         scroller->maximumThreshold),
              scroller->maximumThreshold);
    EXPECT_THAT(TakeFaults(), testing::IsEmpty());
}

// A waiting bumper is shifted to the right when its turn comes, with one warning on show, and then
// rolls in without changing height.
TEST_F(AutoscrollerTest, BumpersComeInFromTheRightWithAWarningAtTheEdgeOfTheScreen) {
    Start();
    const Ref<HXBaseObject> first = scroller->objectSpawnList[0];
    const float x = first->object->Position().x;
    StepUntil(
        [&] {
            // The condition doubles as a hook that runs between ticks, which keeps the hero pinned
            // for as long as the wait lasts.
            HoldTheHero();
            return scroller->activeSpawns[0];
        },
        600);
    // The shift and the first tick of scrolling fall in the same tick. From x 0, with an arena 400
    // wide and a speed of -3, the bumper would stand at 1197.
    EXPECT_EQ(first->object->Position().x, x + 3 * scroller->arenaWidth + scroller->moveSpeed);
    EXPECT_EQ(CountActive<Warning>(), 1);
    const float y = first->object->Position().y;
    StepUntil(
        [&] {
            HoldTheHero();
            return first->object->Position().x < 640;
        },
        600);
    EXPECT_EQ(first->object->Position().y, y);
    // The turn has passed from entry 0 to entry 1 and no further.
    EXPECT_EQ(scroller->currentSpawn, 1);
    EXPECT_THAT(TakeFaults(), testing::IsEmpty());
}

// The hero's face on the bar, and the goal line arriving from far to the right once the distance is nearly
// run; touched, the run ends and the backdrop stops by itself.
TEST_F(AutoscrollerTest, TheGoalArrivesAtTheEndAndTouchingItEndsTheRun) {
    // The marker's faces lie three digits apart, and the stage is entered anew for each hero.
    for (const auto [hero, digit] :
         {std::pair{HXCharacterID::ZERIV, 0}, std::pair{HXCharacterID::DIZIRADAV, 3},
          std::pair{HXCharacterID::DADAZ, 6}, std::pair{HXCharacterID::RERIR, 9}}) {
        SCOPED_TRACE(digit);
        Start(hero);
        Step();
        ASSERT_TRUE(scroller->hudDistanceMarker);
        EXPECT_EQ(scroller->hudDistanceMarker->digitValue, digit);
        const Ref<ItemGoalLine> goal = scroller->goal;
        const Vec3 post = goal->object->Parent()->Position();
        // This stops 100 pixels short of the point where the goal is brought in, more than one
        // tick of scrolling can cover, so the goal's parent must not have moved.
        scroller->distanceTraveled = scroller->distanceToGoal - BSAutoscroller::kGoalLead - 100;
        HoldTheHero();
        Step();
        EXPECT_EQ(goal->object->Parent()->Position(), post);
        scroller->distanceTraveled = scroller->distanceToGoal;
        HoldTheHero();
        Step();
        // The parent is placed kGoalLead to the right of x 320 and may already have scrolled: the
        // tolerance accepts 0 to 6 pixels of travel.
        EXPECT_NEAR(goal->object->Parent()->Position().x, 320 + BSAutoscroller::kGoalLead - 3, 3);
        EXPECT_EQ(scroller->hudDistanceMarker->object->LocalPosition().x, 464);
        StepUntil(
            [&] {
                HoldTheHero();
                // This must come after HoldTheHero, which would put x back to 480. The hero keeps
                // 40 pixels left of the goal but never goes below 300, so the goal line closes in
                // on it: at 320 the gap is only 20.
                player->position.x = Max(goal->position.x - 40, 300.0f);
                return goal->active;
            },
            900);
        // The scroller gets one more tick to notice the touched goal and leave State_Go.
        Step();
        EXPECT_EQ(scroller->state, &BSAutoscroller::State_Done);
        EXPECT_FALSE(scroller->hudDistance);
        for (const ParallaxLayer& layer : HXCamera::stageCamera->parallaxLayers)
            EXPECT_EQ(layer.xMoveSpeed, 0);
        EXPECT_THAT(TakeFaults(), testing::IsEmpty());
    }
}

// The hero is neither held nor steered here, so the scrolling floor alone carries it to the pit.
TEST_F(AutoscrollerTest, AHeroWhoFallsIntoThePitEndsTheRun) {
    Start();
    StepUntil([&] { return player->IsKOd(); }, 900);
    Step();
    EXPECT_EQ(scroller->state, &BSAutoscroller::State_Done);
    for (const ParallaxLayer& layer : HXCamera::stageCamera->parallaxLayers) EXPECT_EQ(layer.xMoveSpeed, 0);
}

// Without a goal there is no bar, no hazard, and nothing moves the goal.
TEST_F(AutoscrollerTest, AnEndlessRunHasNoBarNoHazardsAndLeavesTheGoalAlone) {
    // Start is not used because it runs on to State_Go with the authored distance; here the
    // distance is zeroed before that state is reached.
    ReleaseAll();
    SlotData::character = HXCharacterID::ZERIV;
    Enter("RollingThunder");
    scroller = FindObject<BSAutoscroller>("Scroller");
    scroller->distanceToGoal = 0;
    const Vec3 post = scroller->goal->object->Parent()->Position();
    StepUntil([&] { return scroller->state == &BSAutoscroller::State_Go; }, 600);
    // HoldTheHero writes through this reference, so it has to be set before the loop.
    player = HXStage::currentStage->GetPlayerInstance_HXPlayer();
    for (int i = 0; i < 300; ++i) {
        HoldTheHero();
        Step();
    }
    EXPECT_FALSE(scroller->hudDistance);
    EXPECT_THAT(scroller->activeSpawns, testing::Each(false));
    EXPECT_EQ(scroller->goal->object->Parent()->Position(), post);
    EXPECT_THAT(TakeFaults(), testing::IsEmpty());
}

TEST_F(AutoscrollerTest, ARaceWithoutHazardsOrWithItsGoalLooseIsReportedWhereItIsWritten) {
    const std::vector<std::string> mistakes = MistakesIn(
        "templates:\n"
        "  Bare Run:\n"
        "    BSAutoscroller: {arenaWidth: 400, arenaHeight: 200, distanceToGoal: 900, goal: Loose Goal,\n"
        "                     pfHudDistance: {template: Arena Distance Bar},\n"
        "                     pfHudDistanceMarker: {template: Arena Character Marker}}\n"
        "    children: [{template: ItemGoalLine, name: Loose Goal}]\n"
        "  Boxless Run: {BSAutoscroller: {}}\n");
    EXPECT_THAT(mistakes, testing::Contains(HasSubstr("objectSpawnList")));
    EXPECT_THAT(mistakes, testing::Contains(HasSubstr("test:7:")));
    EXPECT_EQ(mistakes.size(), 2u) << fmt::format("{}", fmt::join(mistakes, "\n"));
}

// Played by keys: run right, and jump a bumper that rolls in at the hero's height.
TEST_F(AutoscrollerTest, EveryHeroCanRunTheArenaToItsGoalByKeys) {
    for (const HXCharacterID hero : {HXCharacterID::ZERIV, HXCharacterID::VADOD, HXCharacterID::DIZIRADAV,
                                     HXCharacterID::DADAZ, HXCharacterID::RERIR}) {
        SCOPED_TRACE(static_cast<int>(hero));
        Start(hero);
        Hold(kRight);
        int airborne = 0;
        const int ticks = StepUntil(
            [&] {
                bool ahead = false;
                for (int i = 0; i < scroller->objectSpawnList.Count(); ++i) {
                    const Vec3 at = scroller->objectSpawnList[i]->object->Position();
                    const float gap = at.x - player->position.x;
                    // A bumper calls for a jump if it is in play, less than 160 pixels ahead and
                    // less than 56 above the hero's centre. With the hero at 400, -568, one at
                    // 520, -540 does; one at 520, -500 is high enough to run under.
                    ahead |=
                        scroller->activeSpawns[i] && gap > 0 && gap < 160 && at.y < player->position.y + 56;
                }
                // `airborne` counts the ticks for which the jump key stays down, not the time in
                // the air. It must run out and release the key before another jump can be pressed.
                if (ahead && player->onGround && airborne == 0) {
                    Hold(kJump);
                    airborne = 20;
                } else if (airborne > 0 && --airborne == 0) {
                    Release(kJump);
                }
                return scroller->goal->active || player->IsKOd();
            },
            60 * 120);
        // Keys are let go before the next hero's round, which would otherwise begin with right
        // still held.
        ReleaseAll();
        EXPECT_TRUE(scroller->goal->active);
        EXPECT_FALSE(player->IsKOd());
        EXPECT_GT(ticks, 60 * 30);
        EXPECT_THAT(TakeFaults(), testing::IsEmpty());
    }
}

}  // namespace
}  // namespace headlong
