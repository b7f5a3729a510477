/*
 * Checks that a mech draws in nearby pickups on behalf of its rider, who is the one they are
 * credited to.
 */
#include "game/items/pickups/item_crystal.hpp"
#include "game/items/pickups/item_petal.hpp"
#include "game/player/mech/mech_test.hpp"

namespace headlong {
namespace {

TEST_F(MechTest, PullsInThePickupsWithinItsReachForItsRider) {
    Drive();
    const int before = player->totalCrystals;
    // The reach is no circle: a crystal 280 above and 140 aside is pulled, while one 160 aside at
    // the mech's own height stays idle.
    const Ref<ItemCrystal> near = ItemCrystal::Spawn(mech->position + Vec2(140, 280));
    const Ref<ItemCrystal> far = ItemCrystal::Spawn(mech->position + Vec2(160, 0));
    const Ref<ItemPetal> petal = ItemPetal::Spawn(mech->position + Vec2(-100, -100));
    Step();
    EXPECT_EQ(near->targetPlayer, player);
    EXPECT_EQ(petal->targetPlayer, player);
    EXPECT_EQ(far->state, &ItemCrystal::State_Idle);
    StepUntil([&] { return player->totalCrystals == before + 1 && petal->IsCollected(); }, 120);
}

}  // namespace
}  // namespace headlong
