#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gmock/gmock.h>

#include "game/player/moves/zeriv/boost_attacks.hpp"
#include "game/rivals/zeriv/player_boss_zeriv.hpp"
#include "support/player_test.hpp"

namespace headlong {
namespace {

using testing::HasSubstr;

/// Zeriv's double on the long floor, its fight begun.
class ZerivDoubleTest : public PlayerTest {
protected:
    Ref<PlayerBossZeriv> Meet(Vec2 offset, std::string_view fields = "") {
        Play(HXCharacterID::RERIR, fmt::format("- {{template: PlayerBossZeriv, name: Rival, at: [{}, {}], "
                                               "PlayerBossZeriv: {{bossActivation: [2000, 400], {}}}}}\n",
                                               kStart.x + offset.x, kStart.y + offset.y, fields));
        HXStage::timeEnabled = true;
        const Ref<PlayerBossZeriv> rival = FindObject<PlayerBossZeriv>("Rival");
        StepUntil([&] { return rival->bossActivated && rival->onGround; }, 60);
        return rival;
    }
};

// A full meter on the ground: 30 ticks of charge, a launch at 18, 34 ticks of flight that take the meter to
// about -2, and about 255 ticks until it is full again.
TEST_F(ZerivDoubleTest, AFullMeterChargesLaunchesAtEighteenAndFliesThirtyFourTicks) {
    const Ref<PlayerBossZeriv> rival =
        Meet({600, 0}, "walkRange: {left: -5000, right: 5000, enabled: false}, pursuitRange: 5000");
    rival->state = &PlayerBossZeriv::State_Running;
    rival->genericTimer = 0;
    rival->energy = PlayerBoss::kFullEnergy;
    Step();
    ASSERT_TRUE(rival->state == &PlayerBossZeriv::State_DragonBoostPt1);
    EXPECT_EQ(rival->direction, FACING_LEFT);  // Towards where it was placed, which it stands on.

    const int charge = StepWhile([&] { return rival->state == &PlayerBossZeriv::State_DragonBoostPt1; });
    EXPECT_NEAR(charge, 30, 1);
    EXPECT_LE(rival->groundVel, -18);
    const int flight = StepWhile([&] { return rival->state == &PlayerBossZeriv::State_DragonBoostPt2; });
    EXPECT_NEAR(flight, 34, 1);
    EXPECT_NEAR(rival->energy, -2, 1.5f);

    rival->state = &PlayerBoss::State_Idle;  // Out of the way, while the meter fills.
    const int refill = StepWhile([&] { return rival->energy < PlayerBoss::kFullEnergy; }, 400);
    EXPECT_NEAR(refill, 255, 6);
}

// Past either edge of its walk range, switched on or not, the flight bursts: it guards, halves its meter and
// leaves a blast of its own faction.
TEST_F(ZerivDoubleTest, ABoostPastTheEdgeOfItsWalkRangeBurstsIntoAGuardWithABlast) {
    for (const bool enabled : {true, false}) {
        SCOPED_TRACE(enabled);
        const Ref<PlayerBossZeriv> rival = Meet(
            {400, 0},
            fmt::format("walkRange: {{left: -150, right: 150, enabled: {}}}, pursuitRange: 5000", enabled));
        rival->state = &PlayerBossZeriv::State_Running;
        rival->genericTimer = 0;
        rival->energy = PlayerBoss::kFullEnergy;
        StepWhile([&] { return rival->state != &PlayerBossZeriv::State_DragonBoostPt2; }, 60);
        const float meter = rival->energy;
        StepWhile([&] { return rival->state == &PlayerBossZeriv::State_DragonBoostPt2; }, 60);
        ASSERT_TRUE(rival->state == &PlayerBoss::State_Guard);
        EXPECT_LT(rival->position.x, rival->start.x - 150);
        EXPECT_LT(rival->energy, meter / 2 + 1);
        EXPECT_FALSE(rival->onGround);
        EXPECT_GT(rival->velocity.y, 0);
        ASSERT_EQ(CountActive<BoostExplosion>(), 1);
        for (const BoostExplosion& blast : BoostExplosion::Active()) EXPECT_EQ(blast.faction, "Enemy");
    }
}

// A combo begun in the air swings three times, each from the middle of the last, and then runs on.
TEST_F(ZerivDoubleTest, AJumpWithTheComboSwingsThreeTimesInTheAir) {
    const Ref<PlayerBossZeriv> rival = Meet({400, 0});
    rival->state = &PlayerBossZeriv::State_Running;
    rival->energy = 0;
    rival->nextAttack = 2;
    rival->genericTimer = 41;
    const std::vector<std::string> shown = ShownUntil(*rival, "AirAttack3");
    ASSERT_GE(shown.size(), 3u);
    EXPECT_THAT(std::vector(shown.end() - 3, shown.end()),
                testing::ElementsAre("AirAttack", "AirAttack2", "AirAttack3"))
        << fmt::format("{}", fmt::join(shown, ", "));
    EXPECT_EQ(rival->comboState, 4);
    StepWhile([&] { return rival->state == &PlayerBossZeriv::State_HairWhip; }, 120);
    EXPECT_TRUE(rival->state == &PlayerBossZeriv::State_Running);
}

// The kick's wind-up is cut to about 15 ticks by its shout; it lands into the guard, and the guard into a
// blink dash of four ticks that leaves three quarters of the speed it had before, and holds off the next
// jump.
TEST_F(ZerivDoubleTest, AKickLandsIntoAGuardAndABlinkDashThroughTheHero) {
    const Ref<PlayerBossZeriv> rival = Meet({400, 0});
    rival->state = &PlayerBossZeriv::State_Running;
    rival->energy = 0;
    rival->nextAttack = 0;
    rival->genericTimer = 41;
    StepWhile([&] { return rival->state != &PlayerBossZeriv::State_DivekickPt1; }, 120);
    const int windUp = StepWhile([&] { return rival->state == &PlayerBossZeriv::State_DivekickPt1; });
    EXPECT_NEAR(windUp, 15, 1);
    StepWhile([&] { return rival->state != &PlayerBossZeriv::State_BlinkDashPt1; }, 300);
    ASSERT_TRUE(rival->state == &PlayerBossZeriv::State_BlinkDashPt1);
    EXPECT_GE(rival->invincibility, 19);
    const int guard = StepWhile([&] { return rival->state == &PlayerBossZeriv::State_BlinkDashPt1; });
    EXPECT_NEAR(guard, 20, 1);
    const float before = rival->groundVel - rival->Facing() * 32;
    bool armoured = false;
    const int blink = StepWhile([&] {
        armoured |= rival->superArmor;
        return rival->state == &PlayerBossZeriv::State_BlinkDashPt2;
    });
    EXPECT_TRUE(armoured);
    EXPECT_LE(blink, 5);
    EXPECT_TRUE(rival->state == &PlayerBossZeriv::State_Running);
    EXPECT_FALSE(rival->superArmor);
    EXPECT_LT(Abs(rival->groundVel), Abs(before) + 1);
    EXPECT_LT(rival->genericTimer, -15);
}

// Taking the blink's burst back: only a speed beyond 8 towards its facing has it to give.
TEST_F(ZerivDoubleTest, StoppingABlinkTakesBackItsBurstAndAQuarterOfTheRest) {
    const Ref<PlayerBossZeriv> rival = Meet({400, 0});
    rival->onGround = true;
    struct Case {
        HXDirection facing;
        float speed;
        float left;
    };
    for (const Case& c : {Case{FACING_RIGHT, 40, 6},
                          {FACING_RIGHT, 8, 6},
                          {FACING_RIGHT, -4, -3},
                          {FACING_LEFT, -40, -6},
                          {FACING_LEFT, -8, -6},
                          {FACING_LEFT, 4, 3}}) {
        SCOPED_TRACE(fmt::format("{} {}", static_cast<int>(c.facing), c.speed));
        rival->direction = c.facing;
        rival->groundVel = c.speed;
        rival->superArmor = true;
        rival->Action_StopBlink();
        EXPECT_FLOAT_EQ(rival->groundVel, c.left);
        EXPECT_FALSE(rival->superArmor);
    }
}

// With the clock stopped it neither jumps nor boosts: it runs about and stands by turns.
TEST_F(ZerivDoubleTest, WithTheClockStoppedItOnlyRunsAndIdles) {
    const Ref<PlayerBossZeriv> rival = Meet({400, 0});
    rival->state = &PlayerBossZeriv::State_Running;
    HXStage::timeEnabled = false;
    bool idled = false;
    for (int i = 0; i < 600; ++i) {
        KeepTheHeroAlive();
        HXStage::timeEnabled = false;
        Step();
        EXPECT_TRUE(rival->state == &PlayerBossZeriv::State_Running ||
                    rival->state == &PlayerBossZeriv::State_Idle);
        EXPECT_TRUE(rival->onGround);
        idled |= rival->state == &PlayerBossZeriv::State_Idle;
    }
    EXPECT_TRUE(idled);
}

// Its fight opens with a line of `vaStart`, never the last one, which is kept for its other fights.
TEST_F(ZerivDoubleTest, ItsFightNeverOpensWithTheLastStartLine) {
    for (int fight = 0; fight < 6; ++fight) {
        soundsPlayed.clear();
        Meet({300, 0}, "vaStart: [Voice Laugh, Voice Cheer]");
        EXPECT_THAT(soundsPlayed, testing::Contains("Voice Laugh"));
        EXPECT_THAT(soundsPlayed, testing::Not(testing::Contains("Voice Cheer")));
    }
}

TEST_F(ZerivDoubleTest, ADoubleThatCouldNotFightItsMovesIsReportedWhereItIsWritten) {
    const std::vector<std::string> mistakes = MistakesIn(
        "templates:\n"
        "  Clipless Double: {template: PlayerBossZeriv, Animator: {controller: Rerir Animator}, "
        "PlayerBossZeriv: {health: 60}}\n"
        "  Narrow Double: {template: PlayerBossZeriv, PlayerBossZeriv: {walkRange: {left: 0, right: 0}}}\n"
        "  Speechless Double: {template: PlayerBossZeriv, PlayerBossZeriv: {vaStart: []}}\n"
        "  Sound Double: {template: PlayerBossZeriv}\n");
    for (const int line : {2, 3, 4})
        EXPECT_THAT(mistakes, testing::Contains(HasSubstr(fmt::format("test:{}:", line)))) << line;
    EXPECT_THAT(mistakes, testing::Contains(HasSubstr("\"HairWhip1\"")));
    EXPECT_THAT(mistakes, testing::Not(testing::Contains(HasSubstr("test:5:"))));
}

}  // namespace
}  // namespace headlong
