/*
 * Pilots the mech from boarding to its destruction or the rider's victory. Tests of an empty mech
 * start with LoadMech, those of a manned one with Drive, and the checkpoint test loads a stage of
 * its own. Hurt lowers the weak point's health, and the effect is then read from the rider, whose
 * health or shield pays for it. The last test repeats a minute of random keys at three frame rates
 * and checks that the mech still obeys.
 */
#include "engine/animation/animator.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/math/random.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/items/effects/debris.hpp"
#include "game/items/effects/small_shockwave.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "mech_test.hpp"

namespace headlong {
namespace {

using testing::Contains;

TEST_F(MechTest, TakesAHeroWithinItsReachAndRisesForTwoSeconds) {
    LoadMech();
    int mounts = 0;
    mech->PlayerMountedBFF.Subscribe(mech.Get(), [&](PlayerZEV2000&) { ++mounts; });
    player->health = 1;
    // The reach ends between the two: the check at the head of the second pass shows that 128 did
    // not board, and 127 then does.
    for (const float distance : {128.0f, 127.0f}) {
        EXPECT_FALSE(mech->targetPlayer);
        player->position = kParked - Vec2(distance, 0);
        player->object->SetPosition(player->position);
        Step();
    }
    ASSERT_EQ(mech->targetPlayer, player);
    EXPECT_EQ(player->health, player->healthMax);
    // Two seconds are 120 frames, and one more step shows the new state.
    EXPECT_EQ(StepUntil([&] { return IsIn(&PlayerZEV2000::State_Playable); }), 121);
    EXPECT_EQ(HXCamera::stageCamera->zoom, 3);
    EXPECT_EQ(mounts, 1);
}

TEST_F(MechTest, CanBeBoardedWithAJumpFromTheGround) {
    LoadMech();
    player->position.x = kParked.x;
    // The mech hangs 256 above the floor, so a hero who stands right below it is still out of its
    // reach.
    Step(10);
    EXPECT_FALSE(mech->targetPlayer);
    HoldFor(kJump, 40);
    EXPECT_TRUE(mech->targetPlayer);
}

TEST_F(MechTest, ComesToALaterCheckpointAndStartsBoarded) {
    // Must be set before the stage is loaded, as the mech looks for the checkpoint when it starts.
    HXStage::checkpointEnabled = true;
    HXStage::checkpointPos = {5000, kFloor + 32};
    LoadStage(R"(
- {template: Spawn Point, at: [1000, -768]}
- {template: Earth Terrain, at: [0, -800], PathTerrain: {path: "by 8000 0, fill -400"}}
- {name: Guard, at: [5000, -700], TestEnemy: }
- template: Mech
  at: [2000, -544]
  PlayerZEV2000: {CheckPointMinX: 3000, CheckPointRepositionX: 3000, deactivateOnStart: [Guard]})");
    // LoadStage does not fill this in as LoadMech does, and IsIn reads it.
    mech = PlayerZEV2000::currentBFF;
    Step(2);
    EXPECT_TRUE(IsIn(&PlayerZEV2000::State_Rising));
    // The search includes inactive objects, so the guard is found even if it has been switched
    // off.
    EXPECT_EQ(FindObject<TestEnemy>("Guard", Inactive::Include)->activationMode, NEVER_ACTIVE);
    Step(200);
    // It goes to the x of the checkpoint, not to the 3000 given in its fields.
    EXPECT_EQ(mech->position.x, 5000);
    EXPECT_NEAR(mech->position.y, kParked.y, 1);
}

TEST_F(MechTest, RunsTurnsAndCarriesItsRiderAndTheCamera) {
    Drive();
    Hold(kLeft);
    Step(120);
    EXPECT_NEAR(mech->velocity.x, -mech->moveSpeed, 0.01f);
    EXPECT_EQ(mech->direction, FACING_LEFT);
    // Compared exactly: the rider is placed from the mech's position of the same frame and must
    // not trail behind.
    EXPECT_EQ(player->position, mech->position + mech->playerOffset);
    EXPECT_NEAR(HXCamera::stageCamera->xpos, mech->position.x, 100);
    EXPECT_NEAR(HXCamera::stageCamera->lookOffsetX, -128, 1);
    EXPECT_TRUE(mech->jets[0]->IsActive());

    Release(kLeft);
    Hold(kDown);
    Step(40);
    EXPECT_FALSE(mech->jets[0]->IsActive());
    // The 40 steps after the release may play the stop sound only once.
    EXPECT_THAT(soundsPlayed, Contains("Mech Stop").Times(1));
    EXPECT_TRUE(mech->object->Get<Animator>()->IsPlaying("Crouch"));
}

// At the top of a leap the view rises after the mech's head, so that the gauges never cover it.
TEST_F(MechTest, ItsHeadStaysUnderTheGaugesAtTheTopOfALeap) {
    Drive();
    // Starts far above any real value, so that the first frame replaces it. The smallest gap of
    // all frames remains.
    float highest = 1e9f;  // rows of the screen between its top and the mech's
    // Two leaps of 120 frames, with jump held for the first 40 of each.
    for (int frame = 0; frame < 240; ++frame) {
        if (frame % 120 == 0) Hold(kJump);
        if (frame % 120 == 40) Release(kJump);
        Step();
        const HXCamera& camera = *HXCamera::stageCamera;
        float top = -1e9f;
        mech->object->VisitInChildren<SpriteRenderer>([&](SpriteRenderer& part) {
            if (part.IsEnabled()) top = Max(top, part.Bounds().max.y);
        });
        // Dividing by the zoom turns world units into rows of the screen: at a zoom of 3, a gap of
        // 90 is 30 rows.
        highest = Min(highest, (camera.top - top) / camera.zoom);
    }
    // Its parts are measured where its clip put them a frame before: a few pixels of a leap's rise.
    EXPECT_GE(highest, HXCamera::kUnderTheGauges - 6);
}

TEST_F(MechTest, LandsAJumpWithShockwavesThatFinishSmallEnemies) {
    Drive();
    // The two stand on either side of the limit: 60 health still counts as small and loses 50,
    // while 61 loses only 10.
    const auto small = PlaceEnemy({150, -230}, 60);
    const auto large = PlaceEnemy({-190, -230}, 61);
    Tap(kJump);
    Step(45);
    EXPECT_GT(mech->position.y, kParked.y + 300);
    EXPECT_EQ(DamageOfFirstHit(*small), 50);
    EXPECT_EQ(DamageOfFirstHit(*large), 10);
    EXPECT_EQ(Live<SmallShockwave>().size(), 4u);
    Step(30);
    EXPECT_TRUE(Live<SmallShockwave>().empty());
    // The mech's own waves leave its rider unharmed.
    EXPECT_EQ(player->health, player->healthMax);
}

TEST_F(MechTest, AnEnemysShockwaveHurtsAHeroOnFoot) {
    LoadMech();
    // Spawned without an owner, the wave counts as an enemy's.
    SmallShockwave::Spawn(player->position.x, kFloor);
    Step(3);
    EXPECT_EQ(player->health, player->healthMax - 0.5f);
}

TEST_F(MechTest, ClimbsAGentleSlopeButSlidesBackFromASteepOne) {
    Drive("", R"(- {template: Metal Terrain, at: [2300, -800],
                    PathTerrain: {path: "heading 0, arc 500 88, by 10 300, by 200 0, fill -50"}})");
    Hold(kRight);
    // Strengthens the pull of the slope, so that it overcomes the key, which stays held to the
    // end.
    mech->slopeFallMod = 4;
    StepUntil([&] { return mech->bottomProxy->groundAngle > 55; });
    // Negative speed with right still held means that the mech slides back. It must stay on the
    // ground meanwhile.
    StepUntil([&] { return mech->bottomProxy->groundVel < 0; }, 120);
    EXPECT_TRUE(mech->bottomProxy->onGround);
    StepUntil([&] { return mech->bottomProxy->groundAngle < 50; }, 120);
}

TEST_F(MechTest, DamageComesOffTheRiderAndStaggersItAtEachThreshold) {
    Drive();
    mech->flinchHealth = 4;
    player->health = 5;
    // 25 points on the weak point cost the rider 1 health, so 12.5 cost 0.5.
    Hurt(12.5f);
    EXPECT_EQ(player->health, 4.5f);
    EXPECT_TRUE(IsIn(&PlayerZEV2000::State_Playable));

    // This would cost 3 health and leave 1.5, but the loss stops at the threshold of 4. The mech
    // staggers, and the next threshold is 3.
    Hurt(75);
    EXPECT_EQ(player->health, 4);
    EXPECT_EQ(mech->flinchHealth, 3);
    EXPECT_NEAR(mech->weakPoint->invincibility, 90, 1);
    EXPECT_EQ(StepUntil([&] { return IsIn(&PlayerZEV2000::State_Playable); }), 30);

    const CustomDamageInstance blow(nullptr, "Enemy", {.damage = 5});
    // Refused, since the stagger of 30 steps has used up only part of the 90 steps of
    // invincibility.
    EXPECT_FALSE(mech->RegisterCustomDamageInstance(blow));
    // Offers the blow at each step until it is taken, about 60 steps later. Its 5 points then cost
    // 0.2 health.
    StepUntil([&] { return mech->RegisterCustomDamageInstance(blow); }, 62);
    Step(2);
    EXPECT_FLOAT_EQ(player->health, 3.8f);
}

TEST_F(MechTest, AFlinchInADashLeavesItAtItsUsualSpeedWithItsJets) {
    Drive();
    Hold(kRight);
    Tap(kSpecial);
    Step(3);
    // Without a dash under way, the checks after the hit would prove nothing.
    ASSERT_TRUE(mech->dashing);
    // Large enough to reach a threshold from full health, which makes it flinch.
    Hurt(500);
    EXPECT_FALSE(mech->dashing);
    EXPECT_FALSE(mech->jets[0]->IsActive());
    // Right has been held all along, so the mech runs again by itself once the stagger is over.
    Step(90);
    EXPECT_NEAR(mech->velocity.x, mech->moveSpeed, 0.01f);
    EXPECT_TRUE(mech->jets[0]->IsActive());
}

TEST_F(MechTest, TheRidersShieldTakesAHitInItsPlace) {
    Drive();
    const float whole = mech->weakPoint->health;
    player->shieldHealth = 2;
    // However large the hit, it costs one shield point. The weak point gets its health back, and
    // the invincibility still starts.
    Hurt(100);
    EXPECT_EQ(player->shieldHealth, 1);
    EXPECT_EQ(player->health, player->healthMax);
    EXPECT_EQ(mech->weakPoint->health, whole);
    EXPECT_NEAR(mech->weakPoint->invincibility, 90, 1);
}

TEST_F(MechTest, SurvivesAtNoHealthAndBlowsUpBelowIt) {
    Drive();
    player->health = 0.5f;
    // With the last threshold at 0, the hit takes the remaining 0.5 and no more, although 100
    // points would cost 4.
    mech->flinchHealth = 0;
    Hurt(100);
    EXPECT_EQ(player->health, 0);
    EXPECT_THAT(soundsPlayed, Contains("Alarm"));
    // Outlasts the 90 steps of invincibility, so that the next hit counts.
    Step(100);
    EXPECT_FALSE(mech->ded);

    Hurt(1);
    EXPECT_TRUE(IsIn(&PlayerZEV2000::State_Death));
    EXPECT_EQ(player->displayMoveAttack, "-");
    // The rider is knocked out only when the mech's death has run for 140 steps.
    EXPECT_EQ(StepUntil([&] { return player->IsKOd(); }), 140);
    Step();
    EXPECT_GE(Live<Debris>().size(), mech->deathSprites.size());
    EXPECT_FALSE(FindObject<SpriteRenderer>("Cannon")->IsEnabled());
    Step(30);
    EXPECT_THAT(soundsPlayed, Contains("Explode Large").Times(1));
}

TEST_F(MechTest, LetsAVictoriousRiderOutAndFallsSilent) {
    Drive();
    Tap(kJump);
    // Leaves by way of a leap with attack held, so that there is something to fall silent.
    Hold(kAttack);
    Step(70);
    player->state = &HXPlayer::State_Victory;
    Step();
    EXPECT_FALSE(mech->targetPlayer);
    EXPECT_EQ(player->velocity, Vec2(2, 7));
    EXPECT_EQ(player->object->Get<SpriteRenderer>()->color, kWhite);
    EXPECT_EQ(HXCamera::stageCamera->target, player);
    StepUntil([&] { return IsIn(&PlayerZEV2000::State_Victory2); }, 60);
    for (const Ref<AudioSource>& source : mech->object->GetAllInChildren<AudioSource>())
        EXPECT_FALSE(source->IsPlaying()) << source->object->name;
}

class MechAtFrameRate : public MechTest, public testing::WithParamInterface<int> {};

TEST_P(MechAtFrameRate, AnswersToItsControlsAfterAMinuteOfRandomButtons) {
    // Must come before Drive, which already steps the game by seconds.
    framesPerSecond = static_cast<float>(GetParam());
    // Walls at x 0 and 7800 keep the mech on the floor between them.
    Drive(
        "",
        R"(- {template: Metal Terrain, each: [[0, 0], [7800, 0]], PathTerrain: {path: "by 200 0, fill -800"}})");
    const KeyCode keys[] = {kLeft, kRight, kDown, kJump, kAttack, kSpecial};
    // 240 turns of a quarter of a second make the minute.
    for (int turn = 0; turn < 240; ++turn) {
        const KeyCode key = Random::Pick(keys);
        Random::Int(0, 2) ? Hold(key) : Release(key);
        StepSeconds(0.25f);
    }
    for (const KeyCode key : keys) Release(key);
    // Gives a leap, dash or shot that is still under way time to end before the mech is measured.
    StepSeconds(4);
    EXPECT_NEAR(mech->position.y, kParked.y, 1);
    EXPECT_TRUE(mech->object->Get<Animator>()->IsPlaying("Float"));

    // Heads for the farther side, so that no wall stops it within the second.
    const bool goesLeft = mech->position.x > 4000;
    Hold(goesLeft ? kLeft : kRight);
    StepSeconds(1);
    EXPECT_EQ(mech->direction, goesLeft ? FACING_LEFT : FACING_RIGHT);
    EXPECT_NEAR(Abs(mech->velocity.x), mech->moveSpeed, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Mech, MechAtFrameRate, testing::Values(30, 60, 144));

}  // namespace
}  // namespace headlong
