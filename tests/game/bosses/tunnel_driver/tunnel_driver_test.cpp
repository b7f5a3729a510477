#include <fmt/format.h>

#include "game/bosses/tunnel_driver/tunnel_driver.hpp"
#include "game/enemies/troopers/blade_bomb.hpp"
#include "game/player/hx_player.hpp"
#include "support/player_test.hpp"

namespace headlong {
namespace {

// The driver in a tunnel of the test's floor, its path 1500 long from where it rises.
class TunnelDriverTest : public PlayerTest {
protected:
    void Meet(std::string_view fields = "", Vec2 at = {1400, -720}) {
        Play(HXCharacterID::ZERIV,
             fmt::format("- {{template: TunnelDriver, name: Driver, at: [{}, {}], TunnelDriver: {{{}}}}}\n"
                         "- {{template: BladeBomb, at: [1400, -1400]}}",
                         at.x, at.y, fields));
        driver = FindObject<TunnelDriver>("Driver", Inactive::Include);
        ASSERT_TRUE(driver);
    }

    Ref<TunnelDriver> driver;
};

// Buried 240 under its place, it wakes only for a hero strictly within 200 across and under 400 above.
TEST_F(TunnelDriverTest, WakesOnlyForAHeroCloseAcrossAndNotFarAbove) {
    struct Case {
        float across, above;
        bool wakes;
    };
    for (const Case& c : {Case{0, 150, true}, Case{199, 150, true}, Case{200, 150, false},
                          Case{-200, 150, false}, Case{0, 400, false}, Case{0, 399, true}}) {
        SCOPED_TRACE(fmt::format("{} across, {} above", c.across, c.above));
        // The hero stands still on the floor; the driver is placed so that its hidden start lies so far off.
        const Vec2 hero = kStart;
        Meet("", hero - Vec2(c.across, c.above - TunnelDriver::kBuriedBelow));
        Step(3);
        EXPECT_EQ(driver->bossActivated, c.wakes);
    }
}

// Woken, it rises its 240 pixels in 60 ticks, drives, and opens its hatch, drops a bomb 40 ticks later and
// shuts the hatch at 120; the cab takes blows only while the hatch is open.
TEST_F(TunnelDriverTest, RisesThenOpensDropsABombAndShuts) {
    Meet("", kStart + Vec2(600, 48));
    ASSERT_FALSE(driver->bossActivated);
    player->position.x += 600;
    ASSERT_GE(StepUntil([&] { return driver->bossActivated; }, 10), 0);
    player->position.x -= 600;
    const int rise = StepWhile([&] { return driver->state == &TunnelDriver::State_Intro; }, 120);
    EXPECT_NEAR(rise, 60, 1);
    EXPECT_FLOAT_EQ(driver->position.y, -720);
    ASSERT_LT(StepWhile([&] { return driver->state != &TunnelDriver::State_Attack; }, 200), 200);
    EXPECT_TRUE(driver->hbWeakpoint.enabled);
    EXPECT_FALSE(driver->hbBlock.enabled);
    const int bombAfter =
        StepWhile([] { return !BladeBomb::IsRegistered() || CountActive<BladeBomb>() == 0; }, 100);
    EXPECT_NEAR(bombAfter, 40, 1);
    const int shutAfter = StepWhile([&] { return driver->state == &TunnelDriver::State_Attack; }, 200);
    EXPECT_NEAR(bombAfter + shutAfter, 120, 2);
    EXPECT_FALSE(driver->hbWeakpoint.enabled);
    EXPECT_TRUE(driver->hbBlock.enabled);
}

// While its hatch is open the miner has left the controls: the cab crawls, so that a hero who runs after it
// catches it up and keeps beside it, where it would race away from a hero so near.
TEST_F(TunnelDriverTest, WhileItsHatchIsOpenAHeroWhoRunsAfterTheCabKeepsBesideIt) {
    Meet("", kStart + Vec2(60, 48));
    ASSERT_GE(StepUntil([&] { return driver->bossActivated; }, 10), 0);
    ASSERT_LT(StepWhile([&] { return driver->state != &TunnelDriver::State_Attack; }, 200), 200);
    int withinReach = 0;
    float fastest = 0;
    while (driver->state == &TunnelDriver::State_Attack) {
        KeepTheHeroAlive();
        const bool right = driver->position.x > player->position.x;
        Hold(right ? kRight : kLeft);
        Release(right ? kLeft : kRight);
        const float was = driver->position.x;
        Step();
        fastest = Max(fastest, Abs(driver->position.x - was));
        withinReach += Abs(driver->position.x - player->position.x) < 100;
    }
    EXPECT_LE(fastest, 3.01f);
    EXPECT_GE(withinReach, 60);
}

// A missile that reaches the cab of a beaten driver does not stun it again: its fall runs once.
TEST_F(TunnelDriverTest, AStunOnABeatenDriverChangesNothing) {
    Meet("", kStart + Vec2(0, 48));
    ASSERT_GE(StepUntil([&] { return driver->state == &TunnelDriver::State_Move; }, 200), 0);
    driver->health = 0;
    Step();
    ASSERT_EQ(driver->state, &BossBase::State_Death);
    const float timer = driver->genericTimer;
    driver->Action_Recoil();
    EXPECT_EQ(driver->state, &BossBase::State_Death);
    EXPECT_FLOAT_EQ(driver->genericTimer, timer);
}

// A stun does not start again while it lasts: a volley striking it tick after tick would bare it anew each
// time, and its health would go in as many ticks.
TEST_F(TunnelDriverTest, AStunWhileItIsStunnedChangesNothing) {
    Meet("", kStart + Vec2(0, 48));
    ASSERT_GE(StepUntil([&] { return driver->state == &TunnelDriver::State_Move; }, 200), 0);
    driver->Action_Recoil();
    Step(10);
    driver->invincibility = 15;  // as the blow of a blast leaves it
    const float timer = driver->genericTimer;
    driver->Action_Recoil();
    EXPECT_EQ(driver->state, &TunnelDriver::State_Surprise);
    EXPECT_FLOAT_EQ(driver->genericTimer, timer);
    EXPECT_FLOAT_EQ(driver->invincibility, 15);
}

// A stun turns it back over the way it came with the hatch open for 60 more ticks and no bomb.
TEST_F(TunnelDriverTest, AStunTurnsItBackWithTheHatchOpenAndNoBomb) {
    Meet("", kStart + Vec2(0, 48));
    ASSERT_GE(StepUntil([&] { return driver->state == &TunnelDriver::State_Move; }, 200), 0);
    Step(10);
    const int way = driver->nodeDirection;
    driver->Action_Recoil();
    const int stun = StepWhile([&] { return driver->state == &TunnelDriver::State_Surprise; }, 200);
    EXPECT_NEAR(stun, 121, 1);
    EXPECT_NE(driver->nodeDirection, way);
    EXPECT_EQ(driver->state, &TunnelDriver::State_Attack);
    StepWhile([&] { return driver->state == &TunnelDriver::State_Attack; }, 100);
    EXPECT_EQ(CountActive<BladeBomb>(), 0);
}

// Turned back by a stun, it drives back to the end it came from and turns there as at the other: no end of
// its path leaves it standing for good, its hatch shut and its miner out of reach.
TEST_F(TunnelDriverTest, TurnedBackByAStunItTurnsAgainAtTheEndItCameFrom) {
    Meet("", kStart + Vec2(0, 48));
    ASSERT_GE(StepUntil([&] { return driver->state == &TunnelDriver::State_Move; }, 200), 0);
    Step(10);
    driver->Action_Recoil();
    StepWhile([&] { return driver->state == &TunnelDriver::State_Surprise; }, 200);
    const int back = StepUntil([&] { return driver->currentNode == 0 && driver->movementTimer == 0; }, 600);
    ASSERT_GE(back, 0) << "it never came back to where it rose";
    const float end = driver->position.x;
    float farthest = 0;
    for (int tick = 0; tick < 200; ++tick) {
        KeepTheHeroAlive();
        Step();
        farthest = Max(farthest, Abs(driver->position.x - end));
    }
    EXPECT_GT(farthest, 300) << "it stood at the end of its path";
}

// On a chase it drives its path once, drops nothing, and burrows away at the end of it.
TEST_F(TunnelDriverTest, OnAChaseItDrivesOnceAndBurrowsAtTheLastNode) {
    Meet("demoMode: true", kStart + Vec2(0, 48));
    ASSERT_GE(StepUntil([&] { return driver->bossActivated; }, 10), 0);
    const int frames = StepWhile([&] { return driver && driver->object->IsActiveInScene(); }, 1200);
    EXPECT_LT(frames, 1200) << "it never burrowed away";
    EXPECT_TRUE(!BladeBomb::IsRegistered() || CountActive<BladeBomb>() == 0);
}

}  // namespace
}  // namespace headlong
