#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/animation/animator.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/boss_forms/base/dizuz_lighting.hpp"
#include "game/boss_forms/supermoon/dizuz_supermoon.hpp"
#include "game/boss_forms/supermoon/supermoon_weapons.hpp"
#include "game/hud/notices/warning.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/collision/hx_collision.hpp"
#include "game/runtime/hx_stage.hpp"
#include "support/dizuz_form_fixture.hpp"

namespace headlong {
namespace {

/// The Supermoon's terrace, with the hero kept unhurt at the left of the floor.
class DizuzSupermoonTest : public DizuzFormFixture<DizuzSupermoon> {
protected:
    void SetUp() override { PlayTheForm("Boss_DizuzSupermoon", "Supermoon"); }
    void WakeIt() {
        StepSafelyUntil([&] { return form->state == &DizuzSupermoon::State_Knives; }, 900);
        ASSERT_EQ(form->state, &DizuzSupermoon::State_Knives);
    }
    void WearDown() {
        form->health = form->desperationAttackHealth;
        form->flinch.From(form->health);
    }
    float HurtAt(Vec2 at);
    /// Whether a sign stands on the floor, from under the feet of a hero at `x` up to `height` over it,
    /// spanning her middle and `spare` to either side of it.
    bool SignedUnderFeet(float x, float spare = 0, float height = 0) const {
        const float floor = form->FloorY();
        for (const Warning& sign : Warning::Active()) {
            const Vec2 at = sign.object->Position();
            const Vec2 half = sign.warningBoxSize / 2.0f;
            const bool onTheFloor = Abs(at.y - half.y - floor) < 8 && at.y + half.y >= floor + height;
            if (sign.duration > 0 && onTheFloor && x - spare >= at.x - half.x && x + spare <= at.x + half.x)
                return true;
        }
        return false;
    }
    /// Whether `box`, posed as `blow`, meets a hero at `x` on the floor, or `over` it.
    bool Meets(const BoxPose& blow, const HXHitBox& box, float x, float over = 0) const {
        BoxPose standing = BoxPose::Of(*player);
        standing.position = {x, form->start.y + over};
        return HXCollision::CheckOOBB(blow, box, standing, player->hbTouch);
    }
    static int KnivesOut() {
        int n = 0;
        for (const SupermoonKnife& knife : SupermoonKnife::Active())
            n += knife.state != &SupermoonKnife::State_Idle;
        return n;
    }
};

// One round above the threshold: a ring of four, the first knife thrown 51 ticks after the ring turns and
// the others 18 apart, then a sword at the middle of the arena, and the next round at once, with no cannon.
TEST_F(DizuzSupermoonTest, ARoundThrowsFourKnivesOnTimeThenRidesASwordAtTheMiddle) {
    WakeIt();
    EXPECT_EQ(form->knives.Count(), 4);
    StepSafelyUntil([&] { return form->state == &DizuzSupermoon::State_Float; }, 300);
    ASSERT_EQ(form->state, &DizuzSupermoon::State_Float);
    std::vector<int> throws;
    int tick = -1;  // the first check comes before the first step
    int before = form->knives.Count();
    StepSafelyUntil([&] {
        ++tick;
        if (form->knives.Count() < before) throws.push_back(tick);
        before = form->knives.Count();
        return form->state != &DizuzSupermoon::State_Float;
    });
    EXPECT_EQ(throws, (std::vector<int>{51, 69, 87, 105}));
    EXPECT_EQ(form->state, &DizuzSupermoon::State_MoveToMid);

    StepSafelyUntil([&] { return form->state == &DizuzSupermoon::State_Swords1; }, 200);
    ASSERT_EQ(form->swords.Count(), 1);
    EXPECT_NEAR(form->position.x, 1000, 0.5f);
    EXPECT_FLOAT_EQ(form->currentSwordPosition, 0.7f);
    StepSafelyUntil([&] { return form->state == &DizuzSupermoon::State_Knives; }, 400);
    EXPECT_EQ(form->state, &DizuzSupermoon::State_Knives);
    EXPECT_FALSE(form->cannon);
    ASSERT_EQ(form->swords.Count(), 1);
    EXPECT_TRUE(form->swords[0]->fired);  // its blade is still out as her next round begins
}

// A knife follows the hero with its aim until its flash, half a second before it flies; from then it holds
// on where she stood, under a sign round that place, until it has flown past: a hero who runs out of the
// sign is not hit.
TEST_F(DizuzSupermoonTest, AKnifeHoldsItsAimFromItsFlashUnderASignAndMissesAHeroWhoRunsOut) {
    WakeIt();
    const auto flashed = [] {
        for (SupermoonKnife& knife : SupermoonKnife::Active()) {
            if (knife.state == &SupermoonKnife::State_Aim && knife.warned) return Ref<SupermoonKnife>(&knife);
        }
        return Ref<SupermoonKnife>();
    };
    StepSafelyUntil([&] { return static_cast<bool>(flashed()); }, 400);
    const Ref<SupermoonKnife> knife = flashed();
    ASSERT_TRUE(knife);
    const Vec2 spot = player->position;
    const auto signedAtSpot = [&] { return SignedUnderFeet(spot.x, player->hbTouch.right + 16); };
    // Away from her, out of the sign.
    const float away = form->position.x > spot.x ? -1.0f : 1.0f;
    Hold(away < 0 ? kLeft : kRight);
    int ticks = 0;
    int unsigned_ = 0;
    float nearest = 1e9f;
    float dealt = 0;
    StepUntil(
        [&] {
            const bool flying = knife->state == &SupermoonKnife::State_Yeet;
            const float off = Length(knife->position - spot);
            if (!flying || off < nearest) {  // until it has flown past
                ++ticks;
                unsigned_ += !signedAtSpot();
            }
            if (flying) nearest = Min(nearest, off);
            dealt = Max(dealt, player->healthDamage);
            KeepTheHeroAlive();
            return knife->state == &SupermoonKnife::State_Yeet && knife->position.y < spot.y - 40;
        },
        120);
    Release(away < 0 ? kLeft : kRight);
    EXPECT_LT(nearest, 24) << "it flew at where she stood at its flash";
    EXPECT_GT(Abs(player->position.x - spot.x), 80) << "she ran out of the sign";
    EXPECT_LE(unsigned_, 1) << "of " << ticks << " ticks from its flash until it had passed";
    EXPECT_EQ(dealt, 0);
}

// Her swords fall at the middle, then 0.7 and 0.3 of the arena's span in turn. Above the threshold no cannon
// comes; worn down, it comes after the next sword wherever it fell, and after that every third sword, once
// they have come round to the middle again.
TEST_F(DizuzSupermoonTest, TheCannonComesAtOnceWornDownThenEveryThirdSword) {
    WakeIt();
    std::vector<std::string> seen;
    HXObjectState was = form->state;
    StepSafelyUntil(
        [&] {
            if (form->state != was && form->state == &DizuzSupermoon::State_Swords1) {
                seen.push_back(std::to_string(static_cast<int>(std::lround(form->position.x))));
                if (seen.size() == 2) WearDown();
            }
            if (form->state != was && form->state == &DizuzSupermoon::State_CopeCannon_1)
                seen.push_back("cannon");
            was = form->state;
            return seen.size() == 8;
        },
        12000);
    EXPECT_EQ(seen,
              (std::vector<std::string>{"1000", "1320", "cannon", "1000", "1320", "680", "cannon", "1000"}));
}

// Worn down: six knives; after the sword, the armour folds into the cannon, which fades in, charges, fires
// and goes, and she is open to blows only while it works.
TEST_F(DizuzSupermoonTest, WornDownSheRingsSixKnivesAndFiresHerCannon) {
    WakeIt();
    WearDown();
    StepSafelyUntil([&] { return form->state == &DizuzSupermoon::State_ChooseAttack; }, 1200);
    StepSafelyUntil([&] { return form->state == &DizuzSupermoon::State_Knives; }, 60);
    EXPECT_EQ(form->knives.Count(), 6);
    for (int i = 0; i < 6; ++i) EXPECT_FALSE(form->parts[i + DizuzSupermoon::kKnifePart]->IsEnabled());

    StepSafelyUntil([&] { return form->state == &DizuzSupermoon::State_CopeCannon_2; }, 1500);
    ASSERT_EQ(form->state, &DizuzSupermoon::State_CopeCannon_2);
    EXPECT_TRUE(form->swords.empty());
    EXPECT_TRUE(form->hbBlock.enabled);
    EXPECT_FALSE(form->hbWeakpoint.enabled);
    StepSafelyUntil([&] { return form->state == &DizuzSupermoon::State_CopeCannon_4; }, 600);
    ASSERT_EQ(form->state,
              &DizuzSupermoon::State_CopeCannon_4);  // the clip's event reported the cannon in place
    ASSERT_TRUE(form->cannon);
    EXPECT_TRUE(form->hbWeakpoint.enabled);
    bool fired = false;
    StepSafelyUntil([&] {
        fired = fired || (form->cannon && form->cannon->damage);
        return form->state == &DizuzSupermoon::State_ChooseAttack;
    });
    EXPECT_TRUE(fired);
    EXPECT_FALSE(form->cannon);
    EXPECT_TRUE(form->hbWeakpoint.enabled);
    EXPECT_FALSE(form->hbBlock.enabled);
    EXPECT_FLOAT_EQ(form->lighting->screenDark->color.a, 0);
    EXPECT_TRUE(form->parts[1]->IsEnabled());
}

// The gold flash round her cannon is laid over the whole view, wherever the camera has drawn back to.
TEST_F(DizuzSupermoonTest, TheCannonsFlashCoversTheWholeView) {
    WakeIt();
    WearDown();
    StepSafelyUntil([&] { return form->state == &DizuzSupermoon::State_CopeCannon_3; }, 2500);
    ASSERT_EQ(form->state, &DizuzSupermoon::State_CopeCannon_3);
    const SpriteRenderer& sheet = *form->lighting->screenDark;
    EXPECT_GT(sheet.color.a, 0.5f);
    EXPECT_GT(sheet.color.r, sheet.color.b);
    const Rect view = HXCamera::stageCamera->View();
    const Rect covered = sheet.Bounds();
    EXPECT_TRUE(covered.Contains(view.min) && covered.Contains(view.max))
        << "view " << view.min.x << "," << view.min.y << " to " << view.max.x << "," << view.max.y;
}

// Knocked out in the cannon's flash, every weapon goes, the flash lifts, and no attack step runs after.
TEST_F(DizuzSupermoonTest, AKnockOutEndsEveryWeaponAndLiftsTheFlash) {
    WakeIt();
    WearDown();
    StepSafelyUntil([&] { return form->state == &DizuzSupermoon::State_CopeCannon_3; }, 2500);
    ASSERT_EQ(form->state, &DizuzSupermoon::State_CopeCannon_3);
    ASSERT_GT(form->lighting->screenDark->color.a, 0.5f);
    form->health = 0;
    StepSafelyUntil([&] { return form->state == &BossBase::State_Death; }, 5);
    ASSERT_EQ(form->state, &BossBase::State_Death);
    EXPECT_FALSE(form->cannon);
    EXPECT_TRUE(form->knives.empty());
    EXPECT_TRUE(form->swords.empty());
    EXPECT_EQ(KnivesOut(), 0);
    EXPECT_FLOAT_EQ(form->lighting->screenDark->color.a, 0);
    for (const Ref<Renderer>& part : form->parts) EXPECT_TRUE(part->IsEnabled());
}

// A sword turns to the hero for half a second and homes in for another, under a sign, before its blade
// shoots out; fully out, it holds half a second and draws back, harmless as it goes, so that no blade is
// left lying across the floor under her when her next ring's knives fly.
TEST_F(DizuzSupermoonTest, ASwordAimsForASecondUnderASignThenShootsHoldsAndDrawsBack) {
    WakeIt();
    StepSafelyUntil([&] { return !form->swords.empty() && form->swords[0]->aimed; }, 900);
    ASSERT_FALSE(form->swords.empty());
    const SpawnRef<SupermoonSword> first = form->swords[0];
    // From the tick its aim is fixed until its blade has come through, a sign lies under the feet of a hero
    // standing at the place aimed at, and on either side of her.
    const auto signed_ = [&] { return SignedUnderFeet(first->targetPosition.x, player->hbTouch.right + 16); };
    int aiming = 0;
    int unsigned_ = 0;
    const auto signCheck = [&] {
        const bool through =
            first->fired && first->timer > Length(first->targetPosition - Vec2(first->object->Position()));
        if (first->state == &SupermoonSword::State_Aiming || (first->fired && !through)) {
            ++aiming;
            if (!signed_()) ++unsigned_;
        }
    };
    const int aimFor = StepSafelyUntil(
        [&] {
            signCheck();
            return first->fired;
        },
        200);
    EXPECT_EQ(aimFor, 59);  // sixty ticks, the first of them the one in which she gave the word
    StepSafelyUntil(
        [&] {
            signCheck();
            return first->timer >= first->maxTime;
        },
        200);
    EXPECT_GE(aiming, 30);
    EXPECT_LE(unsigned_, 1) << "of " << aiming
                            << " ticks";  // the sign goes up in the tick after the aim is fixed

    EXPECT_NEAR(StepSafelyUntil([&] { return !first->fired; }, 200), SupermoonSword::kHeldOut, 1);
    StepSafelyUntil([&] { return form->state == &DizuzSupermoon::State_Float; }, 400);
    StepSafelyUntil([&] { return form->knives.Count() < DizuzSupermoon::kKnives; }, 200);
    ASSERT_LT(form->knives.Count(), DizuzSupermoon::kKnives) << "her next ring's first knife has flown";
    EXPECT_FALSE(first) << "its blade has drawn back and gone";
}

// Her blade comes down across the floor at a slant toward where the hero stood, so that it meets a standing
// hero over a long stretch, not only at that place: from its aim until it draws back, wherever on the floor
// it meets one, a sign lies under her feet.
TEST_F(DizuzSupermoonTest, WhereverHerBladeMeetsAStandingHeroASignLiesUnderHerFromItsAim) {
    WakeIt();
    StepSafelyUntil([&] { return !form->swords.empty() && form->swords.back()->aimed; }, 900);
    ASSERT_FALSE(form->swords.empty());
    const Ref<SupermoonSword> sword = form->swords.back().Current();
    StepSafelyUntil([&] { return sword->state == &SupermoonSword::State_Aiming; }, 60);
    std::vector<int> met;
    std::vector<int> unsigned_;
    int fullyOut = 0;
    StepSafelyUntil(
        [&] {
            // The whole reach of the blade, fully out, along its final aim.
            if (sword->state == &SupermoonSword::State_Aiming || sword->fired) {
                HXHitBox full = sword->hbAttack;
                full.top += sword->maxTime - (sword->fired ? sword->timer : 0);
                for (float x = form->minX - 100; x <= form->maxX + 100; x += 8) {
                    if (!Meets(BoxPose::Of(*sword), full, x)) continue;
                    if (sword->fired) met.push_back(static_cast<int>(x));
                    if (!SignedUnderFeet(x)) unsigned_.push_back(static_cast<int>(x));
                }
            }
            fullyOut += sword->fired && sword->timer >= sword->maxTime;
            return sword->state == &SupermoonSword::State_Unswording;
        },
        300);
    ASSERT_GT(fullyOut, 20);
    ASSERT_FALSE(met.empty());
    EXPECT_GT(met.back() - met.front(), 200) << "it comes down at a slant to where she stood";
    EXPECT_TRUE(unsigned_.empty()) << unsigned_.size() << " unsigned, from " << unsigned_.front();
}

// A knife whose aim was fixed on a hero in the air flies on through that place to the floor: a hero who has
// come down under it is met there, and there the sign lies, from its flash until it has gone into the floor.
TEST_F(DizuzSupermoonTest, AKnifeAimedAtAHeroInTheAirIsSignedWhereItComesDownOnTheFloor) {
    WakeIt();
    const auto aiming = [] {
        for (SupermoonKnife& knife : SupermoonKnife::Active()) {
            if (knife.state == &SupermoonKnife::State_Aim) return Ref<SupermoonKnife>(&knife);
        }
        return Ref<SupermoonKnife>();
    };
    StepSafelyUntil([&] { return aiming() && aiming()->timer > 0.3f; }, 400);
    const Ref<SupermoonKnife> knife = aiming();
    ASSERT_TRUE(knife);
    Press(kJump);
    StepSafelyUntil([&] { return knife->warned; }, 60);
    ASSERT_TRUE(knife->warned);
    ASSERT_GT(player->position.y, form->start.y + 30) << "its aim was fixed on her in the air";
    std::vector<int> met;
    std::vector<int> unsigned_;
    StepSafelyUntil(
        [&] {
            if (knife->state == &SupermoonKnife::State_Yeet) {
                // Where it meets a standing hero this tick, or would, over the rest of its flight.
                BoxPose ahead = BoxPose::Of(*knife);
                for (float along = 0; along < 600; along += 8) {
                    const float a = knife->angle * kDegToRad;
                    ahead.position = knife->position - Vec2(std::cos(a), std::sin(a)) * along;
                    for (float x = form->minX - 100; x <= form->maxX + 100; x += 8) {
                        if (!Meets(ahead, knife->hbTouch, x)) continue;
                        met.push_back(static_cast<int>(x));
                        if (!SignedUnderFeet(x)) unsigned_.push_back(static_cast<int>(x));
                    }
                }
            }
            return knife->state == &SupermoonKnife::State_Yeet && knife->position.y < form->FloorY() - 40;
        },
        120);
    ASSERT_FALSE(met.empty()) << "it comes down on the floor";
    EXPECT_TRUE(unsigned_.empty()) << unsigned_.size() << " unsigned, from " << unsigned_.front();
}

// Where a hero is put while a blow is live: so far along it from its root and so far to its side, or, with
// `fromSpot`, so far along the floor from where she stood as it took aim.
struct Placing {
    const char* where;
    float along;
    float across;
    bool hurt;
    bool fromSpot = false;
};

/// The hero put at `at` for one tick, open to blows; the damage that she was dealt in it.
float DizuzSupermoonTest::HurtAt(Vec2 at) {
    player->position = at;
    player->velocity = {};
    player->invincibilityTime = 0;
    player->healthDamage = 0;
    Step();
    const float damage = player->healthDamage;
    player->health = player->healthMax;
    return damage;
}

// Fully out, the blade hurts a hero only where it reaches, by 1: along it from its crossguard, not a hand's
// breadth beside it, nor at its hilt, which lies under her as she rides it, nor across the arena. Guarded,
// it stays out; struck unguarded, by a hero whose guard has worn down to its last 15 ticks too, it draws
// back.
TEST_F(DizuzSupermoonTest, AFullBladeHurtsOnlyWhereItReachesNotAtItsHiltAndAnUnguardedHitDrawsItBack) {
    WakeIt();
    const Vec2 spot = player->position;
    StepSafelyUntil([&] { return !form->swords.empty() && form->swords.back()->timer >= 1000; }, 900);
    ASSERT_FALSE(form->swords.empty());
    const Ref<SupermoonSword> sword = form->swords.back().Current();
    ASSERT_TRUE(sword->fired);
    const Vec2 along{-SinDeg(sword->angle), CosDeg(sword->angle)};
    const Vec2 across{along.y, -along.x};
    const float toSpot = Dot(spot - sword->position, along);
    ASSERT_GT(toSpot, 200);  // it was aimed down at where she stood

    Press(kGuard);
    for (const Placing& p :
         {Placing{"across the arena", 750, 0, false, true}, Placing{"beside it", 200, 70, false},
          Placing{"beside it, the other side", 200, -70, false}, Placing{"on its hilt", 0, 40, false},
          Placing{"on its hilt, the other side", 0, -40, false}, Placing{"at its root", 30, 0, true},
          Placing{"along it", 200, 0, true}, Placing{"where she stood", 0, 0, true, true}}) {
        const Vec2 at =
            p.fromSpot ? spot + Vec2(p.along, 0) : sword->position + along * p.along + across * p.across;
        const float damage = HurtAt(at);
        EXPECT_EQ(damage > 0, p.hurt) << p.where;
        if (p.hurt) {
            EXPECT_FLOAT_EQ(damage, 1) << p.where;
        }
        ASSERT_TRUE(sword->fired) << "guarded, the blade stays out: " << p.where;
    }

    // Her next blade, met as it comes fully out by a hero who raised her guard long enough before.
    StepSafelyUntil([&] { return form->state == &DizuzSupermoon::State_Swords1; }, 900);
    ASSERT_EQ(form->state, &DizuzSupermoon::State_Swords1);
    const Ref<SupermoonSword> second = form->swords.back().Current();
    constexpr float kWornBy = HXPlayer::GUARD_TIME + 1;  // ticks
    StepSafelyUntil(
        [&] { return second->fired && second->timer >= second->maxTime - kWornBy * SupermoonSword::kGrowth; },
        200);
    Press(kGuard);
    StepSafelyUntil([&] { return second->timer >= second->maxTime; }, 60);
    ASSERT_GT(player->guardTime, 0);
    ASSERT_LE(player->guardTime, HXPlayer::GUARD_VULNERABILITY_PERIOD);
    EXPECT_FLOAT_EQ(HurtAt(second->position + Vec2(-SinDeg(second->angle), CosDeg(second->angle)) * 200.0f),
                    1);
    EXPECT_FALSE(second->fired) << "a worn guard is no guard: the blade draws back at once";
}

// Her beam hurts a hero in it, by 1, and nobody beside it or behind the cannon.
TEST_F(DizuzSupermoonTest, HerBeamHurtsOnlyWhoStandsInIt) {
    WakeIt();
    WearDown();
    StepSafelyUntil([&] { return form->cannon && form->cannon->damage; }, 2500);
    ASSERT_TRUE(form->cannon && form->cannon->damage);
    const SupermoonCannon& cannon = *form->cannon;
    const Vec2 along{-CosDeg(cannon.angle), -SinDeg(cannon.angle)};  // its barrel points along its -x
    const Vec2 across{-along.y, along.x};
    for (const Placing& p :
         {Placing{"in it", 400, 0, true}, Placing{"in it, far out", 1200, 10, true},
          Placing{"beside it", 400, 80, false}, Placing{"beside it, the other side", 400, -80, false},
          Placing{"behind the cannon", -200, 0, false}}) {
        const float damage = HurtAt(cannon.position + along * p.along + across * p.across);
        EXPECT_EQ(damage > 0, p.hurt) << p.where;
        if (p.hurt) {
            EXPECT_FLOAT_EQ(damage, 1) << p.where;
        }
    }
}

// From its charge, a sign stands on the floor where her beam will come down to a hero, up to the head of one
// who leaps; it holds still half a second before the beam goes live, and the beam holds that aim, so that
// wherever it meets a hero standing or at the top of a leap the sign has stood since then, and a hero who
// runs on is not caught up by it.
TEST_F(DizuzSupermoonTest, HerBeamMeetsAHeroOnlyWhereItsSignHasStoodHalfASecond) {
    WakeIt();
    WearDown();
    StepSafelyUntil([&] { return form->cannon && form->cannon->state == &SupermoonCannon::State_Charging; },
                    2500);
    ASSERT_TRUE(form->cannon);
    const Ref<SupermoonCannon> cannon = form->cannon.Current();
    constexpr float kLeapt = 150;  // the middle of a hero at the top of her leap, over where she stands
    const auto beamMeets = [&](float x) {
        return Meets(BoxPose::Of(*cannon), cannon->hbAttack, x) ||
               Meets(BoxPose::Of(*cannon), cannon->hbAttack, x, kLeapt);
    };
    const auto signed_ = [&](float x) { return SignedUnderFeet(x, 0, kLeapt + player->hbTouch.top); };
    std::vector<float> signedEarly;  // the places signed half a second before it goes live
    std::vector<int> met;
    std::vector<int> unsigned_;
    int charging = 0;
    int unsignedCharging = 0;
    constexpr float kRunPace = 6;  // px a tick
    const float away = heldAt < form->position.x ? -kRunPace : kRunPace;
    StepSafelyUntil(
        [&] {
            const bool live = cannon->damage;
            // Once it is live the hero runs on, out from under her, as a player does.
            if (live) heldAt = Clamp(heldAt + away, form->minX, form->maxX);
            if (!live && signedEarly.empty() && cannon->state == &SupermoonCannon::State_FirePaused) {
                for (float x = form->minX - 100; x <= form->maxX + 100; x += 8) {
                    if (signed_(x)) signedEarly.push_back(x);
                }
            }
            for (float x = form->minX - 100; x <= form->maxX + 100; x += 8) {
                if (!beamMeets(x)) continue;
                if (!live) {
                    ++charging;
                    unsignedCharging += !signed_(x);
                    continue;
                }
                met.push_back(static_cast<int>(x));
                const bool early = std::ranges::find(signedEarly, x) != signedEarly.end();
                if (!early || !signed_(x)) unsigned_.push_back(static_cast<int>(x));
            }
            return form->state == &DizuzSupermoon::State_CopeCannon_End;
        },
        600);
    ASSERT_EQ(form->state, &DizuzSupermoon::State_CopeCannon_End);
    EXPECT_GT(charging, 0);
    EXPECT_EQ(unsignedCharging, 0) << "of " << charging;
    ASSERT_FALSE(met.empty()) << "it came down on the floor";
    EXPECT_TRUE(unsigned_.empty()) << unsigned_.size() << " unsigned, from " << unsigned_.front();
}

// A hero caught in her beam is struck once and not held in it: she runs out from under it, toward the
// cannon, within her grace.
TEST_F(DizuzSupermoonTest, AHeroCaughtInHerBeamIsStruckOnceAndRunsOutOfIt) {
    WakeIt();
    WearDown();
    StepSafelyUntil([&] { return form->cannon && form->cannon->damage; }, 2500);
    ASSERT_TRUE(form->cannon && form->cannon->damage);
    const float caughtAt = player->position.x;
    player->invincibilityTime = 0;
    Hold(form->position.x > caughtAt ? kRight : kLeft);
    float lost = 0;
    for (int tick = 0; tick < 60; ++tick) {
        Step();
        lost += player->healthMax - player->health;
        player->health = player->healthMax;
    }
    EXPECT_FLOAT_EQ(lost, 1);
    EXPECT_GT(Abs(player->position.x - caughtAt), 150) << "she ran out from under the beam";
}

// A sword that drew back by itself is forgotten, though its pool copy serves again.
TEST_F(DizuzSupermoonTest, ASwordThatEndedItselfIsNotDrivenAgain) {
    WakeIt();
    StepSafelyUntil([&] { return form->state == &DizuzSupermoon::State_Swords1; });
    ASSERT_EQ(form->swords.Count(), 1);
    const Ref<SupermoonSword> sword = form->swords[0].Current();
    sword->Finish();
    StepSafelyUntil([&] { return !form->swords[0]; }, 10);
    EXPECT_FALSE(form->swords[0]);
    const Ref<SupermoonSword> again = SupermoonSword::Spawn(form->position);
    EXPECT_EQ(again, sword);
    EXPECT_FALSE(form->swords[0]);
}

// A cannon handed out again stands still, with no push left from its last beam; its pool holds eight.
TEST_F(DizuzSupermoonTest, AReusedCannonHasNoVelocity) {
    WakeIt();
    const Ref<SupermoonCannon> first = SupermoonCannon::Spawn(form->position);
    ASSERT_TRUE(first);
    first->velocity = {-7, -7};
    first->damage = true;
    first->KillCannon();
    const Ref<SupermoonCannon> again = SupermoonCannon::Spawn(form->position);
    again->PrepareForUse();
    EXPECT_EQ(again->velocity, Vec2());
    EXPECT_FALSE(again->damage);
    std::vector<Ref<SupermoonCannon>> copies;
    for (int i = 0; i < 20; ++i) {
        const Ref<SupermoonCannon> copy = SupermoonCannon::Spawn(form->position);
        if (std::ranges::find(copies, copy) == copies.end()) copies.push_back(copy);
    }
    EXPECT_EQ(copies.size(), 8) << "its pool holds eight";
}

TEST_F(DizuzSupermoonTest, SheAimsAlongEachEighthAndLeavesTheBoundaryAlone) {
    WakeIt();
    struct Case {
        float angle;
        std::string clip;
        HXDirection facing;
    };
    form->state = &DizuzSupermoon::State_CopeCannon_5;  // which plays no clip of its own
    form->direction = FACING_RIGHT;
    for (const Case& c : {Case{-10, "AimUp90", FACING_RIGHT}, Case{45, "AimUp45", FACING_LEFT},
                          Case{180, "AimDown90", FACING_LEFT}, Case{270, "AimStraight", FACING_RIGHT}}) {
        form->Action_AimInDirection(c.angle);
        Step();
        EXPECT_EQ(form->animator->StateName(), c.clip) << c.angle;
        EXPECT_EQ(form->direction, c.facing) << c.angle;
    }
    form->animator->Play("Float");
    Step();
    form->Action_AimInDirection(337.5f);
    Step();
    EXPECT_EQ(form->animator->StateName(), "Float");
}

}  // namespace
}  // namespace headlong
