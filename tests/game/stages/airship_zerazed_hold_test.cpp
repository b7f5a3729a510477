#include "engine/scene/world.hpp"
#include "game/player/hx_player.hpp"
#include "game/stage_objects/as/as_block_door.hpp"
#include "game/stage_objects/as/as_block_door_key.hpp"
#include "support/player_test.hpp"

namespace headlong {
namespace {

using AirshipHoldTest = PlayerTest;

// The first hold as a player meets it after dropping through the hatch: the key block is struck along its
// rail, under the burners, and each time it stops the hero runs up to it and strikes again, until the
// bulkhead over the stores opens.
TEST_F(AirshipHoldTest, StrikingTheKeyAlongItsRailOpensTheBulkheadOverTheStores) {
    PlayIn("AirshipZerazed", HXCharacterID::ZERIV);
    player->position = {2900, -1068};
    StepSeconds(0.5f);
    const Ref<ASBlockDoorKey> key = FindObject<ASBlockDoorKey>("Hold Key", Inactive::Include);
    const Ref<ASBlockDoor> bulkhead = FindObject<ASBlockDoor>("Hold Bulkhead", Inactive::Include);
    int strikes = 0;
    for (int frame = 0; frame < 3600 && key->state != &ASBlockDoorKey::State_Door; ++frame) {
        const bool near = key->position.x - player->position.x <= 60;
        if (near) {
            Release(kRight);
        } else {
            Hold(kRight);
        }
        if (near && key->velocity.x == 0 && player->onGround && frame % 20 == 0) {
            Tap(kAttack);
            ++strikes;
        } else {
            Step();
        }
    }
    ReleaseAll();
    ASSERT_EQ(key->state, &ASBlockDoorKey::State_Door) << "the key stopped at x " << key->position.x;
    EXPECT_GT(strikes, 3) << "it is a way along the rail";
    EXPECT_EQ(StepUntil([&] { return bulkhead->state == &ASBlockDoor::State_Done; }), 69)
        << "a shake, then 230 pixels up";
}

}  // namespace
}  // namespace headlong
