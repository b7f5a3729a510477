/*
 * Plays the crab's fight one tick at a time in a small built stage and checks its waking, ball,
 * attacks, flinches, warning signs and defeat. The fixture builds the room, and its helpers bring
 * the crab to a known point: `StartTheFight` wakes it, and `StandItUp` goes on from there until it
 * walks. From that point a test moves the hero, strikes through the shared striker or writes the
 * crab's own fields, then steps and reads the result. The order matters, since the helpers move
 * the hero and a placement made before them is lost.
 */
#include "game/bosses/proto_pincer/proto_pincer.hpp"

#include <algorithm>

#include "engine/animation/animator.hpp"
#include "engine/math/random.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/sprite_trail.hpp"
#include "game/hud/notices/warning.hpp"
#include "game/items/effects/hit_sparks.hpp"
#include "game/items/effects/shade.hpp"
#include "game/items/effects/small_shockwave.hpp"
#include "game/items/endings/item_star_card.hpp"
#include "game/items/projectiles/stinger_bomb.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/damage/boss_weakpoint.hpp"
#include "game/runtime/stage/stage_time.hpp"
#include "game/save/hx_save_manager.hpp"
#include "support/player_test.hpp"
#include "support/signs.hpp"
#include "support/test_striker.hpp"

namespace headlong {
namespace {

// Must match the `at` written in the stage text of `Start`. It lies 88 above `kFloor`.
constexpr Vec2 kBossAt{3000, -712};
constexpr float kFloor = -800;

class ProtoPincerTest : public PlayerTest {
protected:
    void SetUp() override { Start(""); }

    // `bossFields` is pasted inside the braces of the crab's entry, so it is either empty or
    // starts with a comma. The walls fill x 2200 to 2264 and 3736 to 3800, and the roof's
    // underside is at -540, which leaves the ball 1472 across and 260 from floor to roof. A test
    // may call this again after `SetUp` to play the stage with other fields, and both references
    // are then looked up afresh.
    void Start(std::string_view bossFields) {
        // A closed room round it, for its ball to ricochet in.
        Play(HXCharacterID::ZERIV,
             fmt::format("- {{template: ProtoPincer, name: Boss, at: [3000, -712]{}}}\n"
                         "- {{template: Earth Terrain, each: [[2200, -800], [3736, -800]], "
                         "PathTerrain: {{path: 'by 0 400, by 64 0, by 0 -400, close'}}}}\n"
                         "- {{template: Earth Terrain, at: [2200, -540], "
                         "PathTerrain: {{path: 'by 0 100, by 1600 0, by 0 -100, close'}}}}\n"
                         "- {{name: Striker, TestStriker: {{}}, at: [0, -200]}}\n"
                         "- {{template: Boss Star Card}}",
                         bossFields));
        // The crab may still be inactive here, as it wakes with the view, so the search has to
        // take in inactive objects.
        boss = FindObject<ProtoPincer>("Boss", Inactive::Include);
        striker = FindObject<TestStriker>("Striker");
        striker->options.canBeBlocked = false;
    }

    // Puts the hero at x 1000, well outside the room's left wall at 2200, with health refilled. It
    // is a single placement, so a test that needs the hero held there calls it on each tick.
    void KeepTheHeroAway() {
        player->position = {kBossAt.x - 2000, kFloor + 20};
        player->health = player->healthMax;
    }

    // The hero stands 300 to the left of the crab's start just long enough to wake it, and is then
    // sent away so that the opening ball meets nobody.
    void StartTheFight() {
        // It wakes with the view, and finds the hero on its first tick.
        player->position = {boss->start.x - 300, kFloor + 30};
        StepUntil([&] { return boss->bossActivated; }, 5);
        ASSERT_TRUE(boss->bossActivated);
        KeepTheHeroAway();
    }

    /// Skips the rise and the first ball: it stands on its feet, walking.
    void StandItUp() {
        StartTheFight();
        // The 900 ticks are a ceiling for the rise and the whole first ball, and the wait ends on
        // the first walking tick.
        StepUntil([&] { return boss->state == &ProtoPincer::State_Walking; }, 900);
        ASSERT_EQ(boss->state, &ProtoPincer::State_Walking);
    }

    // Clears the left eye's invincibility first, so that two blows in quick succession both tell.
    // The `Step` lets the game act on the strike, so a call also moves the fight on by a tick.
    void StrikeEye(float damage) {
        boss->childLeftEye->invincibility = 0;
        striker->Strike(boss->childLeftEye->position, Hit{.damage = damage, .invincibility = 1});
        Step();
    }

    Ref<ProtoPincer> boss;
    Ref<TestStriker> striker;
};

TEST_F(ProtoPincerTest, ItWaitsAsABallUntilTheHeroIsStrictlyInsideItsEngageBox) {
    EXPECT_FLOAT_EQ(boss->position.y, kBossAt.y + boss->startYOffset);
    // Exactly on the left edge of the box, which must not count as inside: three ticks there leave
    // the crab asleep.
    player->position = {boss->start.x + boss->engageRange.left, kFloor + 20};
    Step(3);
    EXPECT_FALSE(boss->bossActivated);
    EXPECT_TRUE(boss->animator->IsPlaying("Ball"));

    StartTheFight();
    EXPECT_EQ(boss->state, &ProtoPincer::State_Initialize);
    EXPECT_EQ(boss->activationMode, boss->engageType);
    // It climbs to where it was placed, springs up and flies off as a ball.
    StepUntil([&] { return boss->state == &ProtoPincer::State_BallMode; }, 60);
    // More than 100 above its placed height means above -612, with the roof's underside at -540.
    EXPECT_GT(boss->position.y, kBossAt.y + 100);
    EXPECT_TRUE(boss->trailEffect->IsEnabled());
    EXPECT_TRUE(boss->trailEffect->isEmitting);
}

TEST_F(ProtoPincerTest, TheBallSpeedsUpByTwoAndAHalfForEachFlinch) {
    ASSERT_FLOAT_EQ(boss->startHealth, 250);
    EXPECT_FLOAT_EQ(boss->BallSpeed(), 10);
    EXPECT_FLOAT_EQ(boss->BallSpeed(true), 10);
    // Flinches come 50 health apart, so 100 off the threshold stands for two of them: 10 + 2 × 2.5
    // = 15. The call with `true` gains 2 for each instead, giving 14, and `slowBounces` halves
    // that gain to give 12 while leaving the plain call at 15.
    boss->flinch.next -= 100;
    EXPECT_FLOAT_EQ(boss->BallSpeed(), 15);
    EXPECT_FLOAT_EQ(boss->BallSpeed(true), 14);
    boss->slowBounces = true;
    EXPECT_FLOAT_EQ(boss->BallSpeed(true), 12);
    EXPECT_FLOAT_EQ(boss->BallSpeed(), 15);
}

TEST_F(ProtoPincerTest, ItAttacksClawClawSlamClawKickThenClawSlamClawKick) {
    StandItUp();
    std::vector<std::string> attacks;
    int bombs = 0;
    HXObjectState last = boss->state;
    // An attack is noted on the tick the state changes, so two claws in a row count as two because
    // another state comes between them. After the first kick the opening pair of claws is not
    // repeated: a single claw leads to the slam.
    for (int frame = 0; frame < 3000 && attacks.size() < 9; ++frame) {
        KeepTheHeroAway();
        const int before = CountActive<StingerBomb>();
        Step();
        // Compares the count on either side of one tick, so a result of 2 means that both bombs
        // appeared together.
        if (boss->state == &ProtoPincer::State_Slam) bombs = Max(bombs, CountActive<StingerBomb>() - before);
        if (boss->state == last) continue;
        last = boss->state;
        if (boss->state == &ProtoPincer::State_Claw) attacks.push_back("claw");
        if (boss->state == &ProtoPincer::State_Slam) attacks.push_back("slam");
        if (boss->state == &ProtoPincer::State_Kick) attacks.push_back("kick");
    }
    EXPECT_THAT(attacks,
                testing::ElementsAre("claw", "claw", "slam", "claw", "kick", "claw", "slam", "claw", "kick"));
    EXPECT_EQ(bombs, 2) << "the slam sends a shockwave each way";
    EXPECT_GE(boss->position.x, boss->start.x + boss->leftBoundary - 8);
    EXPECT_LE(boss->position.x, boss->start.x + boss->rightBoundary + 8);
}

// Traces the flinch threshold. A blow of 50 takes 250 health to 200 and the threshold moves on to
// 150, but the ball flies on. On its feet, 40 more leaves 160, still above 150; the last 10
// reaches 150 exactly, which is enough to curl it up and move the threshold to 100.
TEST_F(ProtoPincerTest, OnlyAFlinchOnItsFeetCurlsItUp) {
    StartTheFight();
    StepUntil([&] { return boss->state == &ProtoPincer::State_BallMode; }, 60);
    StrikeEye(50);
    Step(2);
    EXPECT_EQ(boss->flinch.next, 150) << "spent in the ball";
    EXPECT_EQ(boss->state, &ProtoPincer::State_BallMode);
    // The blow landed on the left eye, yet the right one is shielded too, so one flinch can't be
    // followed at once through the other eye.
    EXPECT_NEAR(boss->childRightEye->invincibility, 60, 2);

    StepUntil([&] { return boss->state == &ProtoPincer::State_Walking; }, 900);
    StrikeEye(40);
    Step(2);
    EXPECT_EQ(boss->state, &ProtoPincer::State_Walking) << "no flinch before the next fifty";
    StrikeEye(10);
    Step(2);
    EXPECT_EQ(boss->flinch.next, 100);
    EXPECT_EQ(boss->state, &ProtoPincer::State_BallModeEnter);
    StepUntil([&] { return boss->state == &ProtoPincer::State_BallMode; }, 120);
    // Two flinches are spent by now, so the new ball starts at 10 + 2 × 2.5.
    EXPECT_FLOAT_EQ(boss->velocity.x, 15);
}

TEST_F(ProtoPincerTest, EachBounceOffTheFloorLeavesAShockwaveAndHoldsTheBallTwoTicks) {
    StartTheFight();
    StepUntil([&] { return boss->state == &ProtoPincer::State_BallMode; }, 60);
    Ref<StingerBomb> bomb;
    // Stops on the very tick the first bomb appears, so the checks below see the crab at the
    // moment of its bounce, before the hold has run down.
    StepUntil(
        [&] {
            for (StingerBomb& each : StingerBomb::Active()) bomb = &each;
            return static_cast<bool>(bomb);
        },
        300);
    ASSERT_TRUE(bomb);
    EXPECT_NEAR(bomb->position.y, boss->position.y - 56, 1);
    EXPECT_FLOAT_EQ(bomb->explodeTimer, StingerBomb::kInstant);
    EXPECT_EQ(bomb->faction, boss->faction);
    EXPECT_NEAR(boss->hitStun, 12, 0.01);
    const Vec2 at = boss->position;
    Step(2);
    EXPECT_EQ(boss->position, at);
    Step();
    EXPECT_NE(boss->position, at);
}

TEST_F(ProtoPincerTest, ItsSlamIsSignedInViewAndItsWavesRunOutwardPastAHeroAtItsEyes) {
    StandItUp();
    // Picks the slam as the next attack, sparing the test the two claws that come before it.
    boss->nextAction = 2;
    StepUntil([&] { return boss->state == &ProtoPincer::State_Slam; }, 600);
    ASSERT_EQ(boss->state, &ProtoPincer::State_Slam);
    player->position = {boss->position.x + 40, kFloor + 20};
    const float health = player->health;
    bool signShown = false;
    // Starts far beyond any real distance so that the first wave replaces it. With no wave at all
    // it would pass the distance check untouched, which is why `waves` must be above zero. That
    // count adds each wave again on every tick it lives.
    float nearestWave = 1e6f;
    int waves = 0;
    for (int frame = 0; frame < 120; ++frame) {
        Step();
        for (Warning& warning : Warning::Active())
            signShown |= warning.spriteRenderer && warning.spriteRenderer->IsEnabled();
        for (SmallShockwave& wave : SmallShockwave::Active()) {
            nearestWave = Min(nearestWave, Abs(wave.position.x - boss->position.x));
            ++waves;
        }
    }
    EXPECT_TRUE(signShown) << "the sign shows while the crab is in view";
    EXPECT_GT(waves, 0);
    EXPECT_GT(nearestWave, 160) << "no wave runs back in under it";
    EXPECT_FLOAT_EQ(player->health, health);
}

TEST_F(ProtoPincerTest, AFlinchedBallSpringsAwayFromTheHeroBesideItAndSparesHerAMoment) {
    StandItUp();
    const Vec2 beside{boss->position.x + 50, kFloor + 20};
    player->position = beside;
    const float health = player->health;
    // From full health, 50 is just enough for a flinch, and the crab is on its feet, so it curls
    // up beside the hero. With the hero 50 to its right, springing away means a negative
    // `velocity.x`.
    StrikeEye(50);
    StepUntil([&] { return boss->state == &ProtoPincer::State_BallMode; }, 120);
    ASSERT_EQ(boss->state, &ProtoPincer::State_BallMode);
    EXPECT_LT(boss->velocity.x, 0);
    Step(12);
    EXPECT_FLOAT_EQ(player->health, health);
}

// While its ball ricochets and hurts to the touch, its eyes glow only faintly, so that a leap at them reads
// as the leap into the ball that it is; a blow there still tells, and once it stands they glow whole again.
TEST_F(ProtoPincerTest, WhileTheBallHurtsItsEyesGlowOnlyFaintlyThoughABlowThereStillTells) {
    // Reads the opacity of both eyes' glows and also checks that each glow is active, so a faint
    // eye can't be confused with one switched off.
    const auto glows = [&] {
        std::vector<float> shown;
        for (const Ref<BossWeakpoint>& eye : {boss->childLeftEye, boss->childRightEye}) {
            EXPECT_TRUE(eye->glow->IsActiveInScene());
            shown.push_back(eye->glow->Get<SpriteRenderer>()->color.a);
        }
        return shown;
    };
    StartTheFight();
    // Waits out `launchGrace` as well, since a ball that has just sprung up spares the hero for a
    // moment.
    StepUntil([&] { return boss->state == &ProtoPincer::State_BallMode && boss->launchGrace <= 0; }, 600);
    ASSERT_EQ(boss->state, &ProtoPincer::State_BallMode);
    for (const float shown : glows()) EXPECT_LT(shown, 0.5f);
    const float health = boss->health;
    StrikeEye(10);
    EXPECT_LT(boss->health, health);
    StepUntil([&] { return boss->state == &ProtoPincer::State_Walking && boss->childLeftEye->IsOpen(); },
              900);
    ASSERT_EQ(boss->state, &ProtoPincer::State_Walking);
    for (const float shown : glows()) EXPECT_FLOAT_EQ(shown, 1);
}

// True when the sign encloses the box, give or take 1 on each side: a sign from 0 to 100 covers a
// box from -1 to 101, but not one from -2.
bool Covers(const Rect& sign, const Rect& box) {
    constexpr float kSlack = 1;
    return sign.min.x <= box.min.x + kSlack && sign.min.y <= box.min.y + kSlack &&
           sign.max.x >= box.max.x - kSlack && sign.max.y >= box.max.y - kSlack;
}

// One sign has to cover the box by itself; two that each cover half don't count. With no signs the
// answer is false.
bool AnyCovers(const std::vector<Rect>& signs, const Rect& box) {
    return std::ranges::any_of(signs, [&](const Rect& sign) { return Covers(sign, box); });
}

// Each claw snap and kick strikes only inside a sign that has stood over its whole box for most of a second,
// long enough to see and step out of, and the sign goes as the blow does.
TEST_F(ProtoPincerTest, EachClawAndKickStrikesOnlyInsideASignThatStoodThereFirst) {
    constexpr int kSignedAtLeast = 40;
    // One attack to provoke: `nextAction` selects it, `heroSide` puts the hero 600 to the right
    // (1) or left (-1), and `state` is what the crab should enter.
    struct Blow {
        const char* name;
        int nextAction;
        float heroSide;
        HXObjectState state;
        float reach;  ///< Of the middle of its box from the crab's.
    };
    StandItUp();
    for (const Blow& blow : {Blow{"right claw", 0, 1, &ProtoPincer::State_Claw, 130},
                             Blow{"left claw", 3, -1, &ProtoPincer::State_Claw, -130},
                             Blow{"kick", 4, 1, &ProtoPincer::State_Kick, 0}}) {
        SCOPED_TRACE(blow.name);
        const auto placeTheHero = [&] {
            player->position = {boss->position.x + blow.heroSide * 600, kFloor + 20};
            player->health = player->healthMax;
        };
        // Lets the previous blow finish first. Both claws share `State_Claw`, so without this wait
        // the left claw's check could be met by the right claw still in progress.
        StepUntil(
            [&] {
                placeTheHero();
                return boss->state == &ProtoPincer::State_Walking;
            },
            300);
        StepUntil(
            [&] {
                placeTheHero();
                // Written on every walking tick so that it holds when the crab chooses, and left
                // alone once an attack has begun.
                if (boss->state == &ProtoPincer::State_Walking) boss->nextAction = blow.nextAction;
                return boss->state == blow.state;
            },
            900);
        ASSERT_EQ(boss->state, blow.state);
        // Fresh for each blow, so a sign from an earlier one can't add to the ticks counted here.
        SignHistory before;
        StepUntil(
            [&] {
                placeTheHero();
                before.Look();
                return boss->hbAttack.enabled;
            },
            120);
        ASSERT_TRUE(boss->hbAttack.enabled);
        const HXHitBox& box = boss->hbAttack;
        // The hitbox is kept as offsets from the crab, so its position is added to get the struck
        // area in the stage. It is taken once, and the sign must go on covering that same area
        // until the blow ends.
        const Rect struck{boss->position + Vec2(box.left, box.bottom),
                          boss->position + Vec2(box.right, box.top)};
        EXPECT_NEAR(struck.Centre().x - boss->position.x, blow.reach, 1) << "it strikes toward the hero";
        EXPECT_GE(before.StoodFor([&](const Rect& sign) { return Covers(sign, struck); }), kSignedAtLeast)
            << "ticks that a sign stood over the box before it struck";
        int open = 0;
        // The cap of 60 ends the loop even if the hitbox stays enabled.
        while (boss->hbAttack.enabled && open < 60) {
            EXPECT_TRUE(AnyCovers(SignsShown(), struck)) << "at tick " << open << " of the blow";
            placeTheHero();
            Step();
            ++open;
        }
        Step(3);
        EXPECT_THAT(SignsShown(), testing::IsEmpty()) << "the sign goes with the blow";
    }
}

// Every shockwave, of a bounce of the ball or of the slam, rises on the floor only inside a sign that has
// lain over it for a while, and so does the ball where it comes down: from its first ball to its second.
TEST_F(ProtoPincerTest, EveryShockwaveAndEveryBounceComesOnlyInsideASignThatStoodThereFirst) {
    constexpr int kSignedAtLeast = 20;
    StartTheFight();
    SignHistory shown;
    const auto signedFor = [&](const Rect& spot) {
        return shown.StoodFor([&](const Rect& sign) { return Covers(sign, spot); });
    };
    // The waves active on the last tick, known by address. The list is replaced on each tick, so a
    // wave that reuses the address of one gone earlier is checked as a new one.
    std::vector<const SmallShockwave*> met;
    int waves = 0;
    int bounces = 0;
    bool slammed = false;
    bool curled = false;
    for (int frame = 0; frame < 3000 && !(curled && boss->state == &ProtoPincer::State_Walking); ++frame) {
        KeepTheHeroAway();
        const float stun = boss->hitStun;
        Step();
        if (boss->state == &ProtoPincer::State_Slam) slammed = true;
        if (boss->state == &ProtoPincer::State_Walking && slammed && !curled)
            StrikeEye(50);  // Its second ball.
        curled |= boss->state == &ProtoPincer::State_BallModeEnter;
        // A bounce off the floor stuns it a tick longer than a rebound off a wall or the roof.
        const bool curledUp =
            boss->state == &ProtoPincer::State_BallMode || boss->state == &ProtoPincer::State_BallModeExit;
        // A bounce shows as a jump in the stun from below 1 to nearly 12 within one tick, so the
        // ticks held afterwards aren't counted again.
        if (curledUp && stun < 1 && boss->hitStun > 11.5f) {
            ++bounces;
            const Rect ball =
                Rect::Around(boss->position, {2 * boss->halfWidth, 2 * ProtoPincer::kBallHalfHeight});
            EXPECT_GE(signedFor(ball), kSignedAtLeast) << "the ball came down at x " << boss->position.x;
        }
        std::vector<const SmallShockwave*> still;
        for (const SmallShockwave& wave : SmallShockwave::Active()) {
            still.push_back(&wave);
            if (std::ranges::find(met, &wave) != met.end()) continue;
            ++waves;
            // A strip 8 wide and 40 tall, rising from the wave's own position: for a wave at -800
            // it runs up to -760.
            const Rect spot = Rect::Around(wave.position + Vec2(0, 20), {8, 40});
            EXPECT_GE(signedFor(spot), kSignedAtLeast)
                << "a wave at x " << wave.position.x << " on tick " << frame;
        }
        met = std::move(still);
        // Looks last, after the checks, so a sign that first appears on the same tick as a wave or
        // bounce earns no credit for it.
        shown.Look();
    }
    // Without these counts the test would pass even if no wave or bounce had ever come up to be
    // checked.
    EXPECT_TRUE(slammed);
    EXPECT_GE(bounces, 4);
    EXPECT_GT(waves, 40);
}

TEST_F(ProtoPincerTest, TheKickKeepsHittingAHeroThatItHasSentReeling) {
    StandItUp();
    boss->nextAction = 4;
    StepUntil([&] { return boss->state == &ProtoPincer::State_Kick; }, 600);
    StepUntil([&] { return boss->hbAttack.enabled; }, 60);
    player->position = boss->position + Vec2(100, -60);
    // Sets up a hero already reeling, with invincibility left to run and no boss on record. After
    // a single tick the invincibility is gone and the crab is named, so both must come from the
    // kick.
    player->state = &HXPlayer::State_Hurt;
    player->invincibilityTime = 50;
    player->healthDamage = 0;
    HXSaveManager::previousBoss.clear();
    Step();
    EXPECT_FLOAT_EQ(player->invincibilityTime, 0);
    EXPECT_EQ(HXSaveManager::previousBoss, "ProtoPincer");
    EXPECT_GT(player->hitStun, 0);
}

TEST_F(ProtoPincerTest, BeatenThroughItsEyesItSlowsTheGameLandsAndLeavesItsCard) {
    StartTheFight();
    StepUntil([&] { return boss->state == &ProtoPincer::State_BallMode; }, 60);
    // Gives the ball time to leave the ground, so that the fall after its defeat is really put to
    // the test.
    Step(8);
    ASSERT_FALSE(boss->onGround);
    HXSaveManager::previousBoss = "ProtoPincer";
    boss->health = 10;
    // At 10 health the crab is far below its flinch threshold, so the threshold is lowered to 0 to
    // keep a due flinch from mixing with the killing blow.
    boss->flinch.next = 0;
    StrikeEye(20);
    StepUntil([&] { return boss->state == &BossBase::State_Death; }, 5);
    EXPECT_FLOAT_EQ(boss->genericTimer, 35);
    EXPECT_EQ(HXSaveManager::previousBoss, "ProtoPincer");
    Step();
    EXPECT_FLOAT_EQ(StageTime::deltaTime, 0.25f);
    StepUntil([&] { return boss->genericTimer >= 69; }, 300);
    EXPECT_TRUE(boss->onGround) << "it falls to the floor, not through it";
    EXPECT_NEAR(boss->position.y, kFloor + ProtoPincer::kBallHalfHeight, 2);
    StepUntil([&] { return CountActive<ItemStarCard>() > 0; }, 600);
    EXPECT_EQ(CountActive<ItemStarCard>(), 1);
    EXPECT_GT(boss->position.y, kFloor) << "its ricochets stay inside";
}

TEST_F(ProtoPincerTest, BeatenThroughItsShellItGoesDownFromItsOwnTimerAtFullSpeed) {
    // Gives the shell a weakpoint that spans the crab's own position, so the strike at
    // `boss->position` below can land without touching an eye.
    Start(", ProtoPincer: {hbWeakpoint: [-60, 40, 60, -20]}");
    StandItUp();
    HXSaveManager::previousBoss = "ProtoPincer";
    Step(20);
    const float timer = boss->genericTimer;
    boss->health = 5;
    boss->invincibility = 0;
    striker->Strike(boss->position, Hit{.damage = 20, .invincibility = 1});
    StepUntil([&] { return boss->state == &BossBase::State_Death; }, 5);
    // Death by the shell leaves the timer running from where it was, while death by an eye sets it
    // to 35. The shell also clears `previousBoss`, which the eye leaves as it is.
    EXPECT_NEAR(boss->genericTimer, timer + 1, 2);
    EXPECT_TRUE(HXSaveManager::previousBoss.empty());
    EXPECT_FALSE(boss->trailEffect->IsEnabled());
    Step();
    EXPECT_FLOAT_EQ(StageTime::deltaTime, 1);
}

TEST_F(ProtoPincerTest, WithoutItsMusicItNeitherSlowsTheGameNorLeavesACard) {
    // `~` is YAML's null, so the crab has no boss music.
    Start(", ProtoPincer: {bgmBoss: ~}");
    StartTheFight();
    StepUntil([&] { return boss->state == &ProtoPincer::State_BallMode; }, 60);
    boss->health = 10;
    boss->flinch.next = 0;
    StrikeEye(20);
    StepUntil([&] { return boss->state == &BossBase::State_Death; }, 5);
    Step();
    EXPECT_FLOAT_EQ(StageTime::deltaTime, 1);
    int shades = 0;
    // The shade may be gone before the crab is, so the highest count is kept from every tick. The
    // end is told by counting active crabs rather than by asking `boss`, which has left the stage
    // by then.
    StepUntil(
        [&] {
            shades = Max(shades, CountActive<Shade>());
            return CountActive<ProtoPincer>() == 0;
        },
        400);
    EXPECT_EQ(CountActive<ProtoPincer>(), 0) << "it is gone";
    EXPECT_EQ(shades, 1);
    Step(30);
    EXPECT_EQ(CountActive<ItemStarCard>(), 0);
}

// A recorded run replays alike from any compiler: the spark of a claw snap takes the seed's first draw across
// and its second up, as every scattered effect does.
TEST_F(ProtoPincerTest, AClawSnapScattersItsSparkAcrossWithTheFirstDrawAndUpWithTheSecond) {
    constexpr std::uint64_t kSeed = 11;
    constexpr float kClawHeight = 20;
    Random::Seed(kSeed);
    // The expected offsets are drawn in two separate statements, as C++ doesn't fix the order in
    // which a call's arguments are evaluated. Seeding again afterwards makes the snap draw the
    // same two numbers.
    const float across = Random::Float(-10, 10);
    const float up = Random::Float(-10, 10);
    Random::Seed(kSeed);
    boss->Action_ClawSnap(kClawHeight);
    ASSERT_EQ(CountActive<HitSpark>(), 1);
    const HitSpark& spark = *HitSpark::Active().First();
    EXPECT_EQ(spark.position, boss->position + Vec2(across, kClawHeight + up));
}

}  // namespace
}  // namespace headlong
