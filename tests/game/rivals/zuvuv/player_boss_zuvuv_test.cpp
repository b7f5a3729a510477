#include <fmt/format.h>

#include "game/gimmicks/launchers/geysers.hpp"
#include "game/gimmicks/platforms/hx_moving_platform.hpp"
#include "game/hud/hx_screen_transition.hpp"
#include "game/items/projectiles/projectile_basic.hpp"
#include "game/rivals/zuvuv/player_boss_zuvuv.hpp"
#include "support/player_test.hpp"
#include "support/test_striker.hpp"

namespace headlong {
namespace {

using Zuvuv = PlayerBossZuvuv;

/// Zuvuv's fight alone, begun, with the hero kept alive and out of his way at the deck's left end.
class ZuvuvRivalTest : public PlayerTest {
protected:
    Ref<Zuvuv> Meet() {
        PlayIn("Boss_PlayerBossZuvuv", HXCharacterID::ZERIV);
        HXStage::timeEnabled = true;
        const Ref<Zuvuv> rival = FindFirst<Zuvuv>();
        StepUntil([&] { return rival->bossActivated; }, 120);
        striker = PlaceStriker();
        return rival;
    }

    void StrikeUntil(Zuvuv& rival, const std::function<bool()>& done, int frames = 3000) {
        PlayerTest::StrikeUntil(*striker, rival, 20, done, frames);
    }

    void KnockOutFirstPart(Zuvuv& rival) {
        StrikeUntil(rival, [&] { return rival.state == &Zuvuv::State_FirstKO; });
        ASSERT_TRUE(rival.state == &Zuvuv::State_FirstKO);
    }

    void ReachSecondPart(Zuvuv& rival) {
        KnockOutFirstPart(rival);
        StepUntil(
            [&] {
                KeepTheHeroAlive();
                return rival.state == &Zuvuv::State_SelectPart2Attack;
            },
            2000);
        ASSERT_TRUE(rival.state == &Zuvuv::State_SelectPart2Attack);
    }

    Ref<TestStriker> striker;
};

std::vector<HXObjectState> Moves(const std::vector<HXObjectState>& states) {
    std::vector<HXObjectState> moves;
    for (const HXObjectState& state : states) {
        if (state != &Zuvuv::State_SelectPart1Attack) moves.push_back(state);
    }
    return moves;
}

// Left alone he runs at the hero, leaps into a guard and dashes, twice, then spins a tornado; worn down, he
// fires his horn cannon in its place.
TEST_F(ZuvuvRivalTest, HisPatternIsRunGuardDashTwiceThenTornadoOrCannonWhenWornDown) {
    const Ref<Zuvuv> rival = Meet();
    const auto pattern = [&] { return Moves(StatesUntil(*rival, &Zuvuv::State_Tornado, 3000)); };
    EXPECT_THAT(pattern(),
                testing::ElementsAre(&Zuvuv::State_RunAttack, &Zuvuv::State_Guard, &Zuvuv::State_Dash,
                                     &Zuvuv::State_RunAttack, &Zuvuv::State_Guard, &Zuvuv::State_Dash,
                                     &Zuvuv::State_Tornado));

    StepUntil([&] { return rival->state == &Zuvuv::State_SelectPart1Attack && rival->phase == 0; }, 1200);
    rival->health = rival->desperationAttackHealth;
    const std::vector<HXObjectState> worn = Moves(StatesUntil(*rival, &Zuvuv::State_HornbillCannon, 3000));
    ASSERT_FALSE(worn.empty());
    EXPECT_TRUE(worn.back() == &Zuvuv::State_HornbillCannon);
    EXPECT_THAT(worn, testing::Not(testing::Contains(&Zuvuv::State_Tornado)));
}

// In the air he takes a step by his vertical speed on top of the terrain's, so that his leap into a guard
// rises twice his speed a tick.
TEST_F(ZuvuvRivalTest, HisLeapsRiseTwiceTheirSpeedATick) {
    const Ref<Zuvuv> rival = Meet();
    ASSERT_GE(StepUntil(
                  [&] {
                      KeepTheHeroAlive();
                      return rival->state == &Zuvuv::State_SelectPart1Attack && !rival->onGround &&
                             rival->velocity.y > 4;
                  },
                  1200),
              0);
    const float from = rival->position.y, speed = rival->velocity.y;
    Step();
    EXPECT_NEAR(rival->position.y - from, 2 * speed, 0.5f);
}

// The standing gusts of a dash and the cannon's shots strike as winds do, whatever the pooled shot they
// were made from last did, and blow out when their look has played, so that the pool never fills.
TEST_F(ZuvuvRivalTest, HisWindsStrikeThroughWallsAndLastAsLongAsTheirLook) {
    const Ref<Zuvuv> rival = Meet();
    const Ref<ProjectileBasic> stale = SpawnShot(
        {.at = rival->position, .attackPower = 40.0f, .destroyOnHit = false, .ignoreTerrain = false});
    ASSERT_TRUE(stale);
    stale->object->SetActive(false);
    Step();

    rival->Action_HornbillCannonWind(0, 0, 0);
    rival->Action_DashWind(0, 12, 0);
    std::vector<Ref<ProjectileBasic>> winds;
    for (ProjectileBasic& shot : ProjectileBasic::Active()) {
        if (shot.parentObject == rival) winds.push_back(&shot);
    }
    ASSERT_EQ(winds.size(), 2u);
    for (const Ref<ProjectileBasic>& wind : winds) {
        EXPECT_EQ(wind->attackPower, 5);
        EXPECT_TRUE(wind->ignoreTerrain);
        EXPECT_EQ(wind->faction, rival->faction);
        EXPECT_GT(wind->explodeTimer, 0);
    }
    EXPECT_TRUE(winds[0]->destroyOnHit);
    EXPECT_FALSE(winds[1]->destroyOnHit);
    EXPECT_GT(winds[0]->velocity.x, 8);
    EXPECT_EQ(winds[1]->velocity, Vec2());

    const auto blowing = [&] {
        int count = 0;
        for (ProjectileBasic& shot : ProjectileBasic::Active()) count += shot.parentObject == rival ? 1 : 0;
        return count;
    };
    rival->state = &PlayerBoss::State_Idle;
    Step(static_cast<int>(winds[1]->explodeTimer) + 2);
    EXPECT_EQ(blowing(), 1);
    Step(static_cast<int>(winds[0]->explodeTimer));
    EXPECT_EQ(blowing(), 0);
}

// His first knock-out is no end: he rises at full health over the broken deck, whose geysers drop and blow
// hard; only his final knock-out counts him beaten.
TEST_F(ZuvuvRivalTest, TheFirstKnockOutBringsHimBackAtFullHealthOverTheBrokenDeck) {
    const Ref<Zuvuv> rival = Meet();
    std::vector<float> geyserHeights;
    for (const Ref<WindCollider>& geyser : rival->arenaGeysers) geyserHeights.push_back(geyser->position.y);
    const float middleWidth = rival->arenaGeysers[0]->hbTouch.right - rival->arenaGeysers[0]->hbTouch.left;

    KnockOutFirstPart(*rival);
    EXPECT_FALSE(rival->IsBeaten());
    EXPECT_TRUE(rival->flying);
    StepUntil([&] { return rival->state == &Zuvuv::State_PhaseTransition; }, 600);
    EXPECT_EQ(rival->health, rival->startHealth);
    const float dropFrom = rival->position.y;
    StepUntil([&] { return rival->genericTimer >= 40; }, 100);
    EXPECT_NEAR(rival->position.y, dropFrom - 800, 21);

    StepUntil([&] { return rival->state == &Zuvuv::State_SelectPart2Attack; }, 2000);
    ASSERT_TRUE(rival->state == &Zuvuv::State_SelectPart2Attack);
    EXPECT_FALSE(rival->IsBeaten());
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(rival->arenaGeysers[i]->position.y, geyserHeights[i] - 160);
        EXPECT_EQ(rival->arenaGeysers[i]->pushSpeed.y, 36);
    }
    EXPECT_FLOAT_EQ(rival->arenaGeysers[0]->hbTouch.right - rival->arenaGeysers[0]->hbTouch.left,
                    middleWidth + 192);
    for (const Ref<HXMovingPlatform>& deck : rival->secondPhasePlatform) {
        EXPECT_EQ(deck->platformSpeed, rival->platformSpeed);
        EXPECT_GT(deck->amplitudeX, 30);
    }
}

// In the air each blow that bites costs one step of 12.5 however hard it is, and holds him invincible for 50
// ticks.
TEST_F(ZuvuvRivalTest, FlyingEachBlowCostsOneStepOfTwelveAndAHalf) {
    const Ref<Zuvuv> rival = Meet();
    ReachSecondPart(*rival);
    const float before = rival->health;
    StepUntil(
        [&] {
            KeepTheHeroAlive();
            if (rival->invincibility <= 0) striker->Strike(rival->position, Hit{.damage = 40});
            return rival->health < before;
        },
        600);
    EXPECT_FLOAT_EQ(rival->health, before - 12.5f);
    EXPECT_GT(rival->invincibility, 40);
    EXPECT_FLOAT_EQ(rival->flinch.next, rival->health);
}

// The platforms turn round on the second hover of the air fight, then on every third.
TEST_F(ZuvuvRivalTest, TheDeckReversesOnTheSecondHoverThenEveryThird) {
    const Ref<Zuvuv> rival = Meet();
    ReachSecondPart(*rival);
    std::vector<int> reversedOnHover;
    int hovers = 0;
    int counter = rival->reversePlatformsCounter;
    float speed = rival->secondPhasePlatform[0]->platformSpeed;
    StepUntil(
        [&] {
            KeepTheHeroAlive();
            // Each hover counts itself as it begins.
            if (rival->reversePlatformsCounter != counter) ++hovers;
            counter = rival->reversePlatformsCounter;
            if (rival->secondPhasePlatform[0]->platformSpeed != speed) {
                speed = rival->secondPhasePlatform[0]->platformSpeed;
                reversedOnHover.push_back(hovers);
            }
            return reversedOnHover.size() == 3;
        },
        20000);
    EXPECT_THAT(reversedOnHover, testing::ElementsAre(2, 5, 8));
}

// Beaten in the air, he falls through the deck; the view fades to white at tick 90, and at 130 he and the
// hero stand at the fight's end, where he lies knocked out and leaves his card.
TEST_F(ZuvuvRivalTest, TheFinalKnockOutFadesToWhiteAndEndsAtTheEndPlace) {
    const Ref<Zuvuv> rival = Meet();
    ReachSecondPart(*rival);
    StrikeUntil(*rival, [&] { return rival->state == &Zuvuv::State_SecondKO; });
    ASSERT_TRUE(rival->state == &Zuvuv::State_SecondKO);
    EXPECT_TRUE(rival->IsBeaten());
    const Ref<HXScreenTransition> fade = HXScreenTransition::OfScene();
    ASSERT_TRUE(fade);
    StepUntil([&] { return rival->deathState == 2; }, 200);
    EXPECT_NEAR(rival->genericTimer, 90, 1);
    EXPECT_EQ(fade->transitionType, HXTransitionTypes::LOCAL_FADE);
    StepUntil([&] { return rival->deathState == 3 || rival->state == &PlayerBoss::State_KO; }, 100);
    const Vec2 end(rival->endDestination->Position());
    EXPECT_NEAR(player->position.x, end.x - 100, 2);
    StepUntil([&] { return rival->state == &PlayerBoss::State_KO && rival->onGround; }, 300);
    EXPECT_NEAR(rival->position.x, end.x, 2);
    EXPECT_TRUE(rival->IsBeaten());
}

// Without a second part his first knock-out is the last.
TEST_F(ZuvuvRivalTest, WithoutASecondPartTheFirstKnockOutIsFinal) {
    const Ref<Zuvuv> rival = Meet();
    rival->doSecondPhase = false;
    StrikeUntil(*rival,
                [&] { return rival->health <= 0 && rival->state != &Zuvuv::State_SelectPart1Attack; });
    Step();
    EXPECT_TRUE(rival->state == &Zuvuv::State_SecondKO || rival->state == &PlayerBoss::State_KO);
    EXPECT_FALSE(rival->flying);
    EXPECT_TRUE(rival->IsBeaten());
}

// Running at the hero from either side, he swings once the hero is within his reach ahead of him.
TEST_F(ZuvuvRivalTest, TheRunAttackStrikesAheadOfHimFacingEitherWay) {
    for (const bool fromTheRight : {true, false}) {
        SCOPED_TRACE(fromTheRight ? "from the right" : "from the left");
        const Ref<Zuvuv> rival = Meet();
        const Vec2 centre = rival->start;
        rival->position = centre + Vec2(fromTheRight ? 300 : -300, 0);
        player->position = centre + Vec2(fromTheRight ? -100 : 100, 0);
        rival->direction = fromTheRight ? FACING_LEFT : FACING_RIGHT;
        rival->phase = rival->subPhase = 0;
        rival->genericTimer = 0;
        rival->guardTime = 0;
        rival->state = &Zuvuv::State_RunAttack;
        rival->statePhase = 0;
        StepUntil(
            [&] {
                KeepTheHeroAlive();
                player->position.x = centre.x + (fromTheRight ? -100 : 100);
                return rival->statePhase == 1;
            },
            120);
        EXPECT_EQ(rival->statePhase, 1);
        const float apart = (player->position.x - rival->position.x) * rival->Facing();
        EXPECT_GT(apart, 0);
    }
}

}  // namespace
}  // namespace headlong
