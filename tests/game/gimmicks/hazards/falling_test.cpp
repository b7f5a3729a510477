/*
 * Checks hazards that fall, fly or roll: a column, a sinking ledge, a thrown car and a rolling
 * ball. The tests place the player to set a hazard off, step until its state or position changes,
 * and compare tick counts and distances with exact values. Objects come either from the scene text
 * given to Play or are added afterwards through PlaceAt. That choice matters, since the two kinds
 * are switched off and removed differently.
 */
#include <fmt/format.h>

#include "game/gimmicks/breakables/hx_breakable.hpp"
#include "game/gimmicks/hazards/falling_column.hpp"
#include "game/gimmicks/hazards/falling_terrain.hpp"
#include "game/gimmicks/hazards/proto_pincer_ball.hpp"
#include "game/gimmicks/hazards/thrown_police_car.hpp"
#include "game/items/effects/debris.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"
#include "support/player_test.hpp"

namespace headlong {
namespace {

class FallingTest : public PlayerTest {
protected:
    // Builds a one-line scene entry at an offset from kStart. The doubled braces are fmt's escape
    // for literal ones. Extra fields are pasted straight after the position, so they must begin
    // with a comma, as the rolling ball's do.
    template <class T>
    Ref<T> PlaceAt(std::string_view templateName, Vec2 offset, std::string_view more = "") {
        const Vec2 at = kStart + offset;
        return Place<T>(fmt::format("{{template: {}, at: [{}, {}]{}}}", templateName, at.x, at.y, more));
    }
};

TEST_F(FallingTest, AColumnDropsAfterItsTriggerSmashesThroughAndCrushesWhoeverIsUnder) {
    Play(HXCharacterID::DADAZ,
         "- {template: Falling Column Trigger, name: Birds, at: [1300, -600], "
         "FallingColumnTrigger: {triggerXPosition: 1100}}\n"
         "- {template: Falling Column, at: [1400, -352], FallingColumn: {parentObject: Birds}}\n"
         "- {template: Breakable Block, at: [1400, -776]}");
    const auto trigger = FallingColumnTrigger::Active().First();
    const auto column = FallingColumn::Active().First();
    ASSERT_TRUE(trigger && column);
    const float startY = column->position.y;
    ASSERT_EQ(CountActive<HXBreakable>(), 1);

    // Running over the line sets it off; 60 ticks later the column falls 16 pixels a tick.
    player->position.x = 1150;
    // 1150 is past the trigger's line at 1100, so one tick is enough to make it active.
    Step();
    ASSERT_TRUE(trigger->active);
    StepUntil([&] { return column->position.y < startY; }, 100);
    // The wait ends on the first tick on which the column has moved. By then the timer has passed
    // 60 and reads 61, and the column is one step of 16 pixels down.
    EXPECT_EQ(trigger->genericTimer, 61);
    EXPECT_EQ(column->position.y, startY - 16);

    // Stand under it on the block's far side: the block gives way, and the player is crushed.
    player->position = {1400, -768};
    player->velocity = {};
    // KOs is a static counter, so the test compares it with its value from just before rather than
    // with zero.
    const int kosBefore = HXSaveManager::KOs;
    StepUntil([&] { return column->hasFallen; }, 60);
    EXPECT_EQ(HXSaveManager::KOs, kosBefore + 1);
    // The whole drop is 256 pixels, which is 16 steps of 16. Once down, the column has no speed
    // left and is back to being switched by range.
    EXPECT_EQ(column->position.y, startY - 256);
    EXPECT_EQ(column->activationMode, XY_RANGE);
    EXPECT_EQ(column->velocity.y, 0);
    EXPECT_EQ(CountActive<HXBreakable>(), 0);
    EXPECT_EQ(player->koStatus, HXPlayerKOStatus::KO_CRUSH);
    EXPECT_EQ(std::ranges::count(soundsPlayed, "Column Land"), 1);
}

TEST_F(FallingTest, ALedgeSinksAMomentAfterALandingAndCarriesOnlyWhoStaysOnIt) {
    Play(HXCharacterID::DADAZ);
    const auto ledge = PlaceAt<FallingTerrain>("Falling Terrain", {300, 200});
    // Starting 60 pixels above the ledge gives a real landing, which is what starts the ledge's
    // countdown.
    player->position = ledge->position + Vec2(0, 60);
    player->onGround = false;
    StepUntil([&] { return player->onGround; });
    const float top = ledge->position.y;
    const int waited = StepUntil([&] { return ledge->position.y < top; }, 60);
    // The ledge keeps its height for 20 ticks and is first seen lower on the 21st.
    EXPECT_EQ(waited, 21);
    EXPECT_EQ(ledge->activationMode, ALWAYS_ACTIVE);
    Step(10);
    // Both are moving by now, so the player is measured against the ledge: still above it by less
    // than 64 pixels, and on the ground, which means being carried down with it.
    EXPECT_LT(player->position.y, ledge->position.y + 64);
    EXPECT_GT(player->position.y, ledge->position.y);
    EXPECT_TRUE(player->onGround);

    // Off it, the player is left behind.
    Tap(kJump);
    Step(6);
    // The gap is compared with itself six ticks later, because the ledge keeps sinking and a fixed
    // height would prove nothing.
    const float apart = player->position.y - ledge->position.y;
    Step(6);
    EXPECT_GT(player->position.y - ledge->position.y, apart);
    StepUntil([&] { return ledge->state == &FallingTerrain::State_Fallen; }, 200);
    EXPECT_GT(ledge->distanceTravelled, ledge->fallDistance);
}

TEST_F(FallingTest, AThrownCarHangsAtEachSmashAndBurstsWhereItLands) {
    // A stage switches on and off only the objects that it was loaded with.
    Play(HXCharacterID::DADAZ,
         "- {template: Breakable Block, at: [1250, -648]}\n"
         "- {template: Thrown Car, at: [1400, -776], ThrownPoliceCar: {proximityTrigger: 300}}");
    const auto car = ThrownPoliceCar::Active().First();
    const auto block = HXBreakable::Active().First();
    ASSERT_TRUE(block && car);
    Step();
    ASSERT_EQ(car->state, &ThrownPoliceCar::State_Waiting);
    // 280 pixels is just within the proximityTrigger of 300 set above.
    player->position.x = car->position.x - 280;
    StepUntil([&] { return car->state != &ThrownPoliceCar::State_Waiting; }, 3);
    ASSERT_EQ(car->state, &ThrownPoliceCar::State_Launched);

    StepUntil([&] { return block->broken; }, 60);
    ASSERT_TRUE(block->broken);
    const Vec2 heldAt = car->position;
    // After the smash the car stays exactly where it was for 4 ticks, and within 2 more it is
    // moving again.
    Step(4);
    EXPECT_EQ(car->position, heldAt);
    Step(2);
    EXPECT_NE(car->position, heldAt);

    // The car's object is switched off rather than destroyed, so its fields can still be read
    // below.
    StepUntil([&] { return !car->object->IsActiveInScene(); }, 200);
    EXPECT_EQ(car->activationMode, NEVER_ACTIVE);
    int carDebris = 0;
    // Debris is counted by sprite, because pieces of the smashed block may be about as well.
    // Contains adds 1 for a piece of the car and 0 for any other.
    for (const Debris& debris : Debris::Active())
        carDebris += car->debrisSprites.Contains(debris.debrisSprite);
    EXPECT_EQ(carDebris, 4);
}

TEST_F(FallingTest, ABallRollsAtOnceLoopsItsWireOnceAndGoesWhenNobodySeesIt) {
    Play(HXCharacterID::DADAZ);
    const auto ball =
        PlaceAt<ProtoPincerBall>("Rolling Ball", {200, 12},
                                 ", ProtoPincerBall: {detectionRange: [0, 0], endX: 1600, enableWire: true}");
    Step();
    ASSERT_EQ(ball->state, &ProtoPincerBall::State_Rolling);
    EXPECT_EQ(ball->activationMode, ALWAYS_ACTIVE);

    StepUntil([&] { return ball->state == &ProtoPincerBall::State_Wire; }, 200);
    ASSERT_EQ(ball->state, &ProtoPincerBall::State_Wire);
    // The anchor is copied on entering the wire, as the fixed centre that later positions are
    // measured from.
    const Vec2 anchor = ball->wireAnchorPoint;
    float lowest = ball->position.y;
    float highest = ball->position.y;
    int ticks = 0;
    // The state is tested before the step, so the tick on which the ball leaves the wire is
    // measured too. The limit of 400 ends the loop if it never leaves.
    while (ball->state == &ProtoPincerBall::State_Wire && ticks++ < 400) {
        Step();
        EXPECT_NEAR(Distance(ball->position, anchor), 160, 0.01) << ticks;
        lowest = Min(lowest, ball->position.y);
        highest = Max(highest, ball->position.y);
    }
    EXPECT_TRUE(ball->wirePassed);
    // A full loop of radius 160 spans 320 from bottom to top. The tolerance is there because a
    // tick need not fall exactly on either extreme.
    EXPECT_NEAR(highest - lowest, 320, 2);

    // It rolls on, and once every player is far away it waits 120 ticks and goes.
    const Ref<Object> ballObject = ball->object;
    StepUntil([&] { return ball->readyToDestroy; }, 300);
    ASSERT_TRUE(ball->readyToDestroy);
    EXPECT_EQ(ball->collisionLayer, 512u);
    // The reference to the object was taken beforehand and turns false once the object is
    // destroyed, which is how the test sees the ball go.
    const int gone = StepUntil([&] { return !ballObject; }, 200);
    EXPECT_NEAR(gone, 120, 1);
}

TEST_F(FallingTest, ABallOfTheSceneLeavesTheStageBeforeItGoes) {
    Play(HXCharacterID::DADAZ,
         "- {template: Rolling Ball, at: [1300, -788], ProtoPincerBall: {detectionRange: [0, 0], "
         "endX: 1400}}");
    const Ref<Object> ballObject = ProtoPincerBall::Active().First()->object;
    StepUntil([&] { return !ballObject; }, 900);
    // Ten further ticks give a late complaint about a second Destroy time to reach the log.
    Step(10);
    EXPECT_EQ(logged.Count("has been the target of Destroy"), 0);
}

}  // namespace
}  // namespace headlong
