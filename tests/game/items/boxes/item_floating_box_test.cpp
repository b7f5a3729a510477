/*
 * Checks that a floating box acts as solid ground, wall and ceiling, and that a blow or a blast
 * makes it release its contents. Contact is measured by comparing the edges of the two touch
 * hitboxes, which are offsets from each object's position. Play is called again before each new
 * situation so that no earlier box is in the way.
 */
#include <fmt/format.h>

#include "game/items/boxes/item_floating_box.hpp"
#include "game/items/effects/debris.hpp"
#include "game/items/effects/explosion.hpp"
#include "game/items/pickups/item_crystal.hpp"
#include "game/items/pickups/item_petal.hpp"
#include "support/player_test.hpp"

namespace headlong {
namespace {

using enum HXCharacterID;

class FloatingBoxTest : public PlayerTest {
protected:
    Ref<ItemFloatingBox> PlaceBox(std::string_view box, Vec2 offset) {
        // The offset is taken from where she starts, with y pointing up, so {0, 120} hangs above
        // her.
        const Vec2 at = kStart + offset;
        const Ref<ItemFloatingBox> placed =
            Place<ItemFloatingBox>(fmt::format("{{template: {}, at: [{}, {}]}}", box, at.x, at.y));
        Step();
        return placed;
    }
};

TEST_F(FloatingBoxTest, ItIsSolidFromAboveFromTheSideAndFromBelow) {
    Play(ZERIV);
    const Ref<ItemFloatingBox> box = PlaceBox("ItemFloatingBox", {0, 120});
    // Sets her down above the box, so that she has to fall onto its top.
    player->position.y = box->position.y + 60;
    StepSeconds(1);
    EXPECT_TRUE(player->onGround);
    EXPECT_NEAR(player->position.y + player->hbTouch.bottom, box->position.y + box->hbTouch.top, 1);

    Play(ZERIV);
    const Ref<ItemFloatingBox> wall = PlaceBox("ItemFloatingBox", {120, -8});
    Hold(kRight);
    StepSeconds(1);
    EXPECT_LT(player->position.x + player->hbTouch.right, wall->position.x + wall->hbTouch.left + 1);
    EXPECT_EQ(player->groundVel, 0);
    Release(kRight);

    Play(ZERIV);
    const Ref<ItemFloatingBox> ceiling = PlaceBox("ItemFloatingBox", {0, 110});
    Hold(kJump);
    Step(2);
    // She must have left the ground before the wait below, which ends when she stands on it and
    // would otherwise be over at once, with no jump measured.
    ASSERT_FALSE(player->onGround);
    float highest = player->position.y;
    StepUntil([&] {
        highest = Max(highest, player->position.y);
        return player->onGround && player->velocity.y == 0;
    });
    Release(kJump);
    EXPECT_NEAR(highest + player->hbTouch.top, ceiling->position.y + ceiling->hbTouch.bottom, 1);
    // Bumping it from below stops her but does not open it.
    EXPECT_TRUE(ceiling->state == &ItemFloatingBox::State_Idle);
}

TEST_F(FloatingBoxTest, AKnockedOutPlayerFallsOntoItRatherThanThroughIt) {
    Play(ZERIV);
    const Ref<ItemFloatingBox> box = PlaceBox("ItemFloatingBox", {0, 120});
    player->position.y = box->position.y + 60;
    player->onGround = false;
    // Sets both the status and the state by hand, which puts her in the knocked-out fall without
    // the blow that leads to it.
    player->koStatus = HXPlayerKOStatus::KO;
    player->state = &HXPlayer::State_KO;
    StepSeconds(1);
    EXPECT_NEAR(player->position.y + player->hbTouch.bottom, box->position.y + box->hbTouch.top, 1);
}

TEST_F(FloatingBoxTest, ABlowReleasesCrystalsWithShardsAndPetalsAfterAWait) {
    Play(ZERIV);
    const Ref<ItemFloatingBox> crystals = PlaceBox("ItemFloatingBox", {40, 0});
    Tap(kAttack);
    StepUntil([&] { return crystals->state == &ItemFloatingBox::State_Done; }, 20);
    EXPECT_EQ(CountActive<ItemCrystal>(), 7);
    EXPECT_EQ(CountActive<Glass>(), 7);

    Play(ZERIV);
    const Ref<ItemFloatingBox> petals = PlaceBox("Floating Petal Box", {300, 0});
    Explosion::Spawn(petals->position);
    StepUntil([&] { return petals->state != &ItemFloatingBox::State_Idle; }, 3);
    // Petals appear 5 ticks after the box leaves idle, and all 7 of them together.
    EXPECT_EQ(StepUntil([&] { return CountActive<ItemPetal>() == 7; }, 10), 5);
    EXPECT_TRUE(petals->state == &ItemFloatingBox::State_Done);
}

}  // namespace
}  // namespace headlong
