#include <algorithm>
#include <optional>
#include <set>
#include <vector>

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "engine/physics/casts.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/object.hpp"
#include "game/bosses/duality/duality.hpp"
#include "game/hud/notices/warning.hpp"
#include "game/items/effects/big_explosion.hpp"
#include "game/items/endings/item_star_card.hpp"
#include "game/items/projectiles/projectile_basic.hpp"
#include "game/items/projectiles/projectile_rocket.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/damage/boss_weakpoint.hpp"
#include "game/runtime/hx_stage.hpp"
#include "support/player_test.hpp"
#include "support/signs.hpp"

namespace headlong {
namespace {

class DualityTest : public PlayerTest {
protected:
    void Wake() {
        PlayIn("Boss_Duality", HXCharacterID::ZERIV);
        boss = FindFirst<Duality>();
        ASSERT_TRUE(boss);
        // Everything of it waits far above until the hero comes near.
        for (const Ref<Object>& segment : boss->s) EXPECT_GT(segment->Position().y, 90000);
        for (const Ref<BossWeakpoint>& plate : boss->w) {
            if (plate) {
                EXPECT_GT(plate->position.y, 90000);
            }
        }
        Hold(kRight);
        AwaitItsFight(*boss, 1800);
        Release(kRight);
        ASSERT_TRUE(boss->state == &Duality::State_Initialize);
    }

    void KeepTheHeroAlive() {
        player->health = player->healthMax;
        player->invincibilityTime = std::max(player->invincibilityTime, 2.0f);
    }

    /// Steps until `state`, keeping the hero alive.
    int StepUntilIn(HXObjectState state, int limit) {
        return StepUntil(
            [&] {
                KeepTheHeroAlive();
                return boss->state == state;
            },
            limit);
    }

    int Shots(int element) {
        int n = 0;
        if (ProjectileBasic::IsRegistered()) {
            for (ProjectileBasic& shot : ProjectileBasic::Active()) {
                if (shot.parentObject == boss && shot.damageElementType == element) ++n;
            }
        }
        return n;
    }

    Ref<Duality> boss;
};

// One cycle: it bores out and clamps twice, the heads swapping each time, and then rolls into a wheel that
// slams fire, water, fire, water, before it weaves on from where it landed.
TEST_F(DualityTest, ItClampsWithEachHeadInTurnAndThenRollsAWheel) {
    Wake();
    const Ref<Object> firstHead = &boss->Head();
    ASSERT_GE(StepUntilIn(&Duality::State_Move, 600), 0);
    // The rings follow out of the ground one by one, each a path step behind the one ahead.
    std::vector<int> outAt(boss->s.Count(), -1);
    for (int tick = 0; tick < 100; ++tick) {
        KeepTheHeroAlive();
        Step();
        for (int i = 0; i < boss->s.Count(); ++i) {
            if (outAt[i] < 0 && boss->s[i]->Position().y < 0) outAt[i] = tick;
        }
    }
    for (int i = 2; i < boss->s.Count(); ++i) EXPECT_GT(outAt[i], outAt[i - 1]) << i;

    for (const bool reversed : {false, true}) {
        SCOPED_TRACE(reversed);
        ASSERT_GT(StepUntilIn(&Duality::State_Clamp, 1200), 0);
        EXPECT_EQ(boss->reversed, reversed);
        // The head that shoots is the trailing one; the leading one holds the ground near the floor.
        EXPECT_NEAR(boss->Tail().Position().y, -800 + 14, 40) << "at x " << boss->Tail().Position().x;
        int headShots = 0;
        int pillars = 0;
        float lastShot = 0;
        float lastPillar = 0;
        for (int tick = 0; boss->state == &Duality::State_Clamp && tick < 200; ++tick) {
            KeepTheHeroAlive();
            Step();
            if (boss->shootTimer < lastShot) ++headShots;
            if (boss->groundTimer < lastPillar) ++pillars;
            lastShot = boss->shootTimer;
            lastPillar = boss->groundTimer;
        }
        EXPECT_EQ(headShots, 20);
        EXPECT_NEAR(pillars, 24, 1);
        EXPECT_NE(boss->reversed, reversed);
    }
    EXPECT_TRUE(&boss->Head() == firstHead.Get());
    EXPECT_EQ(boss->nextAction, 2);

    ASSERT_GT(StepUntilIn(&Duality::State_Wheel, 600), 0);
    std::vector<int> slams;
    int bounces = 0;
    while (boss->state == &Duality::State_Wheel && bounces < 8) {
        const int before = boss->nextAction;
        const int fire = Shots(Duality::kFire);
        const int water = Shots(Duality::kWater);
        KeepTheHeroAlive();
        Step();
        // No plate can be struck while it rolls.
        for (const Ref<BossWeakpoint>& plate : boss->w) {
            if (plate) {
                EXPECT_FALSE(plate->hbWeakpoint.enabled);
            }
        }
        if (boss->nextAction <= before) continue;
        ++bounces;
        slams.push_back(Shots(Duality::kFire) - fire > 0     ? Duality::kFire
                        : Shots(Duality::kWater) - water > 0 ? Duality::kWater
                                                             : 0);
    }
    EXPECT_THAT(slams,
                testing::ElementsAre(Duality::kFire, Duality::kWater, Duality::kFire, Duality::kWater));
    EXPECT_TRUE(boss->state == &Duality::State_Move);
    EXPECT_EQ(boss->moveAngle, 270);
    EXPECT_EQ(boss->nextAction, 0);
    EXPECT_THAT(TakeFaults(), testing::IsEmpty());
}

// What it throws is gone once it has left the view: through two clamps and a wheel its pillars rose and fell,
// and its rings' shots and drops flew, on for good out of sight, each holding a copy of the shots that the
// whole stage shares, until new shots took copies still in flight.
TEST_F(DualityTest, NothingItThrowsFliesOnOutOfSight) {
    Wake();
    ASSERT_GT(StepUntilIn(&Duality::State_Wheel, 3000), 0);
    ASSERT_GT(StepUntilIn(&Duality::State_Move, 900), 0);
    for (int tick = 0; tick < 180; ++tick) {
        KeepTheHeroAlive();
        Step();
    }
    const Rect near = HXCamera::stageCamera->View().Grown(Vec2(600));
    int far = 0;
    for (ProjectileBasic& shot : ProjectileBasic::Active()) {
        if (shot.parentObject == boss && !near.Contains(shot.position)) ++far;
    }
    EXPECT_EQ(far, 0) << "of its shots, far out of the view";
}

// On the move it keeps between its zone's top and the ground: its lead point never climbs while over the top,
// and no ring sinks into the ground, so that every crossing ends in a clamp, also the one after the wheel.
// Quick and turning wide, as the serpent once was, it sank after its wheel and dived on under the ground for
// good.
TEST_F(DualityTest, OnTheMoveItKeepsBetweenItsZonesTopAndTheGround) {
    struct Pace {
        float moveSpeed;
        float turnSpeed;
    };
    for (const Pace pace : {Pace{6, 2}, Pace{3, 4}}) {
        SCOPED_TRACE(pace.moveSpeed);
        Play(HXCharacterID::ZERIV,
             fmt::format("- {{template: Duality, at: [1100, -860], Duality: {{moveSpeed: {}, turnSpeed: {}, "
                         "noTurnZoneOffset: [300, 160]}}}}",
                         pace.moveSpeed, pace.turnSpeed));
        boss = FindFirst<Duality>();
        ASSERT_TRUE(boss);
        const float zoneTop = boss->start.y + boss->noTurnZoneOffset.y + boss->noTurnZoneRange.y;
        int clamps = 0;
        bool clamping = false;
        float lastY = boss->position.y;
        for (int tick = 0; tick < 4800 && clamps < 5; ++tick) {
            KeepTheHeroAlive();
            Step();
            if (boss->state == &Duality::State_Clamp && !clamping) ++clamps;
            clamping = boss->state == &Duality::State_Clamp;
            if (boss->state == &Duality::State_Move && lastY > zoneTop) {
                ASSERT_LE(boss->position.y, lastY + 0.01f) << "climbed over its zone's top on tick " << tick;
            }
            lastY = boss->position.y;
            if (clamps == 0) continue;
            for (const Ref<Object>& ring : boss->s) {
                ASSERT_GT(ring->Position().y, -800) << "sank into the ground on tick " << tick;
            }
        }
        EXPECT_EQ(clamps, 5);
        EXPECT_THAT(TakeFaults(), testing::IsEmpty());
    }
}

// Its body never hurts by touch: a hero left standing in its path takes harm from its shots only.
TEST_F(DualityTest, ItsBodyDoesNoHarmByTouch) {
    Wake();
    StepUntilIn(&Duality::State_Move, 600);
    int touched = 0;
    for (int tick = 0; tick < 600; ++tick) {
        player->health = player->healthMax;
        player->invincibilityTime = 0;
        player->position = Vec2(boss->s[4]->Position());
        player->velocity = {};
        const float before = player->health;
        if (boss->state != &Duality::State_Move) break;
        Step();
        if (player->health < before && Shots(Duality::kFire) + Shots(Duality::kWater) == 0) ++touched;
    }
    EXPECT_EQ(touched, 0);
}

// Through a whole cycle, each pillar bursts from the lawn, and each shot of a wheel's fire ring comes down
// through a standing hero's height, only inside a sign that has stood over that spot of the lawn for a
// while: long enough to see it and step out.
TEST_F(DualityTest, ItsPillarsAndFireRingsComeDownOnlyWhereASignHasStood) {
    constexpr float kLawn = -800;
    constexpr float kHeroHeight = 58;
    constexpr int kPillarSignedAtLeast = 20;
    constexpr int kRingSignedAtLeast = 30;
    Wake();
    SignHistory shown;
    std::set<const ProjectileBasic*> met;  ///< The shots that have reached a hero's height.
    int pillars = 0;
    int ringShots = 0;
    const auto signedFor = [&](float x) {
        return shown.StoodFor([&](const Rect& sign) {
            return sign.min.x <= x && sign.max.x >= x && sign.min.y <= kLawn + 1 &&
                   sign.max.y >= kLawn + kHeroHeight - 1;
        });
    };
    int wheels = 0;
    bool rolling = false;
    for (int tick = 0; tick < 3600 && wheels < 1; ++tick) {
        KeepTheHeroAlive();
        player->position = {40, kLawn + 32};
        Step();
        shown.Look();
        if (rolling && boss->state != &Duality::State_Wheel) ++wheels;
        rolling = boss->state == &Duality::State_Wheel;
        std::set<const ProjectileBasic*> still;
        for (const ProjectileBasic& shot : ProjectileBasic::Active()) {
            if (shot.parentObject != boss) continue;
            const bool pillar = shot.velocity.x == 0 && shot.velocity.y > 0;
            const bool ring = glm::length(shot.velocity) > 11 && shot.velocity.y < -0.5f;
            if (met.contains(&shot)) still.insert(&shot);
            if (met.contains(&shot) || !(pillar || ring) || shot.position.y > kLawn + kHeroHeight) continue;
            still.insert(&shot);
            const int ticks = signedFor(shot.position.x);
            if (pillar) {
                ++pillars;
                EXPECT_GE(ticks, kPillarSignedAtLeast)
                    << "a pillar at x " << shot.position.x << " on tick " << tick;
            } else {
                ++ringShots;
                EXPECT_GE(ticks, kRingSignedAtLeast)
                    << "a fire shot at x " << shot.position.x << " on tick " << tick;
            }
        }
        met = std::move(still);
    }
    EXPECT_EQ(wheels, 1);
    EXPECT_GT(pillars, 40);
    EXPECT_GT(ringShots, 10);
}

// Each clamp's pillars burst only under the one sign that showed as it dove: the sign stands still, never
// spreading after a hero who stepped out of it, leaves room on the lawn beside it, and stands until the last
// fire has fallen back past her feet; a hero who stands just outside it is never reached by a pillar.
TEST_F(DualityTest, ItsPillarsBurstOnlyUnderTheSignThatShowedAsItDove) {
    constexpr float kLawn = -800;
    constexpr float kHeroHeight = 58;
    constexpr float kPillarSignHeight = 120;
    constexpr float kReach = 22;  ///< Across, from a pillar's middle to a hero's that it touches.
    constexpr float kRoomToStand = 100;
    constexpr float kJustOutside = 30;  ///< Of the sign's edge, where the hero stands.
    Wake();
    const auto face = [&](float way) {
        return Physics::RayCast({470, kLawn + 150}, {way, 0}, 2000, boss->collisionLayer).point.x;
    };
    const float lawnLeft = face(-1);
    const float lawnRight = face(1);
    const auto pillarSign = [&]() -> std::optional<Rect> {
        for (const Rect& sign : SignsShown()) {
            if (std::abs(sign.Size().y - kPillarSignHeight) < 1) return sign;
        }
        return std::nullopt;
    };
    for (const bool reversed : {false, true}) {
        SCOPED_TRACE(reversed);
        std::optional<Rect> first;
        ASSERT_GT(StepUntil(
                      [&] {
                          KeepTheHeroAlive();
                          player->position = {lawnLeft + 10, kLawn + 32};
                          first = boss->reversed == reversed ? pillarSign() : std::nullopt;
                          return first.has_value();
                      },
                      1800),
                  0);
        EXPECT_TRUE(boss->state == &Duality::State_Move) << "its sign shows as it dives, before it clamps";
        const float roomLeft = first->min.x - lawnLeft;
        const float roomRight = lawnRight - first->max.x;
        EXPECT_GE(std::max(roomLeft, roomRight), kRoomToStand);
        const float heroAt = roomLeft > roomRight ? first->min.x - kJustOutside : first->max.x + kJustOutside;
        std::set<const ProjectileBasic*> seen;
        int pillars = 0;
        int reached = 0;
        int unsigned_ = 0;  ///< Pillars at her height, rising or falling back, under no sign.
        bool clamped = false;
        for (int tick = 0, after = 0; tick < 900 && after < 150; ++tick) {
            KeepTheHeroAlive();
            player->position = {heroAt, kLawn + 32};
            player->velocity = {};
            Step();
            clamped = clamped || boss->state == &Duality::State_Clamp;
            after += clamped && boss->state != &Duality::State_Clamp ? 1 : 0;
            const std::optional<Rect> sign = pillarSign();
            if (sign) {
                EXPECT_LE(sign->Size().x, first->Size().x + 1) << "it spread on tick " << tick;
            }
            for (const ProjectileBasic& shot : ProjectileBasic::Active()) {
                const bool pillar =
                    shot.parentObject == boss && (shot.animatorController == boss->groundFireAnimator ||
                                                  shot.animatorController == boss->groundWaterAnimator);
                if (!pillar) continue;
                if (seen.insert(&shot).second) {
                    ++pillars;
                    EXPECT_GE(shot.position.x, first->min.x) << "a pillar on tick " << tick;
                    EXPECT_LE(shot.position.x, first->max.x) << "a pillar on tick " << tick;
                }
                const bool atHerHeight =
                    shot.position.y > kLawn - 10 && shot.position.y < kLawn + kHeroHeight + 10;
                if (!atHerHeight) continue;
                if (std::abs(shot.position.x - heroAt) < kReach) ++reached;
                if (!sign || shot.position.x < sign->min.x || shot.position.x > sign->max.x) ++unsigned_;
            }
        }
        EXPECT_GT(pillars, 20);
        EXPECT_EQ(reached, 0);
        EXPECT_EQ(unsigned_, 0);
    }
}

// A water slam's drops are signed where they are about to be, not over all the lawn that they will ever
// cross: each sign, as they fly, stands over no more than where some drop comes within a leap's reach in the
// next moments, and moves on with them.
TEST_F(DualityTest, ItsDropSignsStandWhereTheDropsAreAboutToBe) {
    constexpr float kLawn = -800;
    constexpr float kLeapReach = 280;
    constexpr float kDropHalfWidth = 10;
    constexpr int kNextMoments = 24;  ///< Ticks.
    constexpr float kMargin = 40;     ///< Of a sign beyond the drops: theirs and a hero's widths.
    Wake();
    ASSERT_GT(StepUntilIn(&Duality::State_Wheel, 3600), 0);
    struct Frame {
        std::vector<Rect> signs;   ///< Of the drops, standing after a water slam.
        std::vector<float> drops;  ///< Across, of those within a leap's reach.
    };
    std::vector<Frame> frames;
    // Through the wheel and on until its last drops have risen away.
    for (int tick = 0, after = 0; tick < 1200 && after < 120; ++tick) {
        after = boss->state == &Duality::State_Wheel ? 0 : after + 1;
        KeepTheHeroAlive();
        player->position = {40, kLawn + 32};
        Step();
        Frame frame;
        for (const ProjectileBasic& drop : ProjectileBasic::Active()) {
            if (drop.parentObject == boss && drop.animatorController == boss->bounceWaterAnimator &&
                drop.position.y < kLawn + kLeapReach + kDropHalfWidth)
                frame.drops.push_back(drop.position.x);
        }
        // Between a water slam and the next landing, no drop to come is foreseen.
        if (boss->nextAction % 2 == 0) {
            for (const Rect& sign : SignsShown()) {
                if (std::abs(sign.Size().y - kLeapReach) < 1) frame.signs.push_back(sign);
            }
        }
        frames.push_back(std::move(frame));
    }
    int signed_ = 0;
    for (std::size_t f = 0; f < frames.size(); ++f) {
        float lo = 1e9f;
        float hi = -1e9f;
        // A sign stands through the frame after it was last held.
        for (std::size_t g = f > 0 ? f - 1 : 0; g < std::min(frames.size(), f + kNextMoments); ++g) {
            for (const float x : frames[g].drops) lo = std::min(lo, x), hi = std::max(hi, x);
        }
        for (const Rect& sign : frames[f].signs) {
            ++signed_;
            EXPECT_GE(sign.min.x, lo - kMargin) << "on tick " << f << ", a sign to " << sign.min.x;
            EXPECT_LE(sign.max.x, hi + kMargin) << "on tick " << f << ", a sign to " << sign.max.x;
        }
    }
    EXPECT_GT(signed_, 20);
}

// Through its wheel, there is room on the lawn clear of every sign over a standing hero, and a hero who
// stands there, moving over as the signs move, is never hurt: the fire ring comes down near its landing and
// passes over her farther off, the blast of each landing is for show, and the water drops rise away over her
// head.
TEST_F(DualityTest, ThroughItsWheelAHeroStandingClearOfItsSignsIsNeverHurt) {
    constexpr float kLawn = -800;
    constexpr float kLawnLeft = 60;
    constexpr float kLawnRight = 880;
    constexpr float kRoomToStand = 60;  ///< A few of her widths.
    constexpr float kLeapReach = 200;
    Wake();
    StepUntil(
        [&] {
            KeepTheHeroAlive();
            return boss->state == &Duality::State_Move && boss->nextAction > 1;
        },
        3600);
    float heroAt = kLawnLeft;
    float leastRoom = kLawnRight - kLawnLeft;
    int hurts = 0;
    int harmfulBlasts = 0;
    bool rolled = false;
    for (int tick = 0; tick < 1200 && !(rolled && boss->state != &Duality::State_Wheel); ++tick) {
        rolled = rolled || boss->state == &Duality::State_Wheel;
        // The middle of the widest stretch of lawn under no sign over a standing hero; under the tall one
        // over what passes through a leap's reach, she stands.
        std::vector<Rect> signs = SignsShown();
        std::erase_if(signs, [&](const Rect& sign) { return sign.max.y > kLawn + kLeapReach; });
        std::ranges::sort(signs, {}, [](const Rect& sign) { return sign.min.x; });
        float from = kLawnLeft;
        float widest = 0;
        const auto room = [&](float to) {
            if (to - from > widest) widest = to - from, heroAt = (from + to) / 2;
        };
        if (!signs.empty()) {
            for (const Rect& sign : signs) {
                room(std::min(sign.min.x, kLawnRight));
                from = std::max(from, sign.max.x);
            }
            room(kLawnRight);
            leastRoom = std::min(leastRoom, widest);
        }
        player->health = player->healthMax;
        player->invincibilityTime = 0;
        player->position = {heroAt, kLawn + 32};
        player->velocity = {};
        const float before = player->health;
        Step();
        if (player->health < before) ++hurts;
        for (const BigExplosion& blast : BigExplosion::Active()) harmfulBlasts += blast.isNonDamaging ? 0 : 1;
    }
    EXPECT_TRUE(rolled);
    EXPECT_GE(leastRoom, kRoomToStand);
    EXPECT_EQ(hurts, 0);
    EXPECT_EQ(harmfulBlasts, 0);
}

// Each drop of a water slam rises through a leaping hero's reach of the lawn only inside a sign as tall as
// that reach, which has stood there since before the landing.
TEST_F(DualityTest, ItsWaterDropsRiseOnlyThroughASignThatHasStoodThere) {
    constexpr float kLawn = -800;
    constexpr float kLeapReach = 200;
    constexpr int kSignedAtLeast = 20;
    Wake();
    SignHistory shown;
    const auto signedFor = [&](Vec2 at) {
        return shown.StoodFor([&](const Rect& sign) {
            return sign.min.x <= at.x && sign.max.x >= at.x && sign.min.y <= kLawn + 1 &&
                   sign.max.y >= std::max(at.y, kLawn + kLeapReach);
        });
    };
    std::set<const ProjectileBasic*> seen;
    int drops = 0;
    for (int tick = 0; tick < 3600 && !(drops > 0 && boss->state != &Duality::State_Wheel); ++tick) {
        KeepTheHeroAlive();
        player->position = {40, kLawn + 32};
        Step();
        shown.Look();
        for (const ProjectileBasic& drop : ProjectileBasic::Active()) {
            if (drop.parentObject != boss || drop.damageElementType != Duality::kWater ||
                boss->state != &Duality::State_Wheel || drop.position.y > kLawn + kLeapReach)
                continue;
            if (seen.insert(&drop).second) ++drops;
            EXPECT_GE(signedFor(drop.position), kSignedAtLeast)
                << "a drop at " << drop.position.x << ", " << drop.position.y << " on tick " << tick;
        }
    }
    EXPECT_GE(drops, 20);
}

// Each shot of a fire ring that flies level or up meets a hedge only inside a sign along its face that has
// stood there a while, as deep as a hero who rides up it.
TEST_F(DualityTest, ItsFireRingMeetsAHedgeOnlyWhereASignHasStood) {
    constexpr float kLawn = -800;
    constexpr float kHeroHeight = 58;
    constexpr int kSignedAtLeast = 20;
    Wake();
    const auto face = [&](float way) {
        return Physics::RayCast({470, kLawn + 150}, {way, 0}, 2000, boss->collisionLayer).point.x;
    };
    const float left = face(-1);
    const float right = face(1);
    ASSERT_LT(right - left, 1500);
    SignHistory shown;
    const auto signedFor = [&](Vec2 at) {
        return shown.StoodFor([&](const Rect& sign) {
            return sign.min.x <= at.x && sign.max.x >= at.x && sign.min.y <= at.y && sign.max.y >= at.y;
        });
    };
    std::set<const ProjectileBasic*> met;
    int shots = 0;
    bool rolled = false;
    for (int tick = 0; tick < 3600 && !(rolled && boss->state != &Duality::State_Wheel); ++tick) {
        rolled = rolled || boss->state == &Duality::State_Wheel;
        KeepTheHeroAlive();
        player->position = {470, kLawn + 32};
        Step();
        shown.Look();
        for (const ProjectileBasic& shot : ProjectileBasic::Active()) {
            const bool rising = shot.damageElementType == Duality::kFire && glm::length(shot.velocity) > 11 &&
                                shot.velocity.y > -0.5f;
            const bool atAHedge =
                shot.position.x < left + kHeroHeight || shot.position.x > right - kHeroHeight;
            if (shot.parentObject != boss || !rising || !atAHedge || !met.insert(&shot).second) continue;
            ++shots;
            EXPECT_GE(signedFor(shot.position), kSignedAtLeast)
                << "a fire shot at " << shot.position.x << ", " << shot.position.y << " on tick " << tick;
        }
    }
    EXPECT_GT(shots, 2);
}

// Through both clamps, each fire wave that the head spits and each water ball comes down through the height
// of a hero, standing anywhere on the lawn or running to and fro across it, only inside a sign that has stood
// there a while, a few of her widths wide, never one over most of the lawn; and the water gathers well clear
// of the plates that the neck carries, where a hero leaps to strike.
TEST_F(DualityTest, ItsHeadsSpitComesDownOnlyInASmallSignThatHasStoodThere) {
    constexpr float kLawn = -800;
    constexpr float kHeroHeight = 58;
    constexpr int kSignedAtLeast = 20;
    constexpr float kWidestSign = 240;
    constexpr float kClearOfThePlates = 80;
    constexpr float kShotHalfHeight = 8;  ///< A shot this much over her head touches her.
    struct Stand {
        float from;
        float pace;  ///< Px a tick along the lawn, turning at the hedges.
    };
    for (const Stand stand : {Stand{150, 0}, Stand{350, 0}, Stand{600, 0}, Stand{880, 0}, Stand{150, 4}}) {
        SCOPED_TRACE(fmt::format("from {} at {} a tick", stand.from, stand.pace));
        float heroAt = stand.from;
        float pace = stand.pace;
        Wake();
        SignHistory shown;
        // Ticks for which a small sign has stood over `x`; the pillars' wide one counts for nothing here.
        const auto signedFor = [&](float x) {
            return shown.StoodFor([&](const Rect& sign) {
                return sign.max.x - sign.min.x <= kWidestSign && sign.min.x <= x && sign.max.x >= x &&
                       sign.min.y <= kLawn + 1 && sign.max.y >= kLawn + kHeroHeight - 1;
            });
        };
        std::set<const void*> met;
        std::set<const void*> launched;
        int waves = 0;
        int balls = 0;
        int clamps = 0;
        bool clamping = false;
        for (int tick = 0; tick < 3000 && !(clamps == 2 && !clamping && met.empty()); ++tick) {
            KeepTheHeroAlive();
            heroAt += pace;
            if (heroAt < 60 || heroAt > 880) pace = -pace;
            player->position = {heroAt, kLawn + 32};
            player->velocity = {};
            Step();
            shown.Look();
            if (boss->state == &Duality::State_Clamp && !clamping) ++clamps;
            clamping = boss->state == &Duality::State_Clamp;
            std::set<const void*> still;
            const auto comesDown = [&](const void* shot, Vec2 at, const char* what) {
                if (met.contains(shot)) still.insert(shot);
                if (met.contains(shot) || at.y > kLawn + kHeroHeight + kShotHalfHeight) return false;
                still.insert(shot);
                EXPECT_GE(signedFor(at.x), kSignedAtLeast) << what << " at x " << at.x << " on tick " << tick;
                return true;
            };
            for (const ProjectileBasic& wave : ProjectileBasic::Active()) {
                if (wave.parentObject == boss && wave.sineWaveLength != 0)
                    waves += comesDown(&wave, wave.position, "a fire wave") ? 1 : 0;
            }
            for (const ProjectileRocket& ball : ProjectileRocket::Active()) {
                if (ball.parentObject != boss) continue;
                balls += comesDown(&ball, ball.position, "a water ball") ? 1 : 0;
                if (ball.startupSequence || launched.contains(&ball)) continue;
                launched.insert(&ball);
                for (const Ref<BossWeakpoint>& plate : boss->w) {
                    if (plate) {
                        EXPECT_GT(glm::distance(ball.position, plate->position), kClearOfThePlates)
                            << "a water ball set off beside a plate on tick " << tick;
                    }
                }
            }
            met = std::move(still);
        }
        EXPECT_EQ(clamps, 2);
        EXPECT_GT(waves + balls, 10) << waves << " waves, " << balls << " balls";
    }
}

// A bike that leaps at a hedge rides up its face, and leaps on from it; it comes back to the lawn under the
// canopy, never out over the hedge's top, out of the fight and out of the view.
TEST_F(DualityTest, ABikeRiddenUpAHedgeStaysOverTheLawnAndInTheView) {
    constexpr float kHedgesTop = -100;
    PlayIn("Boss_Duality", HXCharacterID::DIZIRADAV);
    for (const KeyCode way : {kRight, kLeft}) {
        Hold(way);
        float highest = player->position.y;
        for (int tick = 0; tick < 480; ++tick) {
            KeepTheHeroAlive();
            if (tick % 40 == 0) {
                Hold(kJump);
            } else if (tick % 40 == 15) {
                Release(kJump);
            }
            Step();
            highest = std::max(highest, player->position.y);
        }
        Release(way);
        EXPECT_LT(highest, kHedgesTop) << "it rode out over a hedge";
        EXPECT_GT(player->position.x, 0);
        EXPECT_LT(player->position.x, 930);
        EXPECT_LT(player->position.y, HXCamera::stageCamera->top) << "out of the view";
    }
}

// Beaten, it breaks apart ring by ring from the trailing end before its last burst, and leaves its card
// only when it is not a stage's copy.
TEST_F(DualityTest, BeatenItBreaksApartRingByRingAndTheStageCopyLeavesNoCard) {
    for (const bool skipIntro : {false, true}) {
        SCOPED_TRACE(skipIntro);
        Wake();
        boss->skipIntro = skipIntro;
        StepUntilIn(&Duality::State_Move, 600);
        for (const Ref<BossWeakpoint>& plate : boss->w) {
            if (plate) plate->health = 0;
        }
        boss->health = 0;
        ASSERT_GT(StepUntilIn(&BossBase::State_Death, 10), 0);
        const int rings = boss->s.Count();
        std::vector<int> brokenAt;
        int left = rings;
        int burstAt = 0;
        for (int tick = 0; tick < 400 && boss && boss->object->IsActiveInScene(); ++tick) {
            KeepTheHeroAlive();
            Step();
            if (boss->segmentToDestroy + 1 < left) {
                left = boss->segmentToDestroy + 1;
                brokenAt.push_back(static_cast<int>(boss->genericTimer));
            }
            if (!burstAt && boss->deathExplosion && boss->deathExplosion->IsActiveInScene() &&
                boss->genericTimer >= 170)
                burstAt = static_cast<int>(boss->genericTimer);
        }
        ASSERT_EQ(static_cast<int>(brokenAt.size()), rings);
        EXPECT_NEAR(brokenAt.front(), 78, 2);
        EXPECT_NEAR(brokenAt[1] - brokenAt[0], 8, 1);
        const bool card = ItemStarCard::IsRegistered() && CountActive<ItemStarCard>() > 0;
        EXPECT_EQ(card, !skipIntro);
    }
}

}  // namespace
}  // namespace headlong
