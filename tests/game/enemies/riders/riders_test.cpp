#include "game/enemies/riders/bouncy_ball.hpp"
#include "game/enemies/riders/fire_hopper.hpp"

#include "support/player_test.hpp"
#include "support/test_striker.hpp"

namespace headlong {
namespace {

class BallRiderTest : public PlayerTest {
protected:
    void Place(Vec2 ballOffset, std::optional<Vec2> hopperOffset) {
        std::string scene = fmt::format(
            "- {{template: BouncyBall, name: Ball, at: [{}, {}]}}\n"
            "- {{name: Striker, TestStriker: {{}}, at: [0, -200]}}\n",
            kStart.x + ballOffset.x, kStart.y + ballOffset.y);
        if (hopperOffset)
            scene += fmt::format("- {{template: FireHopper, name: Hopper, at: [{}, {}]}}\n",
                                 kStart.x + hopperOffset->x, kStart.y + hopperOffset->y);
        Play(HXCharacterID::ZERIV, scene);
        ball = FindObject<BouncyBall>("Ball", Inactive::Include);
        hopper = FindObject<FireHopper>("Hopper", Inactive::Include);
        striker = FindObject<TestStriker>("Striker");
    }

    Ref<BouncyBall> ball;
    Ref<FireHopper> hopper;
    Ref<TestStriker> striker;
};

TEST_F(BallRiderTest, AKillingBlowKnocksTheBallUpWholeAndThrowsItsRiderOff) {
    Place({300, -34}, Vec2(300, 24));
    Step(30);
    ASSERT_TRUE(ball->object->IsActive());
    ASSERT_TRUE(hopper->object->IsActive());
    EXPECT_EQ(hopper->ball, ball);
    EXPECT_EQ(ball->parentObject, hopper);
    striker->Strike(ball->position, Hit{.damage = 100, .knockback = {2, 4}});
    Step();
    EXPECT_EQ(ball->health, 1);
    EXPECT_EQ(ball->state, &BouncyBall::State_Default);
    EXPECT_FALSE(ball->onGround);
    Step(60);
    EXPECT_TRUE(ball->object->IsActive());
    EXPECT_FALSE(hopper->ball);
    EXPECT_FALSE(ball->parentObject);
    EXPECT_THAT(TakeFaults(), testing::IsEmpty());
}

}  // namespace
}  // namespace headlong
