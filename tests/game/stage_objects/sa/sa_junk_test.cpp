/*
 * Drops, slides, smashes and swallows junk cubes and their debris, in stages written inline and in
 * the built course JunkLineCourse. Most tests spawn or place an object, step until its state field
 * or position shows the event, and then check what is left behind. Cubes and debris are counted
 * through their classes' active lists, so tests compare counts before and after. The compressor
 * tests move heroes by writing position and velocity, and follow the catch through targetPlayer
 * and shakeTimer.
 */
#include "game/stage_objects/sa/sa_junk_compressor.hpp"
#include "game/stage_objects/sa/sa_junk_cube.hpp"

#include "engine/scene/world.hpp"
#include "game/runtime/hx_stage.hpp"
#include "support/player_test.hpp"

namespace headlong {
namespace {

class JunkTest : public PlayerTest {
protected:
    // Counts by walking the range, so it needs no size from it; an empty range gives 0.
    static int Count(auto range) {
        int n = 0;
        for ([[maybe_unused]] auto& item : range) ++n;
        return n;
    }
    // The active list is asked for only once the class is registered; until then the count is 0.
    int DebrisFlying() { return SAJunkCubeDebris::IsRegistered() ? Count(SAJunkCubeDebris::Active()) : 0; }
};

TEST_F(JunkTest, ACubeThatComesToRestBurstsIntoOnePieceForEachOfItsSprites) {
    Play(HXCharacterID::DADAZ, R"(
- {template: SAJunkCube, name: Cube, at: [1700, -776]}
- {template: SAJunkCube, name: Keeper, at: [1500, -600], SAJunkCube: {destroyOnStop: false}}
)");
    const Ref<SAJunkCube> cube = SAJunkCube::Spawn(1300, -600);
    ASSERT_TRUE(cube);
    // Marked airborne so that it falls first; the ticks of rest are then counted from its landing.
    cube->onGround = false;
    ASSERT_TRUE(SAJunkCubeDebris::IsRegistered());
    const int before = DebrisFlying();
    int ticksAtRest = 0;
    StepUntil(
        [&] {
            // The burst is looked for before the rest is counted, so the tick that bursts the cube
            // is not added: the first tick of rest makes the count 1, the second ends the wait. A
            // tick of movement sets the count back to 0.
            if (cube->state == &SAJunkCube::State_Destroyed) return true;
            ticksAtRest = cube->onGround && cube->deltaPos == Vec2(0) ? ticksAtRest + 1 : 0;
            return false;
        },
        120);
    EXPECT_EQ(ticksAtRest, 1) << "it bursts on its second tick of rest";
    EXPECT_EQ(DebrisFlying() - before, 4);
    // Keeper gets a further 60 ticks, far more than the two that burst the other cube, to show
    // that destroyOnStop: false holds.
    Step(60);
    EXPECT_NE(FindObject<SAJunkCube>("Keeper", Inactive::Include)->state, &SAJunkCube::State_Destroyed);
}

TEST_F(JunkTest, TheGeneratorDropsACubeEverySoOftenOnceTheClassIsThere) {
    Play(HXCharacterID::ZERIV, R"(
- {template: SAJunkCube, at: [1600, -776], SAJunkCube: {destroyOnStop: false}}
- {template: SAJunkCubeGenerator, at: [1300, -500], SAJunkCubeGenerator: {frequency: 30}}
)");
    const int placed = Count(SAJunkCube::Active());
    // 61 ticks hold two whole periods of 30 with one tick to spare, and end well before a third
    // drop at 90.
    Step(61);
    EXPECT_EQ(Count(SAJunkCube::Active()) - placed, 2);
}

TEST_F(JunkTest, TheCoursesCubesSlideDownTheLineAndBurstByThePit) {
    PlayIn("JunkLineCourse", HXCharacterID::ZERIV);
    const Ref<SAJunkCube> cube = SAJunkCube::Spawn(1100, -640);
    ASSERT_TRUE(cube);
    cube->onGround = false;
    // The greatest x is kept through the run, so the check does not rest on where the cube is when
    // it bursts. From 1100 it has to travel more than 220 to pass.
    float farthest = cube->position.x;
    StepUntil(
        [&] {
            farthest = Max(farthest, cube->position.x);
            return cube->state == &SAJunkCube::State_Destroyed;
        },
        600);
    EXPECT_GT(farthest, 1320) << "it slides to the foot of the slope";
}

TEST_F(JunkTest, AHeroWhoRunsIntoTheCoursesScrapPitIsHandedBackToTheWalk) {
    PlayIn("JunkLineCourse", HXCharacterID::DADAZ);
    Hold(kRight);
    bool fellIn = false;
    const int frames = StepUntil(
        [&] {
            // The fall is remembered because the hero also stands above -1100 at the start;
            // without it the wait would end before he had gone anywhere.
            fellIn = fellIn || player->position.y < -1100;
            return fellIn && player->onGround && player->position.y > -1100;
        },
        900);
    EXPECT_TRUE(fellIn);
    // StepUntil gives the number of steps taken, and a negative number when the limit runs out
    // first.
    EXPECT_GE(frames, 0) << "it is stood on the walk again";
}

TEST_F(JunkTest, ASawSmashesEveryCubeThatItTouchesInTheSameFrame) {
    Play(HXCharacterID::RERIR, R"(
- {template: SABuzzSaw, at: [1300, -600], SABuzzSaw: {moveSpeed: 0}}
- {template: SAJunkCube, name: Left, at: [1290, -776], SAJunkCube: {destroyOnStop: false}}
- {template: SAJunkCube, name: Right, at: [1310, -776], SAJunkCube: {destroyOnStop: false}}
)");
    // A single step, so a saw that smashed one cube a frame would leave the other whole. With
    // destroyOnStop off, coming to rest cannot be what destroys them.
    Step();
    EXPECT_EQ(FindObject<SAJunkCube>("Left", Inactive::Include)->state, &SAJunkCube::State_Destroyed);
    EXPECT_EQ(FindObject<SAJunkCube>("Right", Inactive::Include)->state, &SAJunkCube::State_Destroyed);
}

// A piece that has come to rest lies still, but its ledge is watched: it sinks with it, and falls once it
// goes.
TEST_F(JunkTest, DebrisAtRestFollowsItsLedgeDownAndFallsWhenItGoes) {
    Play(HXCharacterID::DADAZ, R"(
- {template: SAJunkCube, name: Keeper, at: [1500, -600], SAJunkCube: {destroyOnStop: false}}
- {name: Ledge, at: [1300, -500], layer: 8, tag: Terrain Solid, BoxCollider: {size: [200, 20]}}
)");
    const Ref<SAJunkCubeDebris> piece = SAJunkCubeDebris::Spawn(1300, -420);
    ASSERT_TRUE(piece);
    StepUntil([&] { return piece->onGround; }, 60);
    // Lets the piece settle, so that the height read next is a true resting height.
    Step(10);
    const float resting = piece->position.y;
    EXPECT_GT(resting, -500) << "on the ledge";
    const Ref<Object> ledge = FindObject("Ledge");
    // The ledge goes from -500 to -540, hence the 40 expected below.
    ledge->SetPosition(1300, -540);
    Step(30);
    EXPECT_NEAR(piece->position.y, resting - 40, 1) << "it settles with its ledge";
    ledge->SetActive(false);
    Step(10);
    // 50 is more than the 40 it has already sunk, so the piece must have dropped below its place
    // on the lowered ledge.
    EXPECT_LT(piece->position.y, resting - 50) << "with nothing under it, it falls";
}

TEST_F(JunkTest, TheCompressorRollsUpAHeroShakesAndShootsItDownOnceAndSwallowsDebris) {
    Play(HXCharacterID::VADOD, "- {template: SAJunkCompressor, name: Press, at: [1300, -600]}");
    SAJunkCompressor& press = *FindObject<SAJunkCompressor>("Press", Inactive::Include);
    player->position = {1300, -610};
    // Speed left over from before could carry him out of the box before he is caught.
    player->velocity = {};
    StepUntil([&] { return press.targetPlayer == player; }, 30);
    EXPECT_TRUE(player->IsIn(&HXPlayer::State_Ball));
    EXPECT_EQ(player->position, Vec2(1300, -600));
    EXPECT_EQ(press.shakeTimer, 23) << "caught this tick, and shaking already";
    Step(12);
    EXPECT_GT(press.shakeTimer, 0) << "held all through the shake, and not caught afresh";
    StepUntil([&] { return !player->IsIn(&HXPlayer::State_Ball); }, 30);
    EXPECT_NEAR(player->velocity.y, -20, 1) << "shot straight down";
    // The shake moves the press about, so it must end exactly where it was placed.
    EXPECT_EQ(press.position, Vec2(1300, -600));

    const Ref<SAJunkCubeDebris> piece = SAJunkCubeDebris::Spawn(press.position + Vec2(20, 0));
    ASSERT_TRUE(piece);
    Step();
    EXPECT_FALSE(piece->object->IsActive()) << "swallowed";
}

// A second hero caught takes the first one's place, and the first is handed back on his feet; a hero who is
// out of the box when the shake ends is handed back where he is, not shot down.
TEST_F(JunkTest, TheCompressorHandsBackAHeroItNoLongerHolds) {
    Play(HXCharacterID::VADOD, "- {template: SAJunkCompressor, name: Press, at: [1300, -600]}");
    SAJunkCompressor& press = *FindObject<SAJunkCompressor>("Press", Inactive::Include);
    const Ref<HXPlayer> second = Place<HXPlayer>("{template: Zeriv, at: [1600, -768]}");
    Step();
    HXStage::ValidateStageListPos(second);
    Step(5);
    ASSERT_EQ(HXPlayer::Active().Count(), 2);
    player->position = {1300, -610};
    player->velocity = {};
    StepUntil([&] { return press.targetPlayer == player; }, 30);
    ASSERT_TRUE(player->IsIn(&HXPlayer::State_Ball));
    // Put on the same spot while the first is still held, so the press has to change its target in
    // the middle of a hold.
    second->position = {1300, -610};
    second->velocity = {};
    StepUntil([&] { return press.targetPlayer == second; }, 30);
    ASSERT_EQ(press.targetPlayer, second);
    EXPECT_FALSE(player->IsIn(&HXPlayer::State_Ball)) << "the first is not left rolled up";
    // Taken 300 away, so that the press cannot catch him again in place of the second.
    player->position = {1000, -768};

    Step(5);
    ASSERT_GT(press.shakeTimer, 0);
    // 150 to the side of the press and out of its box while the shake still runs, so the end of
    // the shake finds him gone.
    second->position = {1450, -700};
    StepUntil([&] { return press.shakeTimer <= 0; }, 30);
    // One step more, so that the release has been carried out once the timer has run down.
    Step();
    EXPECT_FALSE(second->IsIn(&HXPlayer::State_Ball)) << "handed back";
    // A hero shot down leaves at about -20, so -5 tells that apart from a tick or so of plain
    // falling.
    EXPECT_GT(second->velocity.y, -5) << "and not shot down";
    EXPECT_NEAR(second->position.x, 1450, 20) << "where he was";
}

}  // namespace
}  // namespace headlong
