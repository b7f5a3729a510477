#include <algorithm>
#include <cmath>
#include <vector>

#include <fmt/format.h>

#include "game/items/projectiles/projectile.hpp"
#include "game/items/projectiles/projectile_basic.hpp"
#include "game/rivals/sodaz/player_boss_sodaz.hpp"
#include "game/runtime/hx_stage.hpp"
#include "support/player_test.hpp"
#include "support/test_striker.hpp"

namespace headlong {
namespace {

class SodazTest : public PlayerTest {
protected:
    Ref<PlayerBossSodaz> Meet(float offset, bool clockRuns = true) {
        Play(HXCharacterID::ZERIV, fmt::format("- {{template: PlayerBossSodaz, name: Rival, at: [{}, {}]}}\n"
                                               "- {{name: Striker, TestStriker: {{}}, at: [0, -200]}}",
                                               kStart.x + offset, kStart.y));
        HXStage::timeEnabled = clockRuns;
        striker = FindObject<TestStriker>("Striker");
        return FindObject<PlayerBossSodaz>("Rival");
    }

    /// The headings, in degrees, and speeds of the cards thrown over `frames`, as the hero stands by.
    std::vector<std::pair<int, float>> CardsThrown(int frames) {
        std::vector<std::pair<int, float>> cards;
        std::vector<const ProjectileBasic*> seen;
        for (int i = 0; i < frames; ++i) {
            KeepTheHeroAlive();
            Step();
            for (const ProjectileBasic& card : ProjectileBasic::Active()) {
                if (std::ranges::find(seen, &card) != seen.end() || card.velocity == Vec2()) continue;
                seen.push_back(&card);
                cards.emplace_back(static_cast<int>(std::lround(card.angle)), Length(card.velocity));
            }
        }
        return cards;
    }

    Ref<TestStriker> striker;
};

// From the ground she throws a fan that starts 20 degrees up, each card 10 lower, at 16 a tick; it is the
// same thrown to either side, mirrored.
TEST_F(SodazTest, AStandingFanStarts20DegreesUpAndEachCardFlies10Lower) {
    for (const float offset : {300.0f, -300.0f}) {
        SCOPED_TRACE(offset);
        const Ref<PlayerBossSodaz> sodaz = Meet(offset);
        ASSERT_TRUE(sodaz);
        ASSERT_GE(
            StepUntil([&] { return sodaz->state == &PlayerBossSodaz::State_Running && sodaz->onGround; },
                      120),
            0);
        sodaz->direction = offset > 0 ? FACING_LEFT : FACING_RIGHT;
        sodaz->nextAttack = 1;
        sodaz->genericTimer = 0;
        const std::vector<std::pair<int, float>> cards = CardsThrown(40);
        ASSERT_EQ(cards.size(), 3u);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(WrapAngle(static_cast<float>(cards[i].first)), WrapAngle(20.0f - 10 * i))
                << "card " << i;
            EXPECT_NEAR(cards[i].second, PlayerBossSodaz::kCardSpeed, 0.01f);
        }
    }
}

// Each 25 of damage is one flinch; a blow across two marks flinches twice, the second once the first is over.
TEST_F(SodazTest, SheFlinchesOnceForEach25OfDamage) {
    const Ref<PlayerBossSodaz> sodaz = Meet(300);
    ASSERT_GE(StepUntil([&] { return sodaz->bossActivated; }, 60), 0);
    int flinches = 0;
    HXObjectState last;
    const auto count = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            KeepTheHeroAlive();
            Step();
            if (sodaz->state != last && sodaz->state == &PlayerBoss::State_Hurt) ++flinches;
            last = sodaz->state;
        }
    };
    sodaz->health -= 24;
    count(120);
    EXPECT_EQ(flinches, 0) << "a flinch before 25 were lost";
    sodaz->health -= 1;
    count(120);
    EXPECT_EQ(flinches, 1);
    sodaz->health -= 50;
    count(400);
    EXPECT_EQ(flinches, 3) << "a blow across two marks";
}

// The hero in her box wakes her though the clock is stopped; she then keeps her meter empty and stands about
// rather than jump, her meter never full. Once it runs she jumps and throws.
TEST_F(SodazTest, SheWakesWithTheClockStoppedButJumpsOnlyOnceItRuns) {
    const Ref<PlayerBossSodaz> sodaz = Meet(300, false);
    ASSERT_GE(StepUntil([&] { return sodaz->bossActivated; }, 60), 0) << "the stopped clock kept her waiting";
    bool jumped = false;
    StepWhile(
        [&] {
            HXStage::timeEnabled = false;
            jumped = jumped || sodaz->state == &PlayerBossSodaz::State_Jumping;
            EXPECT_LT(sodaz->energy, PlayerBoss::kFullEnergy);
            return true;
        },
        400);
    EXPECT_FALSE(jumped);
    HXStage::timeEnabled = true;
    EXPECT_GE(StepWhile([&] { return sodaz->state != &PlayerBossSodaz::State_Jumping; }, 300), 0);
    EXPECT_FALSE(CardsThrown(200).empty());
}

// A card is a card whatever its pooled copy last was: a shot's usual power, spent on what it hits, stopped by
// the terrain.
TEST_F(SodazTest, HerCardsAreNoneOfWhatTheirPooledCopiesLastWere) {
    const Ref<PlayerBossSodaz> sodaz = Meet(300);
    ASSERT_GE(StepUntil([&] { return sodaz->bossActivated; }, 60), 0);
    // Copies of the pool are taken, spoilt and given back, for the cards to be handed out again.
    SpoilPooledShots(64);
    Step();
    for (const auto& [throwCard, look] :
         {std::pair{&PlayerBossSodaz::Action_ThrowCard, sodaz->cardAnimator},
          std::pair{&PlayerBossSodaz::Action_ThrowDualCard, sodaz->dualCardAnimator}}) {
        ((*sodaz).*throwCard)();
        Ref<ProjectileBasic> card;
        for (ProjectileBasic& shot : ProjectileBasic::Active()) {
            if (shot.parentObject == sodaz && shot.velocity != Vec2()) card = &shot;
        }
        ASSERT_TRUE(card);
        EXPECT_EQ(card->animatorController, look);
        EXPECT_EQ(card->attackPower, Projectile::kDefaultPower);
        EXPECT_TRUE(card->destroyOnHit);
        EXPECT_FALSE(card->ignoreTerrain);
        card->velocity = {};
    }
}

}  // namespace
}  // namespace headlong
