/*
 * Runs the altars that carry a hero off, the creature that keeps one of them shut, and the door
 * that waits for them all. What ties them together is `HXSaveManager::stageDoorFlags`: an altar
 * sets the flag of its `doorID` when the ride is over, and the door watches the flags. The tests
 * place their objects by name, move the hero by writing his position, and count frames with
 * `StepUntil`, so most of the timings checked are exact.
 */
#include <gmock/gmock.h>

#include <algorithm>

#include "engine/animation/animator.hpp"
#include "engine/math/scalar.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/world.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"
#include "game/stage_objects/af/af_element_altar.hpp"
#include "game/stage_objects/af/af_element_door.hpp"
#include "game/stage_objects/af/af_key_fish.hpp"
#include "game/stage_objects/af/redadi_lock_raspberry.hpp"
#include "support/player_test.hpp"

namespace headlong {
namespace {

class ElementAltarTest : public PlayerTest {
protected:
    // The flags are static and outlive a single test. They are cleared after the base has set up,
    // and again before it tears down, so a flag set here neither opens a door in the next test nor
    // comes from the last one.
    void SetUp() override {
        PlayerTest::SetUp();
        HXSaveManager::stageDoorFlags.Fill(false);
    }
    void TearDown() override {
        HXSaveManager::stageDoorFlags.Fill(false);
        PlayerTest::TearDown();
    }
    int Heard(std::string_view sound) const {
        return static_cast<int>(std::ranges::count(soundsPlayed, sound));
    }
};

TEST_F(ElementAltarTest, AnAltarChargesLaunchesAndBehindTheWipeSetsTheHeroDownAndMarksItsFlag) {
    Play(HXCharacterID::ZERIV, R"(
- {template: Key Fish, name: Fish, at: [1000, -760]}
- {template: Element Altar, name: Altar, at: [1300, -800], AFElementAltar: {doorID: 1, travelDistance: 500, targetLocation: Landing}}
- {name: Landing, at: [2400, -700]}
)");
    AFKeyFish& fish = *FindObject<AFKeyFish>("Fish", Inactive::Include);
    AFElementAltar& altar = *FindObject<AFElementAltar>("Altar", Inactive::Include);
    // The fish has to be following the hero first, or the check that the altar makes it let go
    // would pass without meaning anything.
    StepUntil([&] { return bool(fish.parentObject); }, 5);
    player->position.x = 1300;
    StepUntil([&] { return altar.state == &AFElementAltar::State_Transport; }, 30);
    EXPECT_FALSE(fish.parentObject) << "the fish is let go and swims home";
    const int charge = StepUntil([&] { return Heard("Altar Light") > 0; }, 100);
    EXPECT_EQ(charge, 70);
    EXPECT_EQ(altar.beam[0]->activationMode, XY_RANGE);
    // Counted on from the frame of the sound, so the two parts add up: 70 frames of charge and 111
    // more until the wipe starts.
    const int launch = StepUntil([&] { return altar.state == &AFElementAltar::State_Transition; }, 200);
    EXPECT_EQ(charge + launch, 181);
    // Upwards is positive, so from an altar at -800 the ride ends at -300.
    EXPECT_FLOAT_EQ(player->position.y, altar.position.y + 500) << "it rises no higher than `travelDistance`";
    EXPECT_TRUE(HXStage::eventIsActive);
    const int wipe = StepUntil([&] { return altar.state == &AFElementAltar::State_Default; }, 60);
    EXPECT_EQ(wipe, 28);
    EXPECT_NEAR(player->position.x, 2400, 1);
    // The index is the altar's `doorID`, which the scene text sets to 1.
    EXPECT_TRUE(HXSaveManager::stageDoorFlags[1]);
    EXPECT_FALSE(HXStage::eventIsActive);
}

TEST_F(ElementAltarTest, AnAltarWithACreatureTakesNoHeroUntilTheCreatureHasMockedAndFled) {
    Play(HXCharacterID::DADAZ, R"(
- {template: Element Altar, name: Altar, at: [2600, -800], AFElementAltar: {stickyGuy: Creature, stickyGuyAnimator: Creature}}
- {template: Raspberry Creature, name: Creature, at: [2600, -728]}
)");
    AFElementAltar& altar = *FindObject<AFElementAltar>("Altar", Inactive::Include);
    RedadiLockRaspberry& creature = *FindObject<RedadiLockRaspberry>("Creature", Inactive::Include);
    // The hero is still far from x 2600, so these 60 frames show that the creature does not start
    // on its own.
    Step(60);
    EXPECT_TRUE(creature.animator->IsPlaying("Sad")) << "out of sight, it does not mock";
    player->position.x = 2600;
    StepUntil([&] { return creature.animator->IsPlaying("Raspberry"); }, 120);
    EXPECT_EQ(altar.state, &AFElementAltar::State_Default) << "the hero standing on it is not taken";
    // An upward speed is the sign that it has begun to flee; the one blow must have sounded by
    // then, and the altar is free to take the hero soon after.
    StepUntil([&] { return creature.velocity.y > 0; }, 200);
    EXPECT_EQ(Heard("Raspberry Blow"), 1);
    EXPECT_TRUE(creature.animator->IsPlaying("Flee"));
    StepUntil([&] { return altar.state == &AFElementAltar::State_Transport; }, 30);
    EXPECT_EQ(altar.targetPlayer.Get(), player.Get()) << "once it has fled, the altar works as any other";
}

TEST_F(ElementAltarTest, TheDoorLightsAPiecePerFlagWakesItsGuardsOnceAndOpensInARingAMomentAfterTheLast) {
    Play(HXCharacterID::RERIR, R"(
- {template: Element Door, name: Door, at: [1600, -800], AFElementDoor: {altars: [A, B, C], guardObjects: [Guard]}}
- {template: Element Altar, name: A, at: [3000, -800], AFElementAltar: {doorID: 0}}
- {template: Element Altar, name: B, at: [3200, -800], AFElementAltar: {doorID: 1}}
- {template: Element Altar, name: C, at: [3400, -800], AFElementAltar: {doorID: 2}}
- {name: Guard, at: [1500, -700], HXBaseObject: {activationMode: NEVER_ACTIVE}}
)");
    AFElementDoor& door = *FindObject<AFElementDoor>("Door", Inactive::Include);
    HXBaseObject& guard = *FindObject<HXBaseObject>("Guard", Inactive::Include);
    HXSaveManager::stageDoorFlags[0] = true;
    Step();
    EXPECT_EQ(door.door[1]->color, kWhite);
    EXPECT_NE(door.door[2]->color, kWhite);
    EXPECT_EQ(guard.activationMode, NEVER_ACTIVE);
    HXSaveManager::stageDoorFlags[3] = true;  // a lock's flag counts as well as an altar's
    Step();
    EXPECT_EQ(guard.activationMode, XY_RANGE) << "the second flag wakes the guards";
    // Put back to sleep by hand, so that a second waking at the next flag would show.
    guard.activationMode = NEVER_ACTIVE;
    // The third flag, and enough to open the door although altar C's flag 2 is never set: the door
    // goes by how many are set, with flag 3 standing in.
    HXSaveManager::stageDoorFlags[1] = true;
    Step();
    EXPECT_EQ(guard.activationMode, NEVER_ACTIVE) << "only once";
    // With the step before it this makes 59 since the last flag, one short of the wait, so the
    // timer must not have started.
    Step(58);
    EXPECT_EQ(door.doorTimer, 0) << "it waits 60 ticks after the last flag it needs";
    const int opening = StepUntil([&] { return Heard("Door Boom") > 0; }, 400);
    EXPECT_EQ(opening, 160);
    Step();
    // The five directions are 72 degrees apart, beginning straight down. At a distance of 80 the
    // first piece moves by (0, -80) and the last by about (76.1, -24.7).
    const float angles[] = {270, 198, 126, 54, -18};
    for (int i = 0; i < 5; ++i) {
        const Vec2 moved = Vec2(door.door[i]->object->Position()) - door.doorStart[i];
        EXPECT_NEAR(moved.x, 80 * CosDeg(angles[i]), 0.01f) << i;
        EXPECT_NEAR(moved.y, 80 * SinDeg(angles[i]), 0.01f) << i;
    }
}

}  // namespace
}  // namespace headlong
