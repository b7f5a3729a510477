#include "game/bosses/proto_pincer/proto_pincer.hpp"
#include "game/items/endings/item_star_card.hpp"
#include "game/runtime/damage/boss_weakpoint.hpp"
#include "support/player_test.hpp"

namespace headlong {
namespace {

/// The whole stage, played by keys alone: the hero runs in under the hangar's lintel, wakes the crab, jumps
/// at its eyes with the hair whip until it falls, then takes the card.
class ProtoPincerPlay : public PlayerTest {
protected:
    /// One frame of a simple player: under its eyes, jump and whip.
    void Chase(const ProtoPincer& boss) {
        ChaseAndWhip(boss.childLeftEye->position);
        ++tick;
    }

    int tick = 0;
};

TEST_F(ProtoPincerPlay, FromTheAlertToTheStarCardAndTheResults) {
    PlayIn("Boss_ProtoPincer", HXCharacterID::ZERIV);
    Ref<ProtoPincer> boss;
    Hold(kRight);
    StepUntil(
        [&] {
            for (ProtoPincer& found : ProtoPincer::Active()) boss = &found;
            return boss && boss->bossActivated;
        },
        1800);
    ASSERT_TRUE(boss && boss->bossActivated);
    StepUntil(
        [&] {
            if (player->health < 2) player->health = player->healthMax;  // a forgiving player
            Chase(*boss);
            if (tick == 300) Shoot("proto_pincer_fight");
            if (boss->state == &ProtoPincer::State_Claw && boss->hbAttack.enabled) Shoot("proto_pincer_claw");
            return boss->state == &BossBase::State_Death;
        },
        30000);
    ASSERT_EQ(boss->state, &BossBase::State_Death);
    ReleaseAll();
    Shoot("proto_pincer_knocked_out");
    StepUntil([] { return ItemStarCard::IsRegistered() && CountActive<ItemStarCard>() > 0; }, 900);
    Ref<ItemStarCard> card;
    for (ItemStarCard& found : ItemStarCard::Active()) card = &found;
    ASSERT_TRUE(card);
    StepUntil([&] { return Distance(card->position, card->targetPosition) < 4; }, 600);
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
    Shoot("proto_pincer_results");
    EXPECT_THAT(TakeFaults(), testing::IsEmpty());
}

}  // namespace
}  // namespace headlong
