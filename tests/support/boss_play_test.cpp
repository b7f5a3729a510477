#include "support/boss_play_test.hpp"

#include <fmt/format.h>
#include "game/items/endings/item_star_card.hpp"

namespace headlong {

void BossPlayTest::FightUntilDown(const BossBase& boss, const std::function<void(int frame)>& frame) {
    int frames = 0;
    StepUntil(
        [&] {
            if (player->health < 2) player->health = player->healthMax;  // a forgiving player
            frame(++frames);
            return boss.IsKnockedOut();
        },
        30000);
    ASSERT_TRUE(boss.IsKnockedOut());
}

void BossPlayTest::TakeTheCardToTheResults(std::string_view name) {
    ReleaseAll();
    Shoot(fmt::format("{}_knocked_out", name));
    StepUntil([] { return ItemStarCard::IsRegistered() && CountActive<ItemStarCard>() > 0; }, 900);
    Ref<ItemStarCard> card;
    for (ItemStarCard& found : ItemStarCard::Active()) card = &found;
    ASSERT_TRUE(card);
    // A card that has no place to fly to stays where it was dropped; one that comes down on the hero is taken
    // on its way.
    StepUntil(
        [&] {
            return card->IsCollected() || card->targetPosition.x <= 0 ||
                   Distance(card->position, card->targetPosition) < 4;
        },
        600);
    // The hero walks to where the boss stood, and jumps for the card.
    StepUntil(
        [&] {
            const float dx = card->position.x - player->position.x;
            Release(dx > 0 ? kLeft : kRight);
            Hold(dx > 0 ? kRight : kLeft);
            if (Abs(dx) < 40 && player->onGround) Hold(kJump);
            if (!player->onGround) Release(kJump);
            return card->IsCollected();
        },
        1200);
    ReleaseAll();
    StepUntil([&] { return bool(card->resultsMenuObj); }, 900);
    Step(120);
    Shoot(fmt::format("{}_results", name));
}

}  // namespace headlong
