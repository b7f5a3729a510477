/*
 * Checks four pests, the bee, the decoy, the softballer and Saga, with much of the weight on
 * pooled objects. Copies are taken with Spawn and given back with DestroyStageObject, so the same
 * object returns later and must carry nothing over from its former use. The other tests follow
 * state changes, reaches, fuses and the link between a pest and the hero it holds. Enemies are
 * often placed out of reach and moved in later, so that their clocks start from a known point, and
 * many tests end by requiring that no faults were raised.
 */
#include "engine/animation/animator.hpp"
#include "engine/physics/collider.hpp"
#include "game/enemies/pests/saga.hpp"
#include "game/enemies/pests/softballer.hpp"
#include "game/enemies/pests/stinger_bee.hpp"
#include "game/enemies/pests/toy_decoy.hpp"
#include "game/items/effects/big_explosion.hpp"
#include "game/items/effects/debris.hpp"
#include "game/items/effects/explosion.hpp"
#include "game/items/pickups/item_crystal.hpp"
#include "game/items/projectiles/projectile_basic.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/hx_stage.hpp"
#include "support/enemy_test.hpp"

namespace headlong {
namespace {

class PestsTest : public EnemyTest {
protected:
    /// Hands out copies from the pool until `used` comes round again, as it does once the pool has been
    /// through all the others.
    template <class Enemy>
    Ref<Enemy> SpawnAgain(const Ref<Enemy>& used, Vec2 at) {
        // One try more than the pool holds, enough to come round once. A wrong copy is given back
        // before the next try, so that copies do not pile up. Null means it did not come round,
        // which callers assert on.
        for (int tries = 0; tries < Enemy::kPoolSize + 1; ++tries) {
            const Ref<Enemy> copy = Enemy::Spawn(at);
            if (copy.Get() == used.Get()) return copy;
            HXStage::DestroyStageObject(copy);
        }
        return nullptr;
    }
};

TEST_F(PestsTest, ABeeFromThePoolComesWholeAndThawedAndTakesItsPostWhereItsThrowComesToRest) {
    Meet<StingerBee>("StingerBee", {900, 200});
    Step(2);
    const Vec2 throwFrom = kStart + Vec2(300, 200);
    const Ref<StingerBee> bee = StingerBee::Spawn(throwFrom);
    ASSERT_TRUE(bee);
    EXPECT_EQ(bee->state, &StingerBee::State_Spawn);
    const float fullHealth = bee->health;
    Step();
    // The bee goes back to its pool while still frozen, with its animator stopped, so that a reset
    // which forgets either would show on the next spawn.
    Freeze(*bee);
    Step(2);
    ASSERT_TRUE(bee->frozen);
    ASSERT_EQ(bee->animator->speed, 0);
    HXStage::DestroyStageObject(bee);
    Step();

    const Ref<StingerBee> again = SpawnAgain(bee, throwFrom);
    ASSERT_TRUE(again);
    again->velocity = {4, 2};
    EXPECT_EQ(again->health, fullHealth);
    EXPECT_FALSE(again->frozen);
    EXPECT_FALSE(again->iceBlock);
    EXPECT_EQ(again->animator->speed, 1);
    EXPECT_EQ(again->state, &StingerBee::State_Spawn);
    // Braked by 0.2 a tick on each axis from (4, 2): at rest after 20 ticks, 38 across and 9 up.
    Step(21);
    EXPECT_EQ(again->state, &StingerBee::State_Default);
    // Braking comes before the move, so the distances are 3.8 + 3.6 + ... + 0.2 = 38 across and
    // 1.8 + 1.6 + ... + 0.2 = 9 up. The bee's start must be this resting place, not the point it
    // was thrown from.
    EXPECT_NEAR(again->start.x, throwFrom.x + 38, 1);
    EXPECT_NEAR(again->start.y, throwFrom.y + 9, 1);
    EXPECT_THAT(TakeFaults(), testing::IsEmpty());
}

TEST_F(PestsTest, ABeeStoopsAtAHeroBelowItUntilTheGroundStopsItThenClimbsBack) {
    // It comes into reach only once the hero stands ready.
    const auto bee = Meet<StingerBee>("StingerBee", {600, 150});
    // The start moves along with the position, so that its post is here too.
    bee->position.x = bee->start.x = player->position.x + 140;
    ASSERT_LT(StepUntil([&] { return bee->state == &StingerBee::State_Dive; }, 300), 300);
    EXPECT_EQ(bee->direction, FACING_LEFT) << "it faces the hero";
    EXPECT_GT(bee->position.y, player->position.y);
    StepUntil([&] { return bee->state == &StingerBee::State_Dive2; }, 40);
    const int stoop = StepUntil([&] { return bee->state != &StingerBee::State_Dive2; }, 60);
    EXPECT_LT(stoop, StingerBee::kStoopTicks) << "the ground ends the stoop before its time";
    EXPECT_EQ(bee->state, &StingerBee::State_Dive3);
    StepUntil([&] { return bee->state == &StingerBee::State_Spawn; }, 20);
    // The climb reuses the state of a thrown bee, which brakes to rest: from 6, at 0.2 a tick,
    // that takes 30 ticks and covers about 87 pixels.
    EXPECT_GE(bee->velocity.y, 6) << "it climbs back";
    EXPECT_THAT(TakeFaults(), testing::IsEmpty());
}

TEST_F(PestsTest, ABeeUnderAViewCloserThanItsHoverHeightHoversInsideItAndDivesAgainAndAgain) {
    const auto bee = Meet<StingerBee>("StingerBee", {600, 150});
    bee->position.x = bee->start.x = player->position.x + 140;
    // A precondition: if the view reached higher than the hover height, the rest would not test
    // the case.
    ASSERT_LT(HXCamera::stageCamera->top - player->position.y, StingerBee::kHoverHeight);
    int dives = 0;
    for (int tick = 0; tick < 1500; ++tick) {
        player->health = player->healthMax;
        const bool wasDiving = bee->state == &StingerBee::State_Dive;
        Step();
        // Counts entries into the state, so a dive that lasts many frames is one dive.
        if (!wasDiving && bee->state == &StingerBee::State_Dive) ++dives;
    }
    EXPECT_GE(dives, 6);
    EXPECT_THAT(TakeFaults(), testing::IsEmpty());
}

TEST_F(PestsTest, ABeeSentAwayFliesOffForItsWholeRetreatWhateverItsPatrolClockSaid) {
    const auto bee = Meet<StingerBee>("StingerBee", {200, 150});
    Step(2);
    // A leftover clock, which sending away must not carry into the retreat. The two checks bracket
    // the end: still flying 5 ticks before kRetreatTicks, gone 5 ticks after it.
    bee->genericTimer = 85;
    bee->SendAway({1, 1});
    Step(static_cast<int>(StingerBee::kRetreatTicks) - 5);
    EXPECT_EQ(bee->state, &StingerBee::State_Retreat);
    EXPECT_TRUE(bee->object->IsActive());
    Step(10);
    EXPECT_FALSE(bee->object->IsActive()) << "back in its pool";
    EXPECT_THAT(TakeFaults(), testing::IsEmpty());
}

TEST_F(PestsTest, ADecoyBroughtToItsLastStrengthLosesItsMaskAndGoesOffWhenItsFuseRunsOut) {
    const auto decoy = Meet<ToyDecoy>("ToyDecoy", {500, 0});
    Step(30);
    ASSERT_TRUE(decoy->object->IsActive());
    ASSERT_GT(decoy->health, ToyDecoy::kUnmaskedHealth);
    // The damage is worked out to leave exactly kUnmaskedHealth, the strength at which the mask
    // comes off without the blow beating the decoy.
    Strike(*decoy, {.damage = decoy->health - ToyDecoy::kUnmaskedHealth, .knockback = {2, 4}});
    Step(2);
    EXPECT_FALSE(decoy->hasMask);
    EXPECT_EQ(decoy->state, &ToyDecoy::State_Chase);
    EXPECT_EQ(decoy->activationMode, ALWAYS_ACTIVE);
    EXPECT_EQ(CountActive<Debris>(), 3) << "the mask's three pieces";
    const int fuse = StepUntil([] { return CountActive<BigExplosion>() > 0; }, 200);
    EXPECT_NEAR(fuse, ToyDecoy::kFuseTicks, 2);
    EXPECT_FALSE(decoy->object->IsActive()) << "back in its pool";
    EXPECT_THAT(TakeFaults(), testing::IsEmpty());
}

TEST_F(PestsTest, ADecoyThrownFromThePoolRunsAtTheHeroThawedAndBurstsWithItsMaskOnItsThrowersFuse) {
    Meet<ToyDecoy>("ToyDecoy", {2000, 0});
    Step(2);
    const Vec2 at = kStart + Vec2(400, 0);
    const Ref<ToyDecoy> decoy = ToyDecoy::Spawn(at);
    ASSERT_TRUE(decoy);
    Step();
    Freeze(*decoy);
    Step(2);
    ASSERT_TRUE(decoy->frozen);
    HXStage::DestroyStageObject(decoy);
    Step();

    const Ref<ToyDecoy> thrown = SpawnAgain(decoy, at);
    ASSERT_TRUE(thrown);
    thrown->genericTimer = -10;  // the second of a boss's three
    EXPECT_EQ(thrown->state, &ToyDecoy::State_Chase);
    EXPECT_EQ(thrown->health, ToyDecoy::kUnmaskedHealth);
    EXPECT_FALSE(thrown->frozen);
    EXPECT_FALSE(thrown->iceBlock);
    EXPECT_EQ(thrown->animator->speed, 1);
    EXPECT_EQ(thrown->start, at);
    Step(20);
    EXPECT_EQ(thrown->direction, FACING_LEFT) << "it runs at the hero";
    const int fuse = StepUntil([] { return CountActive<BigExplosion>() > 0; }, 200);
    // The clock starts at -10 and so has 10 ticks more to run than a fresh fuse. The 20 frames
    // stepped before the count began are added back.
    EXPECT_NEAR(fuse + 20, ToyDecoy::kFuseTicks + 10, 2);
    EXPECT_EQ(CountActive<Debris>(), 7) << "its body's four pieces and, never unmasked, its mask's three";
    EXPECT_THAT(TakeFaults(), testing::IsEmpty());
}

TEST_F(PestsTest, ADecoyBurnsAHeroWhoIsNotInvincibleAtEveryTouch) {
    const auto decoy = Meet<ToyDecoy>("ToyDecoy", {200, 0}, ", ToyDecoy: {walkSpeed: 0}");
    Step(30);
    decoy->position = player->position;
    decoy->groundVel = 0;
    player->invincibilityTime = 0;
    // Zeroed just before the step, so that what is read afterwards comes from this one touch.
    player->healthDamage = 0;
    Step();
    EXPECT_EQ(player->healthDamage, ToyDecoy::kTouchDamage);
    EXPECT_EQ(player->damageType, HXResources::ELEMENT_FIRE);
    EXPECT_THAT(TakeFaults(), testing::IsEmpty());
}

TEST_F(PestsTest, TheSoftballerCountsAHeroWithinItsReachUpOrDown) {
    struct Case {
        float heroAbove;
        bool inReach;
    };
    // The limits are exclusive and uneven: less than 180 when the hero is above, less than 220
    // when he is below, shown here as negative. The long waitTime keeps the batter from tossing
    // while the timer is read.
    for (const Case& c : {Case{179, true}, Case{180, false}, Case{-219, true}, Case{-220, false}}) {
        SCOPED_TRACE(c.heroAbove);
        const auto batter =
            Meet<Softballer>("Softballer", {200, -c.heroAbove}, ", Softballer: {waitTime: 900}");
        Step(30);
        ASSERT_TRUE(batter->object->IsActive());
        batter->position.y = player->position.y - c.heroAbove;
        Step(5);
        EXPECT_EQ(batter->shootTimer > 0, c.inReach);
    }
}

TEST_F(PestsTest, TheSwingDrivesOnlyTheBallThatTheSoftballerTossedWhileThatBallIsOut) {
    // Out of its reach until the hero stands ready.
    const auto batter = Meet<Softballer>("Softballer", {300, 400}, ", Softballer: {waitTime: 0}");
    Step(30);
    batter->position.y = player->position.y;
    ASSERT_LT(StepUntil([&] { return static_cast<bool>(batter->currentBaseball); }, 200), 200);
    const Ref<ProjectileBasic> ball = batter->currentBaseball.Current();
    EXPECT_FALSE(ball->hbTouch.enabled) << "harmless until it is batted";
    EXPECT_EQ(ball->faction, batter->faction);
    StepUntil([&] { return batter->hbAttack.enabled; }, 60);
    Step();
    EXPECT_EQ(ball->velocity.x, -Softballer::kDriveSpeed) << "driven at the hero";
    EXPECT_TRUE(ball->hbTouch.enabled);
    EXPECT_FALSE(batter->currentBaseball);

    // A tossed ball that goes back to its pool and is handed to another shooter is not the batter's any more.
    StepUntil([&] { return static_cast<bool>(batter->currentBaseball); }, 200);
    const Ref<ProjectileBasic> tossed = batter->currentBaseball.Current();
    HXStage::DestroyStageObject(tossed);
    Ref<ProjectileBasic> other;
    // `other` starts null, so the first comparison fails and a shot is spawned. Wrong shots go
    // back to the pool until the very object that was tossed comes out again as someone else's.
    for (int tries = 0; tries <= ProjectileBasic::kPoolSize && other.Get() != tossed.Get(); ++tries) {
        if (other) HXStage::DestroyStageObject(other);
        other = SpawnShot({.at = batter->position + Vec2(0, 300), .velocity = {0, 1}});
    }
    ASSERT_EQ(other.Get(), tossed.Get());
    // Now it is the same object with its touch box off, just like a tossed ball, so the batter
    // must notice that its ball has changed hands.
    other->hbTouch.enabled = false;
    StepUntil([&] { return batter->hbAttack.enabled; }, 60);
    Step();
    EXPECT_EQ(other->velocity, Vec2(0, 1)) << "another's shot is left alone";
    EXPECT_THAT(TakeFaults(), testing::IsEmpty());
}

TEST_F(PestsTest, SagaSwallowsAHeroOnceItIsUpAndSpitsItOutAsItSinks) {
    // It comes under the hero only once the hero stands ready, and it has sunk.
    const auto saga = Meet<Saga>("Saga", {250, 0});
    // Saga rises and sinks by the stage's shared platform clock, so the test waits for a phase of
    // the cycle and not for a state.
    StepUntil([] { return std::fmod(HXStage::platformTimer, Saga::kCycle) < 60; }, 200);
    ASSERT_TRUE(saga->object->IsActive());
    // The start is moved rather than the position, which wobbles around it.
    saga->start = player->position;
    StepUntil([&] { return static_cast<bool>(saga->targetPlayer); }, 120);
    ASSERT_TRUE(saga->targetPlayer);
    EXPECT_GT(std::fmod(HXStage::platformTimer, Saga::kCycle), Saga::kRisesAt);
    EXPECT_EQ(player->targetGimmick.Get(), saga.Get());
    Step(5);
    EXPECT_TRUE(player->IsIn(&HXPlayer::State_Ball));
    EXPECT_EQ(player->position, saga->start);
    Hold(kRight);
    Step();
    EXPECT_GT(saga->position.x, saga->start.x) << "the hero inside makes it wobble";
    Release(kRight);
    StepUntil([&] { return !saga->targetPlayer; }, 120);
    EXPECT_GT(std::fmod(HXStage::platformTimer, Saga::kCycle), Saga::kSunkAt);
    EXPECT_FALSE(player->targetGimmick);
    EXPECT_FALSE(player->IsIn(&HXPlayer::State_Ball));
    EXPECT_THAT(TakeFaults(), testing::IsEmpty());
}

TEST_F(PestsTest, BeatingSagaFreesItsHeroAndLeavesThreeCrystalsButItsImmediateDeathLeavesNone) {
    for (const bool immediate : {false, true}) {
        SCOPED_TRACE(immediate);
        const auto saga = Meet<Saga>("Saga", {0, 0});
        Step(30);
        // Sets the shared clock by hand, so that both passes meet Saga at the same point of its
        // cycle.
        HXStage::platformTimer = 70;
        StepUntil([&] { return static_cast<bool>(saga->targetPlayer); }, 30);
        ASSERT_TRUE(saga->targetPlayer);
        if (immediate) {
            // This path must free the hero within the call itself, so it is checked before a step;
            // the strike is given two.
            saga->Action_RequestStateDeathImmediate();
            EXPECT_FALSE(player->targetGimmick) << "free at once";
        } else {
            Strike(*saga, {.damage = 100, .knockback = {2, 4}});
            Step(2);
            EXPECT_FALSE(player->targetGimmick);
        }
        StepUntil([&] { return !saga->object->IsActive(); }, 120);
        EXPECT_FALSE(saga->object->IsActive());
        EXPECT_EQ(CountActive<ItemCrystal>(), immediate ? 0 : 3);
        EXPECT_THAT(TakeFaults(), testing::IsEmpty());
    }
}

}  // namespace
}  // namespace headlong
