/*
 * Checks that a mech's pilot can finish the stage with a star card that only the mech is tall
 * enough to touch, and that she then leaves the mech with a single results screen open.
 */
#include "game/hud/results/hx_results_menu.hpp"
#include "game/items/endings/item_star_card.hpp"
#include "game/player/mech/mech_test.hpp"

namespace headlong {
namespace {

TEST_F(MechTest, ItsPilotTakesAStarCardByTheMechsHeightAndGetsOut) {
    Drive("", "- {template: ItemStarCard, at: [6000, -740], ItemStarCard: {stageHud: Stage HUD}}");
    const Ref<ItemStarCard> card =
        ItemStarCard::Spawn(player->position + Vec2(0, 130));  // Out of her own reach.
    StepUntil([&] { return card->IsCollected(); }, 2);
    EXPECT_EQ(player->state, &HXPlayer::State_Victory);
    Step(30);
    EXPECT_FALSE(mech->targetPlayer);
    EXPECT_EQ(FindAll<HXResultsMenu>().Count(), 1);
}

}  // namespace
}  // namespace headlong
