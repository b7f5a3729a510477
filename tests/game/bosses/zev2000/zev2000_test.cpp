#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <vector>

#include "engine/physics/collider.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/object.hpp"
#include "game/bosses/zev2000/zev2000.hpp"
#include "game/hud/boss/hx_boss_hud.hpp"
#include "game/hud/notices/warning.hpp"
#include "game/items/endings/item_star_card.hpp"
#include "game/items/projectiles/projectile_basic.hpp"
#include "game/player/hx_player.hpp"
#include "game/player/mech/zev2000_dash.hpp"
#include "game/runtime/damage/boss_weakpoint.hpp"
#include "game/runtime/hx_stage.hpp"
#include "support/player_test.hpp"

namespace headlong {
namespace {

using testing::HasSubstr;

/// In its own hall: its arena 700 to either side of where it starts, the floor section 250 below.
class ZEV2000Test : public PlayerTest {
protected:
    void SetUp() override { Begin(); }

    void Begin() {
        PlayIn("Boss_ZEV2000", HXCharacterID::ZERIV);
        boss = FindObject<ZEV2000>("ZEV2000", Inactive::Include);
        ASSERT_TRUE(boss);
        tick = 0;
        leapFrom = -100;
    }

    void KeepTheHeroAlive() {
        player->health = player->healthMax;
        player->invincibilityTime = Max(player->invincibilityTime, 2.0f);
    }

    /// Straight into `state`, the intro over, the hero kept alive.
    void EnterFight(HXObjectState state) {
        StepUntil([&] { return boss->bossActivated; }, 700);
        boss->state = state;
        boss->genericTimer = 0;
        boss->genericFlag = false;
    }

    void Fight(int frames) {
        for (int i = 0; i < frames; ++i) {
            KeepTheHeroAlive();
            Step();
        }
    }

    float FloorY() const { return boss->colliderFloor->object->Position().y; }

    /// Fought from the start, the hero kept alive, until `reached`; from then on she can be hurt.
    void FightUntil(const std::function<bool()>& reached, int frames = 3000) {
        ASSERT_LT(StepUntil(
                      [&] {
                          KeepTheHeroAlive();
                          return reached();
                      },
                      frames),
                  frames);
        player->health = player->healthMax;
        player->invincibilityTime = 0;
    }

    /// One of the signs it holds over the hall, not one on the view's edge, stands over `at`.
    bool SignedAt(Vec2 at) const {
        if (!Warning::IsRegistered()) return false;
        for (const Warning& sign : Warning::Active()) {
            const Vec2 half = sign.warningBoxSize / 2.0f;
            if (sign.parentObject == boss->object && !sign.snapToParent &&
                Abs(at.x - sign.position.x) < half.x && Abs(at.y - sign.position.y) < half.y)
                return true;
        }
        return false;
    }

    /// A leap of an ordinary press, jump held a fifth of a second, beginning on the next tick.
    void LeapNow() { leapFrom = tick + 1; }
    void StepLeaping() {
        SetHeld(kJump, tick >= leapFrom && tick < leapFrom + kLeapHold);
        Step();
        ++tick;
    }

    static constexpr int kLeapHold = 13;
    int tick = 0;
    int leapFrom = -100;

    Ref<ZEV2000> boss;
};

// A cutscene holds it back by writing its timer: its bar slides in 330 ticks later, its intro 200 after that,
// and only at the intro's end can it be hurt and does the stage's clock run.
TEST_F(ZEV2000Test, AStartTimerOfMinus500BringsItsBarOnTick331AndItsIntroOn531) {
    boss->state = &ZEV2000::State_Default;
    boss->genericTimer = -500;
    boss->genericFlag = false;
    int hudOn = 0;
    int introOn = 0;
    for (int tick = 1; tick <= 531 && !introOn; ++tick) {
        Step();
        if (!hudOn && boss->genericFlag) hudOn = tick;
        if (boss->state == &ZEV2000::State_Intro) introOn = tick;
    }
    EXPECT_EQ(hudOn, 331);
    EXPECT_EQ(introOn, 531);
    EXPECT_FALSE(boss->childWeakpoint->hbWeakpoint.enabled);
    HXStage::timeEnabled = false;
    const int intro = StepUntil([&] { return boss->state != &ZEV2000::State_Intro; }, 400);
    EXPECT_EQ(intro, 270);
    EXPECT_EQ(boss->state, &ZEV2000::State_DashPt1);
    EXPECT_TRUE(boss->bossActivated);
    EXPECT_TRUE(HXStage::timeEnabled);
    EXPECT_TRUE(boss->childWeakpoint->hbWeakpoint.enabled);
}

TEST_F(ZEV2000Test, ItFlinchesAtEveryEighthOfItsHealthOneStepATick) {
    EnterFight(&ZEV2000::State_DashPt1);
    const float full = boss->startHealth;
    const float eighth = full / 8;
    boss->health = full - eighth / 2;
    Fight(1);
    EXPECT_FLOAT_EQ(boss->flinch.next, full - eighth);
    boss->health = full - eighth * 2.1f;
    Fight(1);
    EXPECT_FLOAT_EQ(boss->flinch.next, full - eighth * 2);
    EXPECT_GT(boss->childWeakpoint->invincibility, 55);
    Fight(1);
    EXPECT_FLOAT_EQ(boss->flinch.next, full - eighth * 3) << "the second step on the next tick";
}

// Its beam burns along its lance, ahead of it at the height it aimed at and as far as it is drawn: a hero
// behind it, above the line or past its drawn end is spared, one ahead on the line is struck.
TEST_F(ZEV2000Test, ItsBeamStrikesOnlyAHeroOnTheLineItIsDrawnAlong) {
    EnterFight(&ZEV2000::State_BeastLaserPt1);
    Fight(10);  // aiming, turned to the right
    // Near the left wall, so that the whole beam lies over the hall, and a hero behind the machine too.
    const Vec2 root{boss->start.x + boss->leftBoundary + 150, player->position.y};
    const auto burns = [&](Vec2 from) {
        boss->state = &ZEV2000::State_BeastLaserPt1;
        boss->genericTimer = 100;  // burning
        boss->position = root;
        player->invincibilityTime = 0;
        player->healthDamage = 0;
        player->position = root + from;
        Step();
        return player->healthDamage > 0;
    };
    burns({-100, 0});
    const Rect drawn = boss->laser->Get<SpriteRenderer>()->Bounds();
    // Where the drawn beam begins and ends, from where the machine stood before the tick's sweep carried it
    // on.
    const float begin = Min(drawn.min.x, drawn.max.x) - root.x;
    const float end = Max(drawn.min.x, drawn.max.x) - root.x;
    const float sweep = boss->position.x - root.x;
    const struct {
        Vec2 from;  ///< Of the hero, from the machine.
        bool struck;
    } cases[] = {{{-100, 0}, false},
                 {{0, 200}, false},
                 // At its eye, beside the lance that the beam leaves.
                 {{sweep + boss->childWeakpoint->object->LocalPosition().x, 0}, false},
                 {{begin - 30, 0}, false},
                 {{begin + 30, 0}, true},
                 {{400, 0}, true},
                 {{end - 30, 0}, true},
                 {{end + 30, 0}, false}};
    for (const auto& spot : cases)
        EXPECT_EQ(burns(spot.from), spot.struck) << spot.from.x << ", " << spot.from.y;
}

// Dashing low, it strikes along the floor: a hero who stands there is struck, and one who leaps as its sign
// shows over her, or a moment after, clears it.
TEST_F(ZEV2000Test, ItsLowDashIsSignedAlongTheFloorAndALeapAtItsSignClearsIt) {
    const struct {
        float across;  ///< Of the hall, from its left wall.
        int reaction;  ///< Ticks from the sign to the leap; none: she stands.
    } cases[] = {{0.35f, 0}, {0.65f, 0}, {0.35f, 15}, {0.65f, 15}, {0.5f, -1}};
    for (const auto& c : cases) {
        if (&c != cases) Begin();
        FightUntil(
            [&] { return boss->state == &ZEV2000::State_DashPt1 && boss->position.y < boss->start.y - 100; });
        const float wall = boss->start.x + boss->leftBoundary;
        player->position.x = wall + (boss->rightBoundary - boss->leftBoundary) * c.across;
        const float standing = player->position.y;
        bool wasSigned = false;
        int signedAt = -1;
        int signs = 0;
        // The first of the pair, across the hall. The fireballs that it sets off at the far wall come out as
        // flames after it has passed her.
        while (!(boss->state == &ZEV2000::State_DashPt1 && signs > 0) && tick < 600) {
            const bool now = SignedAt({player->position.x, standing});
            if (now && !wasSigned) {
                ++signs;
                signedAt = tick;
            }
            wasSigned = now;
            if (c.reaction >= 0 && tick == signedAt + c.reaction) LeapNow();
            StepLeaping();
        }
        EXPECT_EQ(signs, 1) << c.across;
        if (c.reaction < 0)
            EXPECT_LT(player->health, player->healthMax) << c.across << ": standing";
        else
            EXPECT_EQ(player->health, player->healthMax) << c.across << ", leaping after " << c.reaction;
    }
}

// Its low drop comes down by the wall that it fires its sparks from, and their sign stands from the start of
// the drop where they will roll: a hero at the far wall who runs for the side that the sign leaves open,
// after a second to read the sign, is there before the first spark, and strikes its eye through both rows
// untouched.
TEST_F(ZEV2000Test, AHeroWhoRunsOutOfItsSparksSignAsItDropsInStrikesItsEyeThroughBothRowsUntouched) {
    FightUntil([&] { return boss->state == &ZEV2000::State_Fall && boss->attackPhase % 2 == 0; }, 4000);
    player->position.x = boss->start.x + boss->leftBoundary + 40;
    const float before = boss->health;
    int signedFor = 0;
    constexpr int kReading = 60;  ///< Ticks from the sign's showing over her to her first step.
    const BossWeakpoint& eye = *boss->childWeakpoint;
    float lowest = player->health;
    while (boss->state != &ZEV2000::State_DashPt1 && tick < 900) {
        lowest = Min(lowest, player->health);
        const bool inTheSign = SignedAt(player->position);
        // She stands still until the sign shows over her, and a moment longer as she reads it.
        if (signedFor < kReading) {
            signedFor += inTheSign;
            StepLeaping();
            continue;
        }
        const float toEye = eye.position.x - player->position.x;
        const bool goRight = inTheSign ? boss->position.x > player->position.x : toEye > 24;
        const bool goLeft = inTheSign ? !goRight : toEye < -24;
        SetHeld(kRight, goRight);
        SetHeld(kLeft, goLeft);
        SetHeld(kAttack, !inTheSign && Abs(toEye) < 60 && tick % 10 < 3);
        StepLeaping();
    }
    EXPECT_EQ(boss->state, &ZEV2000::State_DashPt1);
    EXPECT_EQ(signedFor, kReading) << "she stood in neither row's sign";
    EXPECT_EQ(lowest, player->healthMax);
    EXPECT_LT(boss->health, before) << "blows at its eye between the rows";
}

// Its eye sits back from its muzzle: a hero who strikes it from in front, a blow's length off, stands clear
// of the sparks' sign and of the sparks.
TEST_F(ZEV2000Test, StruckFromInFrontItsEyeLeavesTheHeroClearOfItsSparks) {
    FightUntil([&] { return boss->state == &ZEV2000::State_LancePt1; }, 4000);
    const BossWeakpoint& eye = *boss->childWeakpoint;
    constexpr float kBlowLength = 44;
    player->position.x = eye.position.x - kBlowLength;
    Fight(1);
    player->health = player->healthMax;
    player->invincibilityTime = 0;
    const float before = boss->health;
    bool signedOver = false;
    while (boss->state == &ZEV2000::State_LancePt1) {
        SetHeld(kRight, tick < 2);  // turned to it
        SetHeld(kAttack, tick % 10 < 3);
        signedOver |= SignedAt(player->position);
        StepLeaping();
    }
    EXPECT_FALSE(signedOver);
    EXPECT_EQ(player->health, player->healthMax);
    EXPECT_LT(boss->health, before);
}

// Jumping back up from its low dashes it comes down inside the hall, and the dashes that follow cross it in
// sight, not inside a wall.
TEST_F(ZEV2000Test, ItJumpsBackUpInsideTheHallAndItsHighDashesCrossIt) {
    FightUntil([&] { return boss->state == &ZEV2000::State_Jump; }, 4000);
    const float left = boss->start.x + boss->leftBoundary;
    const float right = boss->start.x + boss->rightBoundary;
    float lowestX = boss->position.x, highestX = boss->position.x;
    std::vector<float> crossings;
    while (boss->state != &ZEV2000::State_BeastLaserPt1 && tick < 1500) {
        const bool setsOff = boss->state == &ZEV2000::State_DashPt2 && boss->genericTimer < 50;
        KeepTheHeroAlive();
        StepLeaping();
        lowestX = Min(lowestX, boss->position.x);
        highestX = Max(highestX, boss->position.x);
        if (setsOff && boss->genericTimer >= 50) crossings.push_back(Abs(boss->targetX - boss->position.x));
    }
    EXPECT_GE(lowestX, left + boss->halfWidth);
    EXPECT_LE(highestX, right - boss->halfWidth);
    ASSERT_EQ(crossings.size(), 2u);
    for (const float across : crossings) EXPECT_GT(across, (right - left) / 2);
}

// A hero who keeps behind it for its first row of sparks, and steps back through it as its second row is
// signed over her, is touched by neither.
TEST_F(ZEV2000Test, AHeroWhoStepsBehindItAsEachRowOfSparksIsSignedIsTouchedByNeither) {
    FightUntil([&] { return boss->state == &ZEV2000::State_LancePt1; });
    player->position.x = boss->start.x + boss->rightBoundary - 60;
    while (boss->state != &ZEV2000::State_DashPt1 && tick < 600) {
        // Out by the machine's side, her back being to the wall.
        SetHeld(kLeft, SignedAt(player->position));
        StepLeaping();
    }
    EXPECT_EQ(player->health, player->healthMax);
}

// The sparks of its first row hang on the left wall, the lowest over the head of a hero who stands there.
TEST_F(ZEV2000Test, AHeroStandingUnderItsHangingFireballsIsUntouched) {
    FightUntil([&] { return boss->state == &ZEV2000::State_LancePt2; });
    player->position.x = boss->start.x + boss->leftBoundary + 40;
    while (boss->state == &ZEV2000::State_LancePt2) StepLeaping();
    EXPECT_EQ(player->health, player->healthMax);
}

// On the lifted floor the first hologram charges along it with its lance, signed along its way as it sets
// off: a hero who stands there is struck, one who leaps a moment after the sign shows is over it as it
// passes, and the second goes by over her head.
TEST_F(ZEV2000Test, TheLowHologramsChargeIsSignedAndALeapAtItsSignClearsIt) {
    for (const bool leaps : {true, false}) {
        if (!leaps) Begin();
        FightUntil([&] { return boss->state == &ZEV2000::State_LiftPlatformPt2 && boss->attackPhase == 0; },
                   5000);
        player->position.x = boss->centerX;
        int signedAt = -1;
        while (boss->genericTimer < 130) {
            if (signedAt < 0 && SignedAt(player->position)) signedAt = tick;
            if (leaps && signedAt >= 0 && tick == signedAt + 15) LeapNow();
            StepLeaping();
        }
        EXPECT_GE(signedAt, 0);
        if (leaps)
            EXPECT_EQ(player->health, player->healthMax);
        else
            EXPECT_LT(player->health, player->healthMax);
    }
}

// Its beam is aimed at the floor the hero stands on, however she leaps about as it takes aim, and it comes
// back along that floor: a leap as it comes on takes her over it.
TEST_F(ZEV2000Test, ItsBeamIsAimedAtTheFloorSheStandsOnSoThatALeapAsItComesClearsIt) {
    FightUntil([&] { return boss->state == &ZEV2000::State_BeastLaserPt1; });
    player->position.x = boss->centerX - 100;
    const float standing = player->position.y;
    float lineAsItBurns = 0;
    float lineBack = 0;
    while (boss->state == &ZEV2000::State_BeastLaserPt1) {
        const float t = boss->genericTimer;
        // At the machine coming down over her, as a newcomer does; at the beam; and just before it turns.
        if (tick == 10 || tick == 70 || tick == 140) LeapNow();
        if (t <= 80) lineAsItBurns = boss->position.y;
        StepLeaping();
    }
    lineBack = boss->position.y;
    // It glides most of the way down to her line as it aims.
    EXPECT_NEAR(lineAsItBurns, standing, 16);
    EXPECT_NEAR(lineBack, standing, 1) << "aimed back at her floor though she was in the air as it turned";
    EXPECT_EQ(player->health, player->healthMax);
}

// What is about to hit is signed where it will pass, long enough before it comes for a hero to leave or leap:
// the line of its beam before the beam burns, and the floor ahead of it before its sparks roll, but not the
// floor behind it, where a hero is safe from them.
TEST_F(ZEV2000Test, ItsBeamAndItsSparksAreSignedWhereTheyWillPassBeforeTheyCome) {
    // Near it and at the far wall, which its beam reaches last.
    for (const float ahead : {0.0f, boss->rightBoundary - 60}) {
        if (ahead > 0) Begin();
        EnterFight(&ZEV2000::State_BeastLaserPt1);
        player->position.x = boss->centerX + ahead;
        int beamSigned = 0;
        StepUntil(
            [&] {
                KeepTheHeroAlive();
                beamSigned = SignedAt(player->position) ? beamSigned + 1 : 0;
                return boss->laser->IsActive();
            },
            120);
        EXPECT_GE(beamSigned, 30) << ahead
                                  << ": ticks that her spot on its line was signed before the beam came on";
    }

    EnterFight(&ZEV2000::State_Fall);
    boss->attackPhase = 2;  // a low landing, then sparks to the left
    boss->direction = FACING_LEFT;
    boss->position = {boss->centerX, boss->start.y + 1200};  // dropping in, as its beam sweeps leave it
    const Vec2 ahead{boss->centerX - 300, player->position.y};
    player->position = ahead;
    int sparksSigned = 0;
    StepUntil(
        [&] {
            KeepTheHeroAlive();
            sparksSigned = SignedAt(ahead) ? sparksSigned + 1 : 0;
            return boss->state == &ZEV2000::State_LancePt1 && boss->attackCounter > 0;
        },
        200);
    EXPECT_GE(sparksSigned, 60) << "ticks that the floor ahead was signed before the first spark";
    EXPECT_FALSE(SignedAt({boss->position.x + 100, ahead.y})) << "behind it";
}

// Landed low, it keeps its eye over the floor, where a hero standing there sees it whole and strikes it.
TEST_F(ZEV2000Test, LandedLowItsEyeStandsOverTheFloorWithinAStandingBlow) {
    EnterFight(&ZEV2000::State_Fall);
    boss->attackPhase = 2;
    boss->direction = FACING_LEFT;
    boss->position = {boss->centerX, boss->start.y + 1200};
    StepUntil([&] {
        KeepTheHeroAlive();
        return boss->position.y <= boss->start.y - 180;
    });
    const BossWeakpoint& eye = *boss->childWeakpoint;
    const float floorTop = boss->colliderFloor->Bounds().max.y;
    EXPECT_GE(eye.position.y + eye.hbWeakpoint.bottom - floorTop, 0) << "its eye's box dips under the floor";
    player->position = {eye.position.x + 40, player->position.y};
    Fight(2);
    const float before = boss->health;
    for (int tick = 0; tick < 30; ++tick) {
        SetHeld(kLeft, tick < 2);
        SetHeld(kAttack, tick % 10 < 3);
        KeepTheHeroAlive();
        Step();
    }
    EXPECT_LT(boss->health, before) << "blows from the floor beside its eye";
}

// Twelve shots up from two muzzles in turn; one muzzle's shots stay 160 apart.
TEST_F(ZEV2000Test, ItsBarrageFiresTwelveTopGunShotsInSixtyTicks) {
    EnterFight(&ZEV2000::State_LiftPlatformPt2);
    boss->attackPhase = 2;
    boss->topProjectilesFiringTimer = 0;
    std::map<const void*, std::uint32_t> seen;
    for (int tick = 0; tick < 60; ++tick) {
        KeepTheHeroAlive();
        Step();
        for (ProjectileBasic& shot : ProjectileBasic::Active()) {
            if (shot.parentObject == boss) seen.emplace(&shot, shot.spawnCount);
        }
    }
    EXPECT_EQ(seen.size(), 12u);
    std::map<float, std::vector<float>> byMuzzle;
    for (ProjectileBasic& shot : ProjectileBasic::Active()) {
        if (shot.parentObject == boss) byMuzzle[shot.position.x].push_back(shot.position.y);
    }
    ASSERT_EQ(byMuzzle.size(), 2u);
    for (auto& [x, heights] : byMuzzle) {
        std::sort(heights.begin(), heights.end());
        for (size_t i = 1; i < heights.size(); ++i) EXPECT_NEAR(heights[i] - heights[i - 1], 160, 0.01f) << x;
    }
}

// The second hologram is placed only after 50 ticks: until then it is neither shown nor able to hurt.
TEST_F(ZEV2000Test, TheSecondHologramStaysHiddenUntilPlacedAndEachIsAnnounced) {
    EnterFight(&ZEV2000::State_LiftPlatformPt2);
    boss->attackPhase = 0;
    const Ref<ZEV2000Dash> second = boss->rivalShadow[1];
    second->position = player->position;
    const Vec2 parked = second->position;
    soundsPlayed.clear();
    for (int tick = 1; tick <= 50; ++tick) {
        KeepTheHeroAlive();
        player->invincibilityTime = 0;
        player->healthDamage = 0;
        Step();
        ASSERT_EQ(second->activationMode, NEVER_ACTIVE) << tick;
        ASSERT_EQ(second->position, parked) << tick;
        ASSERT_FLOAT_EQ(player->healthDamage, 0) << tick;
    }
    Fight(250);
    EXPECT_EQ(std::count(soundsPlayed.begin(), soundsPlayed.end(), "ZEV2000 Hologram"), 3);
}

// Knocked out with the floor up, it presses the floor down and starts its blaze over; its card comes from 800
// above where it started and lands 200 below.
TEST_F(ZEV2000Test, KnockedOutWithTheFloorUpItLowersItFirstAndItsCardDropsIntoTheArena) {
    EnterFight(&ZEV2000::State_LiftPlatformPt3);
    boss->position.y = boss->start.y + 420;
    const float rest = boss->floorStartY;
    boss->colliderFloor->object->SetPosition(Vec2(boss->colliderFloor->object->Position().x, rest + 96));
    boss->health = 0;
    Fight(1);
    ASSERT_EQ(boss->state, &ZEV2000::State_Death);
    float lastFloor = FloorY();
    float restartedAt = -1;
    StepUntil(
        [&] {
            KeepTheHeroAlive();
            if (FloorY() < lastFloor) {
                EXPECT_LE(lastFloor - FloorY(), 24.01f);
            }
            lastFloor = FloorY();
            if (FloorY() == rest) restartedAt = boss->genericTimer;
            return FloorY() == rest;
        },
        40);  // In the knock-out's slow motion.
    EXPECT_LT(restartedAt, 2) << "its blaze starts over";
    EXPECT_EQ(boss->state, &ZEV2000::State_Death);
    const Vec2 start = boss->start;
    const float middle = boss->centerX;
    StepUntil(
        [&] {
            return ItemStarCard::IsRegistered() &&
                   ItemStarCard::Active().begin() != ItemStarCard::Active().end();
        },
        1200);
    const ItemStarCard& card = *ItemStarCard::Active().begin();
    EXPECT_NEAR(card.position.y, start.y + 800, 30);
    EXPECT_EQ(card.targetPosition, Vec2(middle, start.y - 200));
}

TEST_F(ZEV2000Test, ContentThatWouldLeaveItWithoutItsArenaOrOpenTooSoonIsRefused) {
    const std::vector<std::string> mistakes = MistakesIn(
        "templates:\n"
        "  Backwards Machine: {template: ZEV2000, ZEV2000: {leftBoundary: 300}}\n"
        "  Lonely Machine: {template: ZEV2000, ZEV2000: {rivalShadow: [Hologram Left]}}\n"
        "  Silent Machine: {template: ZEV2000, Animator: {controller: Silent Machine}}\n"
        "animators:\n"
        "  Silent Machine: {extends: ZEV2000, states: {Lift: {frames: ZEV2000 Stand, ticks: 8, loop: "
        "true}}}\n");
    EXPECT_THAT(mistakes, testing::Contains(HasSubstr("leftBoundary")));
    EXPECT_THAT(mistakes, testing::Contains(HasSubstr("three `rivalShadow`")));
    EXPECT_THAT(mistakes, testing::Contains(HasSubstr("must call `PlayMusic`")));
    EXPECT_EQ(mistakes.size(), 3u) << fmt::format("{}", fmt::join(mistakes, "\n"));
}

}  // namespace
}  // namespace headlong
