/*
 * Tests a door that opens when a key is knocked along its rail into it. The key slides until it
 * reaches the door's x, changes to its door state and is counted by the door, which then shakes
 * and rises with the key. Door and key refer to each other by name in the stage data, though a key
 * also works alone as a moving platform.
 */
#include "game/stage_objects/as/as_block_door.hpp"

#include "engine/scene/world.hpp"
#include "game/player/hx_player.hpp"
#include "game/stage_objects/as/as_block_door_key.hpp"
#include "support/player_test.hpp"

namespace headlong {
namespace {

using BlockDoorTest = PlayerTest;

// A knock carries a key some 120 pixels.
constexpr std::string_view kLock = R"(
- {template: ASBlockDoorKey, name: Key, at: [1080, -786], ASBlockDoorKey: {parentDoor: Door}}
- {template: ASBlockDoor, name: Door, at: [1170, -800], ASBlockDoor: {keys: [Key]}}
)";

TEST_F(BlockDoorTest, AKeyKnockedHomeOpensItsDoor) {
    Play(HXCharacterID::ZERIV, kLock);
    ASBlockDoorKey& key = *FindObject<ASBlockDoorKey>("Key", Inactive::Include);
    ASBlockDoor& door = *FindObject<ASBlockDoor>("Door", Inactive::Include);
    EXPECT_EQ(door.state, &ASBlockDoor::State_Default);
    // The hero's own attack sets the key moving; it has 90 pixels to go, from 1080 to 1170, within
    // what one knock gives.
    Press(kAttack);
    StepUntil([&] { return key.velocity.x > 0; }, 30);
    Step(4);
    EXPECT_GT(key.position.x, 1100) << "knocked along";
    EXPECT_EQ(key.position.y, -786) << "on its rail";

    StepUntil([&] { return key.state == &ASBlockDoorKey::State_Door; }, 300);
    // The match is exact because the key comes to rest at the door's own x and not where its speed
    // happened to leave it.
    EXPECT_EQ(key.position.x, 1170);
    EXPECT_EQ(door.keysCollected, 1);
    EXPECT_EQ(StepUntil([&] { return door.state == &ASBlockDoor::State_Done; }), 71)
        << "a shake, then it rises";
    EXPECT_EQ(door.position.y, -800 + 240);
    EXPECT_NEAR(key.object->Position().y, -786 + 240, 1) << "the key goes up with it";
}

TEST_F(BlockDoorTest, AKeyMovesOnlyTheWayItFacesAndCarriesWhoeverStandsOnIt) {
    Play(HXCharacterID::VADOD, R"(
- {template: ASBlockDoorKey, name: Key, at: [1100, -786]}
- {template: Metal Terrain, at: [1400, -800], PathTerrain: {path: 'by 0 40, by 40 0, by 0 -40, close'}}
)");
    ASBlockDoorKey& key = *FindObject<ASBlockDoorKey>("Key", Inactive::Include);
    // The speed is set directly, so the rule is tested in the key's own movement, however the push
    // came about.
    key.velocity.x = -7;
    Step();
    EXPECT_EQ(key.position.x, 1100) << "a knock against its arrow is undone";

    player->position = {1100, -740};
    StepUntil([&] { return player->onGround; });
    Step(2);
    // Taken once he has settled. What counts is his distance from the key, as both move.
    const float standsAt = player->position.x - key.position.x;
    key.velocity.x = 7;
    Step(10);
    EXPECT_NEAR(player->position.x - key.position.x, standsAt, 1) << "carried";
    StepUntil([&] { return key.velocity.x == 0; });
    // The key extends 36 pixels to the right of its position, so its edge must stop short of the
    // wall at 1400.
    EXPECT_LT(key.position.x + 36, 1400) << "a wall stops it";
}

TEST_F(BlockDoorTest, AShutDoorShovesBackWhoeverIsInIt) {
    Play(HXCharacterID::RERIR, kLock);
    ASBlockDoor& door = *FindObject<ASBlockDoor>("Door", Inactive::Include);
    // With his own update off, the hero can be moved only from outside, and the change in x is the
    // door's push alone.
    player->SetEnabled(false);
    player->position = {1170, -700};
    Step();
    EXPECT_EQ(player->position.x, 1170 - ASBlockDoor::kPush);
    EXPECT_EQ(door.state, &ASBlockDoor::State_Default);
}

}  // namespace
}  // namespace headlong
