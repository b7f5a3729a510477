/*
 * Runs one boss through its fight in a small scene with a hero, a scripted striker and a star
 * card, and checks its state tick by tick. Tests wake the boss by moving the hero under it, then
 * step the game until the wanted state, or write its health, phase and timers directly to get
 * there sooner. Blows arrive through the striker, and their effects are read on the boss and its
 * weak points some ticks later. The save manager's record of the last boss is static, so tests
 * that check it clear it first.
 */
#include <algorithm>
#include <set>
#include <utility>

#include "engine/animation/animator.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/bosses/beast_two/beast_two.hpp"
#include "game/hud/boss/hx_boss_hud.hpp"
#include "game/hud/notices/warning.hpp"
#include "game/items/effects/white_burst.hpp"
#include "game/items/projectiles/projectile_basic.hpp"
#include "game/items/projectiles/projectile_homing.hpp"
#include "game/runtime/damage/boss_weakpoint.hpp"
#include "game/save/hx_save_manager.hpp"
#include "support/player_test.hpp"
#include "support/test_striker.hpp"

namespace headlong {
namespace {

// Must match the `at` of the boss in the scene text below, because the expected anchors are worked
// out as this point plus one of the boss's offsets.
constexpr Vec2 kPlaced{1600, -520};
constexpr float kHalfLane = 640;  ///< Its `phaseThreeOffset.x`.

class BeastTwoTest : public PlayerTest {
protected:
    void SetUp() override {
        Play(HXCharacterID::ZERIV,
             // The rules are told with these numbers, whatever the stage's tuning.
             "- {template: BeastTwo, name: Boss, at: [1600, -520], BeastTwo: {health: 300, crosshairSpeed: "
             "6}}\n"
             "- {name: Striker, TestStriker: {}, at: [0, -200]}\n"
             "- {template: Boss Star Card}");
        // The search takes in inactive objects too, so the boss is found whether or not it is
        // active yet.
        boss = FindObject<BeastTwo>("Boss", Inactive::Include);
        striker = FindObject<TestStriker>("Striker");
        striker->box = HXHitBox::Around(64, 64);
        // Lets the blows through to the weak points; the hull test turns blocking back on to hear
        // them clink.
        striker->options.canBeBlocked = false;
    }

    // Has to be called before each tick it should cover. It only raises the invincibility to 2, so
    // a longer one that is already running is kept.
    void KeepTheHeroAlive() {
        player->health = player->healthMax;
        player->invincibilityTime = Max(player->invincibilityTime, 2.0f);
    }

    /// Walks the hero under it, just inside its reach, and keeps the hero there.
    void StartTheFight() {
        // The reach is 500 and its edge does not count: at 500 the boss sleeps on, at 499.9 it
        // wakes on the next tick.
        player->position.x = kPlaced.x - 499.9f;
        Step();
        ASSERT_TRUE(boss->bossActivated);
    }

    /// Sends it, from a standstill, into the transition to that pattern.
    void GoTo(int phase) {
        // The timer goes back to 0 so that the transition runs its full 120 ticks, which fit in
        // the limit of 130. Phase 0 ends in the center, 1 at the top and 2 at the side.
        boss->currentPhase = phase;
        boss->genericTimer = 0;
        boss->state = &BeastTwo::State_Transition;
        StepUntil([&] { return boss->state != &BeastTwo::State_Transition; }, 130);
    }

    Ref<BossWeakpoint> Weakpoint(int i) { return boss->childWeakpoints[i]; }

    Ref<BeastTwo> boss;
    Ref<TestStriker> striker;
};

TEST_F(BeastTwoTest, ItWakesForAHeroUnderItAndGlidesOntoItsFirstAnchorAtTick120) {
    EXPECT_EQ(boss->position, kPlaced + boss->positionOffsetOnStart) << "it waits out of sight";
    player->position.x = kPlaced.x - 500;
    Step(3);
    EXPECT_FALSE(boss->bossActivated);
    EXPECT_FALSE(boss->object->Get<BeastTwo>()->crosshair[0]->IsActive());

    StartTheFight();
    EXPECT_EQ(boss->state, &BeastTwo::State_Transition);
    EXPECT_EQ(boss->activationMode, ALWAYS_ACTIVE);
    EXPECT_EQ(boss->object->Get<HXBossHud>()->state, HXBossHud::STATE_MOVE_IN);
    const Vec2 waiting = boss->position;
    // The steps add up from the tick after waking: 49 still, 1 that starts the glide, 69 more in
    // transition, and 1 that lands, 120 in all.
    Step(49);
    EXPECT_EQ(boss->position, waiting) << "it waits 50 ticks before it glides";
    Step(1);
    EXPECT_NE(boss->position, waiting);
    Step(69);
    EXPECT_EQ(boss->state, &BeastTwo::State_Transition);
    Step(1);
    EXPECT_EQ(boss->state, &BeastTwo::State_Side);
    EXPECT_EQ(boss->position, kPlaced + boss->phaseThreeOffset) << "it snaps onto the anchor";
}

TEST_F(BeastTwoTest, ItFlinchesOnceAtItsDesperationHealthAndADashGoesOnThroughIt) {
    StartTheFight();
    // The step between flinches is the health above the desperation mark, 300 - 100 = 200, so
    // after the flinch at 100 the next one is due at 100 - 200 = -100.
    EXPECT_FLOAT_EQ(boss->flinch.next, 100);
    EXPECT_FLOAT_EQ(boss->phaseHealth, 200);
    StepUntil([&] { return boss->state == &BeastTwo::State_Side && boss->genericTimer > 5; }, 200);
    // The blow itself grants only 1 tick of invincibility, so the values above 110 checked below
    // can come only from the flinch.
    striker->Strike(Weakpoint(0)->position, Hit{.damage = 200, .invincibility = 1});
    StepUntil([&] { return boss->health <= 100; }, 5);
    // The flinch is answered one tick after the health has dropped, hence this extra step.
    Step();
    EXPECT_FLOAT_EQ(boss->health, 100);
    EXPECT_FLOAT_EQ(boss->flinch.next, -100) << "the next step lies below its death";
    EXPECT_GT(Weakpoint(1)->invincibility, 110);
    EXPECT_GT(Weakpoint(2)->invincibility, 110);
    EXPECT_GT(Weakpoint(0)->invincibility, 110);
    Step();
    EXPECT_EQ(Weakpoint(0)->invincibility, 0) << "during a dash its eye is never protected";
    EXPECT_EQ(boss->state, &BeastTwo::State_Side);
    EXPECT_FALSE(boss->partialPhase);
    EXPECT_FALSE(BossBase::HeldByAHit(boss->childWeakpoints)) << "a flinch does not hold it still";
}

TEST_F(BeastTwoTest, ItsDashesBombardOnlyInsideTheLaneThenItGoesToTheCenter) {
    StartTheFight();
    HXSaveManager::previousBoss.clear();
    StepUntil([&] { return boss->state == &BeastTwo::State_Side; }, 130);
    const float petals = player->health;
    int warnings = 0;
    int striking = 0;
    float fastest = 0;
    float lastX = boss->position.x;
    // The condition doubles as a probe: it runs after each tick, records what it sees, and ends
    // the wait once the boss leaves the side state.
    StepUntil(
        [&] {
            if (boss->genericTimer == 1) warnings = CountActive<Warning>();
            // The largest change of x in one tick is the dash's top speed, expected to be 30.
            fastest = Max(fastest, Abs(boss->position.x - lastX));
            lastX = boss->position.x;
            if (boss->hbCrosshair.enabled) {
                ++striking;
                // With the boss placed at 1600, the crosshair may strike only from x 960 to 2240.
                // Outside that lane its hit box has to be off.
                const float x = boss->crosshair[0]->Position().x;
                EXPECT_GE(x, kPlaced.x - kHalfLane);
                EXPECT_LE(x, kPlaced.x + kHalfLane);
                EXPECT_NEAR(boss->crosshair[0]->Position().y, boss->position.y - 96, 31);
            }
            return boss->state != &BeastTwo::State_Side;
        },
        400);
    EXPECT_GE(warnings, 1);
    EXPECT_FLOAT_EQ(fastest, 30);
    EXPECT_GT(striking, 20);
    EXPECT_EQ(boss->currentGun, 2) << "two dashes";
    EXPECT_EQ(boss->state, &BeastTwo::State_Transition);
    // The hero was left at x 1100.1, inside the lane from 960 to 2240, so the dashes pass over
    // that spot.
    EXPECT_LT(player->health, petals) << "the hero in the lane is caught by the bombardment";
    EXPECT_EQ(HXSaveManager::previousBoss, "BeastTwo");
    StepUntil([&] { return boss->state != &BeastTwo::State_Transition; }, 130);
    EXPECT_EQ(boss->state, &BeastTwo::State_Center);
    EXPECT_EQ(boss->position, kPlaced + boss->phaseOneOffset);
}

TEST_F(BeastTwoTest, TheCrosshairGrazesAHurtHeroOnlyLateInTheInvincibilityAndNeverOnItsFirstFrame) {
    StartTheFight();
    const Vec2 d = player->position - boss->position;
    // The box is relative to the boss, so adding the offset to the hero centers a 64 by 64 box on
    // the hero wherever the two stand.
    boss->hbCrosshair = {
        .left = d.x - 32, .top = d.y + 32, .right = d.x + 32, .bottom = d.y - 32, .enabled = true};
    player->state = &HXPlayer::State_Hurt;
    player->invincibilityTime = 55;
    player->healthDamage = 0;
    boss->crosshairDelay = false;
    boss->CrosshairCheck();
    EXPECT_EQ(player->healthDamage, 0) << "too fresh a hurt";
    EXPECT_EQ(player->invincibilityTime, 55);

    player->invincibilityTime = 54;
    // The invincibility is now low enough for a graze, so the delay flag alone must stop this one.
    // Clearing it below is the only change before the graze lands.
    boss->crosshairDelay = true;
    boss->CrosshairCheck();
    EXPECT_EQ(player->healthDamage, 0) << "the crosshair was hidden on the last frame";

    boss->crosshairDelay = false;
    boss->CrosshairCheck();
    EXPECT_FLOAT_EQ(player->healthDamage, 0.1f);
    EXPECT_EQ(player->invincibilityTime, 0) << "so that it is hurt again on the next frame";
    EXPECT_EQ(player->hitStun, 4);
    // The upward kick shrinks as the sine grows: for a hero level with the boss the sine is 0 and
    // the kick is the full 3.
    EXPECT_FLOAT_EQ(player->hurtKnockbackY, 3 - 5 * SinDeg(Abs(AngleOf(d)))) << "pushed away from the boss";
}

TEST_F(BeastTwoTest, UpHighItFiresVolleysFromTheCenterMuzzleFirstAndDropsABombEvery45Ticks) {
    StartTheFight();
    StepUntil([&] { return boss->state == &BeastTwo::State_Side; }, 130);
    GoTo(1);
    ASSERT_EQ(boss->state, &BeastTwo::State_Top);
    // A shot is seen on many ticks but counted once. The spawn count is part of the key because
    // the same object may be fired again as a new shot.
    std::set<std::pair<const void*, std::uint32_t>> shots;
    float firstShotX = 0;
    float centerX = 0;
    auto falling = [&] {
        int count = 0;
        for (const Ref<ProjectileHoming>& bomb : boss->homingProjectiles)
            count += bomb->state == &ProjectileHoming::State_Fall;
        return count;
    };
    for (int tick = 1; tick <= 60; ++tick) {
        KeepTheHeroAlive();
        Step();
        // Read until the first shot is seen, that tick included, so the muzzle and the shot are
        // compared at the same moment.
        if (shots.empty()) centerX = boss->bulletSpawn[BeastTwo::SPAWN_CENTER]->object->Position().x;
        for (ProjectileBasic& shot : ProjectileBasic::Active()) {
            if (shot.parentObject != boss) continue;
            if (shots.empty()) firstShotX = shot.position.x;
            shots.insert({&shot, shot.spawnCount});
            EXPECT_EQ(shot.velocity, Vec2(0, 16));
        }
        if (tick == 44) {
            EXPECT_EQ(falling(), 0);
        }
        if (tick == 45) {
            EXPECT_EQ(falling(), 1);
        }
    }
    EXPECT_EQ(shots.size(), 11u) << "a shot every 5 ticks of the first 60";
    EXPECT_NEAR(firstShotX, centerX, 1);
    // Brings the count to 90 ticks, which is 2 x 45, so the second bomb has just been dropped.
    Step(30);
    ASSERT_EQ(falling(), 2);

    const int bursts = CountActive<WhiteBurst>();
    boss->health = 0;
    Step();
    EXPECT_EQ(boss->state, &BossBase::State_Death);
    // Each of the two falling bombs has to leave a burst, so the count is compared with the one
    // taken before the death.
    EXPECT_GE(CountActive<WhiteBurst>(), bursts + 2);
    Step();
    EXPECT_EQ(CountActive<ProjectileHoming>(), 0) << "both bombs in flight vanish";
}

TEST_F(BeastTwoTest, AFlinchInTheCenterSendsItToTheSideOneDuringTheGlideToTheTopAndOneOnTopBack) {
    StartTheFight();
    // As with 300 health and 200 of desperation: steps at 200, 100 and 0.
    boss->desperationAttackHealth = 200;
    // Waking has already worked these out from the scene's tuning, so they are set by hand to
    // agree with the new mark: 300 - 200 = 100 a step, the first at 200.
    boss->phaseHealth = 100;
    boss->flinch.next = 200;
    GoTo(0);
    ASSERT_EQ(boss->state, &BeastTwo::State_Center);
    boss->health = 200;
    Step();
    EXPECT_EQ(boss->state, &BeastTwo::State_Transition);
    EXPECT_TRUE(boss->partialPhase);
    EXPECT_EQ(boss->currentPhase, 2);
    EXPECT_EQ(boss->dashMax, 1) << "above half its health";
    // A quarter above the scene's speed of 6; the last flinch below brings it to 9, half above.
    EXPECT_FLOAT_EQ(boss->crosshairSpeed, 7.5f);
    EXPECT_FLOAT_EQ(boss->sideTime, 47);
    EXPECT_NEAR(Weakpoint(0)->invincibility, 120, 1);

    Step(10);
    // Exactly on the next step, 200 - 100, and only ten ticks into the glide, so the flinch has to
    // change the goal of a transition under way.
    boss->health = 100;
    Step();
    EXPECT_EQ(boss->currentPhase, 1) << "the glide goes on, to the top";
    StepUntil([&] { return boss->state != &BeastTwo::State_Transition; }, 130);
    EXPECT_EQ(boss->state, &BeastTwo::State_Top);
    EXPECT_EQ(boss->position, kPlaced + boss->phaseTwoOffset);

    Step(20);
    boss->health = 0.5f;
    // The step after 100 would be 0, where the boss dies instead. Raising it to 1 with 0.5 health
    // left makes it flinch alive.
    boss->flinch.next = 1;
    Step();
    EXPECT_EQ(boss->state, &BeastTwo::State_Transition);
    EXPECT_FALSE(boss->partialPhase);
    EXPECT_EQ(boss->currentPhase, 0);
    EXPECT_EQ(boss->centerShotsMax, 3);
    EXPECT_FLOAT_EQ(boss->crosshairSpeed, 9);
}

TEST_F(BeastTwoTest, ItsHullHurtsNobodyAndClinksBlowsOffAndBeatenItBlowsUpInMidAir) {
    StartTheFight();
    HXSaveManager::previousBoss.clear();
    const float petals = player->health;
    const float health = boss->health;
    // Puts the hero right inside the hull with no invincibility, so any harmful contact would show
    // in the health.
    player->position = boss->position;
    player->invincibilityTime = 0;
    striker->box = HXHitBox::Around(8, 8);
    striker->options.canBeBlocked = true;
    // One blow deals damage and the other only freezes; the armour has to turn away both.
    for (const Hit& hit : {Hit{.damage = 10, .invincibility = 10}, Hit{.freezeTime = 300}}) {
        soundsPlayed.clear();
        // Invincibility left from the round before could hide the blow, and old sounds would spoil
        // the count of exactly one clink.
        boss->invincibility = 0;
        striker->Strike(boss->position + Vec2(0, 30), hit);
        Step(2);
        EXPECT_EQ(striker->lastResult, BLOCKED)
            << "a blow on its armour above the weak points is turned away";
        EXPECT_EQ(std::ranges::count(soundsPlayed, "Block"), 1);
        EXPECT_EQ(boss->health, health);
        EXPECT_FALSE(boss->frozen);
    }
    EXPECT_EQ(player->health, petals) << "the hero passes through the hull";
    EXPECT_TRUE(HXSaveManager::previousBoss.empty());
    boss->invincibility = 0;
    striker->Strike(boss->position + Vec2(0, 90), Hit{.damage = 10, .invincibility = 10});
    Step(2);
    // The striker stays armed until it meets something, so this tells a miss from a blocked blow.
    EXPECT_TRUE(striker->armed) << "one over it meets nothing";

    boss->health = 0;
    Step();
    ASSERT_EQ(boss->state, &BossBase::State_Death);
    Step(2);
    EXPECT_TRUE(boss->animator->IsPlaying("Jump_Front"));
    EXPECT_FLOAT_EQ(boss->animator->speed, 3);
    EXPECT_FALSE(boss->crosshair[0]->IsActive());
    const Vec2 at = boss->position;
    Step(100);
    EXPECT_EQ(boss->position, at) << "it stays in the air";
}

}  // namespace
}  // namespace headlong
