/*
 * Checks the zombie trooper from its burial to its leap: what wakes it, what cannot hurt it before
 * that, and the acid balls it sheds in the air and on landing. Place builds the stage with the
 * zombie and a striker and fills in both references, so it comes first in each test. The leap test
 * tells old balls from new ones by a list of spawns it keeps while stepping.
 */
#include "game/enemies/troopers/zombie_trooper.hpp"

#include "engine/animation/animator.hpp"
#include "game/enemies/troopers/acid_ball.hpp"
#include "game/runtime/hx_stage.hpp"
#include "support/player_test.hpp"
#include "support/test_striker.hpp"

namespace headlong {
namespace {

class ZombieTrooperTest : public PlayerTest {
protected:
    void Place(float x, float y, std::string_view fields = "") {
        Play(HXCharacterID::ZERIV,
             fmt::format("- {{template: ZombieTrooper, name: Zombie, at: [{}, {}], ZombieTrooper: {{{}}}}}\n"
                         "- {{name: Striker, TestStriker: {{}}, at: [0, -200]}}",
                         x, y, fields));
        HXStage::timeEnabled = true;
        zombie = FindObject<ZombieTrooper>("Zombie");
        striker = FindObject<TestStriker>("Striker");
    }

    int LargeBalls() const {
        int count = 0;
        for (const AcidBall& ball : AcidBall::Active()) count += ball.splitOnImpact;
        return count;
    }

    Ref<ZombieTrooper> zombie;
    Ref<TestStriker> striker;
};

TEST_F(ZombieTrooperTest, BuriedItIsNeitherHurtNorFoundAndAPlayerFarBelowDoesNotWakeIt) {
    // The hero stands 128 below it, well inside its box but beyond the reach below.
    Place(1100, -640, "detectRange: [300, 400]");
    zombie->object->SetActive(true);
    Step(5);
    ASSERT_EQ(zombie->state, &ZombieTrooper::State_Default);
    EXPECT_FALSE(zombie->CanBeTargeted());
    striker->Strike(zombie->position, 10);
    Step(5);
    // A blow of 10 would be more than its 4 health, so an unchanged value shows that the blow did
    // not count.
    EXPECT_EQ(zombie->health, 4);
    EXPECT_EQ(zombie->state, &ZombieTrooper::State_Default);

    // Start and position move together, so that it is buried at the new height. The hero stands at
    // -768, now 28 below it instead of 128, which is near enough to wake it.
    zombie->position.y = zombie->start.y = -740;
    StepUntil([&] { return zombie->state == &ZombieTrooper::State_Walk; });
    EXPECT_TRUE(zombie->CanBeTargeted());
    EXPECT_NEAR(zombie->position.y, -740 + 30, 8) << "it rose out of the ground";
}

TEST_F(ZombieTrooperTest, ALeapTrailsABallEveryFourTicksAndThrowsTwoOnLanding) {
    Place(1150, -806, "jumpDelay: 30, jumpVelocity: [1, 12], jumpHeightVariation: 0");
    StepUntil([&] { return zombie->state == &ZombieTrooper::State_Jump; });
    // The jump state begins with the feet still on the ground, so the count of air ticks waits for
    // the take-off.
    StepUntil([&] { return !zombie->onGround; });
    int trail = 0;
    int airTicks = 0;
    std::vector<SpawnRef<AcidBall>> seen;
    // Balls already out are noted first and do not count towards the trail.
    for (AcidBall& ball : AcidBall::Active()) seen.emplace_back(&ball);
    while (zombie->state == &ZombieTrooper::State_Jump && airTicks < 400) {
        Step();
        ++airTicks;
        for (AcidBall& ball : AcidBall::Active()) {
            bool known = false;
            for (const SpawnRef<AcidBall>& old : seen) known = known || old.Current().Get() == &ball;
            // Balls that appear on the tick of landing are skipped without being noted in `seen`.
            // That leaves them for the loop after the landing, which counts them as thrown; noting
            // them here would make that count 0.
            if (known || !ball.splitOnImpact || zombie->state != &ZombieTrooper::State_Jump) continue;
            seen.emplace_back(&ball);
            ++trail;
        }
    }
    ASSERT_EQ(zombie->state, &ZombieTrooper::State_Land);
    // A leap of 50 ticks gives 50 / 4 = 12, so 11 to 13 balls pass; the slack covers where in the
    // four ticks the count began.
    EXPECT_NEAR(trail, airTicks / 4, 1) << "in " << airTicks << " ticks";
    int thrown = 0;
    for (const AcidBall& ball : AcidBall::Active()) {
        bool known = false;
        for (const SpawnRef<AcidBall>& old : seen) known = known || old.Current().Get() == &ball;
        if (!known && ball.splitOnImpact) {
            ++thrown;
            EXPECT_EQ(ball.parentObject.Get(), zombie.Get());
        }
    }
    EXPECT_EQ(thrown, 2);
}

}  // namespace
}  // namespace headlong
