/*
 * Runs five kinds of sentry through their attack cycles against a waiting hero, and checks timing,
 * damage and what is left behind. Most tests place a sentry at an offset from the hero's start,
 * step until it enters a named state, and compare the tick count with what its timers should give.
 * Others beat it in the middle of an attack and check that spikes, lasers and orbs are put away
 * and a reward appears. Damage is read from the hero or a target, and health or invincibility is
 * reset between ticks where one hit would mask the next.
 */
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/sprite_trail.hpp"
#include "game/enemies/sentries/raytracker.hpp"
#include "game/enemies/sentries/sentinel.hpp"
#include "game/enemies/sentries/shockula.hpp"
#include "game/enemies/sentries/stahp.hpp"
#include "game/enemies/sentries/traumagotcha.hpp"
#include "game/hud/notices/warning.hpp"
#include "game/items/effects/explosion.hpp"
#include "game/items/pickups/item_core.hpp"
#include "game/items/pickups/item_crystal.hpp"
#include "game/items/projectiles/projectile_basic.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/hx_child_sprite.hpp"
#include "game/runtime/hx_resources.hpp"
#include "support/enemy_test.hpp"

namespace headlong {
namespace {

class SentriesTest : public EnemyTest {
protected:
    /// Whether the hero has been hurt since the last call, after which it is whole and unhurt again.
    bool HeroHurt() {
        // Damage is measured against full health, so the answer is right only if the hero was full
        // after the last call. Tests also call this just to discard earlier damage.
        const bool hurt = player->health < player->healthMax;
        player->health = player->healthMax;
        return hurt;
    }
};

// Shockula, the spark jellyfish.

TEST_F(SentriesTest, AHoveringShockulaChargesAfterItsWaitAndSpitsOneBoltUpAndOneDownEachWarnedFromItsEdge) {
    const auto shockula = MeetPlaced<Shockula>("Shockula", {200, 100},
                                               "moveSpeed: [0, 0], shootFrequency: 40, shootVelocity: 5");
    const Vec2 home = shockula->position;
    // The result is the number of ticks stepped. One tick in view had already passed, so the 41st
    // falls on a count of 40.
    const int charging = StepUntil([&] { return shockula->state == &Shockula::State_Shooting; }, 100);
    EXPECT_EQ(charging, 40) << "its count passes 40 on its 41st tick in view";
    EXPECT_EQ(CountActive<Warning>(), 1) << "a sign round itself as it charges";
    EXPECT_EQ(shockula->position, home) << "a still one stays still";

    float lowest = 1;
    const int fired = StepUntil(
        [&] {
            // Sampled on each tick because the squash comes and goes during the charge; looking
            // only at the end would miss the lowest point.
            lowest = Min(lowest, shockula->scale.y);
            return shockula->shootFlag;
        },
        100);
    // The charge is an angle: 180 degrees at 6 a tick takes 30 ticks.
    EXPECT_EQ(fired, 30) << "180 degrees of charge at 6 a tick in view";
    EXPECT_NEAR(lowest, 1 - Shockula::kSquash, 1e-3f) << "squashed at the height of the charge";
    std::vector<Vec2> velocities;
    for (ProjectileBasic& bolt : ProjectileBasic::Active()) {
        velocities.push_back(bolt.velocity);
        EXPECT_NEAR(bolt.position.x, home.x, 1e-3f);
        EXPECT_EQ(bolt.damageElementType, HXResources::ELEMENT_METAL);
        EXPECT_EQ(bolt.faction, shockula->faction);
    }
    ASSERT_EQ(velocities.size(), 2u);
    // Relies on Active() listing the upward bolt before the downward one.
    EXPECT_NEAR(velocities[0].y, 5, 1e-3f);
    EXPECT_NEAR(velocities[1].y, -5, 1e-3f);
    int boltWarnings = 0;
    for (Warning& warning : Warning::Active()) {
        // Leaves out the sign round the jellyfish itself, told apart by its duration, so that only
        // those tied to a bolt are counted.
        if (warning.duration != Shockula::kShotWarningTicks) continue;
        ++boltWarnings;
        const Ref<ProjectileBasic> bolt = warning.parentObject->Get<ProjectileBasic>();
        ASSERT_TRUE(bolt);
        EXPECT_EQ(warning.top, bolt->velocity.y < 0) << "a bolt going down can come only from above";
        EXPECT_EQ(warning.bottom, bolt->velocity.y > 0);
        EXPECT_FALSE(warning.left || warning.right);
    }
    EXPECT_EQ(boltWarnings, 2);

    const int back = StepUntil([&] { return shockula->state == &Shockula::State_Default; }, 100);
    EXPECT_EQ(back, 18) << "the last 180 degrees at 10 a tick";
    EXPECT_NEAR(shockula->scale.y, 1, 1e-3f);
}

TEST_F(SentriesTest, AShockulaFarToTheSideNeverShootsAndOneWithScreenWrapTurnsBackAlongItsLine) {
    const auto aside = MeetPlaced<Shockula>("Shockula", {900, 100}, "moveSpeed: [0, 0], shootFrequency: 10");
    // Kept running although far from the hero, so that a timer still at 0 shows the count being
    // withheld and not an object asleep. The 120 ticks are twelve times its shooting interval.
    aside->activationMode = ALWAYS_ACTIVE;
    Step(120);
    EXPECT_EQ(aside->state, &Shockula::State_Default);
    EXPECT_EQ(aside->shootTimer, 0);

    // An interval of 1000 keeps it from stopping to shoot within the 200 ticks allowed for the
    // drift.
    const auto drifter = MeetPlaced<Shockula>("Shockula", {0, 100},
                                              "moveSpeed: [8, 2], screenWrap: true, shootFrequency: 1000");
    drifter->activationMode = ALWAYS_ACTIVE;
    // The turning line lies half the activation width beyond the right edge of the view, so the
    // reversal happens off screen.
    const float right = HXCamera::stageCamera->right + 0.5f * drifter->activationRange.x;
    StepUntil([&] { return drifter->moveSpeed.x < 0; }, 200);
    EXPECT_EQ(drifter->moveSpeed, Vec2(-8, -2)) << "both ways reversed, back along its line";
    EXPECT_GT(drifter->position.x, right);
}

TEST_F(SentriesTest, ASentryWithoutThePartsItIndexesIsReported) {
    // Four broken templates must yield seven reports: one for the Shockula, three for the
    // Sentinel, one for the Raytracker and two for the Traumagotcha.
    const std::vector<std::string> mistakes = MistakesIn(R"(
templates:
  Frameless Shockula: {template: Shockula, Shockula: {frames: []}}
  Short Sentinel: {template: Sentinel, Sentinel: {frames: [Sentinel 0], shootFrames: [Sentinel 0], visSpikes: [.]}}
  One-Sprite Raytracker: {template: Raytracker, Raytracker: {sprites: [Raytracker Rise]}}
  Lopsided Traumagotcha:
    template: Traumagotcha
    Traumagotcha: {childOrb: [{template: Traumagotcha Orb}], hbLaser: [[0, 0, 0, 0]]}
)");
    // Looks for a fragment in any of the reported lines, so neither their order nor the words
    // around it matter.
    const auto has = [&](std::string_view text) {
        return std::ranges::any_of(
            mistakes, [&](const std::string& line) { return line.find(text) != std::string::npos; });
    };
    EXPECT_TRUE(has("has none"));
    EXPECT_TRUE(has("at least 7 `frames`"));
    EXPECT_TRUE(has("12 `shootFrames`"));
    EXPECT_TRUE(has("four `visSpikes`"));
    EXPECT_TRUE(has("two `sprites`"));
    EXPECT_TRUE(has("two of `childOrb` for each"));
    EXPECT_TRUE(has("one of `hbLaser` and one of `targetCoordinates`"));
}

// Sentinel, the spiked sphere.

TEST_F(SentriesTest, ASentinelPicksItsThrustBySectorsThatIncludeTheirLowerBounds) {
    // Each boundary is tried from both sides: 44.9 still gives 2 while 45 gives 3. Sector 2 wraps
    // through zero, running from 315 up to 45.
    const std::pair<float, int> cases[] = {{0, 2},   {44.9f, 2}, {45, 3},  {134.9f, 3}, {135, 0},
                                           {224, 0}, {225, 1},   {314, 1}, {315, 2},    {359.9f, 2}};
    for (const auto& [degrees, direction] : cases) {
        EXPECT_EQ(Sentinel::DirectionOf(degrees), direction) << degrees;
    }
}

TEST_F(SentriesTest, ASentinelLocksOnInViewChargesThenItsSpikesHurtFromTheThirdTickOfTheThrust) {
    // Its figure of eight takes it some 30 pixels right and 20 up by the time it locks on, still above the
    // hero's diagonal.
    const auto sentinel = MeetPlaced<Sentinel>("Sentinel", {80, 120});
    // Restarts the figure of eight from where it now is, since the ticks spent meeting it have
    // already moved it along. The path up to the lock then does not depend on them.
    sentinel->start = sentinel->position;
    sentinel->moveTimer = 0;
    // Called for its side effect: any damage from before the test is wiped.
    HeroHurt();
    const int locked = StepUntil([&] { return sentinel->state == &Sentinel::State_Charge; }, 200);
    EXPECT_LE(locked, 81);
    EXPECT_EQ(sentinel->shootAngle, 3) << "a hero below";
    // The attack must not be cut short by the sentinel going out of range, so range checking is
    // off until it ends and is restored below.
    EXPECT_EQ(sentinel->activationMode, ALWAYS_ACTIVE);
    EXPECT_FALSE(sentinel->spikes[0]->object->IsActive());
    const int thrusting = StepUntil([&] { return sentinel->state == &Sentinel::State_Shoot; }, 100);
    EXPECT_EQ(thrusting, 25);
    EXPECT_TRUE(sentinel->spikes[0]->object->IsActive());
    EXPECT_FALSE(HeroHurt()) << "its charge does not hurt";
    bool hurt = false;
    int firstHurt = -1;
    for (int tick = 1; tick <= 120 && sentinel->state == &Sentinel::State_Shoot; ++tick) {
        Step();
        // The order matters: after the first hit HeroHurt is no longer called, so firstHurt keeps
        // the earliest tick.
        if (!hurt && HeroHurt()) {
            hurt = true;
            firstHurt = tick;
            EXPECT_GT(sentinel->shootTimer, Sentinel::kHarmlessStart);
        }
    }
    EXPECT_TRUE(hurt);
    // Tick 1 is the first step after the thrust began, so the earliest hit allowed is on tick 3.
    EXPECT_GT(firstHurt, 2);
    EXPECT_EQ(sentinel->state, &Sentinel::State_Default);
    EXPECT_EQ(sentinel->activationMode, XY_RANGE);
    EXPECT_FALSE(sentinel->spikes[0]->object->IsActive());
}

TEST_F(SentriesTest, ASentinelBeatenMidThrustPutsItsSpikesAwayInTwoPuffsAndLeavesACore) {
    const auto sentinel = MeetPlaced<Sentinel>("Sentinel", {100, 100});
    StepUntil([&] { return sentinel->state == &Sentinel::State_Shoot; }, 300);
    Step(10);
    ASSERT_TRUE(sentinel->spikes[1]->object->IsActive());
    // Other puffs may still be about, so the two new ones, one for each spike, are counted on top
    // of these.
    const int puffs = CountActive<SmokeBlast>();
    Strike(*sentinel);
    Step();
    EXPECT_EQ(sentinel->state, &EnemyBase::State_Death);
    EXPECT_EQ(CountActive<SmokeBlast>(), puffs + 2);
    EXPECT_FALSE(sentinel->spikes[0]->object->IsActive());
    EXPECT_FALSE(sentinel->spikes[1]->object->IsActive());
    EXPECT_FALSE(sentinel->visSpikes[0]->object->IsActive());
    // A result below the limit means that the core did appear; running out of ticks would give
    // 300.
    EXPECT_LT(StepUntil([] { return CountActive<ItemCore>() > 0; }, 300), 300);
    EXPECT_THAT(TakeFaults(), testing::IsEmpty());
}

// Raytracker, the ambusher.

TEST_F(SentriesTest, ARaytrackerHidesUntouchableUntilAHeroStepsNearThenRisesStopsAndDashesAtTheHero) {
    const auto tracker = MeetPlaced<Raytracker>("Raytracker", {400, -40});
    Step(30);
    EXPECT_EQ(tracker->state, &Raytracker::State_Default);
    EXPECT_FALSE(tracker->spriteRenderer->sprite) << "unseen";
    // While hidden it must ignore a blow: it neither dies nor is startled into rising.
    Strike(*tracker);
    Step(2);
    EXPECT_EQ(tracker->state, &Raytracker::State_Default) << "and out of reach";

    tracker->position.x = kStart.x + 200;  // within its box of the hero, to the hero's right
    // The start moves with the position because the tracker returns there after its dash, as
    // checked at the end.
    tracker->start = tracker->position;
    Step();
    ASSERT_EQ(tracker->state, &Raytracker::State_Rise);
    EXPECT_EQ(tracker->direction, FACING_LEFT) << "toward the hero";
    EXPECT_TRUE(tracker->spriteRenderer->sprite);
    Step();
    EXPECT_GT(CountActive<SmokeBlast>(), 0) << "it breaks the surface in a cloud";
    const int risen = StepUntil([&] { return tracker->state == &Raytracker::State_Dash; }, 200);
    // 3 pixels a tick, less 0.1 each: 30 ticks, then 10 of stillness.
    EXPECT_NEAR(risen, 40 - 1, 1);
    // Starting at 3 and losing 0.1 a tick, it climbs 3 × 3 / (2 × 0.1) = 45 pixels. The margin of
    // 2 covers whether speed is lost before or after each move.
    EXPECT_NEAR(tracker->position.y, kStart.y - 40 + 45, 2);
    EXPECT_TRUE(tracker->trailEffect->IsEnabled());
    bool hurt = false;
    // The assignment inside the condition is meant: it keeps whether the wait ended in a hit or
    // ran out of ticks.
    StepUntil([&] { return (hurt = HeroHurt()); }, 120);
    EXPECT_TRUE(hurt);
    EXPECT_LT(tracker->velocity.x, 0);
    const int gone = StepUntil([&] { return tracker->state == &Raytracker::State_Default; }, 300);
    EXPECT_LT(gone, 300) << "past the view at top speed it drops back unseen";
    EXPECT_EQ(tracker->movement, Raytracker::kTopSpeed);
    EXPECT_EQ(tracker->position, tracker->start);
    EXPECT_FALSE(tracker->spriteRenderer->sprite);
    EXPECT_FALSE(tracker->trailEffect->IsEnabled());
}

TEST_F(SentriesTest, ARaytrackerBeatenLeavesACoreAndComesBackOnlyOnceItsPlaceIsFarOutOfView) {
    // At 120 from the hero it is already near enough to be roused, so it rises and dashes without
    // being moved.
    const auto tracker = MeetPlaced<Raytracker>("Raytracker", {120, -40});
    ASSERT_EQ(StepUntil([&] { return tracker->state == &Raytracker::State_Dash; }, 100) < 100, true);
    Strike(*tracker);
    StepUntil([&] { return tracker->state == &Raytracker::State_Hide; }, 300);
    ASSERT_EQ(tracker->state, &Raytracker::State_Hide);
    EXPECT_EQ(CountActive<ItemCore>(), 1);
    Step(30);
    EXPECT_EQ(tracker->state, &Raytracker::State_Hide) << "its place is in view";
    // With its weak point off it cannot be struck again while it waits to come back.
    EXPECT_FALSE(tracker->hbWeakpoint.enabled);

    player->position.x += 2400;  // the view follows the hero away
    StepUntil([&] { return tracker->state == &Raytracker::State_Default; }, 300);
    EXPECT_EQ(tracker->state, &Raytracker::State_Default);
    EXPECT_TRUE(tracker->hbWeakpoint.enabled);
    EXPECT_EQ(tracker->health, tracker->startHealth);
    EXPECT_EQ(tracker->position, tracker->start);
    EXPECT_THAT(TakeFaults(), testing::IsEmpty());
}

// Traumagotcha, the eye with the laser orbs.

// Every laser lies on the hero and holds still, so that the hero stands in four at once.
constexpr std::string_view kLasersOnTheHero =
    "targetCoordinates: [[0, 0], [0, 0], [0, 0], [0, 0]], patrolWidth: 0";

TEST_F(SentriesTest, ATraumagotchaHeroInSeveralLasersIsHurtAsByOneFromTheirSettingUntilTheyGoOut) {
    const auto eye = MeetPlaced<Traumagotcha>("Traumagotcha", {0, 120}, kLasersOnTheHero);
    ASSERT_EQ(StepUntil([&] { return eye->state == &Traumagotcha::State_Shooting; }, 200) < 200, true);
    // Leftover invincibility would hide the lasers' first hit, and the test dates that hit to a
    // single tick.
    player->invincibilityTime = 0;
    bool shownBeforeSetting = false;
    // Stops one tick short, so that the next Step lands exactly on the moment the lasers are set.
    while (eye->shootTimer < Traumagotcha::kSetAt - 1) {
        Step();
        EXPECT_EQ(player->healthDamage, 0) << "aiming hurts nobody, at " << eye->shootTimer;
        shownBeforeSetting = shownBeforeSetting || eye->childLaser[0]->childSprite->IsEnabled();
    }
    EXPECT_TRUE(shownBeforeSetting) << "the orbs were out, and the lasers showed, before they were set";
    Step();
    EXPECT_EQ(eye->shootTimer, Traumagotcha::kSetAt);
    // Four lasers touch the hero at once; if their damage were added up this would be 4.
    EXPECT_EQ(player->healthDamage, 1) << "raised to 1 by all, not added up";

    // Kept unhurt, the hero is struck on each tick until the lasers go out.
    int lastStruck = 0;
    while (eye->state == &Traumagotcha::State_Shooting) {
        // A hit would otherwise shield the hero on later ticks and make the lasers seem to go out
        // early.
        player->invincibilityTime = 0;
        player->health = player->healthMax;
        Step();
        if (player->healthDamage > 0) lastStruck = static_cast<int>(eye->shootTimer);
        if (eye->shootTimer > Traumagotcha::kRetractAt) break;
    }
    // The lasers still hurt on the retract tick itself and no longer on the one after it.
    EXPECT_EQ(lastStruck, static_cast<int>(Traumagotcha::kRetractAt));
    Step();
    EXPECT_FALSE(eye->childLaser[0]->childSprite->IsEnabled());
    EXPECT_FALSE(eye->hbLaser[0].enabled);
}

TEST_F(SentriesTest, ATraumagotchaOfAnotherSideHurtsAnEnemyInItsLasersOnlyAsTheySweep) {
    const auto eye = MeetPlaced<Traumagotcha>("Traumagotcha", {0, 120},
                                              fmt::format("{}, faction: Rogue", kLasersOnTheHero));
    // Stands where the lasers are aimed, so all four cover it, yet each loss of health must equal
    // a single laser's damage.
    const Ref<TestEnemy> target = PlaceTarget({0, 0});
    std::vector<float> hitsAt;
    for (int tick = 0; tick < 400; ++tick) {
        const float health = target->health;
        StepWith(*target, 1);
        if (target->health < health) {
            hitsAt.push_back(eye->shootTimer);
            EXPECT_EQ(health - target->health, Traumagotcha::kLaserDamage);
        }
    }
    ASSERT_FALSE(hitsAt.empty());
    for (const float at : hitsAt) {
        // The window includes its start and leaves out its end: a hit on the sweep tick counts,
        // one on the hold tick is a failure.
        EXPECT_GE(at, Traumagotcha::kSweepAt);
        EXPECT_LT(at, Traumagotcha::kHoldAt);
    }
}

TEST_F(SentriesTest,
       ATraumagotchaBeatenMidVolleyLosesItsLasersAndFlingsItsOrbsAndAFreezeInItsFallFindsNeither) {
    const auto eye = MeetPlaced<Traumagotcha>("Traumagotcha", {0, 120}, kLasersOnTheHero);
    StepUntil([&] { return eye->state == &Traumagotcha::State_Shooting && eye->shootTimer > 80; }, 300);
    // Held separately because the eye empties its list of orbs when it dies, and the orb must
    // still be looked at afterwards.
    const Ref<HXChildSprite> orb = eye->childOrb[0];
    Strike(*eye);
    Step();
    ASSERT_EQ(eye->state, &EnemyBase::State_Death);
    EXPECT_TRUE(eye->childLaser.empty());
    EXPECT_TRUE(eye->childOrb.empty());
    ASSERT_TRUE(orb);
    EXPECT_TRUE(orb->detachFromParent);
    // Waits out the time just after the kill in which a blow has no effect, so that the freeze can
    // take hold in the fall.
    Step(25);
    Strike(*eye, {.freezeTime = 300});
    Step(2);
    EXPECT_EQ(eye->state, &EnemyBase::State_Frozen);
    // Breaks it out of the ice and back into its fall, which must still end in a core although
    // orbs and lasers are long gone.
    Strike(*eye);
    Step(2);
    EXPECT_EQ(eye->state, &EnemyBase::State_Death);
    EXPECT_LT(StepUntil([] { return CountActive<ItemCore>() > 0; }, 400), 400);
    EXPECT_THAT(TakeFaults(), testing::IsEmpty());
}

// Stahp, the signal light.

TEST_F(SentriesTest,
       AStahpRidesAheadOfTheHeroCountsEachLampItsFlagAndFiftyTicksThenBurnsTheHeroForItsLaserTime) {
    const Ref<Stahp> stahp = MeetPlaced<Stahp>("Stahp", {200, 120});
    // Both conditions are needed, since the state alone does not show that the light is running.
    StepUntil([&] { return stahp->object->IsActive() && stahp->state == &Stahp::State_Track; }, 200);
    ASSERT_EQ(stahp->state, &Stahp::State_Track);
    EXPECT_EQ(stahp->direction, FACING_LEFT) << "the hero faces right, so it keeps on the hero's right";
    EXPECT_EQ(stahp->offset, Vec2(stahp->trackDistX, stahp->trackDistY));
    std::vector<int> lampTicks;
    int tick = 0;
    int lamp = 0;
    while (stahp->state == &Stahp::State_Track && tick < 400) {
        Step();
        ++tick;
        // Notes the tick of each change of lamp; the gaps between these are what the timing checks
        // use.
        if (stahp->phase != lamp) {
            lamp = stahp->phase;
            lampTicks.push_back(tick);
        }
        EXPECT_EQ(stahp->position, player->position + stahp->offset) << "it rides along";
    }
    ASSERT_EQ(stahp->state, &Stahp::State_Laser);
    // Stops the test here if fewer than two changes were seen, since the lines below index both.
    ASSERT_GE(lampTicks.size(), 2u);
    // Green and yellow each hold their raised flag for 50 ticks; the red goes as soon as its clip raises it.
    EXPECT_NEAR(lampTicks[0], Stahp::lightTime, 2);
    EXPECT_NEAR(lampTicks[1] - lampTicks[0], Stahp::lightTime, 2);

    player->health = player->healthMax;
    player->invincibilityTime = 0;
    const Vec2 burnsAt = stahp->position;
    int burning = 0;
    int struck = 0;
    // The burn is over once the phase reaches 2; the cool-down that follows is in the same state
    // and is timed separately.
    while (stahp->state == &Stahp::State_Laser && stahp->phase < 2) {
        Step();
        if (stahp->hbLaser.enabled) ++burning;
        if (player->healthDamage > 0) {
            ++struck;
            EXPECT_FLOAT_EQ(player->healthDamage, Stahp::kLaserDamage);
        }
        // Cleared after each tick so that every contact registers, not just the first.
        player->invincibilityTime = 0;
        player->health = player->healthMax;
        EXPECT_EQ(stahp->position, burnsAt) << "it holds still while it burns";
    }
    EXPECT_NEAR(burning, Stahp::laserTime, 1);
    EXPECT_GT(struck, 0) << "the hero stood in it";
    EXPECT_FALSE(stahp->hbLaser.enabled);
    const int cooled = StepUntil([&] { return stahp->state != &Stahp::State_Laser; }, 200);
    EXPECT_LT(cooled, 200) << "its cool-down clip raised the flag";
    EXPECT_THAT(TakeFaults(), testing::IsEmpty());
}

TEST_F(SentriesTest, AStahpBeatenWhileItsLaserBurnsForgetsTheLaserAndLeavesThreeCrystals) {
    const Ref<Stahp> stahp = MeetPlaced<Stahp>("Stahp", {200, 120});
    StepUntil(
        [&] { return stahp->object->IsActive() && stahp->state == &Stahp::State_Laser && stahp->phase == 1; },
        600);
    ASSERT_EQ(stahp->state, &Stahp::State_Laser);
    Strike(*stahp);
    Step();
    ASSERT_EQ(stahp->state, &EnemyBase::State_Death);
    // The link must be gone before the freeze and second blow below, so that neither finds a laser
    // to deal with.
    EXPECT_FALSE(stahp->childLaser);
    Step(25);
    Strike(*stahp, {.freezeTime = 300});
    Step(2);
    EXPECT_EQ(stahp->state, &EnemyBase::State_Frozen);
    Strike(*stahp);
    EXPECT_LT(StepUntil([] { return CountActive<ItemCrystal>() > 0; }, 400), 400);
    // The wait ends as soon as one crystal exists; another tick lets the rest appear before they
    // are counted.
    Step();
    EXPECT_EQ(CountActive<ItemCrystal>(), 3);
    EXPECT_THAT(TakeFaults(), testing::IsEmpty());
}

}  // namespace
}  // namespace headlong
