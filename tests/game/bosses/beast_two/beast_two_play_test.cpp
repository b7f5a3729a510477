#include <cstdlib>
#include <fstream>

#include "engine/render/image.hpp"
#include "game/bosses/beast_two/beast_two.hpp"
#include "game/items/endings/item_star_card.hpp"
#include "game/runtime/damage/boss_weakpoint.hpp"
#include "support/player_test.hpp"

namespace headlong {
namespace {

/// The whole stage, played by keys alone: the hero runs in, past the alert, chases the machine and jumps at
/// its weak points with the hair whip until it falls, then takes the card.
class BeastTwoPlay : public PlayerTest {
protected:
    void Shoot(const char* name) {
        if (const char* folder = std::getenv("HEADLONG_SHOTS")) {
            std::ofstream(std::string(folder) + "/" + name + ".png", std::ios::binary)
                << Screenshot().EncodePng();
        }
    }

    /// One frame of a simple player: under the lowest weak point, jump and whip.
    void Chase(const BeastTwo& boss) {
        Vec2 aim = boss.position;
        for (const Ref<BossWeakpoint>& weakpoint : boss.childWeakpoints) {
            if (weakpoint->position.y < aim.y) aim = weakpoint->position;
        }
        const float dx = aim.x - player->position.x;
        if (dx > 24) {
            Release(kLeft);
            Hold(kRight);
        } else if (dx < -24) {
            Release(kRight);
            Hold(kLeft);
        } else {
            Release(kLeft);
            Release(kRight);
        }
        ++tick;
        const bool near = Abs(dx) < 80 && aim.y - player->position.y < 150;
        if (near && player->onGround && tick % 20 == 0) Hold(kJump);
        if (tick % 20 == 10) Release(kJump);
        if (!player->onGround && tick % 6 == 0) Hold(kAttack);
        if (tick % 6 == 3) Release(kAttack);
    }

    int tick = 0;
};

TEST_F(BeastTwoPlay, FromTheAlertToTheStarCardAndTheResults) {
    PlayIn("Boss_BeastTwo", HXCharacterID::ZERIV);
    Ref<BeastTwo> boss;
    Hold(kRight);
    StepUntil(
        [&] {
            for (BeastTwo& found : BeastTwo::Active()) boss = &found;
            return boss && boss->bossActivated;
        },
        1800);
    StepUntil(
        [&] {
            if (player->health < 2) player->health = player->healthMax;  // a forgiving player
            Chase(*boss);
            if (tick == 200) Shoot("beast_two_fight");
            return boss->state == &BossBase::State_Death;
        },
        30000);
    ReleaseAll();
    Shoot("beast_two_knocked_out");
    StepUntil([] { return ItemStarCard::IsRegistered() && CountActive<ItemStarCard>() > 0; }, 900);
    Ref<ItemStarCard> card;
    for (ItemStarCard& found : ItemStarCard::Active()) card = &found;
    StepUntil([&] { return Distance(card->position, card->targetPosition) < 4; }, 600);
    // The hero walks to where the machine stood, and jumps for the card.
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
    Shoot("beast_two_results");
    EXPECT_THAT(TakeFaults(), testing::IsEmpty());
}

}  // namespace
}  // namespace headlong
