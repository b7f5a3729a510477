#include "game/gimmicks/creatures/vadav.hpp"

#include "engine/content/description.hpp"
#include "engine/render/renderer.hpp"
#include "game/runtime/hx_resources.hpp"
#include "support/player_test.hpp"

namespace headlong {
namespace {

/// A character to talk to, riding on the creature.
class TestTalker final : public Component, public Talker {
public:
    // `canTalk` is written by the creature and read by the tests; `talking` and `facing` go the
    // other way.
    bool canTalk = false;
    bool talking = false;
    HXDirection facing = FACING_RIGHT;

    void SetCanTalk(bool can) override { canTalk = can; }
    bool IsTalking() const override { return talking; }
    HXDirection TalkerDirection() const override { return facing; }
};

// Registered so that the stage text can name `TestTalker` as a part of the creature.
REGISTER_CLASS(TestTalker, Component);

class VadavTest : public PlayerTest {
protected:
    void SetUp() override {
        Play(HXCharacterID::ZERIV, "- {template: Vadav, name: Vadav, at: [1000, -690], TestTalker: {}}");
        // Finds the creature even if it is not active at that moment.
        vadav = FindObject<Vadav>("Vadav", Inactive::Include);
    }

    /// A real jump from under it, caught on the way down.
    void Mount() {
        // The jump passes the creature on the way up, and the flag records whether the ride began
        // while the hero was still rising. It is checked after the wait, when the catch has
        // happened.
        Hold(kJump);
        bool caughtRising = false;
        StepUntil([&] {
            if (player->velocity.y > 0 && vadav->state == &Vadav::State_Ride) caughtRising = true;
            return vadav->state == &Vadav::State_Ride;
        });
        EXPECT_FALSE(caughtRising);
        Release(kJump);
        Step();
        ASSERT_TRUE(player->IsIn(&HXPlayer::State_Hanging));
    }

    Ref<Vadav> vadav;
};

TEST_F(VadavTest, AHeroComingDownOntoItHangsBeneathItAndSteersItAtUpToFourPixelsATick) {
    Mount();
    EXPECT_EQ(vadav->activationMode, ALWAYS_ACTIVE);
    EXPECT_EQ(player->targetGimmick.Get(), vadav.Get());

    Hold(kRight);
    Step(45);
    EXPECT_NEAR(vadav->velocity.x, 4, 0.11);
    EXPECT_TRUE(player->IsIn(&HXPlayer::State_Hanging));
    // The rider hangs from the head, whatever it bobs to.
    EXPECT_NEAR(player->position.x, vadav->position.x, 0.01);
    EXPECT_LT(player->position.y, vadav->position.y);
    Release(kRight);
    Step(42);  // the key is let go with the next frame
    EXPECT_NEAR(vadav->velocity.x, 0, 1e-5);

    Hold(kUp);
    Step(20);
    EXPECT_NEAR(vadav->velocity.y, 2, 0.11);
    Release(kUp);
}

TEST_F(VadavTest, LetGoItFliesHomeAndComesToRestThereWhereItsCharacterCanTalk) {
    const auto talker = vadav->object->Get<TestTalker>();
    Step();
    EXPECT_TRUE(talker->canTalk);
    // While its character talks, the creature turns the way the character faces.
    talker->talking = true;
    Step();
    EXPECT_EQ(vadav->direction, FACING_RIGHT);
    talker->talking = false;
    Mount();
    EXPECT_FALSE(talker->canTalk);
    Hold(kRight);
    Step(100);
    Release(kRight);
    Step(40);
    // A ride of more than 300 pixels, so that coming home is a real flight and not a wait on the
    // spot.
    ASSERT_GT(vadav->position.x - vadav->start.x, 300);

    Tap(kJump);
    Step();
    EXPECT_EQ(vadav->state, &Vadav::State_Default);
    EXPECT_EQ(vadav->activationMode, XY_RANGE);
    Step();
    EXPECT_FALSE(talker->canTalk);
    // At rest means no speed at all and within 40 pixels of the start; talking is allowed again
    // from there, not from the moment of release.
    StepUntil([&] { return vadav->velocity == Vec2() && Abs(vadav->position.x - vadav->start.x) < 40; }, 900);
    EXPECT_LT(Abs(vadav->position.y - vadav->start.y), 40);
    EXPECT_TRUE(talker->canTalk);
}

TEST_F(VadavTest, AHurtRiderIsLetGo) {
    Mount();
    // Set by hand, so the creature has to notice by itself that its rider no longer hangs.
    player->state = &HXPlayer::State_Hurt;
    Step();
    EXPECT_EQ(vadav->state, &Vadav::State_Default);
    EXPECT_FALSE(vadav->targetPlayer);
}

TEST_F(VadavTest, InAFightItThawsAfterASecondWithItsArmsStillAndFlashesWhenHit) {
    // Set up for a fight: it doesn't fly home, can't be killed and doesn't block.
    vadav->returnToStart = false;
    vadav->cannotBeKilled = true;
    vadav->hbBlock.enabled = false;
    vadav->state = &Vadav::State_Boss;
    Step();
    // Taken just before the freeze; the same value 30 ticks later shows that the arm's step stood
    // still.
    const float arm = vadav->stepTimer[Vadav::LEFT_ARM];
    vadav->freezeTimer = 100;
    vadav->state = &Vadav::State_Frozen;
    Step(30);
    EXPECT_TRUE(vadav->frozen);
    EXPECT_FLOAT_EQ(vadav->stepTimer[Vadav::LEFT_ARM], arm);
    // It must thaw within 70 ticks in all, although the timer was set to 100.
    StepUntil([&] { return vadav->state == &Vadav::State_Boss; }, 40);
    EXPECT_FALSE(vadav->frozen);

    // Two ticks of flash: the bright material shows at the next tick and is gone three ticks
    // later.
    vadav->flash.time = 2;
    Step();
    EXPECT_EQ(vadav->parts[0]->material, HXResources::material[HXResources::MATERIAL_LOWFLASH]);
    Step(3);
    EXPECT_EQ(vadav->parts[0]->material, HXResources::material[HXResources::MATERIAL_DEFAULT]);
}

}  // namespace
}  // namespace headlong
