#include "game/bosses/zidar_ava/zidar_ava.hpp"

#include "game/items/projectiles/projectile_rocket.hpp"
#include "game/runtime/hx_stage.hpp"
#include "support/player_test.hpp"

namespace headlong {
namespace {

constexpr Vec2 kPlaced{2100, -900};  ///< Its water line is at -900.
constexpr float kFirstPivot = kPlaced.x - 768;

class ZidarAvaTest : public PlayerTest {
protected:
    ZidarAva& Place() {
        Play(HXCharacterID::ZERIV,
             fmt::format("- {{template: ZidarAva, at: [{}, {}]}}", kPlaced.x, kPlaced.y));
        return *FindFirst<ZidarAva>();
    }
};

TEST_F(ZidarAvaTest, WaitsUnderItsFirstPivotUntilAHeroComesWithin300) {
    ZidarAva& boss = Place();
    EXPECT_EQ(boss.position, Vec2(kFirstPivot + 256, kPlaced.y - 200));
    EXPECT_EQ(boss.WaterLine(), kPlaced.y);
    player->position.x = boss.position.x - 300;
    Step(5);
    EXPECT_FALSE(boss.bossActivated) << "exactly 300 away is not near enough";
    player->position.x = boss.position.x + 299;
    Step();
    EXPECT_TRUE(boss.bossActivated);
    EXPECT_TRUE(boss.state == &ZidarAva::State_Rise);
}

TEST_F(ZidarAvaTest, ALeapReleasesOneBigBubbleForEachAngleAndCreepsByTheTickAtItsEnd) {
    ZidarAva& boss = Place();
    player->position.x = boss.position.x;
    Step();
    boss.state = &ZidarAva::State_WaterJump;
    boss.genericTimer = 0;
    // Bubbles that meet the floor burst at once, so each tick's new ones are counted.
    int released = 0;
    int alive = ProjectileRocket::Active().Count();
    StepUntil(
        [&] {
            const int now = ProjectileRocket::Active().Count();
            released += Max(now - alive, 0);
            alive = now;
            return boss.genericTimer > 300;
        },
        400);
    EXPECT_EQ(released, 3) << "angles 90, 180 and 270";

    boss.genericTimer = 355;
    HXStage::deltaTime = 0.5f;
    boss.State_WaterJump();
    EXPECT_FLOAT_EQ(boss.genericTimer, 355.15f) << "0.3 a tick, at half a tick";
}

TEST_F(ZidarAvaTest, AfterItsDiveItLeapsTowardTheHeroOverThePivotBesideIt) {
    ZidarAva& boss = Place();
    player->position.x = boss.position.x;
    Step();
    player->position.x = kFirstPivot + 300;  // Nearest to the second pivot's left side.
    boss.FallPivot();
    EXPECT_EQ(boss.startPivot, 1);
    EXPECT_EQ(boss.position.x, kFirstPivot + 256);
    boss.state = &ZidarAva::State_Fall;
    boss.genericTimer = 130;
    boss.genericFlag = true;
    Step();
    EXPECT_TRUE(boss.state == &ZidarAva::State_WaterJump);
    EXPECT_EQ(boss.waterJumpDirection, 1);
    EXPECT_EQ(boss.startPivot, 1) << "over the pivot beside which it fell";
}

}  // namespace
}  // namespace headlong
