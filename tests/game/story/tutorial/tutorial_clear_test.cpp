#include <gtest/gtest.h>

#include <functional>

#include "game/enemies/turrets/turretus.hpp"
#include "game/player/moves/rerir/rerir_freeze.hpp"
#include "game/story/tutorial/tutorial_manager.hpp"
#include "support/player_test.hpp"

namespace headlong {
namespace {

/// A new player's way through a tutorial scene: run right, jump whatever stops the hero, and at each lesson
/// press what its television shows until its gate opens.
class TutorialClearTest : public PlayerTest {
protected:
    static constexpr int kFlagTicks = 600;
    static constexpr int kRiseTicks = 12;

    void Start(std::string_view scene, HXCharacterID hero) {
        PlayIn(scene, hero);
        manager = TutorialManager::OfScene();
        ASSERT_TRUE(manager);
        Watch();
    }
    bool Flag(int flag) const { return manager->barrierFlags[flag]; }
    bool Cleared() const { return Flag(manager->clearFlag); }

    /// Runs right to `x`, jumping when a step or a shut gate stops the hero.
    void RunTo(float x) {
        Hold(kRight);
        int stuck = 0;
        StepUntil(
            [&] {
                Watch();
                stuck = player->onGround && Abs(player->groundVel) < 1 ? stuck + 1 : 0;
                if (stuck > 10) {
                    Tap(kJump);
                    stuck = 0;
                }
                return player->position.x >= x || Cleared();
            },
            kFlagTicks);
        Release(kRight);
        StepUntil([&] { return player->onGround && Abs(player->groundVel) < 0.5f; }, 240);
    }
    /// Repeats `move`, a few times at most, until the lesson's flag is set.
    void Practise(int flag, const std::function<void()>& move, int tries = 12) {
        for (int i = 0; i < tries && !Flag(flag) && !HasFatalFailure(); ++i) {
            move();
            Watch();
        }
        ASSERT_TRUE(Flag(flag)) << "lesson " << flag << " not learnt by x " << player->position.x;
    }
    /// A full jump: the key held until the hero stops rising.
    void JumpHigh() {
        Hold(kJump);
        Step(2);
        StepUntil([&] { return player->velocity.y <= 0; }, 120);
        Release(kJump);
        Step(1);
    }
    /// Strikes on the way up, as the high target stands a hundred above the ground.
    void JumpAndStrike() {
        Hold(kJump);
        Step(kRiseTicks);
        Tap(kAttack);
        Release(kJump);
        Step(1);
    }
    void Land() {
        StepUntil([&] { return player->onGround; }, 300);
    }
    void Strike(int flag) {
        Practise(flag, [&] {
            Tap(kAttack);
            Step(8);
        });
    }
    /// Health is the hero's own: the manager may top it up, the test never does.
    void Watch() { EXPECT_EQ(player->health, player->healthMax); }

    Ref<TutorialManager> manager;
};

TEST_F(TutorialClearTest, ZerivClearsHerLessonsByKeys) {
    Start("Tutorial1", HXCharacterID::ZERIV);
    RunTo(1080);
    Strike(0);
    RunTo(1780);
    // Running and jumping do not get her through the gate of the boost lesson.
    Hold(kRight);
    for (int i = 0; i < 4; ++i) {
        Step(30);
        JumpHigh();
        Land();
    }
    Release(kRight);
    EXPECT_FALSE(Flag(2));
    EXPECT_LT(player->position.x, 1900);
    Shoot("tutorial_boost_gate");
    Practise(2, [&] {
        Tap(kSpecial);
        Step(40);
    });
    StepUntil([&] { return player->onGround && Abs(player->groundVel) < 0.5f; }, 600);
    EXPECT_LT(player->position.x, 2800) << "the boost carried her past the next lesson";
    RunTo(3000);
    Practise(1, [&] {
        JumpAndStrike();
        Land();
    });
    RunTo(3560);
    Shoot("tutorial_last_target");
    Strike(manager->clearFlag);
    Step(2);
    EXPECT_TRUE(player->state == HXObjectState(&HXPlayer::State_Victory));
}

TEST_F(TutorialClearTest, VadodClearsHerLessonsByKeys) {
    Start("Tutorial1Vadod", HXCharacterID::VADOD);
    RunTo(1080);
    Strike(0);
    RunTo(2330);
    Practise(1, [&] {
        JumpAndStrike();
        Land();
    });
    RunTo(2990);
    Practise(manager->clearFlag, [&] { Step(10); });
}

TEST_F(TutorialClearTest, DadazClearsHerLessonsByKeys) {
    Start("Tutorial1Dadaz", HXCharacterID::DADAZ);
    RunTo(1080);
    Strike(0);
    RunTo(2250);
    Practise(1, [&] {
        Hold(kSpecial);
        Step(120);
        Release(kSpecial);
        Step(30);
    });
    RunTo(2880);
    Strike(manager->clearFlag);
}

TEST_F(TutorialClearTest, RerirClearsHerLessonsByKeys) {
    Start("Tutorial1Rerir", HXCharacterID::RERIR);
    RunTo(1080);
    Strike(0);
    RunTo(1800);
    // Striking the mortar and jumping at the frost gate neither wear it down nor open the way.
    const Ref<Turretus> mortar = FindFirst<Turretus>();
    ASSERT_TRUE(mortar);
    Hold(kRight);
    int flashes = 0;  // ticks in which it flashed from a blow
    for (int i = 0; i < 16; ++i) {
        Tap(kAttack);
        for (int tick = 0; tick < 10; ++tick) {
            Step();
            flashes += mortar->flash.time > 0;
        }
        JumpHigh();
        Tap(kAttack);
        Land();
    }
    Release(kRight);
    EXPECT_GT(flashes, 0) << "her blows never reached it";
    EXPECT_FALSE(Flag(2));
    EXPECT_EQ(mortar->health, Turretus::kHeldHealth);
    EXPECT_LT(player->position.x, 2050) << "the frost gate let her through unfrozen";
    // Back to face it from the ground before it, and freeze it.
    Hold(kLeft);
    StepUntil([&] { return player->position.x < 1760; }, 300);
    Release(kLeft);
    StepUntil([&] { return player->onGround && Abs(player->groundVel) < 0.5f; }, 240);
    Tap(kRight);
    Practise(2, [&] {
        Tap(kSpecial);
        StepUntil([] { return CountActive<RerirFreeze>() > 0; }, 60);
        Step(60);
    });
    EXPECT_EQ(mortar->state, &EnemyBase::State_Frozen);
    RunTo(2250);
    Practise(1, [&] {
        Tap(kGuard);
        Step(30);
    });
    RunTo(2880);
    Strike(manager->clearFlag);
}

TEST_F(TutorialClearTest, GuardLessonClearsByKeys) {
    Start("Tutorial2", HXCharacterID::ZERIV);
    RunTo(1180);
    Strike(0);
    RunTo(2880);
    Strike(manager->clearFlag);
}

}  // namespace
}  // namespace headlong
