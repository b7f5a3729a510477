/*
 * Drops or places a hero on a bumper, a flipper and a spinning flower, then reads the resulting
 * speed, timers and crystals. Play loads a stage with one gimmick in it, the test finds that
 * object, and stepping lets the two meet. Positions are set by hand, so the gimmick under test and
 * not the approach decides the outcome.
 */
#include "game/gimmicks/launchers/pinball.hpp"

#include "support/player_test.hpp"

namespace headlong {
namespace {

class PinballTest : public PlayerTest {
protected:
    // Y grows upwards, so -2 is a slow fall; the state is set along with onGround so that the hero
    // really falls.
    void DropOnto(Vec2 at) {
        player->position = at;
        player->velocity = {0, -2};
        player->onGround = false;
        player->state = &HXPlayer::State_InAir;
    }
};

TEST_F(PinballTest, ABumperThrowsAwayFromItsMiddleAndPaysItsFirstHits) {
    Play(HXCharacterID::DADAZ, "- {template: Bumper, at: [1300, -700]}");
    const auto bumper = FindAll<HXBumper>().front();
    for (int hit = 0; hit < 4; ++hit) {
        DropOnto({1300, -650});
        StepUntil([&] { return bumper->bounceTimer > 0; }, 60);
        EXPECT_GT(player->velocity.y, 8);
        EXPECT_NEAR(player->velocity.x, 0, 0.5);
        // Crystals left after hits 0, 1, 2 and 3 are 2, 1, 0 and 0.
        EXPECT_EQ(bumper->crystals, std::max(2 - hit, 0));
        EXPECT_GT(player->barTimer, 8);
        // The wobble must run out here: with bounceTimer still above 0 the next StepUntil would
        // end at once, without a hit.
        Step(20);
    }
}

TEST_F(PinballTest, APlayerTouchingItWhileItWobblesIsNotThrown) {
    Play(HXCharacterID::DADAZ, "- {template: Bumper, at: [1300, -700]}");
    const auto bumper = FindAll<HXBumper>().front();
    bumper->bounceTimer = 8;
    DropOnto({1300, -665});
    Step(3);
    EXPECT_LE(player->velocity.y, 0);
}

TEST_F(PinballTest, AFlipperThrowsItsBallHigherNearTheTip) {
    Play(HXCharacterID::ZERIV, "- {template: Pinball Flipper, at: [1300, -700]}");
    const auto flipper = PinballFlipper::Active().First();
    DropOnto({1340, -660});
    StepUntil([&] { return static_cast<bool>(flipper->targetPlayer); }, 60);
    EXPECT_TRUE(player->IsIn(&HXPlayer::State_Ball_Vulnerable));
    EXPECT_EQ(player->currentAnimation, "Rolling");
    // The flipper was placed at x 1300, so the ball has rolled at least 80 along it before the
    // jump.
    StepUntil([&] { return player->position.x > 1380; }, 60);
    // Held, as a jump must be to go its full height.
    Hold(kJump);
    Step(2);
    EXPECT_FALSE(flipper->targetPlayer);
    EXPECT_TRUE(player->IsIn(&HXPlayer::State_InAir));
    EXPECT_GT(player->velocity.y, 12);
    EXPECT_GT(flipper->animTimer, 0);
}

TEST_F(PinballTest, AFlowerSpinsUpWhenBrushedAndSettlesAgain) {
    Play(HXCharacterID::DADAZ, "- {template: Spinning Flower, at: [1200, -780]}");
    const auto flower = SpinningFlower::Active().First();
    Step(60);
    EXPECT_LE(flower->spinSpeed, 3);
    player->position = flower->position;
    player->velocity = {10, 0};
    Step();
    // One tick of contact at speed 10 has to lift the spin from at most 3 to over 7, within
    // kFastest.
    EXPECT_GT(flower->spinSpeed, 7);
    EXPECT_LE(flower->spinSpeed, SpinningFlower::kFastest);
}

}  // namespace
}  // namespace headlong
