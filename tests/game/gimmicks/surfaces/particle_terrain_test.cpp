#include "game/gimmicks/surfaces/particle_terrain.hpp"

#include "game/items/effects/debris.hpp"
#include "support/player_test.hpp"

namespace headlong {
namespace {

/// The hero on a long stretch of sand, with deep sand and a bone floor further on.
class ParticleTerrainTest : public PlayerTest {
protected:
    void SetUp() override {
        Play(HXCharacterID::ZERIV,
             "- {template: Sand Terrain, name: Dune, at: [1100, -780], PathTerrain: {path: 'by 1200 0, fill "
             "-20'}}\n"
             "- {template: Deep Sand, name: Pit, at: [2400, -600], PathTerrain: {path: 'by 400 0, fill "
             "-790'}}\n"
             "- {template: Bone Floor, name: Bones, at: [700, -700]}\n"
             "- {template: Earth Terrain, at: [668, -724], PathTerrain: {path: 'by 64 0, fill -60'}}");
        sand = FindObject<ParticleTerrain>("Dune");
        pit = FindObject<ParticleTerrain>("Pit", Inactive::Include);
        bones = FindObject<BoneFloor>("Bones");
    }

    int GrainsFlying() { return CountActive<Glass>(); }

    Ref<ParticleTerrain> sand;
    Ref<ParticleTerrain> pit;
    Ref<BoneFloor> bones;
};

TEST_F(ParticleTerrainTest, StandingStillRaisesNothingAndRunningIsBrakedAndDustsAtMostAGrainAFrame) {
    player->position = {1500, -740};
    player->object->SetPosition(player->position);
    player->onGround = false;
    StepUntil([&] { return player->onGround; });
    Step(30);
    EXPECT_EQ(sand->particleTimer, 0);
    EXPECT_EQ(GrainsFlying(), 0);

    player->groundVel = 10;
    soundsPlayed.clear();
    Step();
    // The sand's braking on top of the hero's own.
    EXPECT_LT(player->groundVel, 10 - 0.06f);
    EXPECT_EQ(GrainsFlying(), 0);  // 10 pixels is not yet 18
    Step();
    EXPECT_EQ(GrainsFlying(), 1);
    // Far faster than a grain a frame, still only one a frame.
    player->groundVel = 60;
    Step();
    EXPECT_EQ(GrainsFlying(), 2);
    EXPECT_GT(sand->particleTimer, sand->frequency);
    EXPECT_FALSE(soundsPlayed.empty());
    for (const std::string& sound : soundsPlayed) EXPECT_THAT(sound, testing::StartsWith("Sand Scrape"));
}

TEST_F(ParticleTerrainTest, ScrapesNeverRepeatTheSameClipTwiceRunning) {
    player->position = {1500, -740};
    player->object->SetPosition(player->position);
    player->onGround = false;
    StepUntil([&] { return player->onGround; });
    int scrapes = 0;
    std::string last;
    for (int i = 0; i < 20; ++i) {
        player->groundVel = 30;
        soundsPlayed.clear();
        Step();
        for (const std::string& sound : soundsPlayed) {
            if (!sound.starts_with("Sand Scrape")) continue;
            EXPECT_NE(sound, last);
            last = sound;
            ++scrapes;
        }
    }
    EXPECT_GT(scrapes, 5);
}

TEST_F(ParticleTerrainTest, InDeepSandAHeldJumpIsAStrokeAndEachPressASoftJump) {
    // Jump and come down into the pit.
    player->position = {2600, -500};
    player->object->SetPosition(player->position);
    player->onGround = false;
    player->velocity = {0, 0};
    Step(20);
    ASSERT_FALSE(player->onGround);
    EXPECT_TRUE(player->jumpAbilityFlag);

    // A press is a soft jump with the stroke's sound; held, the stroke then sets off upwards at 7 and curls
    // up.
    soundsPlayed.clear();
    Hold(kJump);
    StepUntil([&] { return player->velocity.y > 7; }, 3);
    EXPECT_THAT(soundsPlayed, testing::Contains("Sand Stroke"));
    StepUntil([&] { return player->CurrentAnimation() == "Rolling"; }, 5);
    EXPECT_FLOAT_EQ(pit->frictionClamp, 7);
    EXPECT_NEAR(player->velocity.y, 7, 0.5);
    // The cap then relaxes by 0.2 a tick while inside.
    Release(kJump);
    Step();
    EXPECT_FLOAT_EQ(pit->frictionClamp, 6.8f);
}

TEST_F(ParticleTerrainTest, ABoneFloorRattlesOncePerLandingAndNotWhenPassedThroughInTheAir) {
    // Through its box in the air: no rattle.
    player->position = {700, -690};
    player->object->SetPosition(player->position);
    player->onGround = false;
    player->velocity = {0, 8};
    soundsPlayed.clear();
    Step(3);
    EXPECT_EQ(bones->state, BoneFloor::STATE_IDLE);

    // Landing on it rattles it, for 20 ticks, by at most 2.5 pixels; standing on does not again.
    player->position = {700, -660};
    player->object->SetPosition(player->position);
    player->velocity = {0, -2};
    StepUntil([&] { return bones->state == BoneFloor::STATE_BOUNCE; }, 60);
    EXPECT_LE(std::abs(bones->position.x - 700), 2.5f);
    EXPECT_EQ(std::ranges::count(soundsPlayed, "Bone Rattle"), 1);
    Step(25);
    EXPECT_EQ(bones->state, BoneFloor::STATE_IDLE);
    EXPECT_EQ(bones->position, Vec2(700, -700));
    Step(20);
    EXPECT_EQ(std::ranges::count(soundsPlayed, "Bone Rattle"), 1);

    // Off it and back, it rattles again.
    player->position = {900, -768};
    player->object->SetPosition(player->position);
    Step(5);
    player->position = {700, -660};
    player->object->SetPosition(player->position);
    player->onGround = false;
    player->velocity = {0, -2};
    StepUntil([&] { return bones->state == BoneFloor::STATE_BOUNCE; }, 60);
    EXPECT_EQ(std::ranges::count(soundsPlayed, "Bone Rattle"), 2);
}

}  // namespace
}  // namespace headlong
