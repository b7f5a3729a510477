/*
 * Checks three stage objects tick by tick in a running stage: paired jetstream mouths that carry a
 * hero, booster trails that drive one along, and a bubble wall that slides when struck. The tests
 * place their objects, set positions, velocities or states by hand, then step the stage and read
 * the outcome. What is set by hand takes effect in the next step, so the order of setting,
 * stepping and reading matters. Several limits follow from easing or slowing applied each tick, so
 * a changed step count needs new numbers.
 */
#include <fmt/format.h>

#include "engine/physics/collider.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/items/pickups/item_core.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/stage_objects/gb/gb_booster_trail.hpp"
#include "game/stage_objects/gb/gb_bubble_wall.hpp"
#include "game/stage_objects/gb/gb_jetstream.hpp"
#include "support/enemy_test.hpp"

namespace headlong {
namespace {

using JetstreamTest = PlayerTest;

/// Two mouths 1000 apart, hung just over the floor, that name each other.
std::string Mouths(std::string_view here = "", std::string_view there = "") {
    // Doubled braces come out as single ones. The extra fields land straight after the `endPoint`
    // value, so a non-empty argument must start with a comma: ", exitSpeed: -6" for `here` gives
    // {endPoint: There, exitSpeed: -6}.
    return fmt::format(
        "- {{template: GBJetstream, name: Here, at: [1300, -740], GBJetstream: {{endPoint: There{}}}}}\n"
        "- {{template: GBJetstream, name: There, at: [2300, -740], GBJetstream: {{endPoint: Here{}}}}}\n",
        here, there);
}

// The entry mouth does all the carrying while the far one stays in State_Wait, so arrival shows as
// the entry's Carried() turning null. The touch box and the colour's alpha, both off on the way,
// must be back by then. Only the entry is given `exitLayer`, so the hero's layer on leaving comes
// from there.
TEST_F(JetstreamTest, AHeroIsSuckedInCarriedThroughTheTunnelAndShotOutOfTheFarMouthUnreturned) {
    Play(HXCharacterID::ZERIV, Mouths(", exitLayer: FG_PLANE_B"));
    GBJetstream& here = *FindObject<GBJetstream>("Here", Inactive::Include);
    GBJetstream& there = *FindObject<GBJetstream>("There", Inactive::Include);
    Hold(kRight);
    StepUntil([&] { return here.Carried() != nullptr; }, 120);
    ReleaseAll();
    EXPECT_TRUE(player->IsIn(&HXPlayer::State_Ball_Inert));
    EXPECT_FALSE(player->hbTouch.enabled);
    StepUntil([&] { return here.state == &GBJetstream::State_Travel; }, 30);
    EXPECT_TRUE(there.state == &GBJetstream::State_Wait);
    EXPECT_EQ(player->render->color.a, 0) << "it travels as its image";
    // The wait before this one ended as State_Travel began, so the count leaves out the time spent
    // being sucked in.
    const int trip = StepUntil([&] { return here.Carried() == nullptr; }, 400);
    EXPECT_NEAR(trip, 158, 1) << "one ring a tick where the tunnel is near, slower where it is far";
    EXPECT_NEAR(player->position.x, 2300, 12);
    EXPECT_GT(player->velocity.x, 0) << "away from the entry";
    EXPECT_EQ(player->direction, FACING_RIGHT);
    EXPECT_EQ(player->collisionLayer, MaskOf(PlaneLayerIDs::FG_PLANE_B));
    EXPECT_TRUE(player->hbTouch.enabled);
    EXPECT_EQ(player->render->color.a, 1);
    // The 40 ticks must stay below the 60 of the grace time, or the mouth could rightly take the
    // hero again.
    player->position = there.position;
    player->velocity = {};
    Step(40);
    EXPECT_EQ(there.Carried(), nullptr) << "the arrival is let be for 60 ticks";
}

TEST_F(JetstreamTest, TheExitSpeedPointsAwayFromTheEntryUnlessItsDirectionIsFixed) {
    struct Case {
        const char* fields;
        bool fromTheRight;  ///< The hero enters at the right-hand mouth.
        float speed;
        HXDirection facing;
    } const cases[] = {
        {"", false, 8, FACING_RIGHT},
        {"", true, -8, FACING_LEFT},
        {", fixedExitDirection: true", true, 8, FACING_RIGHT},
        {", fixedExitDirection: true, exitSpeed: -6", false, -6, FACING_LEFT},
    };
    // Both mouths get the same fields, so a row holds whichever end is entered. Entered on the
    // right, the plain row leaves at the left mouth with 8 turned into -8; a fixed direction keeps
    // the sign as written, even for -6, which points back toward the entry.
    for (const Case& c : cases) {
        SCOPED_TRACE(fmt::format("{} from the {}", c.fields, c.fromTheRight ? "right" : "left"));
        Play(HXCharacterID::ZERIV, Mouths(c.fields, c.fields));
        GBJetstream& entry = *FindObject<GBJetstream>(c.fromTheRight ? "There" : "Here", Inactive::Include);
        player->position = entry.position;
        // Carried() is null before the catch as well as after the ride, so without this wait the
        // next one would end at once.
        StepUntil([&] { return entry.Carried() != nullptr; }, 10);
        StepUntil([&] { return entry.Carried() == nullptr; }, 400);
        EXPECT_FLOAT_EQ(player->velocity.x, c.speed);
        EXPECT_EQ(player->direction, c.facing);
    }
}

TEST_F(JetstreamTest, AHeroAlreadyHeldByAnotherRideIsNeverCaught) {
    Play(HXCharacterID::ZERIV, Mouths());
    GBJetstream& here = *FindObject<GBJetstream>("Here", Inactive::Include);
    // This is the very state the jetstream puts its own rider in, set here with no mouth carrying
    // the hero.
    player->state = &HXPlayer::State_Ball_Inert;
    player->genericTimer = 999;
    player->position = here.position;
    Step(5);
    EXPECT_EQ(here.Carried(), nullptr);
}

TEST_F(JetstreamTest, OfTwoHeroesInReachInOneTickItTakesTheFirstAndLeavesTheOtherFree) {
    Play(HXCharacterID::ZERIV, Mouths());
    GBJetstream& here = *FindObject<GBJetstream>("Here", Inactive::Include);
    const Ref<HXPlayer> second = Place<HXPlayer>("{template: Zeriv, at: [1600, -768]}");
    Step();
    HXStage::ValidateStageListPos(second);
    Step(5);
    // With one hero on the list, the count of held heroes below would be 1 without testing
    // anything.
    ASSERT_EQ(HXPlayer::Active().Count(), 2);
    // Both are moved before a single step, so neither mouth nor hero gets a tick's head start.
    // Which of the two is taken is left open; exactly one must end up held.
    player->position = here.position + Vec2(-10, 0);
    second->position = here.position + Vec2(10, 0);
    Step();
    ASSERT_TRUE(here.Carried());
    int held = 0;
    for (HXPlayer& hero : HXPlayer::Active()) held += hero.IsIn(&HXPlayer::State_Ball_Inert) ? 1 : 0;
    EXPECT_EQ(held, 1) << "the other is not left held with no one carrying it";
}

TEST_F(JetstreamTest, TheTunnelBowsTowardTheMiddleOfTheViewAndFollowsTheCamera) {
    Play(HXCharacterID::ZERIV, Mouths());
    GBJetstream& here = *FindObject<GBJetstream>("Here", Inactive::Include);
    player->position = here.position;
    StepUntil([&] { return here.state == &GBJetstream::State_Travel; }, 60);
    EXPECT_FLOAT_EQ(here.waypoints[0].z, -1);
    // The bend checked below is 1 - 0.4 = 0.6 of the way from the straight middle, x (1300 + 2300)
    // / 2 = 1800, to the view's centre. With the centre at x 2000, this waypoint would lie at 1800
    // + 0.6 * 200 = 1920.
    EXPECT_NEAR(here.waypoints[50].z, -0.4f, 1e-5f);
    Step(30);
    const HXCamera& camera = *HXCamera::stageCamera;
    const Vec2 centre{camera.left + camera.xCenter, camera.bottom + camera.yCenter};
    const Vec2 middle{1800, -740};
    EXPECT_NEAR(here.waypoints[50].x, middle.x + 0.6f * (centre.x - middle.x), 3);
    EXPECT_NEAR(here.waypoints[50].y, middle.y + 0.6f * (centre.y - middle.y), 3)
        << "the far middle bends toward the middle of the view where it is now";
    // `moveTimer` is the fraction of the way to the next waypoint, so the hero must still be under
    // way for `at + 1` to exist.
    const int at = here.currentWaypoint;
    EXPECT_NEAR(player->position.y, Lerp(here.waypoints[at].y, here.waypoints[at + 1].y, here.moveTimer),
                0.01f)
        << "the hero rides the recomputed path";
}

using BoosterTrailTest = PlayerTest;

TEST_F(BoosterTrailTest, AHeroInTheTrailIsDrivenAlongItAndDrawnOntoItsMiddle) {
    Play(HXCharacterID::ZERIV,
         "- {template: GBBoosterTrail, name: Trail, at: [1000, -500], angle: 90, "
         "GBBoosterTrail: {totalSegments: 24, segmentDistance: 20}}\n"
         "- {template: GBBoosterTrail, name: Across, at: [1200, -600], GBBoosterTrail: {totalSegments: 24}}");
    GBBoosterTrail& trail = *FindObject<GBBoosterTrail>("Trail", Inactive::Include);
    ASSERT_EQ(trail.segments.Count(), 24);
    EXPECT_NEAR(trail.segments[5]->object->Position().y, -500 + 100, 0.01f) << "straight along its angle";
    EXPECT_NEAR(trail.segments[5]->object->Position().x, 1000, 0.01f);
    // Starts each flight from rest in the air, so the second takes nothing over from the first.
    // Eased once a tick, 30 ticks give 15 * (1 - 0.95^30), about 11.8, hence the limit of 10; an
    // offset of 30 shrinks to 30 * 0.975^30, about 14, hence 16.
    const auto launch = [&](Vec2 at) {
        player->position = at;
        player->velocity = {};
        player->onGround = false;
        player->state = &HXPlayer::State_InAir;
        Step(30);
    };
    launch({1210, -580});
    EXPECT_GT(player->velocity.x, 10) << "toward 15, a twentieth of the way a tick";
    launch({1030, -480});
    EXPECT_LT(Abs(player->position.x - 1000), 16)
        << "drawn onto the middle line, a fortieth of the way a tick";
    EXPECT_GT(player->velocity.y, 4) << "lifted against gravity";
}

TEST_F(BoosterTrailTest, ThePatternRunsAlongTheBandsAndOnlyEveryFourthBandBoosts) {
    Play(HXCharacterID::ZERIV,
         "- {template: GBBoosterTrail, name: Trail, at: [1400, -700], GBBoosterTrail: {totalSegments: 3, "
         "animSpeed: 3}}");
    GBBoosterTrail& trail = *FindObject<GBBoosterTrail>("Trail", Inactive::Include);
    ASSERT_EQ(trail.segments.Count(), 3);
    // Kept before stepping: at an `animSpeed` of 3, three ticks move the pattern on by one band,
    // from the second to the third.
    const Asset<Sprite> first = trail.segments[1]->sprite;
    Step(3);
    EXPECT_EQ(trail.segments[2]->sprite, first) << "one band further along each step";
    player->position = {1440, -700};  // over the third band, 40 along
    player->velocity = {};
    Step();
    EXPECT_LT(player->velocity.x, 1) << "only the first band of a short trail has a box, 32 round";
}

// Its bands lie 20 apart and only every fourth one drives, each over a box that reaches past the next: a hero
// over a driving band that no other's box reaches is eased once a tick, a twentieth of the way to its speed,
// and one where two boxes meet twice.
TEST_F(BoosterTrailTest, EachDrivingBandThatAHeroTouchesEasesHerATwentiethOfTheWayATick) {
    Play(HXCharacterID::ZERIV,
         "- {template: GBBoosterTrail, name: Trail, at: [1400, -700], GBBoosterTrail: {totalSegments: 24}}");
    struct Case {
        float along;  ///< From the trail's start.
        float speed;  ///< Across, after a tick.
    };
    // From rest, one easing gives 15 / 20 = 0.75. At 40 along, midway between the driving bands at
    // 0 and 80, the second easing starts from the first one's result: 0.75 + 14.25 / 20 = 1.4625.
    constexpr float kOnce = 15.0f / 20;
    for (const Case& at : {Case{0, kOnce}, Case{80, kOnce}, Case{40, kOnce + (15 - kOnce) / 20}}) {
        player->position = {1400 + at.along, -700};
        player->velocity = {};
        player->onGround = false;
        player->state = &HXPlayer::State_InAir;
        Step();
        EXPECT_NEAR(player->velocity.x, at.speed, 0.02f) << at.along << " along";
    }
}

class BubbleWallTest : public EnemyTest {
protected:
    /// Lands `hit` on the wall in its next damage check, past its invincibility.
    void Knock(GBBubbleWall& wall, const Hit& hit) {
        // Cleared on each call, so that a blow lands however recent the last one was. Callers step
        // once before reading the result.
        wall.invincibility = 0;
        striker->box = HXHitBox::Around(64, 64);
        striker->options.canBeBlocked = false;
        striker->Strike(wall.position, hit);
    }
};

TEST_F(BubbleWallTest, AKnockSlidesItAtAHalvedSpeedWithLightOnesNudgingItAt4) {
    // Not simply the larger of 4 and half the knock: 10 would halve to 5 but still gives 4, while
    // 14 and 20 give 7 and 10. The turning point lies somewhere from 10 to 14.
    for (const auto [knock, speed] : {std::pair{3.0f, 4.0f}, {10, 4}, {14, 7}, {20, 10}}) {
        SCOPED_TRACE(knock);
        const Ref<GBBubbleWall> wall = Meet<GBBubbleWall>("GBBubbleWall", {300, 120});
        Step();
        Knock(*wall, {.damage = 100, .knockback = {knock, 0}});
        Step();
        EXPECT_NEAR(Abs(wall->velocity.x), speed - 0.1f, 0.01f) << "less a tick of its slowing";
        EXPECT_EQ(wall->health, 1);
        EXPECT_TRUE(wall->IsActiveAndEnabled()) << "blows never break it";
    }
}

TEST_F(BubbleWallTest, AHeroRightAgainstItAndFacingAwayStopsItInsteadOfPushing) {
    const Ref<GBBubbleWall> wall = Meet<GBBubbleWall>("GBBubbleWall", {70, 60});
    player->direction = FACING_LEFT;
    Step();
    // Already sliding, the wall must lose this speed too, so a 0 afterwards means it was stopped
    // and not merely left unpushed. The same knock of 20 slides a wall in the open at 10.
    wall->velocity.x = 3;
    Knock(*wall, {.damage = 100, .knockback = {20, 0}});
    Step();
    EXPECT_EQ(wall->velocity.x, 0);
}

TEST_F(BubbleWallTest, ItsCurtainHangsToTheFloorAndAHeroRidesItsHead) {
    const Ref<GBBubbleWall> wall = Meet<GBBubbleWall>("GBBubbleWall", {300, 120});
    Step(2);
    // The distance from the curtain's top to the floor, which lies 32 below the start position.
    const float drop = wall->wall->object->Position().y - (kStart.y - 32);
    EXPECT_GT(wall->WallHeight(), 0);
    // Bubbles hang 16 apart, and one shows only if the curtain reaches it: at a height of 100,
    // bubble 6 at 96 shows and bubble 7 at 112 does not.
    for (int i = 0; i < wall->bubbles1.Count(); ++i)
        EXPECT_EQ(wall->bubbles1[i]->IsActiveInScene(), 16.0f * i <= wall->WallHeight()) << "bubble " << i;
    EXPECT_LE(wall->WallHeight(), drop + 32) << "stops at the floor, not at its full 400";
    StandOn(wall->position, wall->colliderPlatform);
    const float x = player->position.x;
    // Losing 0.1 a tick, the wall covers about 35 in ten ticks rather than 40, so 30 leaves some
    // room.
    wall->velocity.x = 4;
    Step(10);
    EXPECT_GT(player->position.x, x + 30) << "carried with the head";
}

TEST_F(BubbleWallTest, KnockedIntoAPoolItBurstsSinksAndLeavesACore) {
    const Ref<GBBubbleWall> wall = Meet<GBBubbleWall>(
        "GBBubbleWall", {300, 120}, "",
        "- {template: Water Volume, at: [1500, -700], HXWaterSquare: {hbTouch: [-120, 96, 120, -96]}}");
    // A tick in the dry first shows that the water, and not the wall's own start, sets off the
    // burst.
    Step();
    EXPECT_TRUE(wall->state == &GBBubbleWall::State_Default) << "dry, it floats";
    // Only x changes; the pool spans x 1380 to 1620 and y -796 to -604, so the wall must already
    // hang at a height within it.
    wall->position.x = 1500;
    Step();
    EXPECT_TRUE(wall->state == &GBBubbleWall::State_Death);
    EXPECT_FALSE(wall->hbSolid.enabled);
    StepUntil([&] { return !wall->IsActiveAndEnabled(); }, 200);
    EXPECT_FALSE(wall->IsActiveAndEnabled());
    EXPECT_GT(ItemCore::Active().Count(), 0);
}

}  // namespace
}  // namespace headlong
