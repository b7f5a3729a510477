/*
 * Checks the rail turret's firing cycle on the ground and above the view, and the wreck it leaves
 * when beaten. PlaceGun sets it relative to the hero's start, and ShotTicksOfACycle steps through
 * 100 ticks, gathering each new shot through NewShotsOf along with the barrel's lowest point.
 * Cycles are counted from wherever the last steps ended, so a test that names exact ticks has to
 * step in whole cycles.
 */
#include "game/enemies/turrets/rail_turretus.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/hud/notices/warning.hpp"
#include "game/items/pickups/item_core.hpp"
#include "game/items/projectiles/projectile_basic.hpp"
#include "game/runtime/hx_stage.hpp"
#include "support/player_test.hpp"
#include "support/test_striker.hpp"

namespace headlong {
namespace {

class RailTurretusTest : public PlayerTest {
protected:
    // The offset is taken from the hero's start across but from -770 in height, so {200, 300} puts
    // the gun at a height of -470.
    Ref<RailTurretus> PlaceGun(Vec2 offset) {
        const Ref<RailTurretus> gun = Place<RailTurretus>(
            fmt::format("{{template: RailTurretus, at: [{}, {}]}}", kStart.x + offset.x, -770 + offset.y));
        HXStage::ValidateStageListPos(gun);
        return gun;
    }
    std::vector<ProjectileBasic*> NewShotsOf(const RailTurretus& gun) {
        std::vector<ProjectileBasic*> fresh;
        for (ProjectileBasic& shot : ProjectileBasic::Active()) {
            // A shot object can be used again, so the pair of address and spawn count tells one
            // firing from the next. The owner is tested first, so shots of others are never noted,
            // and insert reports true just once for each pair.
            if (shot.parentObject.Get() == &gun && seen.insert({&shot, shot.spawnCount}).second)
                fresh.push_back(&shot);
        }
        return fresh;
    }
    /// Steps through one cycle and says at which tick of it each shot left.
    std::vector<int> ShotTicksOfACycle(const RailTurretus& gun, std::vector<Vec2>& velocities) {
        std::vector<int> ticks;
        // Reset for each cycle, so that an earlier swing down cannot show up in this one;
        // `velocities`, by contrast, keeps growing over the calls.
        lowest = 1;
        for (int tick = 1; tick <= 100; ++tick) {
            Step();
            lowest = std::min(lowest, gun.turretDir);
            for (const ProjectileBasic* shot : NewShotsOf(gun)) {
                ticks.push_back(tick);
                velocities.push_back(shot->velocity);
            }
        }
        return ticks;
    }

    std::set<std::pair<ProjectileBasic*, std::uint32_t>> seen;
    float lowest = 1;  ///< The barrel's lowest in the last cycle stepped through.
};

TEST_F(RailTurretusTest, OnTheGroundItFiresUpEveryOtherCycleAndMarksTheShell) {
    Play(HXCharacterID::ZERIV);
    const Ref<RailTurretus> gun = PlaceGun({200, 0});
    Step(100);  // the cycle before the first swing
    std::vector<Vec2> velocities;
    // Ticks count from 1, and this is the one shot of the upward cycle: it leaves on the 28th
    // step.
    EXPECT_EQ(ShotTicksOfACycle(*gun, velocities), std::vector<int>{28}) << "up first";
    ASSERT_EQ(velocities.size(), 1u);
    EXPECT_FLOAT_EQ(velocities[0].x, -2.2f);
    EXPECT_GT(velocities[0].y, 11);
    EXPECT_GE(CountActive<Warning>(), 1);
    EXPECT_TRUE(ShotTicksOfACycle(*gun, velocities).empty()) << "down into the ground, blocked";
    // The barrel reaching -1 shows that the empty cycle was a full swing with its shot held back,
    // not a gun standing idle.
    EXPECT_EQ(lowest, -1) << "it swung down all the same";
}

TEST_F(RailTurretusTest, AboveTheViewItAlwaysAimsUp) {
    Play(HXCharacterID::ZERIV);
    const Ref<RailTurretus> gun = PlaceGun({200, 300});
    std::vector<Vec2> velocities;
    for (int cycle = 0; cycle < 4; ++cycle) ShotTicksOfACycle(*gun, velocities);
    // No cycle is skipped at the start here, so one of the four may pass without a shot.
    ASSERT_GE(velocities.size(), 3u);
    for (const Vec2 v : velocities) EXPECT_GT(v.y, 0);
}

TEST_F(RailTurretusTest, BeatenItStaysAWreckThatBlowsPassThrough) {
    Play(HXCharacterID::ZERIV, "- {name: Striker, TestStriker: {}}");
    const Ref<RailTurretus> gun = PlaceGun({200, 0});
    Step();
    const Ref<TestStriker> striker = FindObject<TestStriker>("Striker");
    striker->Strike(gun->position, 100);
    StepUntil([&] { return gun->state == &RailTurretus::State_Destroyed; }, 60);
    EXPECT_EQ(CountActive<ItemCore>(), 1);
    EXPECT_EQ(gun->spriteRenderer->sprite, gun->bodyFrames[1]);
    EXPECT_FALSE(gun->turretSpriteRenderer->sprite);
    // With its invincibility cleared, that cannot be what turns the second blow away; the wreck
    // itself has to ignore it.
    gun->invincibility = 0;
    striker->Strike(gun->position, 100);
    // Time enough for a second death or a removal to show, had the blow started one.
    Step(120);
    EXPECT_TRUE(gun->object->IsActive());
    EXPECT_EQ(gun->state, &RailTurretus::State_Destroyed);
    EXPECT_EQ(gun->spriteRenderer->sprite, gun->bodyFrames[1]);
}

}  // namespace
}  // namespace headlong
