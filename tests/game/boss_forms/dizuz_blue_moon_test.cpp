#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/render/mesh_renderer.hpp"
#include "game/boss_forms/blue_moon/dizuz_blue_moon.hpp"
#include "game/gimmicks/hazards/spike_terrain.hpp"
#include "game/hud/notices/warning.hpp"
#include "game/items/projectiles/projectile_rocket.hpp"
#include "game/lighting/water/hx_water_surface.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/hx_audio.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/hx_stage.hpp"
#include "support/dizuz_form_fixture.hpp"

namespace headlong {
namespace {

/// Over the line a standing hero's middle keeps: the head of Zeriv at the top of a jump (10.5 up against
/// 0.375 of gravity), and half the width of what hurts her.
constexpr float kLeapingHeroHead = 10.5f * 10.5f / (2 * 0.375f) + 26;
constexpr float kHeroHalfWidth = 12;
constexpr float kBlowLength = 70;  ///< How far to the side of what she strikes a newcomer stands.

/// The Blue Moon's flooded terrace, with the hero kept unhurt at the left of the floor.
class DizuzBlueMoonTest : public DizuzFormFixture<DizuzBlueMoon> {
protected:
    void SetUp() override { PlayTheForm("Boss_DizuzBlueMoon", "Blue Moon"); }
    void WakeIt() {
        StepSafelyUntil([&] { return form->bossActivated; }, 600);
        ASSERT_TRUE(form->bossActivated);
    }
    float Water() const { return form->waterFront->object->Position().y; }
};

// One round: the water rises, it dashes once, the water falls, it dashes across and back, guards and leaps
// home. The water stands still until the attack's first second is out, and is dry before the fight.
TEST_F(DizuzBlueMoonTest, ItRaisesTheWaterDashesLowersItAndDashesTwice) {
    EXPECT_EQ(form->waterFront->activationMode, NEVER_ACTIVE);
    WakeIt();
    EXPECT_EQ(form->waterFront->activationMode, ALWAYS_ACTIVE);
    std::vector<std::string> order;
    std::vector<float> waterAfter;
    HXObjectState last = form->state;
    StepSafelyUntil(
        [&] {
            if (form->state != last) {
                if (last == &DizuzBlueMoon::State_Waterfall) waterAfter.push_back(Water());
                if (form->state == &DizuzBlueMoon::State_Waterfall) order.emplace_back("waterfall");
                if (form->state == &DizuzBlueMoon::State_BoostOnce) order.emplace_back("once");
                if (form->state == &DizuzBlueMoon::State_Boost) order.emplace_back("twice");
                if (form->state == &DizuzForm::State_Jumping && last == &DizuzBlueMoon::State_Boost)
                    order.emplace_back("home");
                last = form->state;
            }
            return order.size() >= 6;
        },
        6000);
    EXPECT_EQ(order,
              (std::vector<std::string>{"waterfall", "once", "waterfall", "twice", "home", "waterfall"}));
    ASSERT_GE(waterAfter.size(), 2u);
    EXPECT_NEAR(waterAfter[0], form->waterHeightHigh, 2);
    EXPECT_NEAR(waterAfter[1], form->waterHeightLow, 2);
}

// A waterfall rises from far under the floor: from the tick it sets off, a sign on the floor marks where it
// will break through, for as long as it takes to reach a standing hero's feet, and stays on while its column
// pours through the floor, until it has risen clear of a hero who leaps there. The sign is as wide as the
// strip in which the column touches a standing hero.
TEST_F(DizuzBlueMoonTest, EachWaterfallIsMarkedWhereItBreaksThroughTheFloorUntilItHasPoured) {
    WakeIt();
    struct Rise {
        int released = -1;
        int arrived = -1;
        int cleared = -1;
        bool markedThroughout = true;
    };
    std::vector<Rise> rises(form->waterfalls.size());
    float narrowest = 1e9f;  ///< Of the signs, beyond the width of their columns.
    int tick = 0;
    StepSafelyUntil(
        [&] {
            ++tick;
            for (size_t i = 0; i < rises.size(); ++i) {
                const SpikeTerrain& fall = *form->waterfalls[i];
                Rise& rise = rises[i];
                if (!fall.object->IsActive() || rise.cleared >= 0) continue;
                const Vec2 at = Vec2(fall.object->Position());
                if (rise.released < 0) rise.released = tick;
                bool marked = false;
                // Where it was put up: near an edge of the view it is held inside it.
                for (const Warning& sign : Warning::Active()) {
                    if (Abs(sign.start.x - at.x) >= 1 || sign.duration <= 0) continue;
                    marked = true;
                    narrowest =
                        Min(narrowest, sign.warningBoxSize.x - (fall.hbTouch.right - fall.hbTouch.left));
                }
                rise.markedThroughout &= marked;
                if (rise.arrived < 0 && at.y + fall.hbTouch.top >= form->FloorY() - 32) rise.arrived = tick;
                if (at.y + fall.hbTouch.bottom >= form->FloorY() + kLeapingHeroHead) rise.cleared = tick;
            }
            return std::ranges::count_if(rises, [](const Rise& r) { return r.cleared >= 0; }) >= 4;
        },
        3000);
    int seen = 0;
    for (const Rise& rise : rises) {
        if (rise.cleared < 0) continue;
        ++seen;
        EXPECT_TRUE(rise.markedThroughout);
        EXPECT_GE(rise.arrived - rise.released, 30) << "too little warning to step aside";
    }
    EXPECT_GE(seen, 4);
    EXPECT_GE(narrowest, 2 * kHeroHalfWidth);
}

// While her waterfalls pour she hangs within a leaping hero's blow, her glow's lower edge under the head of a
// hero at the top of her jump, and none of them rises under her, where that hero leaps to strike: through two
// rounds of her attacks, after her entrance, each dash and her leap home.
TEST_F(DizuzBlueMoonTest, SheHangsWithinALeapsReachAndPoursNoWaterfallUnderHerself) {
    WakeIt();
    int attacks = 0;
    float highest = 0;
    float nearest = 1e9f;
    float pouringFrom = 0;
    HXObjectState last = form->state;
    StepSafelyUntil(
        [&] {
            const bool pouring = form->state == &DizuzBlueMoon::State_Waterfall;
            if (pouring && last != form->state) {
                ++attacks;
                pouringFrom = form->position.x;
            }
            last = form->state;
            if (!pouring || form->sideWaterfalls > 0) return attacks > 6;
            highest = Max(highest, form->position.y + form->hbWeakpoint.bottom - form->FloorY());
            for (const Ref<SpikeTerrain>& fall : form->waterfalls) {
                if (fall->object->IsActive())
                    nearest = Min(nearest, Abs(fall->object->Position().x - pouringFrom));
            }
            return false;
        },
        8000);
    EXPECT_GT(attacks, 6);
    EXPECT_LT(highest, kLeapingHeroHead - 24) << "her glow hangs over a leaping hero's head";
    // Her glow, a hero a blow's length off it, and the column's own half width.
    EXPECT_GE(nearest,
              form->hbWeakpoint.right + kHeroHalfWidth + kBlowLength + form->waterfalls[0]->hbTouch.right)
        << "a waterfall rises where a hero leaps to strike her";
}

// Each pass of a dash, the single one and both of the double, crosses a band on the screen that went up as
// she began to wind up: every tick she dashes she is inside a standing sign at her height, and what she has
// dashed past is in none, so that a hero who leapt her or whom she passed lands clear.
TEST_F(DizuzBlueMoonTest, EveryDashRunsAlongALaneMarkedBeforeItSetsOff) {
    WakeIt();
    const auto inALane = [&](float x) {
        for (const Warning& sign : Warning::Active()) {
            if (sign.snapToParent || sign.duration <= 0) continue;
            const Vec2 at = Vec2(sign.object->Position());
            const Vec2 half = sign.warningBoxSize / 2.0f;
            if (Abs(x - at.x) <= half.x && Abs(form->position.y - at.y) <= half.y) return true;
        }
        return false;
    };
    int tick = 0;
    int windUpFrom = -1;
    int passes = 0;
    float lastX = form->position.x;
    int lastPass = 0;
    HXObjectState last = form->state;
    StepSafelyUntil(
        [&] {
            ++tick;
            const bool dashState =
                form->state == &DizuzBlueMoon::State_BoostOnce || form->state == &DizuzBlueMoon::State_Boost;
            if (dashState && (form->state != last || form->boostPass != lastPass)) windUpFrom = tick;
            const bool dashing = dashState && form->hbBlock.enabled && Abs(form->position.x - lastX) > 17;
            if (dashing && windUpFrom >= 0) {
                EXPECT_GE(tick - windUpFrom, 25) << "a dash set off with too little warning";
                windUpFrom = -1;
                ++passes;
            }
            if (dashing) {
                EXPECT_TRUE(inALane(form->position.x))
                    << "dashing outside a marked lane at x " << form->position.x;
                const float passed =
                    form->position.x - form->Facing() * (form->hbBlock.right + 2 * kHeroHalfWidth);
                if (Abs(passed - lastX) > 0 && Abs(form->position.x - lastX) > 17 && tick - windUpFrom > 0) {
                    EXPECT_FALSE(inALane(passed)) << "the lane stays on behind her at x " << passed;
                }
            }
            last = form->state;
            lastPass = form->boostPass;
            lastX = form->position.x;
            return passes >= 3;
        },
        6000);
    EXPECT_GE(passes, 3);
}

// The big bubbles of her double dash fall on the floor where a hero stands: each is signed there from the
// moment she lets it go, over all the strip where it comes down through the height of a hero who stands or
// leaps there, and it reaches a standing hero's head only half a second later, through three double dashes.
TEST_F(DizuzBlueMoonTest, EachBigBubbleFallsOnlyIntoASignOnTheFloor) {
    WakeIt();
    // Where each sign was put up: near an edge of the view it is held inside it.
    const auto signedAt = [&](float x) {
        for (const Warning& sign : Warning::Active()) {
            const Vec2 at = sign.start;
            const Vec2 half = sign.warningBoxSize / 2.0f;
            if (sign.duration > 0 && Abs(x - at.x) <= half.x - kHeroHalfWidth &&
                Abs(form->FloorY() - at.y) <= half.y)
                return true;
        }
        return false;
    };
    struct Fall {
        int dropped = -1;
        int low = -1;
        bool signedThroughout = true;
    };
    std::map<const ProjectileRocket*, Fall> falls;
    std::vector<Fall> landed;
    int tick = 0;
    int doubles = 0;
    HXObjectState last = form->state;
    StepSafelyUntil(
        [&] {
            ++tick;
            if (form->state == &DizuzBlueMoon::State_Boost && last != form->state) ++doubles;
            last = form->state;
            std::map<const ProjectileRocket*, Fall> now;
            for (ProjectileRocket& bubble : ProjectileRocket::Active()) {
                if (bubble.parentObject.Get() != form.Get()) continue;
                Fall fall = falls.contains(&bubble) ? falls[&bubble] : Fall{.dropped = tick};
                if (bubble.position.y - 16 <= form->FloorY() + kLeapingHeroHead)
                    fall.signedThroughout &= signedAt(bubble.position.x);
                if (bubble.position.y - 16 <= form->FloorY() + 26 && fall.low < 0) fall.low = tick;
                now[&bubble] = fall;
            }
            for (const auto& [bubble, fall] : falls)
                if (!now.contains(bubble) && fall.low >= 0) landed.push_back(fall);
            falls = now;
            return doubles > 2;
        },
        6000);
    ASSERT_GE(landed.size(), 8u);
    for (const Fall& fall : landed) {
        EXPECT_TRUE(fall.signedThroughout) << "a bubble came down outside a sign";
        EXPECT_GE(fall.low - fall.dropped, 30) << "too little warning to step aside";
    }
}

// Her waterfalls raise the flood over where she hovers at the hero's height: her crescent shows as brightly
// in it as out of it, drawn over the water, whose tint would dim it to a pale ring that reads as no opening.
TEST_F(DizuzBlueMoonTest, HerGlowShowsWholeThroughTheFloodSheHoversIn) {
    WakeIt();
    Object& glow = *form->glow;
    StepSafelyUntil([&] {
        return form->state == &DizuzBlueMoon::State_Waterfall && glow.IsActive() &&
               Water() > glow.Position().y + 40;
    });
    ASSERT_GT(Water(), glow.Position().y + 40) << "she never hovered in the flood";
    MeshRenderer& water = *form->waterFront->object->Get<MeshRenderer>();
    // What her glow adds to the picture round it, the water drawn or not.
    const auto glowsBy = [&](bool waterShown) {
        water.SetEnabled(waterShown);
        glow.SetActive(true);
        const Image lit = Screenshot();
        glow.SetActive(false);
        const Image unlit = Screenshot();
        glow.SetActive(true);
        water.SetEnabled(true);
        const Rect view = HXCamera::stageCamera->View();
        const Vec2 at = Vec2(glow.Position());
        int added = 0;
        for (float dy = -24; dy <= 24; dy += 2) {
            for (float dx = -24; dx <= 24; dx += 2) {
                const int x =
                    ToInt((at.x + dx - view.min.x) / view.Size().x * static_cast<float>(lit.Width()));
                const int y =
                    ToInt((view.max.y - at.y - dy) / view.Size().y * static_cast<float>(lit.Height()));
                const Pixel a = lit.At(x, y);
                const Pixel b = unlit.At(x, y);
                added += Abs(a.r - b.r) + Abs(a.g - b.g) + Abs(a.b - b.b);
            }
        }
        return added;
    };
    const int inTheFlood = glowsBy(true);
    const int inTheOpen = glowsBy(false);
    EXPECT_GT(inTheOpen, 0);
    EXPECT_GE(inTheFlood, inTheOpen * 95 / 100) << "the water dims her glow";
}

// Its dash shuts its weak point, hurts a hero it meets for a petal, and ends only 200 from the far bound.
TEST_F(DizuzBlueMoonTest, ItsSingleDashIsShutHurtsByTouchAndEndsNearTheFarEdge) {
    WakeIt();
    StepSafelyUntil(
        [&] { return form->state == &DizuzBlueMoon::State_BoostOnce && form->timers.move >= 0.5f; });
    EXPECT_FALSE(form->hbWeakpoint.enabled);
    EXPECT_TRUE(form->hbBlock.enabled);
    const float s = form->Facing();
    player->invincibilityTime = 0;
    player->position = form->position + Vec2(30 * s, 0);
    const float before = player->healthDamage;
    form->PlayerCheck();
    EXPECT_FLOAT_EQ(player->healthDamage, before + 1);

    float lastX = form->position.x;
    StepSafelyUntil(
        [&] {
            if (form->state != &DizuzBlueMoon::State_BoostOnce) return true;
            lastX = form->position.x;
            return false;
        },
        600);
    const float edge = s > 0 ? form->maxX - DizuzBlueMoon::kDashEdge : form->minX + DizuzBlueMoon::kDashEdge;
    EXPECT_TRUE(s > 0 ? lastX > edge : lastX < edge);
    EXPECT_TRUE(form->hbWeakpoint.enabled);
}

TEST_F(DizuzBlueMoonTest, WornDownTwoAttacksInThreeSweepAcrossOnTheirSides) {
    WakeIt();
    form->health = form->desperationAttackHealth;
    form->flinch.From(form->health);
    const HXHitBox upright = form->waterfalls[0]->hbTouch;
    std::vector<int> sides;
    std::vector<bool> transposed;
    for (int i = 0; i < 3; ++i) {
        form->SetWaterfallPosition(form->start.x);
        sides.push_back(form->sideWaterfalls);
        transposed.push_back(form->waterfalls[0]->hbTouch.top == upright.right);
    }
    EXPECT_EQ(sides, (std::vector<int>{1, 2, 0}));
    EXPECT_EQ(transposed, (std::vector<bool>{true, true, false}));
}

// Worn down, a waterfall on its side sweeps the arena at its height: from the tick it sets off until it has
// left, a lane at that height marks all of the arena it has yet to cross, the column itself too, and none of
// what it has passed, so that a hero behind it, or who has leapt it, stands clear. One that passes under the
// floor or over a leap is not signed.
TEST_F(DizuzBlueMoonTest, WornDownEachSweepingWaterfallIsSignedAlongTheWayItHasYetToGo) {
    WakeIt();
    form->health = form->desperationAttackHealth;
    form->flinch.From(form->health);
    const float arenaFrom = form->minX - 300;
    const float arenaTo = form->maxX + 300;
    // The sign put up for a column whose band is [low, high]: a lane centred on that band.
    const auto laneOf = [&](float low, float high) -> const Warning* {
        for (const Warning& sign : Warning::Active()) {
            if (sign.duration > 0 && Abs(sign.start.y - (low + high) / 2) < 0.5f &&
                Abs(sign.warningBoxSize.y - (high - low)) < 0.5f)
                return &sign;
        }
        return nullptr;
    };
    const auto covers = [](const Warning& sign, float x) {
        return Abs(x - sign.start.x) <= sign.warningBoxSize.x / 2;
    };
    int sweeps = 0;
    int signedTicks = 0;
    std::vector<bool> wasActive(form->waterfalls.size());
    StepSafelyUntil(
        [&] {
            for (size_t i = 0; i < form->waterfalls.size(); ++i) {
                const SpikeTerrain& fall = *form->waterfalls[i];
                const bool active = fall.object->IsActive() && fall.object->Angle() != 0;
                const bool released = active && !wasActive[i];
                wasActive[i] = active;
                if (!active) continue;
                const Vec2 at = Vec2(fall.object->Position());
                const HXHitBox& box = fall.hbTouch;
                const float low = at.y + box.bottom;
                const float high = at.y + box.top;
                const bool leftward = fall.object->Angle() < 180;
                const float front = Clamp(at.x + (leftward ? box.left : box.right), arenaFrom, arenaTo);
                const float back = Clamp(at.x + (leftward ? box.right : box.left), arenaFrom, arenaTo);
                const Warning* lane = laneOf(low, high);
                const bool reaches = high >= form->FloorY() - 32 && low <= form->FloorY() + kLeapingHeroHead;
                if (!reaches) {
                    EXPECT_EQ(lane, nullptr) << "a sign for a column that touches no one";
                    continue;
                }
                if (released) ++sweeps;
                if (front == back) continue;
                ++signedTicks;
                if (!lane) {
                    ADD_FAILURE() << "a sweeping column at height " << at.y - form->FloorY()
                                  << " with no sign, at x " << at.x;
                    continue;
                }
                EXPECT_TRUE(covers(*lane, front) && covers(*lane, back))
                    << "the column sweeps outside its lane";
                EXPECT_TRUE(covers(*lane, leftward ? arenaFrom + 1 : arenaTo - 1)) << "the lane stops short";
                const float passed = back + (leftward ? 1 : -1) * (2 * kHeroHalfWidth + 4);
                if (passed > arenaFrom && passed < arenaTo) {
                    EXPECT_FALSE(covers(*lane, passed)) << "the lane stays on where the column has passed";
                }
            }
            return sweeps >= 6;
        },
        6000);
    EXPECT_GE(sweeps, 6);
    EXPECT_GT(signedTicks, 100);
}

// Worn down, no waterfall sweeps across at the height of her glow: a hero who strikes it, from below or at a
// blow's length, stands in no lane, and no lane's red lies over it; the others still sweep the floor and a
// leap's height, under their lanes.
TEST_F(DizuzBlueMoonTest, WornDownNoSweepingWaterfallCrossesHerGlow) {
    WakeIt();
    form->health = form->desperationAttackHealth;
    form->flinch.From(form->health);
    const HXHitBox& column = form->waterfalls[0]->hbTouch;
    const auto laneOverGlow = [&] {
        const Vec2 glow = Vec2(form->glow->Position());
        for (const Warning& sign : Warning::Active()) {
            const bool lane = Abs(sign.warningBoxSize.y - (column.top - column.bottom)) < 0.5f;
            if (sign.duration <= 0 || sign.parentObject.Get() != form->object || !lane) continue;
            const Vec2 at = Vec2(sign.object->Position());
            const Vec2 half = sign.warningBoxSize / 2.0f + Vec2(kBlowLength, kHeroHalfWidth);
            if (Abs(glow.x - at.x) <= half.x && Abs(glow.y - at.y) <= half.y) return true;
        }
        return false;
    };
    int sweepingTicks = 0;
    int threatening = 0;
    int overGlow = 0;
    int sweepAttacks = 0;
    HXObjectState was = form->state;
    StepSafelyUntil(
        [&] {
            const bool sweeping = form->state == &DizuzBlueMoon::State_Waterfall && form->sideWaterfalls > 0;
            if (sweeping && form->state != was) ++sweepAttacks;
            was = form->state;
            if (!sweeping) return sweepAttacks >= 4;
            ++sweepingTicks;
            for (const Ref<SpikeTerrain>& fall : form->waterfalls) {
                if (!fall->object->IsActive()) continue;
                const float y = fall->object->Position().y;
                threatening += y + fall->hbTouch.top >= form->FloorY() - 32 &&
                               y + fall->hbTouch.bottom <= form->FloorY() + kLeapingHeroHead;
            }
            overGlow += form->glow->IsActive() && laneOverGlow();
            return false;
        },
        9000);
    ASSERT_GE(sweepAttacks, 4);
    EXPECT_GT(threatening, 300) << "ticks of sweeping columns that meet a hero, over " << sweepingTicks;
    EXPECT_EQ(overGlow, 0) << "ticks of a lane over her glow, of " << sweepingTicks;
}

// A dash sets off only once her waterfalls have poured: when its lane goes up no column still rises through
// the height of a hero, standing or leaping, so that a hero who leaps out of the lane or runs from it meets
// none; she waits beside the hero meanwhile.
TEST_F(DizuzBlueMoonTest, SheDashesOnlyOnceHerWaterfallsHaveRisenClearOfAHero) {
    WakeIt();
    const auto pouring = [&] {
        int n = 0;
        for (const Ref<SpikeTerrain>& fall : form->waterfalls) {
            if (!fall->object->IsActive() || fall->object->Angle() != 0) continue;
            const float y = fall->object->Position().y;
            n += y + fall->hbTouch.top >= form->FloorY() - 32 &&
                 y + fall->hbTouch.bottom <= form->FloorY() + kLeapingHeroHead;
        }
        return n;
    };
    int dashes = 0;
    std::vector<int> pouringAtDash;
    HXObjectState was = form->state;
    StepSafelyUntil(
        [&] {
            const bool windingUp = (form->state == &DizuzBlueMoon::State_BoostOnce ||
                                    form->state == &DizuzBlueMoon::State_Boost) &&
                                   was != form->state;
            was = form->state;
            if (windingUp) {
                ++dashes;
                pouringAtDash.push_back(pouring());
            }
            return dashes >= 6;
        },
        9000);
    ASSERT_GE(dashes, 6);
    EXPECT_EQ(pouringAtDash, std::vector<int>(pouringAtDash.size(), 0))
        << "columns pouring as each dash set off";
}

// Beaten, the water drains to its low level over 35 ticks, then goes, and the hero is let out of it.
TEST_F(DizuzBlueMoonTest, BeatenItDrainsTheWater) {
    WakeIt();
    StepSafelyUntil([&] {
        return form->state == &DizuzBlueMoon::State_Waterfall && Water() > form->waterHeightLow + 40;
    });
    form->health = 0;
    StepSafelyUntil([&] { return form->state == &BossBase::State_Death; }, 5);
    StepSafelyUntil([&] { return form->genericTimer >= 71; }, 600);
    EXPECT_NEAR(Water(), form->waterHeightLow, 0.5f);
    EXPECT_EQ(form->waterFront->activationMode, NEVER_ACTIVE);
    EXPECT_FALSE(player->targetWaterSurface);
}

// Fought alone, the stage's music is her own, faded by the boss's alert as she comes: she starts it again,
// and it plays on through the fight.
TEST_F(DizuzBlueMoonTest, FoughtAloneHerMusicPlaysOnPastTheAlertsFade) {
    ASSERT_EQ(HXAudio::GetCurrentMusic(), form->bgmBoss);
    HXAudio::FadeMusic();
    WakeIt();
    int frames = 0;
    StepSafelyUntil([&] { return ++frames > 900; }, 1000);
    EXPECT_TRUE(HXAudio::IsMusicGoingOn(form->bgmBoss));
}

}  // namespace
}  // namespace headlong
