/*
 * Drives doors and a lever-worked drawbridge through a simulated stage and checks them tick by
 * tick. Each test loads objects from a short scene text, moves the hero by hand or by key presses,
 * steps the simulation, and then reads the gimmicks' fields and the list of sounds played. The
 * drawbridge tests build on the door fixture to share its sound counter. Loading has to come
 * before the lookups, because the helpers work on the references that these fill. Larger y is
 * higher up throughout.
 */
#include <algorithm>

#include "engine/render/renderer.hpp"
#include "engine/scene/world.hpp"
#include "game/gimmicks/doors/hx_door.hpp"
#include "game/runtime/hx_resources.hpp"
#include "support/player_test.hpp"

namespace headlong {
namespace {

class DoorTest : public PlayerTest {
protected:
    // Counts exact matches over the whole of soundsPlayed, so the count grows through a test: a
    // second opening reads as 2, not as 1.
    int Played(std::string_view sound) const {
        return static_cast<int>(std::ranges::count(soundsPlayed, sound));
    }

protected:
    /// The hero stands in front of the west door, which leads to the east one.
    void PlayAtDoors(std::string_view more = "") {
        // The extra text is pasted in after the second door's line break, so it has to consist of
        // whole list entries of its own.
        Play(HXCharacterID::ZERIV, std::string("- {template: Door, name: West Door, at: [1000, -800], "
                                               "HXDoor: {targetDoor: East Door}}\n"
                                               "- {template: Door, name: East Door, at: [1600, -800]}\n") +
                                       std::string(more));
        // Inactive::Include lets the lookup find a door even while its object is switched off.
        west = FindObject<HXDoor>("West Door", Inactive::Include);
        east = FindObject<HXDoor>("East Door", Inactive::Include);
    }

    Ref<HXDoor> west;
    Ref<HXDoor> east;
};

TEST_F(DoorTest, APlayerNearbyOpensItOnceAndItClosesWhenTheyLeave) {
    PlayAtDoors();
    Step(20);
    EXPECT_EQ(west->animStep, HXDoor::kOpen);
    EXPECT_EQ(player->buttonPromptAction, "Enter");
    EXPECT_EQ(Played("Door Open"), 1);
    EXPECT_EQ(east->animStep, 0);
    player->position.x = 1300;
    // 1300 lies midway between the doors at 1000 and 1600, 300 pixels from either, so the west
    // door loses its visitor and the east one gains none.
    Step(20);
    EXPECT_EQ(west->animStep, 0);
    player->position.x = 1000;
    Step(3);
    EXPECT_EQ(Played("Door Open"), 2);
}

TEST_F(DoorTest, UpOnTheGroundPassesToTheTargetAfterClosingAndTheWipe) {
    PlayAtDoors();
    Step(20);
    Hold(kUp);
    // The key stays down until the door reacts, for at most 3 ticks, and is let go before the
    // passage so that it is not still held at the far door.
    StepUntil([&] { return west->state == &HXDoor::State_Open; }, 3);
    Release(kUp);
    ASSERT_EQ(west->state, &HXDoor::State_Open);
    EXPECT_EQ(west->GetTargetPlayer(), player);
    // StepUntil returns the ticks it took, which makes the length of the closing something to
    // assert: 18 ticks from the accepted press to kPassed.
    const int closing = StepUntil([&] { return west->animStep >= HXDoor::kPassed; }, 60);
    EXPECT_EQ(closing, 18);
    EXPECT_EQ(Played("Door Close"), 1);
    EXPECT_TRUE(player->IsIn(&HXPlayer::State_Ball));
    Step();
    EXPECT_TRUE(HXStage::currentStage->disablePausingResult);
    const int behind = StepUntil([&] { return player->position.x == 1600; }, 120);
    // The single Step above already used one tick of the passage, so 41 counted here and that one
    // make 42.
    EXPECT_EQ(behind + 1, 42);
    // The arrival point is the east door's x, and 32 pixels above its y of -800.
    EXPECT_EQ(player->position, Vec2(1600, -768));
    EXPECT_EQ(east->resetTimer, 3);
    EXPECT_FALSE(west->GetTargetPlayer());
    // The east door lets the newcomer be for its three ticks, and then offers itself.
    Step();
    EXPECT_TRUE(player->IsIn(&HXPlayer::State_Ground));
    EXPECT_EQ(east->animStep, 0);
    Step(4);
    EXPECT_FALSE(HXStage::currentStage->disablePausingResult);
    EXPECT_GT(east->animStep, 0);
}

TEST_F(DoorTest, UpInTheAirOrAtALockedDoorDoesNothing) {
    PlayAtDoors(
        "- {template: Locked Door, name: Shut, at: [2200, -800]}\n"
        "- {template: Open Door, name: Ajar, at: [1400, -800]}");
    Step(20);
    // The hero is put 40 pixels up and into the air state before Up is pressed, so the west door
    // gets its press from someone off the ground although they are right in front of it.
    player->onGround = false;
    player->position.y += 40;
    player->state = &HXPlayer::State_InAir;
    Hold(kUp);
    Step();
    Release(kUp);
    Step(60);
    player->position.x = 2200;
    Step(10);
    const Ref<HXDoor> shut = FindObject<HXDoor>("Shut", Inactive::Include);
    Hold(kUp);
    Step(5);
    EXPECT_EQ(shut->state, &HXDoor::State_Default);
    EXPECT_EQ(shut->animStep, 0);
    EXPECT_NE(player->buttonPromptAction, "Enter");
    // One that stands open does so with nobody near.
    EXPECT_EQ(FindObject<HXDoor>("Ajar", Inactive::Include)->animStep, HXDoor::kOpen);
}

class DrawbridgeTest : public DoorTest {
protected:
    // Starts the hero 40 pixels below the lever with a slight downward speed and lets two ticks
    // pass for the catch. Clearing barTimer keeps a previous hang from affecting this one. The
    // lever must have been looked up first.
    void HangFromLever() {
        player->position = lever->position + Vec2(0, -40);
        player->velocity = {0, -1};
        player->onGround = false;
        player->barTimer = 0;
        player->state = &HXPlayer::State_InAir;
        Step(2);
    }
    // Ends the hang and waits up to 120 ticks for the lever to be back exactly at startY, so that
    // the next hang counts as a new pull. A failed ASSERT here leaves this helper, not the test
    // that called it.
    void LetGo() {
        Tap(kJump);
        ASSERT_FALSE(player->IsIn(&HXPlayer::State_Hanging));
        player->position.x = 1000;  // Well clear of the bar.
        StepUntil([&] { return lever->position.y == lever->startY; }, 120);
    }

    Ref<DrawbridgeLever> lever;
    Ref<Drawbridge> bridge;
};

TEST_F(DrawbridgeTest, EachPullSwingsTheBridgeOverAndBack) {
    Play(HXCharacterID::ZERIV,
         "- {template: Drawbridge Lever, name: Lever, at: [1300, -640]}\n"
         "- {template: Drawbridge, name: Bridge, at: [1500, -700], "
         "Drawbridge: {parentLever: Lever}}");
    lever = FindObject<DrawbridgeLever>("Lever", Inactive::Include);
    bridge = FindObject<Drawbridge>("Bridge", Inactive::Include);
    HangFromLever();
    ASSERT_TRUE(player->IsIn(&HXPlayer::State_Hanging));
    EXPECT_EQ(Played("Lever Grab"), 1);
    // Where it stops it flashes.
    const Ref<Renderer> look = bridge->object->Get<Renderer>();
    // The flash is short, so the wait stops on the tick when the material changes; 20 ticks later
    // the default one must be back.
    StepUntil([&] { return look->material == HXResources::material[HXResources::MATERIAL_LOWFLASH]; }, 90);
    EXPECT_EQ(bridge->angle, 0);
    Step(20);
    EXPECT_EQ(look->material, HXResources::material[HXResources::MATERIAL_DEFAULT]);
    // Held down, it counts one pull.
    EXPECT_NEAR(lever->position.y, lever->startY - DrawbridgeLever::kTravel, 0.5f);
    EXPECT_EQ(bridge->targetAngle, 0);
    EXPECT_EQ(bridge->angle, 0);
    EXPECT_GE(std::ranges::count(soundsPlayed, "Drawbridge Thud"), 1);
    LetGo();
    // Lowered, it is a floor.
    player->position = {1600, -640};
    // Speed is cleared so that the hero simply drops from -640. The lowered bridge is at -700 and
    // the hero comes to rest 32 above it, at -668.
    player->velocity = {};
    Step(30);
    EXPECT_TRUE(player->onGround);
    EXPECT_NEAR(player->position.y, -668, 2);
    // The second pull sends the bridge back to its startAngle, 90, and the scene object's own
    // angle has to follow the field.
    HangFromLever();
    StepUntil([&] { return bridge->angle == 90; }, 120);
    EXPECT_EQ(bridge->targetAngle, bridge->startAngle);
    EXPECT_EQ(bridge->object->LocalAngle(), 90);
}

TEST_F(DrawbridgeTest, DadazReachesTheLeverTwelvePixelsSooner) {
    for (const auto [hero, catches] :
         {std::pair{HXCharacterID::ZERIV, false}, std::pair{HXCharacterID::DADAZ, true}}) {
        // Each hero gets a freshly loaded stage, so the lever is looked up again on each pass.
        // Both start from the same pose 24 pixels below it, which leaves the hero as the one
        // difference.
        Play(hero, "- {template: Drawbridge Lever, name: Lever, at: [1300, -640]}");
        lever = FindObject<DrawbridgeLever>("Lever", Inactive::Include);
        player->position = lever->position + Vec2(0, -24);
        player->velocity = {0, -1};
        player->onGround = false;
        player->barTimer = 0;
        player->state = &HXPlayer::State_InAir;
        Step();
        EXPECT_EQ(player->IsIn(&HXPlayer::State_Hanging), catches) << static_cast<int>(hero);
    }
}

TEST_F(DrawbridgeTest, ASlidingLeverKeepsItsHangerOffItsEnds) {
    Play(HXCharacterID::ZERIV, "- {template: Sliding Lever, name: Lever, at: [1300, -640]}");
    lever = FindObject<DrawbridgeLever>("Lever", Inactive::Include);
    HangFromLever();
    ASSERT_TRUE(player->IsIn(&HXPlayer::State_Hanging));
    Hold(kRight);
    Step(60);
    // After 60 ticks of holding right, the hanger's offset must still stop kEdgeWidth short of the
    // bar's right end, and the edge flag must be up.
    EXPECT_LE(player->gimmickOffset.x, lever->barDimensions.right - DrawbridgeLever::kEdgeWidth);
    EXPECT_TRUE(player->hangingRightEdge);
}

}  // namespace
}  // namespace headlong
