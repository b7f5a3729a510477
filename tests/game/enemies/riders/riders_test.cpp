/*
 * Checks the bond between a ball and the rider on top of it, and the burn of the rider's torches.
 * The bond is held from both ends, the rider's `ball` and the ball's `parentObject`, so the tests
 * check both when the two meet or part. Scenes are laid out relative to the hero's start or
 * written out in full, then stepped until the pair has joined. The tests close by checking that
 * the run reported no faults.
 */
#include "game/enemies/riders/bouncy_ball.hpp"
#include "game/enemies/riders/fire_hopper.hpp"

#include "support/player_test.hpp"
#include "support/test_striker.hpp"

namespace headlong {
namespace {

class BallRiderTest : public PlayerTest {
protected:
    // Builds a scene from offsets to the hero's start, with a rider only if an offset for one is
    // given. It hides the Place of the base class, which must be called by its qualified name.
    void Place(Vec2 ballOffset, std::optional<Vec2> hopperOffset) {
        // Doubled braces come out of fmt::format as single ones, as the scene text needs; a plain
        // pair takes a coordinate.
        std::string scene = fmt::format(
            "- {{template: BouncyBall, name: Ball, at: [{}, {}]}}\n"
            "- {{name: Striker, TestStriker: {{}}, at: [0, -200]}}\n",
            kStart.x + ballOffset.x, kStart.y + ballOffset.y);
        if (hopperOffset)
            scene += fmt::format("- {{template: FireHopper, name: Hopper, at: [{}, {}]}}\n",
                                 kStart.x + hopperOffset->x, kStart.y + hopperOffset->y);
        Play(HXCharacterID::ZERIV, scene);
        // Inactive objects are included because these may not be running yet; the tests step the
        // stage first and then check that they are.
        ball = FindObject<BouncyBall>("Ball", Inactive::Include);
        hopper = FindObject<FireHopper>("Hopper", Inactive::Include);
        striker = FindObject<TestStriker>("Striker");
    }

    Ref<BouncyBall> ball;
    Ref<FireHopper> hopper;
    Ref<TestStriker> striker;
};

TEST_F(BallRiderTest, AKillingBlowKnocksTheBallUpWholeAndThrowsItsRiderOff) {
    // The rider starts 58 above the ball, and the 30 ticks that follow give it time to mount.
    Place({300, -34}, Vec2(300, 24));
    Step(30);
    ASSERT_TRUE(ball->object->IsActive());
    ASSERT_TRUE(hopper->object->IsActive());
    EXPECT_EQ(hopper->ball, ball);
    EXPECT_EQ(ball->parentObject, hopper);
    striker->Strike(ball->position, Hit{.damage = 100, .knockback = {2, 4}});
    Step();
    // A blow of 100 leaves the ball at 1 health and in its default state: it is knocked up, not
    // destroyed.
    EXPECT_EQ(ball->health, 1);
    EXPECT_EQ(ball->state, &BouncyBall::State_Default);
    EXPECT_FALSE(ball->onGround);
    Step(60);
    EXPECT_TRUE(ball->object->IsActive());
    EXPECT_FALSE(hopper->ball);
    EXPECT_FALSE(ball->parentObject);
    EXPECT_THAT(TakeFaults(), testing::IsEmpty());
}

TEST_F(BallRiderTest, TheRiderDrivesTheBallItsWayAtTwoAtMostAndAWallTurnsThemBoth) {
    // The wall spans x from 1150 to 1214 and the ball starts at 1450, so a rider facing left has
    // 236 pixels to gather speed before it is turned.
    Play(HXCharacterID::ZERIV,
         "- {template: Rock Terrain, at: [1150, -800], PathTerrain: {path: 'by 0 200, by 64 0, by 0 -200, "
         "close'}}\n"
         "- {template: BouncyBall, name: Ball, at: [1450, -770]}\n"
         "- {template: FireHopper, name: Hopper, at: [1450, -712], FireHopper: {direction: FACING_LEFT}}");
    ball = FindObject<BouncyBall>("Ball", Inactive::Include);
    hopper = FindObject<FireHopper>("Hopper", Inactive::Include);
    float fastest = 0;
    bool turned = false;
    for (int tick = 0; tick < 400 && !turned; ++tick) {
        Step();
        // Rolling left makes the ground speed negative, so the size is compared and not the signed
        // value.
        fastest = Max(fastest, Abs(ball->groundVel));
        turned = hopper->direction == FACING_RIGHT;
    }
    ASSERT_TRUE(turned) << "the wall turned the rider";
    EXPECT_EQ(ball->parentObject, hopper);
    EXPECT_LE(fastest, BouncyBall::kTopPush);
    EXPECT_GT(ball->groundVel, 0) << "rolling back off the wall";
    Step(60);
    EXPECT_EQ(ball->parentObject, hopper);
    // The settled speed is the cap less 4 per cent: with the cap at the two of the test's name,
    // 1.92.
    EXPECT_FLOAT_EQ(ball->groundVel, BouncyBall::kTopPush * 0.96f) << "driven the other way now";
    EXPECT_THAT(TakeFaults(), testing::IsEmpty());
}

TEST_F(BallRiderTest, AFrozenRiderLetsGoOfItsBallSoThatAnotherCanMountIt) {
    Place({300, -34}, Vec2(300, 24));
    Step(30);
    ASSERT_EQ(ball->parentObject, hopper);
    striker->Freeze(hopper->position);
    Step(2);
    ASSERT_EQ(hopper->state, &FireHopper::State_Frozen);
    // Both ends must be cleared. A ball that still named the frozen rider as its parent would not
    // be free for another.
    EXPECT_FALSE(ball->parentObject);
    EXPECT_FALSE(hopper->ball);
    EXPECT_TRUE(hopper->torch.empty()) << "it let its torches fly";
    EXPECT_THAT(TakeFaults(), testing::IsEmpty());
}

TEST_F(BallRiderTest, ATorchBurnsAHeroOnlyAfterMoreThanItsDelayOfUnbrokenContact) {
    Play(HXCharacterID::ZERIV);
    const std::string at = fmt::format("{{template: FireHopper, at: [{}, {}]}}", kStart.x + 24, kStart.y + 4);
    // Qualified because the fixture's own Place, which takes offsets, hides this one, which takes
    // scene text.
    hopper = EngineTest::Place<FireHopper>(at);
    Step();
    HXStage::ValidateStageListPos(hopper);
    int firstTouch = -1;
    int firstBurn = -1;
    for (int tick = 0; tick < 120 && firstBurn < 0; ++tick) {
        // Health is taken before each tick, so the burn is dated to the tick that caused it.
        const float petals = player->health;
        Step();
        if (firstTouch < 0 && hopper->torchTouch) firstTouch = tick;
        if (player->health < petals) firstBurn = tick;
    }
    ASSERT_GE(firstTouch, 0);
    ASSERT_GE(firstBurn, 0);
    // With first contact on tick 10, a burn on tick 12 fails and one on tick 13 passes.
    EXPECT_GE(firstBurn - firstTouch, 3) << "contact must outlast " << hopper->damageDelayMax << " ticks";
    EXPECT_THAT(TakeFaults(), testing::IsEmpty());
}

}  // namespace
}  // namespace headlong
