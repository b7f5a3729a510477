/*
 * Checks a pest that stays hidden until its target, a platform or a switch, is displaced far
 * enough, then comes out, restores it and hides again. Its states run Default, Appear, Active,
 * Retreat and back to Default; a strike while it is out leads to State_Death instead. The tests
 * displace the target by standing on it or by setting its position, then follow the pest's state
 * and the target's position or timer frame by frame.
 */
#include "game/enemies/pests/dovedu_mischief.hpp"

#include "engine/physics/collider.hpp"
#include "engine/scene/world.hpp"
#include "game/gimmicks/platforms/hx_moving_platform.hpp"
#include "game/items/effects/dovedu_teleport.hpp"
#include "game/items/pickups/item_core.hpp"
#include "game/stage_objects/sa/sa_switch.hpp"
#include "support/player_test.hpp"
#include "support/test_striker.hpp"

namespace headlong {
namespace {

class DoveduMischiefTest : public PlayerTest {
protected:
    void SetUp() override {
        Play(HXCharacterID::DADAZ, R"(
- {template: Weighted Platform, name: Lift, at: [1300, -660]}
- {template: DoveduMischief, name: Imp, at: [1390, -650], DoveduMischief: {targetObject: Lift}}
- {name: Striker, TestStriker: {}, at: [0, -200]}
)");
        // Inactive::Include lets the search find objects that are switched off at the start, which
        // a plain search could miss.
        lift = FindObject<HXMovingPlatform>("Lift", Inactive::Include);
        imp = FindObject<DoveduMischief>("Imp", Inactive::Include);
    }

    Ref<HXMovingPlatform> lift;
    Ref<DoveduMischief> imp;
};

TEST_F(DoveduMischiefTest, ARiddenPlatformBringsItOutToHeaveThePlatformBackUpAndThenItHides) {
    EXPECT_FALSE(imp->body->IsActive());
    EXPECT_FALSE(imp->hbWeakpoint.enabled) << "it cannot be struck while hidden";
    StandOn(lift->position + Vec2(0, 8), lift->object->Get<Collider>());
    StepUntil([&] { return imp->state == &DoveduMischief::State_Appear; }, 120);
    EXPECT_LE(lift->genericTimer, DoveduMischief::kPlatformTrigger);
    EXPECT_EQ(CountActive<DoveduTeleport>(), 1);
    Step(10);
    EXPECT_EQ(imp->state, &DoveduMischief::State_Active);
    EXPECT_TRUE(imp->body->IsActive());
    EXPECT_TRUE(imp->hbWeakpoint.enabled);
    // The rider stays on, and the platform still climbs back under him.
    const float lowest = lift->genericTimer;
    StepUntil([&] { return imp->state == &DoveduMischief::State_Retreat; }, 600);
    // On this platform a lower genericTimer means sunk deeper: the imp appears at or below
    // kPlatformTrigger and leaves at or above kPlatformRest, even with the rider's weight still
    // on.
    EXPECT_GE(lift->genericTimer, DoveduMischief::kPlatformRest);
    EXPECT_GT(lift->genericTimer, lowest);
    Step(10);
    EXPECT_EQ(imp->state, &DoveduMischief::State_Default);
    EXPECT_FALSE(imp->body->IsActive());
}

TEST_F(DoveduMischiefTest, StruckWhileOutItBlinksTeleportsAwayAndLeavesNothing) {
    StandOn(lift->position + Vec2(0, 8), lift->object->Get<Collider>());
    StepUntil([&] { return imp->state == &DoveduMischief::State_Active; }, 200);
    TestStriker& striker = *FindObject<TestStriker>("Striker");
    striker.box = HXHitBox::Around(32, 32);
    striker.Freeze(imp->position);
    Step(2);
    EXPECT_EQ(imp->state, &DoveduMischief::State_Active) << "a freeze does nothing to it";
    striker.Strike(imp->position, 10);
    Step(2);
    ASSERT_EQ(imp->state, &EnemyBase::State_Death);
    const Vec2 struckAt = imp->position;
    Vec2 lastSeen = struckAt;
    // The position is recorded while the object is still active, so lastSeen is from its final
    // visible frame. Some of the fifty ticks passed in the two steps before this count began.
    const int frames = StepUntil(
        [&] {
            if (!imp->object->IsActive()) return true;
            lastSeen = imp->position;
            return false;
        },
        80);
    EXPECT_NEAR(frames, 49, 2) << "fifty ticks of blinking";
    EXPECT_NEAR(lastSeen.x, struckAt.x, 2.5f) << "it shakes no more, where it was struck";
    EXPECT_EQ(CountActive<ItemCore>(), 0);
}

using DoveduAtASwitchTest = PlayerTest;

TEST_F(DoveduAtASwitchTest, ASwitchPushedPastItsMarkBringsItOutToPushItHomeAndItWaitsThereBeforeLeaving) {
    Play(HXCharacterID::VADOD, R"(
- {template: SASwitch, name: Switch, at: [1500, -768], SASwitch: {objectToMove: Gate, objectMoveDistance: [0, 128]}}
- {template: SA Shutter Gate, name: Gate, at: [1800, -800]}
- {template: DoveduMischief, name: Imp, at: [1470, -720], DoveduMischief: {targetObject: Switch}}
)");
    SASwitch& target = *FindObject<SASwitch>("Switch", Inactive::Include);
    DoveduMischief& imp = *FindObject<DoveduMischief>("Imp", Inactive::Include);
    const Ref<Object> gate = target.objectToMove;
    const float gateHome = gate->Position().y;
    // The mark is exclusive: 32 leaves the imp hidden, 33 brings it out. As the position is set by
    // hand, the old x is handed to UpdateMoveableObject so that the gate follows the move.
    for (const float pushed : {32.0f, 33.0f}) {
        const float was = target.position.x;
        target.position.x = target.start.x + pushed;
        target.UpdateMoveableObject(was);
        Step(3);
        EXPECT_EQ(imp.state != &DoveduMischief::State_Default, pushed > 32) << "pushed " << pushed;
    }
    EXPECT_GT(gate->Position().y, gateHome);
    StepUntil([&] { return imp.state == &DoveduMischief::State_Active; }, 20);
    const int home = StepUntil([&] { return target.position.x == target.start.x; }, 60);
    // 33 / 1.5 is 22 frames.
    EXPECT_NEAR(home, 33 / 1.5f, 2) << "at a pixel and a half a tick";
    EXPECT_NEAR(gate->Position().y, gateHome, 0.01f) << "the shutter comes down with it";
    // Pushed off home again, it waits its whole rest again once the switch is back.
    Step(20);
    // The 20 frames before this have used up part of the rest. Returning 3 pixels takes 2 frames
    // and a whole rest 31, so about 33 are expected; a rest merely resumed would end some 20
    // sooner.
    target.position.x = target.start.x + 3;
    const int left = StepUntil([&] { return imp.state == &DoveduMischief::State_Retreat; }, 80);
    EXPECT_NEAR(left, 2 + 31, 2);
}

}  // namespace
}  // namespace headlong
