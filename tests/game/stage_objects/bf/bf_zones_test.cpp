#include <fmt/format.h>
#include <gmock/gmock.h>

#include "game/player/hx_player.hpp"
#include "game/stage_objects/bf/bf_low_gravity_zone.hpp"
#include "game/stage_objects/bf/bf_wall_run_zone.hpp"
#include "support/player_test.hpp"

namespace headlong {
namespace {

class LowGravityZoneTest : public PlayerTest {
protected:
    // The pool spans x 840 to 1160 and y -768 to -512, over the floor at -800.
    void PlacePool() {
        Play(HXCharacterID::ZERIV, "- {template: Low Gravity Pool, name: Pool, at: [1000, -640]}");
        pool = FindObject<BFLowGravityZone>("Pool", Inactive::Include);
        player->hitStun = 0;
    }

    /// How much the hero's fall speed changes in one tick in the air at `x`, -600, starting at `fall`.
    float FallChange(float x, float fall) {
        player->state = &HXPlayer::State_InAir;
        player->onGround = false;
        player->position = {x, -600};
        player->velocity = {0, fall};
        player->hitStun = 0;
        Step();
        return player->velocity.y - fall;
    }

    Ref<BFLowGravityZone> pool;
};

// A faller inside is borne up by the force, which grows as the fall speeds up: twice as strong at 15 a
// tick. Rising, it is the force alone.
TEST_F(LowGravityZoneTest, ItBearsUpAFallerHarderTheFasterItFalls) {
    PlacePool();
    struct Case {
        float fall;
        float times;
    };
    for (const Case c : {Case{-15, 2}, Case{-7.5f, 1.5f}, Case{0, 1}, Case{3, 1}}) {
        SCOPED_TRACE(c.fall);
        // Each crossing jolts the hero still for a few ticks: each side is measured after it.
        FallChange(1600, c.fall);
        Step(6);
        const float outside = FallChange(1600, c.fall);
        FallChange(1000, c.fall);
        Step(6);
        const float inside = FallChange(1000, c.fall);
        EXPECT_NEAR(inside - outside, pool->gravityForce * c.times, 1e-4f);
    }
}

// Going in and coming out each jolt the hero; a hero curled up as a ball counts as outside, and one on the
// ground inside feels no force and keeps its own flutter.
TEST_F(LowGravityZoneTest, CrossingItJoltsTheHeroAndABallOrAHeroOnTheGroundIsLeftAlone) {
    PlacePool();
    player->position = {1600, -768};
    Step(2);
    EXPECT_FALSE(pool->beenHere);
    player->position = {1000, -768};
    player->hitStun = 0;
    Step();
    EXPECT_TRUE(pool->beenHere);
    EXPECT_GE(player->hitStun, BFLowGravityZone::kJoltStun - 1);
    Step(10);
    ASSERT_TRUE(player->onGround);
    const float standing = player->velocity.y;
    Step();
    EXPECT_EQ(player->velocity.y, standing) << "only a hero in the air is borne up";
    player->state = &HXPlayer::State_Ball;
    player->hitStun = 0;
    Step();
    EXPECT_FALSE(pool->beenHere) << "a ball is outside";
    EXPECT_GE(player->hitStun, BFLowGravityZone::kJoltStun - 1);
    EXPECT_THAT(TakeFaults(), testing::IsEmpty());
}

class WallRunZoneTest : public PlayerTest {
protected:
    // A block whose face is at x 1200, from the floor up to -200 and 1000 wide, with its rail.
    void PlaceShaft(std::string_view fields = "") {
        Play(HXCharacterID::ZERIV,
             fmt::format(
                 "- {{template: Earth Terrain, at: [1200, -800], PathTerrain: {{path: 'by 0 600, by 1000 "
                 "0, by 0 -600, close'}}}}\n"
                 "- {{template: Wall Run Rail Right, name: Rail, at: [1184, -500]{}}}",
                 fields));
        rail = FindObject<BFWallRunZone>("Rail", Inactive::Include);
    }

    /// Jumps at the wall until it clings.
    void JumpOnto() {
        Hold(kRight);
        Step(20);
        Press(kJump);
        StepUntil([&] { return static_cast<bool>(rail->targetPlayer); }, 120);
        Release(kRight);
        Release(kJump);
        ASSERT_TRUE(rail->targetPlayer);
    }

    /// How far the hero climbs in `ticks` holding `key`.
    float Climbed(std::optional<KeyCode> key, int ticks) {
        if (key) Hold(*key);
        const float from = player->position.y;
        Step(ticks);
        if (key) Release(*key);
        return player->position.y - from;
    }

    Ref<BFWallRunZone> rail;
};

// Caught curled up against the wall, the hero climbs at 4 a tick with up and slides down at 4 with down,
// holds still with neither, and a jump throws it off away from the wall.
TEST_F(WallRunZoneTest, AHeroCaughtOnTheWallRunsUpAndDownItAndLeapsOffAway) {
    PlaceShaft();
    JumpOnto();
    EXPECT_TRUE(player->IsIn(&HXPlayer::State_Ball_Vulnerable));
    EXPECT_EQ(player->groundAngle, 90);
    EXPECT_EQ(player->direction, FACING_LEFT);
    EXPECT_EQ(player->pushTimer, BFWallRunZone::kPushHold);
    Climbed(std::nullopt, 2);
    EXPECT_NEAR(Climbed(kUp, 10), 40, 4);
    // Keys count from the tick after they change, so each way is a tick late.
    EXPECT_NEAR(Climbed(std::nullopt, 10), 0, BFWallRunZone::kRunSpeed);
    EXPECT_NEAR(Climbed(kDown, 10), -40, 4);
    Press(kJump);
    Step();
    Release(kJump);
    EXPECT_FALSE(rail->targetPlayer);
    EXPECT_FALSE(player->IsIn(&HXPlayer::State_Ball_Vulnerable));
    EXPECT_LT(player->velocity.x, -6) << "off and away from the wall";
    EXPECT_THAT(TakeFaults(), testing::IsEmpty());
}

// Without `haltMomentum` the wall shoots the hero straight up it, off its top and over onto it.
TEST_F(WallRunZoneTest, WithoutHaltingItShootsTheHeroUpTheWallAndOverItsTop) {
    PlaceShaft(", BFWallRunZone: {haltMomentum: false, hbTouch: [-96, 600, 24, -300]}");
    JumpOnto();
    const float from = player->position.y;
    Step(4);
    EXPECT_GT(player->position.y - from, 3 * BFWallRunZone::kShotSpeed);
    ASSERT_GE(StepUntil([&] { return !rail->targetPlayer; }, 60), 0);
    EXPECT_FALSE(player->IsIn(&HXPlayer::State_Ball_Vulnerable));
    EXPECT_GT(player->velocity.x, 0);
    ASSERT_GE(StepUntil([&] { return player->onGround; }, 180), 0);
    EXPECT_NEAR(player->position.y, -200 + player->halfHeight, 2) << "on the wall's top";
    EXPECT_GT(player->position.x, 1200);
}

TEST_F(WallRunZoneTest, AZoneWithNoAreaIsReportedWhereItIsWritten) {
    const std::vector<std::string> mistakes = MistakesIn(
        "templates:\n"
        "  Flat Rail: {template: Wall Run Rail Left, BFWallRunZone: {hbTouch: [0, 0, 80, 0]}}\n"
        "  Flat Pool: {template: Low Gravity Pool, BFLowGravityZone: {hbTouch: [0, 10, 0, 0]}}\n");
    EXPECT_EQ(mistakes.size(), 2u);
    for (const int line : {2, 3}) {
        EXPECT_THAT(mistakes, testing::Contains(testing::HasSubstr(fmt::format("test:{}:", line)))) << line;
    }
}

}  // namespace
}  // namespace headlong
