#include <fmt/format.h>

#include "game/player/moves/dadaz/dadaz_shield.hpp"
#include "game/rivals/shadow/player_shadow.hpp"
#include "game/runtime/hx_child_sprite.hpp"
#include "game/save/hx_powerup.hpp"
#include "support/player_test.hpp"

namespace headlong {
namespace {

class PlayerShadowTest : public PlayerTest {
protected:
    void WearShadowGuard(HXCharacterID hero) {
        Play(hero);
        player->powerups.push_back(HXPowerup::SHADOW_GUARD);
    }

    void Guard() {
        Tap(kGuard);
        ASSERT_TRUE(PlayerShadow::IsRegistered());
    }

    Ref<PlayerShadow> Shadow() const { return player->playerShadowCurrent.As<PlayerShadow>(); }
};

// It slides out 64 px in 8 ticks to the side the hero faces, stays until tick 100, and is back and gone 8
// later. Guarding again while it is out renews the same double.
TEST_F(PlayerShadowTest, EachGuardBringsOutOneDoubleThatSlidesOutStaysAndSlidesBack) {
    for (const HXCharacterID hero : {HXCharacterID::ZERIV, HXCharacterID::DIZIRADAV, HXCharacterID::RERIR}) {
        SCOPED_TRACE(static_cast<int>(hero));
        WearShadowGuard(hero);
        Guard();
        const Ref<PlayerShadow> shadow = Shadow();
        ASSERT_TRUE(shadow);
        EXPECT_EQ(shadow->faction, player->faction);
        StepUntil([&] { return shadow->shadowTimer >= 8; }, 10);
        EXPECT_FLOAT_EQ(shadow->xOffset, 64);
        EXPECT_NEAR(shadow->position.x, player->position.x + 64, 1);
        Shoot(fmt::format("shadow_guard_{}", static_cast<int>(hero)));

        Step(50);
        Guard();
        EXPECT_EQ(Shadow(), shadow);
        EXPECT_EQ(CountActive<PlayerShadow>(), 1);
        EXPECT_NEAR(StepUntil([&] { return shadow->xOffset < 64; }, 200), 100, 2);
        EXPECT_NEAR(StepUntil([&] { return !player->playerShadowCurrent; }, 20), 8, 1);
        EXPECT_EQ(CountActive<PlayerShadow>(), 0);
        EXPECT_THAT(TakeFaults(), testing::IsEmpty());
    }
}

// In every stage, for every hero and the motorbike, a guard brings it out and it goes back by itself.
TEST_F(PlayerShadowTest, EveryHeroMeetsItsDoubleInEveryStage) {
    for (const std::string_view stage : {"RodovaZeruri", "SezirPark", "AerieMuseum"}) {
        for (const HXCharacterID hero : {HXCharacterID::ZERIV, HXCharacterID::VADOD, HXCharacterID::DIZIRADAV,
                                         HXCharacterID::DADAZ, HXCharacterID::RERIR}) {
            SCOPED_TRACE(fmt::format("{} as {}", stage, static_cast<int>(hero)));
            PlayIn(stage, hero);
            StepUntil([&] { return HXStage::timeEnabled && player->onGround; }, 600);
            Step(30);
            player->powerups.push_back(HXPowerup::SHADOW_GUARD);
            Tap(kGuard);
            Step(20);
            ASSERT_TRUE(Shadow());
            EXPECT_NEAR(Distance(Shadow()->position, player->position), 64, 1);
            StepUntil([&] { return !player->playerShadowCurrent; }, 200);
            EXPECT_EQ(CountActive<PlayerShadow>(), 0);
            EXPECT_THAT(TakeFaults(), testing::IsEmpty());
        }
    }
}

TEST_F(PlayerShadowTest, ItStrikesEnemiesOfAnotherSideWithTheHerosBlowAndNeverItsOwnSide) {
    WearShadowGuard(HXCharacterID::ZERIV);
    Guard();
    const Ref<PlayerShadow> shadow = Shadow();
    Step(10);
    for (const std::string_view side : {"Player", "Enemy"}) {
        SCOPED_TRACE(side);
        const Ref<TestEnemy> target = PlaceTarget({64, 0});
        target->faction = side;
        Step();
        const float blow = player->attackPower;
        ASSERT_GT(blow, 0);
        EXPECT_EQ(shadow->attackPower, blow);
        shadow->hbAttack = HXHitBox::Around(40, 40);
        const float before = target->health;
        target->invincibility = 0;
        target->DamageCheck();
        EXPECT_EQ(before - target->health, side == "Enemy" ? blow : 0);
        HXStage::DestroyStageObject(target);
    }
}

// Dadaz's shield comes with a dark copy on her double, which goes back with it. The double has one child
// part, which shows her tail.
TEST_F(PlayerShadowTest, DadazsShieldIsCopiedOntoHerDoubleAndGoesWithIt) {
    WearShadowGuard(HXCharacterID::DADAZ);
    Guard();
    const Ref<PlayerShadow> shadow = Shadow();
    ASSERT_TRUE(shadow);
    int childParts = 0;
    for (const Ref<Object>& child : shadow->object->Children())
        childParts += child->Get<HXChildSprite>() ? 1 : 0;
    EXPECT_EQ(childParts, 1);
    Step(20);
    Hold(kSpecial);
    Step(10);
    const Ref<DadazShield> copy = shadow->dadazShieldCurrent;
    ASSERT_TRUE(copy);
    EXPECT_TRUE(player->dadazShieldCurrent);
    EXPECT_NE(copy, player->dadazShieldCurrent);
    StepUntil([&] { return !player->playerShadowCurrent; }, 200);
    Release(kSpecial);
    EXPECT_FALSE(copy->parentObject);
    EXPECT_THAT(TakeFaults(), testing::IsEmpty());
}

// Lost by its hero, it goes back to its pool that tick, and reads nothing of the hero it had.
TEST_F(PlayerShadowTest, WithoutItsHeroItGoesAtOnce) {
    WearShadowGuard(HXCharacterID::DADAZ);
    Guard();
    const Ref<PlayerShadow> shadow = Shadow();
    Step(4);
    shadow->parentObject = nullptr;
    Step();
    EXPECT_EQ(CountActive<PlayerShadow>(), 0);
    EXPECT_THAT(TakeFaults(), testing::IsEmpty());
}

}  // namespace
}  // namespace headlong
