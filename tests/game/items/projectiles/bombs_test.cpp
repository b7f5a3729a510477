/*
 * Tests the parachute bomb and the stinger bomb, from their fall to their blast and the waves that
 * follow. Bombs are held by SpawnRefs, which turn empty when a bomb has gone off, so the tests
 * wait on them and count the explosions, debris or waves that are left. Several tests count ticks
 * exactly, so an added step would shift their results.
 */
#include <map>

#include "game/items/effects/big_explosion.hpp"
#include "game/items/effects/debris.hpp"
#include "game/items/effects/small_shockwave.hpp"
#include "game/items/projectiles/projectile_basic.hpp"
#include "game/items/projectiles/projectile_bomb.hpp"
#include "game/items/projectiles/stinger_bomb.hpp"
#include "game/runtime/hx_child_sprite.hpp"
#include "projectile_test.hpp"

namespace headlong {
namespace {

using BombTest = ProjectileTest;

TEST_F(BombTest, SwaysDownWithinItsTiltAndBurstsOnTheGround) {
    LoadRange("- {template: ProjectileBomb, at: [300, -100]}");
    const SpawnRef bomb = ProjectileBomb::Active().First();
    float least = 0;
    float most = 0;
    StepUntil([&] {
        // The bomb may burst in any tick, so this comes before its angle is read through an empty
        // reference.
        if (!bomb) return true;
        // DeltaAngle gives the signed turn from 0, so an angle of 346 counts as -14 and not as a
        // huge tilt to the other side.
        least = Min(least, DeltaAngle(0, bomb->angle));
        most = Max(most, DeltaAngle(0, bomb->angle));
        return false;
    });
    EXPECT_NEAR(least, -14, 0.5f);
    EXPECT_NEAR(most, 14, 0.5f);
    EXPECT_NEAR(BigExplosion::Active().First()->position.y, kFloor + 16, 2);
    EXPECT_EQ(Glass::Active().Count(), 6);
}

TEST_F(BombTest, AShotCutsTheParachuteOnceAndTwoOnTheBombBurstItOnce) {
    LoadRange("- {template: ProjectileBomb, at: [300, -100]}");
    const SpawnRef bomb = ProjectileBomb::Active().First();
    // Fifty units above the bomb, the shot meets the parachute and not the bomb, so the bomb falls
    // on unharmed.
    const SpawnRef shot = SpawnShot({.at = bomb->position + Vec2(0, 50)});
    Step(3);
    EXPECT_TRUE(bomb->state == &ProjectileBomb::State_Fall);
    EXPECT_EQ(Debris::Active().Count(), 4);
    EXPECT_FALSE(shot);

    // Both shots strike in the same tick, when the bomb is already due to burst from the first;
    // only one explosion may come of it.
    SpawnShot({.at = bomb->position});
    SpawnShot({.at = bomb->position});
    Step();
    EXPECT_FALSE(bomb);
    EXPECT_EQ(BigExplosion::Active().Count(), 1);
}

TEST_F(BombTest, ABlastSetsItOffOnlyOnceItHasSpread) {
    LoadRange("- {template: ProjectileBomb, at: [300, -100]}");
    const SpawnRef bomb = ProjectileBomb::Active().First();
    BigExplosion::Spawn(bomb->position);
    // The blast starts right on the bomb but takes seven or eight ticks to set it off.
    EXPECT_THAT(StepUntil([&] { return !bomb; }), testing::AnyOf(7, 8));
}

TEST_F(BombTest, AStingerLandsChargesAndLeavesNoGlowBehind) {
    LoadRange();
    // Inactive sprites are counted as well, so a glow that was merely switched off would still be
    // found at the end. The count is one higher during the countdown and must return to this
    // value.
    const size_t sprites = FindAll<HXChildSprite>(Inactive::Include).size();
    const SpawnRef bomb = StingerBomb::Spawn(kMidAir);
    StepUntil([&] { return bomb->state == &StingerBomb::State_Countdown; });
    EXPECT_NEAR(bomb->position.y, kFloor + 12, 4);
    EXPECT_EQ(FindAll<HXChildSprite>(Inactive::Include).size(), sprites + 1);
    EXPECT_EQ(StepUntil([&] { return bomb->state == &StingerBomb::State_Explode; }), 40);
    EXPECT_EQ(StepUntil([&] { return !bomb; }), 41);
    EXPECT_EQ(FindAll<HXChildSprite>(Inactive::Include).size(), sprites);
}

TEST_F(BombTest, WavesClimbAStepAndStopAtAPit) {
    LoadRange("- {template: Rock Terrain, at: [200, -290], PathTerrain: {path: 'by 150 0, fill -20'}}");
    const SpawnRef bomb = StingerBomb::Spawn(420, kFloor + 14);
    bomb->explodeTimer = StingerBomb::kInstant;
    std::map<float, float> heights;
    StepUntil([&] {
        // Keyed by x, the map keeps one height for each place where a wave stood, however many
        // ticks it lasted.
        for (const SmallShockwave& wave : SmallShockwave::Active())
            heights[wave.position.x] = wave.position.y - kFloor;
        return !bomb;
    });
    // Waves stand 30 apart on both sides of 420. To the left there are six, the last four of them
    // 12 higher on the rock; to the right only 450 and 480 come before the pit.
    const std::map<float, float> expected{{240, 13}, {270, 13}, {300, 13}, {330, 13},
                                          {360, 1},  {390, 1},  {450, 1},  {480, 1}};
    EXPECT_EQ(heights, expected);
}

}  // namespace
}  // namespace headlong
