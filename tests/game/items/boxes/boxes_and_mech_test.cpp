/*
 * Checks that a mech breaks a box and opens a chest placed where it stands, and that the box's
 * content goes to the pilot.
 */
#include <fmt/format.h>

#include "game/items/boxes/item_box.hpp"
#include "game/items/boxes/item_chest.hpp"
#include "game/items/effects/hit_sparks.hpp"
#include "game/player/mech/mech_test.hpp"

namespace headlong {
namespace {

using BoxesAndMechTest = MechTest;

TEST_F(BoxesAndMechTest, TheMechBreaksBoxesAndOpensChestsForItsPilot) {
    Drive();
    const Vec2 at = mech->position;
    const Ref<ItemBox> box =
        Place<ItemBox>(fmt::format("{{template: Water Shield Box, at: [{}, {}]}}", at.x, at.y));
    const Ref<ItemChest> chest =
        Place<ItemChest>(fmt::format("{{template: ItemChest, at: [{}, {}]}}", at.x, at.y));
    Step();
    HXStage::ValidateStageListPos(chest);
    StepUntil([&] { return box->state != &ItemBox::State_Idle; }, 10);
    // The target is the player inside, not the mech that struck.
    EXPECT_EQ(box->targetObject, player);
    EXPECT_GE(CountActive<HitSpark>(), 1);
    // The shield arrives exactly 30 frames after the box is seen to break.
    EXPECT_EQ(StepUntil([&] { return player->shieldID == HXPlayer::SHIELD_WATER; }, 40), 30);
    EXPECT_FALSE(chest->state == &ItemChest::State_Idle);
}

}  // namespace
}  // namespace headlong
