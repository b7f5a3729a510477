/*
 * Checks two stage objects in small scenes: an obelisk that crumbles under a blow and sets its
 * gate sinking, and a pair of swaying trees that carry a bar between them. The obelisk is driven
 * by shots fired at chosen spots, and its gate and sand are held by reference so they can still be
 * read once it is gone. The trees take their lean from the stage's shared platform timer, which
 * the tests set or advance by hand, and a hero hanging from the bar has to move with it.
 */
#include "game/gimmicks/climbing/hx_bar_trigger.hpp"
#include "game/gimmicks/platforms/descending_platform.hpp"
#include "game/items/projectiles/projectile_basic.hpp"
#include "game/lighting/backgrounds/sprite_motion.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/stage_objects/zj/zj_sand_obelisk.hpp"
#include "game/stage_objects/zj/zj_tree_bar.hpp"
#include "support/stage_test.hpp"

namespace headlong {
namespace {

using ZJObjectsTest = StageTest;

TEST_F(ZJObjectsTest, ABlockedBlowLeavesTheObeliskAndAHurtingOneBringsItDownAndLetsItsGateSinkOnce) {
    LoadStage(fmt::format(
        "{}{}", kHeroOnFloor,
        "- {template: ZJSandObelisk, at: [500, -300], ZJSandObelisk: {hbBlock: [20, 150, 40, 0]}}"));
    ZJSandObelisk& obelisk = *FindFirst<ZJSandObelisk>();
    const Ref<DescendingPlatform> gate = obelisk.descendingPlatform;
    const Ref<SpriteScroller> sand = obelisk.spriteScroller;
    obelisk.position.x += 100;
    Step(2);
    // The gate starts 160 to the right of the obelisk's written 500. Had it followed the move of
    // 100, it would now be at 760.
    EXPECT_EQ(gate->position, Vec2(660, -300)) << "it no longer follows the obelisk";
    EXPECT_FALSE(gate->descending);
    EXPECT_FALSE(sand->IsEnabled());

    // At 30 to the side the shot lands within the blocking box, which spans 20 to 40 across and 0
    // to 150 up. The same shot at the obelisk's middle, further down, misses that box and hurts.
    SpawnShot({.at = obelisk.position + Vec2(30, 60), .faction = "Player", .attackPower = 0.5f});
    Step(2);
    EXPECT_TRUE(obelisk.IsActiveAndEnabled()) << "a blocked blow";
    SpawnShot({.at = obelisk.position + Vec2(0, 60), .faction = "Player", .attackPower = 0.5f});
    Step(2);
    EXPECT_FALSE(obelisk.IsActiveAndEnabled());
    EXPECT_THAT(soundsPlayed, testing::Contains("Obelisk Crumble"));
    EXPECT_TRUE(gate->descending);
    EXPECT_TRUE(sand->IsEnabled());
    StepUntil([&] { return gate->finished; }, 200);
    // The gate's full way down is 232, from -300 to -532.
    EXPECT_FLOAT_EQ(gate->position.y, -300 - 232);
}

TEST_F(ZJObjectsTest, TheTreesSwayAgainstThemselvesWithTheSharedClockAndNotWhilePaused) {
    LoadStage(fmt::format("{}{}", kHeroOnFloor,
                          "- {template: ZJTreeBar, at: [500, -300], ZJTreeBar: {tiltAngle: 10}}"));
    ZJTreeBar& trees = *FindFirst<ZJTreeBar>();
    HXStage::platformTimer = 0;
    Step();
    // Read after the step, since the trees took their pose from the clock as it stood in that
    // tick.
    const float phase = HXStage::platformTimer;
    // The lean swings with twice the clock's angle: the full 10 degrees at 0, upright at 45 and
    // -10 at 90.
    const float lean = CosDeg(phase * 2) * 10;
    EXPECT_NEAR(DeltaAngle(0, trees.treeBase[0]->LocalAngle()), lean, 0.2f);
    EXPECT_NEAR(DeltaAngle(0, trees.treeCenter[1]->LocalAngle()), -lean, 0.2f);
    EXPECT_NEAR(DeltaAngle(0, trees.treeLeaves[0]->LocalAngle()), lean, 0.2f);
    const Vec2 left(trees.treeCenter[0]->Position());
    const Vec2 right(trees.treeCenter[1]->Position());
    // The bar hangs midway between the two tree centres and 4 above the left one.
    EXPECT_EQ(trees.hangingBar->position, Vec2((left.x + right.x) / 2, left.y + 4));

    HXStage::state = HXStageState::STATE_PAUSED;
    const float before = trees.treeBase[0]->LocalAngle();
    // The clock is pushed on by hand during the pause; trees that still followed it would have
    // swung through 80 degrees of their cycle.
    HXStage::platformTimer += 40;
    Step(3);
    EXPECT_EQ(trees.treeBase[0]->LocalAngle(), before);
}

TEST_F(ZJObjectsTest, AHeroHangingFromTheBarSwingsWithIt) {
    LoadStage(fmt::format("{}{}", kHeroOnFloor,
                          "- {template: ZJTreeBar, at: [300, -300], ZJTreeBar: {tiltAngle: 8}}"));
    ZJTreeBar& trees = *FindFirst<ZJTreeBar>();
    HXPlayer& hero = *HXStage::currentStage->GetPlayerInstance_HXPlayer();
    // Just under the bar and sinking slowly, so that he passes through its reach and grabs it by
    // the ordinary route.
    hero.position = trees.hangingBar->position + Vec2(0, -34);
    hero.velocity = {0, -2};
    hero.onGround = false;
    StepUntil([&] { return hero.IsIn(&HXPlayer::State_Hanging); }, 30);
    for (int tick = 0; tick < 120; ++tick) {
        Step();
        ASSERT_TRUE(hero.IsIn(&HXPlayer::State_Hanging));
        // Checked every tick, so a hero who trails the swing by even one tick is caught out.
        EXPECT_NEAR(Distance(hero.position, trees.hangingBar->position + hero.gimmickOffset), 0, 0.01f);
        EXPECT_NEAR(Abs(hero.position.x - trees.hangingBar->position.x), 0, 40);
    }
}

}  // namespace
}  // namespace headlong
