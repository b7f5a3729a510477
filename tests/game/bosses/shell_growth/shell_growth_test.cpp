#include <algorithm>
#include <array>
#include <deque>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/physics/casts.hpp"
#include "engine/physics/collider.hpp"
#include "game/bosses/shell_growth/shell_growth.hpp"
#include "game/bosses/shell_growth/shellvitate.hpp"
#include "game/gimmicks/spawners/beacon.hpp"
#include "game/gimmicks/zones/hx_conveyor.hpp"
#include "game/hud/boss/hx_boss_hud.hpp"
#include "game/hud/notices/warning.hpp"
#include "game/items/effects/hit_sparks.hpp"
#include "game/items/endings/item_star_card.hpp"
#include "game/items/projectiles/projectile_basic.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/camera/hx_camera_hotspot.hpp"
#include "game/runtime/damage/boss_weakpoint.hpp"
#include "game/runtime/stage/stage_time.hpp"
#include "support/player_test.hpp"
#include "support/signs.hpp"
#include "support/test_striker.hpp"

namespace headlong {
namespace {

/// The lagoon arena, with the hero held still on the boardwalk wherever a test puts it.
class ShellGrowthTest : public PlayerTest {
protected:
    void SetUp() override {
        PlayIn("Boss_ShellGrowth", HXCharacterID::ZERIV);
        boss = FindObject<ShellGrowth>("ShellGrowth", Inactive::Include);
        centre = boss->arenaCenter->object->Position().x;
    }

    /// Steps with the hero unhurt and standing at `x`.
    void StepAt(float x, int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            player->position.x = x;
            player->health = player->healthMax;
            player->invincibilityTime = Max(player->invincibilityTime, 2.0f);
            Step();
        }
    }
    bool WakesFor(float offset) {
        const float x = boss->position.x + offset;
        for (int i = 0; i < 4 && !boss->bossActivated; ++i) StepAt(x);
        return boss->bossActivated;
    }
    void StartTheFight() { ASSERT_TRUE(WakesFor(300)); }

    /// Steps, the hero waiting in the arena, until `done`.
    void FightUntil(const std::function<bool()>& done, int limit = 2400) {
        StepUntil(
            [&] {
                player->position.x = centre - 250;
                player->health = player->healthMax;
                player->invincibilityTime = Max(player->invincibilityTime, 2.0f);
                return done();
            },
            limit);
    }

    Ref<ShellGrowth> boss;
    float centre = 0;
};

TEST_F(ShellGrowthTest, ItWakesOnlyForAPlayerBetween80And800ToItsRightAndLeapsHigh) {
    // Without the arena's seal and its hold on the view, so that the hero can stand 800 and more to its
    // right.
    HXStage::DestroyStageObject(FindObject<Beacon>("Lagoon Gate", Inactive::Include));
    boss->arenaCenter->SetEnabled(false);
    Step();
    for (const float offset : {800.0f, 900.0f, -20.0f, 80.0f}) {
        EXPECT_FALSE(WakesFor(offset)) << offset;
    }
    ASSERT_TRUE(WakesFor(81));
    EXPECT_EQ(boss->state, &ShellGrowth::State_Intro);
    EXPECT_EQ(boss->velocity, Vec2(18, 15));
    StepAt(boss->position.x + 81);
    EXPECT_FLOAT_EQ(boss->velocity.y, 15 - 0.33f);
    // Later falls, after a jump, are gentler.
    FightUntil(
        [&] { return !boss->firstJump && boss->state == &ShellGrowth::State_Intro && !boss->underwater; });
    const float before = boss->velocity.y;
    StepAt(centre - 250);
    EXPECT_NEAR(boss->velocity.y, before - 0.15f, 1e-4f);
}

TEST_F(ShellGrowthTest, ItBitesTopJumpRapidJumpTopTop) {
    StartTheFight();
    std::vector<std::string> order;
    HXObjectState last = boss->state;
    FightUntil(
        [&] {
            if (boss->state != last) {
                if (boss->state == &ShellGrowth::State_TopShell) order.emplace_back("top");
                if (boss->state == &ShellGrowth::State_RapidShell) order.emplace_back("rapid");
                if (boss->state == &ShellGrowth::State_Intro && last == &ShellGrowth::State_SelectAttack)
                    order.emplace_back("jump");
                last = boss->state;
            }
            return order.size() >= 6;
        },
        6000);
    EXPECT_EQ(order, (std::vector<std::string>{"top", "jump", "rapid", "jump", "top", "top"}));
}

TEST_F(ShellGrowthTest, TheReefSlides16ATickAndLeavesTheHeroWhereItStood) {
    StartTheFight();
    FightUntil([&] { return boss->scrollTerrainEnabled; }, 3000);
    const Ref<Object> reef = boss->scrollingTerrain;
    // The hero stands on the chase's belt, which carries her back by its own push, the same in every tick.
    std::optional<float> carried;
    for (int i = 0; i < 5; ++i) {
        const float reefX = reef->Position().x;
        const float heroX = player->position.x;
        player->invincibilityTime = 2;
        Step();
        EXPECT_FLOAT_EQ(reef->Position().x, reefX - 16);
        const float moved = player->position.x - heroX;
        EXPECT_LT(Abs(moved), 1);
        if (carried) {
            EXPECT_NEAR(moved, *carried, 0.01f);
        }
        carried = moved;
    }
    // Each bite puts it back where it began.
    FightUntil([&] { return boss->state == &ShellGrowth::State_OpenShell; }, 3000);
    EXPECT_FLOAT_EQ(reef->Position().x, boss->scrollingTerrainStartX);
    EXPECT_FALSE(boss->scrollTerrainEnabled);
}

TEST_F(ShellGrowthTest, ShutItsPlatesClinkBlowsAwayAndOpenItsLidClangsAndOnlyItsPearlGivesWay) {
    StartTheFight();
    const Ref<TestStriker> striker = Place<TestStriker>("{TestStriker: {}, at: [0, -200]}");
    StepAt(centre - 250);
    ASSERT_TRUE(HXStage::ValidateStageListPos(striker));
    FightUntil([&] { return boss->state == &ShellGrowth::State_SelectAttack; });
    const Ref<BossWeakpoint> pearl = boss->childWeakpoint;
    const Vec2 plating{-30, 0};  // clear of the pearl, inside the body's box

    // Shut, its plates turn a blow or a freeze away, with a clink.
    for (const Hit& hit : {Hit{.damage = 20, .invincibility = 10}, Hit{.freezeTime = 300}}) {
        soundsPlayed.clear();
        boss->invincibility = 0;
        striker->Strike(boss->position + plating, hit);
        StepAt(centre - 250);
        EXPECT_EQ(striker->lastResult, BLOCKED);
        EXPECT_EQ(std::ranges::count(soundsPlayed, "Block"), 1);
        EXPECT_FLOAT_EQ(boss->health, boss->startHealth);
        EXPECT_FALSE(boss->frozen);
    }

    // The closed shell's pearl turns a blow.
    striker->Strike(Vec2(pearl->object->Position()), 20);
    StepAt(centre - 250);
    EXPECT_EQ(striker->lastResult, BLOCKED);
    EXPECT_FLOAT_EQ(boss->health, boss->startHealth);

    // Open, the pearl passes what it loses on to the machine, and blows on the body meet nothing; one on
    // the top half, as it sails over the planks, clangs off it in a spark.
    FightUntil([&] { return boss->state == &ShellGrowth::State_TopShell && boss->currentTooth > 0; });
    boss->invincibility = 0;
    striker->Strike(boss->position + plating, 20);
    StepAt(centre - 250);
    EXPECT_TRUE(striker->armed);
    soundsPlayed.clear();
    const int sparks = CountActive<HitBlock>();
    striker->Strike(Vec2(boss->topBase->Position()) + Vec2(20, 10), 20);
    StepAt(centre - 250);
    EXPECT_EQ(striker->lastResult, BLOCKED);
    EXPECT_EQ(std::ranges::count(soundsPlayed, "Shell Clang"), 1);
    EXPECT_GT(CountActive<HitBlock>(), sparks);
    EXPECT_FLOAT_EQ(boss->health, boss->startHealth);
    boss->invincibility = 0;
    pearl->invincibility = 0;
    striker->Strike(Vec2(pearl->object->Position()), 20);
    StepAt(centre - 250);
    EXPECT_EQ(striker->lastResult, DAMAGED);
    EXPECT_FLOAT_EQ(boss->health, boss->startHealth - 20);
}

/// Whether a sign stands over the planks at `x`.
bool SignedOver(float x, float deck) {
    for (const Warning& sign : Warning::Active()) {
        const Vec2 half = sign.warningBoxSize / 2.0f;
        if (Abs(sign.position.x - x) <= half.x && Abs(sign.position.y - (deck + 16)) <= half.y) return true;
    }
    return false;
}

// Every tooth of a bite, from above or below, leaves under a sign that stands where it crosses the planks,
// and the sign stands until the tooth has gone by a hero there: a tooth from below takes half a second to
// come up through the planks, and its sign went while it was still to come.
TEST_F(ShellGrowthTest, EachToothOfABiteLeavesUnderASignOverThePlanksThatStandsUntilItHasGoneBy) {
    StartTheFight();
    const float deck = FindObject("Boardwalk", Inactive::Include)->Position().y;
    constexpr float kHero = 70;  ///< Of a hero standing on the planks, over them.
    std::set<const ProjectileBasic*> seen;
    int down = 0, up = 0, crossing = 0;
    FightUntil(
        [&] {
            for (ProjectileBasic& tooth : ProjectileBasic::Active()) {
                if (tooth.parentObject.Get() != boss.Get()) continue;
                const char* half = tooth.velocity.y < 0 ? "a top" : "a bottom";
                if (tooth.position.y > deck && tooth.position.y < deck + kHero) {
                    ++crossing;
                    EXPECT_TRUE(SignedOver(tooth.position.x, deck))
                        << half << " tooth crossed a hero's height at " << tooth.position.x << " unsigned";
                }
                if (!seen.insert(&tooth).second) continue;
                (tooth.velocity.y < 0 ? down : up) += 1;
                EXPECT_TRUE(SignedOver(tooth.position.x, deck))
                    << half << " tooth at " << tooth.position.x << " left unsigned";
            }
            return down >= 6 && up >= 6;
        },
        6000);
    EXPECT_GE(down, 6);
    EXPECT_GE(up, 6);
    EXPECT_GT(crossing, 20);
}

// In every bite a half is on its way as it lets go of a tooth: from above the top half sails on, from below
// the body comes after it, and in the rapid bite each is drawn to where the hero stood at its turn. A hero
// who sees the sign has a quarter of a second before each tooth to step clear, since the sign already covers
// where the tooth will leave, not only where its half is on the way there.
TEST_F(ShellGrowthTest, EachToothOfEveryBiteLeavesWhereItsSignStoodAQuarterOfASecondBefore) {
    StartTheFight();
    const float deck = FindObject("Boardwalk", Inactive::Include)->Position().y;
    constexpr int kAhead = 15;
    const auto bite = [&](HXObjectState state, const char* name) {
        // Each tick's signs over the planks: their middle and half width.
        std::deque<std::vector<Vec2>> signs;
        int teeth = 0, tick = 0;
        FightUntil([&] { return boss->state == state; }, 3000);
        ASSERT_EQ(boss->state, state) << name;
        int top = boss->currentTooth, bottom = boss->currentToothB;
        while (boss->state == state && tick < 1200) {
            // The hero keeps moving between two spots, so that each turn of the rapid bite aims elsewhere.
            StepAt(centre - (tick / 50 % 2 ? 120 : 260));
            ++tick;
            // The teeth that left this tick, from where they were on their half.
            std::vector<float> left;
            const bool fromBelow = state == &ShellGrowth::State_BottomShell;
            for (; top < boss->currentTooth; ++top)
                left.push_back((fromBelow ? boss->bottomShellTeeth : boss->topShellTeeth)[top]->Position().x);
            for (; bottom < boss->currentToothB; ++bottom)
                left.push_back(boss->bottomShellTeeth[bottom]->Position().x);
            for (const float x : left) {
                ++teeth;
                if (signs.size() < kAhead) continue;
                const bool signed_ =
                    std::ranges::any_of(signs.front(), [&](Vec2 sign) { return Abs(sign.x - x) <= sign.y; });
                EXPECT_TRUE(signed_) << "in the " << name << " bite a tooth at " << x << " was unsigned "
                                     << kAhead << " ticks before";
            }
            std::vector<Vec2> now;
            for (const Warning& sign : Warning::Active()) {
                if (Abs(sign.position.y - (deck + 16)) <= sign.warningBoxSize.y / 2)
                    now.push_back({sign.position.x, sign.warningBoxSize.x / 2});
            }
            signs.push_back(now);
            if (signs.size() > kAhead) signs.pop_front();
        }
        EXPECT_GE(teeth, 4) << name;
    };
    bite(&ShellGrowth::State_TopShell, "top");
    bite(&ShellGrowth::State_BottomShell, "bottom");
    bite(&ShellGrowth::State_RapidShell, "rapid");
}

// Wherever a tooth of any bite meets a hero standing on the planks, a sign has stood over her there for the
// 0.8 s that a player takes to see it and step out, though she moves about between the rapid bite's turns; in
// the bites from above and below, whose signs stand still, a clear spot is a step away; and she is drawn over
// the signs, not hidden under their red.
TEST_F(ShellGrowthTest, WhereverAToothMeetsAHeroOnThePlanksItsSignStoodThere0Point8SecondsBefore) {
    StartTheFight();
    const float deck = FindObject("Boardwalk", Inactive::Include)->Position().y;
    constexpr float kSeeAndStep = 48;               ///< Ticks.
    constexpr float kStep = 32;                     ///< Pixels.
    constexpr float kHalfWidth = 12, kHeight = 58;  ///< Of a hero standing there.
    const HXCamera& view = *HXCamera::stageCamera;
    struct Spot {
        float x;
        int signedSince = -1;  ///< The tick from which a sign has covered it without a break.
    };
    std::vector<Spot> spots;
    for (float x = view.left + 16; x < view.right - 16; x += 4) spots.push_back({x});
    std::map<std::string, float> shortest;
    std::map<std::string, int> teeth;
    std::set<std::pair<const ProjectileBasic*, int>> met;  ///< A tooth and the spot it has met.
    std::map<const ProjectileBasic*, std::string> biteOf;
    std::set<const ProjectileBasic*> wasFlying;
    float farthest = 0;  ///< From the hero under a sign to the nearest clear spot.
    int overHeroes = 0;  ///< Ticks of signs drawn over the heroes.
    int tick = 0;
    FightUntil(
        [&] {
            ++tick;
            player->position.x = centre - (tick / 150 % 3 == 0 ? 260 : tick / 150 % 3 == 1 ? 120 : 30);
            const std::vector<Rect> signs = SignsShown();
            // The hero stands in them often, and must still be seen inside them.
            for (const Warning& sign : Warning::Active()) {
                if (sign.parentObject.Get() == boss->object && !sign.underHeroes) ++overHeroes;
            }
            const char* bite = boss->state == &ShellGrowth::State_TopShell      ? "top"
                               : boss->state == &ShellGrowth::State_BottomShell ? "bottom"
                               : boss->state == &ShellGrowth::State_RapidShell  ? "rapid"
                                                                                : "other";
            std::vector<float> clear;
            for (Spot& spot : spots) {
                const bool covered = std::ranges::any_of(signs, [&](const Rect& sign) {
                    return sign.Contains({spot.x, deck + kHeight / 2});
                });
                spot.signedSince = covered ? (spot.signedSince < 0 ? tick : spot.signedSince) : -1;
                if (!covered) clear.push_back(spot.x);
            }
            // In a bite from above or below, where the signs stand still, a hero in one is a step from a
            // clear spot on the planks.
            if (std::string(bite) == "top" || std::string(bite) == "bottom") {
                const Vec2 at{player->position.x, deck + kHeight / 2};
                if (std::ranges::any_of(signs, [&](const Rect& sign) { return sign.Contains(at); })) {
                    float way = 1e9f;
                    for (const float x : clear) way = Min(way, Abs(x - at.x));
                    farthest = Max(farthest, way);
                }
            }
            std::set<const ProjectileBasic*> flying;
            for (ProjectileBasic& tooth : ProjectileBasic::Active()) {
                if (tooth.parentObject.Get() != boss.Get()) continue;
                flying.insert(&tooth);
                // A pooled shot that was not flying a tick ago is a new tooth.
                if (!wasFlying.contains(&tooth)) {
                    biteOf[&tooth] = bite;
                    ++teeth[bite];
                    std::erase_if(met, [&](const auto& each) { return each.first == &tooth; });
                }
                const float w = Max(Abs(tooth.hbTouch.left), Abs(tooth.hbTouch.right));
                const float h = Max(Abs(tooth.hbTouch.top), Abs(tooth.hbTouch.bottom));
                const Rect box{tooth.position - Vec2(w, h), tooth.position + Vec2(w, h)};
                for (int i = 0; i < static_cast<int>(spots.size()); ++i) {
                    const Rect hero{{spots[i].x - kHalfWidth, deck},
                                    {spots[i].x + kHalfWidth, deck + kHeight}};
                    if (!box.Overlaps(hero) || !met.insert({&tooth, i}).second) continue;
                    const float lead = spots[i].signedSince < 0 ? 0 : tick - spots[i].signedSince;
                    auto& least = shortest.try_emplace(biteOf[&tooth], 1e9f).first->second;
                    least = Min(least, lead);
                }
            }
            wasFlying = flying;
            return teeth["rapid"] >= 18 && teeth["top"] >= 10 && teeth["bottom"] >= 8;
        },
        9000);
    for (const char* bite : {"top", "bottom", "rapid"}) {
        EXPECT_GE(teeth[bite], 8) << bite;
        EXPECT_GE(shortest[bite], kSeeAndStep)
            << "in the " << bite << " bite a tooth met a spot that its sign had covered " << shortest[bite]
            << " ticks before";
    }
    EXPECT_LE(farthest, kStep) << "in a bite from above or below a hero in a sign was far from a clear spot";
    EXPECT_EQ(overHeroes, 0) << "its signs hid the hero standing in them";
}

// From the moment the reef sets off, a sign stands still over the whole stretch of planks that the shell's
// leap crosses at a hero's height or a jump's, coming up through them and down again ahead, until it is back
// in the water; and up to the top of its arc, so that a hero who jumps inside the stretch is never in reach
// of its body above the sign, nor one who jumps beside it. It begins close behind the shell, leaving room to
// stand clear on the shore side.
TEST_F(ShellGrowthTest, ItsLeapIsSignedOverTheWholeStretchItCrossesFromTheMomentTheReefSetsOff) {
    StartTheFight();
    const float deck = FindObject("Boardwalk", Inactive::Include)->Position().y;
    FightUntil([&] { return boss->scrollTerrainEnabled; }, 3000);
    ASSERT_TRUE(boss->scrollTerrainEnabled);
    // The sign that stands over the planks where it is as the reef sets off.
    Ref<Warning> sign;
    for (Warning& each : Warning::Active()) {
        const Vec2 reach = each.warningBoxSize / 2.0f;
        if (Abs(each.position.x - boss->position.x) <= reach.x &&
            Abs(each.position.y - (deck + 16)) <= reach.y)
            sign = &each;
    }
    ASSERT_TRUE(sign) << "no sign as the reef sets off";
    const Vec2 at = sign->position, half = sign->warningBoxSize / 2.0f;
    // Where its body crosses, from the planks to over a hero who jumps there, it stays a hero's half width
    // inside the sign, so that one whose middle stands outside it is never touched.
    constexpr float kJumped = 150, kHeroHalfWidth = 12;
    // On the shore side there is room for a bike to stand clear of it, and a step more.
    EXPECT_GE(at.x - half.x - HXCamera::stageCamera->left, 56) << "no room behind the sign";
    int ticks = 0, crossing = 0;
    float highest = deck;
    bool left = false;  // the water
    FightUntil(
        [&] {
            ++ticks;
            const float bottom = boss->position.y + boss->hbBlock.bottom;
            const float top = boss->position.y + boss->hbBlock.top;
            if (boss->state == &ShellGrowth::State_Intro && !boss->underwater) left = true;
            if (left && boss->underwater) return true;
            if (top > deck) {
                highest = Max(highest, top);
                EXPECT_LE(top, at.y + half.y) << "its body rises out of the top of the sign";
            }
            if (top <= deck || bottom >= deck + kJumped) return false;
            ++crossing;
            EXPECT_TRUE(sign->object->IsActiveInScene() && sign->position == at) << "the sign moved or went";
            EXPECT_GE(boss->position.x + boss->hbBlock.left - kHeroHalfWidth, at.x - half.x)
                << "crossing behind the sign";
            EXPECT_LE(boss->position.x + boss->hbBlock.right + kHeroHalfWidth, at.x + half.x)
                << "crossing ahead of the sign";
            return false;
        },
        900);
    EXPECT_TRUE(left && boss->underwater) << "it never leapt";
    EXPECT_GT(highest, deck + 120) << "it never leapt high over the planks";
    EXPECT_GT(crossing, 20);
    EXPECT_GE(ticks - crossing, 20) << "too soon to step away";
}

// Its bite from below carries it far across to the seal, where a hero who followed its pearl stands: the reef
// waits until it has drifted back to rest, so that each leap sets off from its place left of the middle, with
// room on the shore side to step clear of the sign.
TEST_F(ShellGrowthTest, EachLeapSetsOffFromItsRestLeftOfTheMiddleWhereverItsBiteEnded) {
    StartTheFight();
    std::vector<float> from;
    float furthest = 0;
    bool climbing = false;
    FightUntil(
        [&] {
            furthest = Max(furthest, boss->position.x);
            const bool now = boss->velocity == Vec2(3.5f, 9);
            if (now && !climbing) from.push_back(boss->position.x);
            climbing = now;
            return from.size() >= 3;
        },
        9000);
    ASSERT_GE(from.size(), 3u);
    EXPECT_GT(furthest, centre) << "no bite carried it past the middle";
    for (const float x : from)
        EXPECT_LT(x, centre - ShellGrowth::kRestLeftOfCentre + 80) << "leapt from there";
}

// Open, its pearl stays just under the planks through every bite, from above, from below and the rapid one,
// within a blow's reach of a hero standing there, though its body sinks to bite from below.
TEST_F(ShellGrowthTest, OpenItsPearlStaysWithinReachOfThePlanksInEveryBite) {
    StartTheFight();
    const float deck = FindObject("Boardwalk", Inactive::Include)->Position().y;
    std::set<std::string> bites;
    float lowest = 0;
    FightUntil(
        [&] {
            const Ref<BossWeakpoint> pearl = boss->childWeakpoint;
            if (!pearl->hbWeakpoint.enabled) return false;
            if (boss->state == &ShellGrowth::State_TopShell) bites.insert("top");
            if (boss->state == &ShellGrowth::State_BottomShell) bites.insert("bottom");
            if (boss->state == &ShellGrowth::State_RapidShell) bites.insert("rapid");
            lowest = Min(lowest, pearl->object->Position().y - deck);
            return bites.size() == 3;
        },
        6000);
    EXPECT_EQ(bites.size(), 3u);
    EXPECT_GT(lowest, -30) << "sunk out of reach under the planks";
}

// A hero who stands on the planks beside the open pearl and strikes, as a newcomer does, lands her blows in
// every bite: from above, from below, and the rapid one, whose body sinks lowest; on foot with her whip, and
// on the bike, whose jab is held higher off the planks.
class ShellGrowthStruckBy : public ShellGrowthTest, public testing::WithParamInterface<HXCharacterID> {
protected:
    void SetUp() override {
        PlayIn("Boss_ShellGrowth", GetParam());
        boss = FindObject<ShellGrowth>("ShellGrowth", Inactive::Include);
        centre = boss->arenaCenter->object->Position().x;
    }
};

TEST_P(ShellGrowthStruckBy, BlowsFromThePlanksBesideItsOpenPearlLandInEveryBite) {
    StartTheFight();
    std::map<std::string, float> lost;
    float health = boss->health;
    int tick = 0;
    StepUntil(
        [&] {
            KeepTheHeroAlive();
            const Ref<BossWeakpoint> pearl = boss->childWeakpoint;
            const float px = pearl->object->Position().x;
            // She keeps to its shoreward side, facing it, as a hero who came from the rocks.
            const float off = px - player->position.x;
            SetHeld(kRight, off > 44 || tick % 12 == 11);
            SetHeld(kLeft, off < 28);
            SetHeld(kAttack, tick % 12 < 6);
            ++tick;
            const char* bite = boss->state == &ShellGrowth::State_TopShell      ? "top"
                               : boss->state == &ShellGrowth::State_BottomShell ? "bottom"
                               : boss->state == &ShellGrowth::State_RapidShell  ? "rapid"
                                                                                : nullptr;
            if (bite) lost[bite] += health - boss->health;
            health = boss->health;
            return lost["top"] > 0 && lost["bottom"] > 0 && lost["rapid"] > 0;
        },
        6000);
    EXPECT_GT(lost["top"], 0);
    EXPECT_GT(lost["bottom"], 0);
    EXPECT_GT(lost["rapid"], 0) << "sunk for the rapid bite, its pearl is out of a blow's reach";
}

// Open, its pearl stands a little over the planks, so that a jab from the bike, which rides higher than a
// hero on foot strikes, meets it as a whip does: a hero who keeps to its side and strikes as each blow ends
// lands at least every other blow in the bite from above and in the rapid one, which wait where they bite.
TEST_P(ShellGrowthStruckBy, MostBlowsBesideItsOpenPearlLandInTheBitesThatHoldStill) {
    StartTheFight();
    std::map<std::string, int> swings, landed;
    float health = boss->health;
    int tick = 0;
    const char* struck = nullptr;  ///< The bite of the swing under way, while the pearl could take it.
    StepUntil(
        [&] {
            KeepTheHeroAlive();
            const Ref<BossWeakpoint> pearl = boss->childWeakpoint;
            const float off = pearl->object->Position().x - player->position.x;
            SetHeld(kRight, off > 44 || tick % 12 == 11);
            SetHeld(kLeft, off < 28);
            SetHeld(kAttack, tick % 12 < 6);
            const char* bite = boss->state == &ShellGrowth::State_TopShell     ? "top"
                               : boss->state == &ShellGrowth::State_RapidShell ? "rapid"
                                                                               : nullptr;
            // A swing counts where the pearl could take it, out of the invincibility of the last blow.
            if (tick % 12 == 0) {
                struck = pearl->hbWeakpoint.enabled && pearl->invincibility <= 0 ? bite : nullptr;
                if (struck) ++swings[struck];
            }
            if (struck && health > boss->health) {
                ++landed[struck];
                struck = nullptr;
            }
            health = boss->health;
            ++tick;
            return boss->IsDown() || (swings["top"] >= 8 && swings["rapid"] >= 8);
        },
        12000);
    for (const char* bite : {"top", "rapid"}) {
        EXPECT_GE(swings[bite], 2) << bite;
        EXPECT_GE(landed[bite] * 2, swings[bite])
            << "in its " << bite << " bite " << landed[bite] << " of " << swings[bite] << " blows landed";
    }
}

INSTANTIATE_TEST_SUITE_P(OnFootAndOnTheBike, ShellGrowthStruckBy,
                         testing::Values(HXCharacterID::ZERIV, HXCharacterID::DIZIRADAV));

TEST_F(ShellGrowthTest, TheTopHalfDropsItsFirstToothAfter40TicksAndSailsTo460) {
    StartTheFight();
    FightUntil([&] { return boss->state == &ShellGrowth::State_TopShell; });
    int ticks = 0;
    while (boss->currentTooth == 0 && ticks < 100) {
        StepAt(centre - 250);
        ++ticks;
    }
    EXPECT_EQ(ticks, 41);
    EXPECT_FALSE(boss->topShellTeeth[0]->IsActive());
    int falling = 0;
    for (const ProjectileBasic& tooth : ProjectileBasic::Active()) {
        if (tooth.parentObject == boss && tooth.velocity == Vec2(0, -5) && tooth.explodeTimer == 60)
            ++falling;
    }
    EXPECT_EQ(falling, 1);
    const float x = boss->topOffset.x;
    StepAt(centre - 250);
    EXPECT_FLOAT_EQ(boss->topOffset.x, x + 4);
    FightUntil([&] { return boss->state != &ShellGrowth::State_TopShell; });
    EXPECT_EQ(boss->state, &ShellGrowth::State_BottomShell);
    EXPECT_GE(boss->topOffset.x, 460);
}

// A hero who only runs on is held at the seal in sight of the shell, which comes to rest and bites; once it
// has gone the seal bursts and the card beyond it can be taken.
TEST_F(ShellGrowthTest, ASealHoldsARunningHeroInSightOfTheShellUntilItHasGone) {
    const Ref<Object> seal = FindObject("Lagoon Gate", Inactive::Include);
    ASSERT_TRUE(seal);
    Hold(kRight);
    float furthest = 0;
    int bites = 0, afloat = 0, seen = 0;
    HXObjectState last = boss->state;
    for (int i = 0; i < 2400; ++i) {
        player->health = player->healthMax;
        player->invincibilityTime = Max(player->invincibilityTime, 2.0f);
        Step();
        furthest = Max(furthest, player->position.x);
        if (boss->state != last && boss->state == &ShellGrowth::State_OpenShell) ++bites;
        last = boss->state;
        if (boss->state != &ShellGrowth::State_SelectAttack || boss->velocity.x != 0) continue;
        const HXCamera& view = *HXCamera::stageCamera;
        ++afloat;
        if (boss->position.x > view.left && boss->position.x < view.right) ++seen;
    }
    EXPECT_LT(furthest, seal->Position().x);
    EXPECT_GE(bites, 2);
    ASSERT_GT(afloat, 0);
    EXPECT_EQ(seen, afloat) << "resting out of the hero's sight";

    boss->health = 0;
    StepUntil([] { return CountActive<ItemStarCard>() > 0; }, 600);
    Ref<ItemStarCard> card;
    for (ItemStarCard& out : ItemStarCard::Active()) card = &out;
    ASSERT_TRUE(card);
    StepUntil([&] { return !seal->IsActiveInScene(); }, 900);
    EXPECT_GE(StepUntil([&] { return card->IsCollected(); }, 600), 0) << "the card was never reached";
}

// The bike rides up walls, and with its nitro it went up the shore's rocks and over them into the lagoon
// beyond, out of the fight: a ledge over the planks stops it.
class ShellLagoonBikeTest : public PlayerTest {};

// At either end of the planks: the shore's rocks and the seal.
TEST_F(ShellLagoonBikeTest, ABikeThatRidesUpEitherEndWithItsNitroStaysInTheFight) {
    PlayIn("Boss_ShellGrowth", HXCharacterID::DIZIRADAV);
    const float seal = FindObject("Lagoon Gate", Inactive::Include)->Position().x;
    for (const bool left : {true, false}) {
        const KeyCode away = left ? kRight : kLeft, toward = left ? kLeft : kRight;
        ReleaseAll();
        Hold(away);
        Step(left ? 200 : 100);
        Release(away);
        Hold(toward);
        float furthestLeft = 1e9f, furthestRight = -1e9f, highest = -1e9f;
        for (int i = 0; i < 300; ++i) {
            KeepTheHeroAlive();
            SetHeld(kGuard, i < 60);
            const float x = player->position.x;
            SetHeld(kJump, (left ? x < 1775 : x > seal - 95) && i / 6 % 2 == 0);
            Step();
            furthestLeft = Min(furthestLeft, player->position.x);
            furthestRight = Max(furthestRight, player->position.x);
            highest = Max(highest, player->position.y);
        }
        EXPECT_GE(furthestLeft, 1680) << "over the rocks";
        EXPECT_LT(furthestRight, seal) << "over the seal";
        EXPECT_LT(highest, -328) << (left ? "up the rocks" : "up the seal");
    }
}

// The bike rides walls, down as well as up: leapt at the shore's rocks and turned back to the fight, it rode
// down their face, through the planks and the lagoon, and fell out of the fight, a life lost and the fight
// begun again. Under the planks the face gives way to rock level with them, onto which a bike turns.
TEST_F(ShellLagoonBikeTest, ABikeThatLeapsAtEitherEndAndTurnsBackOnItsFaceStaysOnThePlanks) {
    for (const bool left : {true, false}) {
        for (const int runUp : {20, 30, 40}) {
            PlayIn("Boss_ShellGrowth", HXCharacterID::DIZIRADAV);
            const float deck = FindObject("Boardwalk", Inactive::Include)->Position().y;
            const float seal = FindObject("Lagoon Gate", Inactive::Include)->Position().x;
            const KeyCode toward = left ? kLeft : kRight;
            Step(120);
            player->position.x = left ? 1960 : seal - 300;
            Step(10);
            Hold(toward);
            Step(runUp);
            Hold(kJump);
            float lowest = 1e9f;
            bool onTheFace = false;
            for (int i = 0; i < 240; ++i) {
                KeepTheHeroAlive();
                SetHeld(kJump, i < 16);
                // Once on the face it turns back to the fight.
                onTheFace = onTheFace || (player->onGround && player->groundAngle != 0);
                SetHeld(toward, !onTheFace);
                SetHeld(left ? kRight : kLeft, onTheFace);
                Step();
                lowest = Min(lowest, player->position.y - deck);
            }
            ReleaseAll();
            EXPECT_GT(lowest, -10) << (left ? "down the rocks" : "down the seal") << ", run-up " << runUp;
            EXPECT_FALSE(player->IsKOd());
        }
    }
}

// A bike that follows the open pearl through the bite from below, striking it, as a newcomer does, stays on
// the planks: the bite ends short of the seal, and pushed on after the pearl the bike no longer rides up the
// seal's face and out of the fight while the pearl lies open below.
TEST_F(ShellLagoonBikeTest, ABikeThatFollowsThePearlThroughTheBiteFromBelowStaysOnThePlanks) {
    PlayIn("Boss_ShellGrowth", HXCharacterID::DIZIRADAV);
    const Ref<ShellGrowth> boss = FindObject<ShellGrowth>("ShellGrowth", Inactive::Include);
    const float deck = FindObject("Boardwalk", Inactive::Include)->Position().y;
    const float seal = FindObject("Lagoon Gate", Inactive::Include)->Position().x;
    const float centre = boss->arenaCenter->object->Position().x;
    Hold(kRight);
    ASSERT_TRUE(AwaitItsFight(*boss, 600));
    ReleaseAll();
    int bites = 0, tick = 0;
    float highest = -1e9f, nearestTheSeal = 1e9f;
    bool following = false;
    StepUntil(
        [&] {
            KeepTheHeroAlive();
            const bool open = boss->childWeakpoint->hbWeakpoint.enabled;
            if (boss->state == &ShellGrowth::State_BottomShell && !following) ++bites;
            following = boss->state == &ShellGrowth::State_BottomShell ||
                        (following && boss->state == &ShellGrowth::State_CloseShell);
            const float off = boss->childWeakpoint->object->Position().x - player->position.x;
            SetHeld(kRight, following ? off > 40 : player->position.x < centre - 100);
            SetHeld(kLeft, following ? off < 24 : player->position.x > centre - 60);
            SetHeld(kAttack, following && open && tick % 12 < 6);
            ++tick;
            if (following) {
                highest = Max(highest, player->position.y - deck);
                if (open)
                    nearestTheSeal = Min(nearestTheSeal, seal - boss->childWeakpoint->object->Position().x);
            }
            return bites == 2 && boss->state == &ShellGrowth::State_SelectAttack;
        },
        6000);
    EXPECT_EQ(bites, 2);
    EXPECT_LT(highest, 100) << "it rode up the seal after the pearl";
    EXPECT_GT(nearestTheSeal, 70) << "its pearl lay open against the seal";
}

TEST_F(ShellGrowthTest, BeatenItLeavesItsCard235TicksLaterAndStopsTheChase) {
    StartTheFight();
    FightUntil([&] { return boss->state == &ShellGrowth::State_TopShell; });
    boss->health = 0;
    StepAt(centre - 250);
    ASSERT_EQ(boss->state, &BossBase::State_Death);
    float ticks = 0;
    StepUntil(
        [&] {
            player->invincibilityTime = 2;
            ticks += HXStage::deltaTime;
            return CountActive<ItemStarCard>() > 0;
        },
        600);
    EXPECT_NEAR(ticks, 235, 1.5f);
    for (const ItemStarCard& card : ItemStarCard::Active()) {
        EXPECT_EQ(card.targetPosition, Vec2(centre + 600, boss->arenaCenter->object->Position().y));
    }
    const Ref<HXCameraHotspot> arena = boss->arenaCenter;
    const Ref<HXConveyor> belt = boss->conveyor;
    StepUntil([&] { return !boss || !boss->object->IsActiveInScene(); }, 60);
    EXPECT_FALSE(arena->IsEnabled());
    EXPECT_FALSE(arena->right);
    EXPECT_EQ(belt->activationMode, NEVER_ACTIVE);
}

// Its pearl holds more health than the shell, so that every blow there tells; the blow that knocks the shell
// out through it takes it to nothing, and no lower once it is down, whatever the pearl had left.
TEST_F(ShellGrowthTest, KnockedOutThroughItsPearlItsHealthGoesNoLowerThanTheLastBlowTookIt) {
    StartTheFight();
    FightUntil([&] { return boss->state == &ShellGrowth::State_TopShell; });
    ASSERT_GT(boss->childWeakpoint->health, boss->health + 100);
    boss->health = 1;
    int tick = 0;
    StepUntil(
        [&] {
            KeepTheHeroAlive();
            const float off = boss->childWeakpoint->object->Position().x - player->position.x;
            SetHeld(kRight, off > 44);
            SetHeld(kLeft, off < 28);
            SetHeld(kAttack, tick++ % 12 < 6);
            return boss->health <= 0;
        },
        600);
    // What the knock-out blow left it, as the blow lands.
    const float down = boss->health;
    ASSERT_LE(down, 0) << "the blow never landed";
    ReleaseAll();
    float lowest = down;
    for (int i = 0; i < 120; ++i) {
        KeepTheHeroAlive();
        Step();
        lowest = Min(lowest, boss->health);
    }
    EXPECT_EQ(lowest, down) << "its pearl went on passing on what it had left";
}

/// The gully, with its hovering twin.
class ShellvitateTest : public PlayerTest {
protected:
    void SetUp() override {
        PlayIn("Boss_Shellvitate", HXCharacterID::ZERIV);
        boss = FindObject<Shellvitate>("Shellvitate", Inactive::Include);
        player->position.x = boss->start.x - 300;
        StepUntil([&] { return boss->state == &Shellvitate::State_SelectAttack; }, 60);
    }
    void Hold(Vec2 at, int frames) {
        for (int i = 0; i < frames; ++i) {
            player->position = at;
            player->invincibilityTime = 2;
            Step();
        }
    }

    Ref<Shellvitate> boss;
};

TEST_F(ShellvitateTest, ItTurnsOnlyPast20PixelsAndIsDrawnBackToTheEdgeOfItsBox) {
    boss->moveSpeed = {0, 0};
    const float x = boss->position.x;
    boss->direction = FACING_LEFT;
    Hold({x + 20, boss->position.y}, 1);
    EXPECT_EQ(boss->direction, FACING_LEFT);
    Hold({x + 21, boss->position.y}, 1);
    EXPECT_EQ(boss->direction, FACING_RIGHT);

    // Outside its box it heads for the edge, whichever side the hero is on.
    boss->moveSpeed = {2.5f, 0};
    boss->position.x = boss->start.x + boss->moveRange.x + 50;
    boss->velocity.x = 0;
    Hold({boss->start.x + 2000, boss->position.y}, 1);
    EXPECT_LT(boss->velocity.x, 0);
}

TEST_F(ShellvitateTest, ItBitesOnlyAHeroNearAndLevelAndFlinchesEvery25WithoutSlowingTheGame) {
    const float floorY = player->position.y;
    Hold({boss->position.x - 100, floorY + 400}, 300);
    EXPECT_EQ(boss->state, &Shellvitate::State_SelectAttack);
    int frames = 0;
    while (boss->state != &Shellvitate::State_OpenShell && frames < 400) {
        Hold({boss->position.x - 100, floorY}, 1);
        ++frames;
    }
    EXPECT_EQ(boss->state, &Shellvitate::State_OpenShell);
    EXPECT_EQ(boss->activationMode, ALWAYS_ACTIVE);

    boss->health = boss->startHealth - 30;
    Hold({boss->position.x - 100, floorY}, 3);
    EXPECT_EQ(boss->flinch.next, boss->startHealth - 50);
    boss->health = 0;
    Hold({boss->position.x - 100, floorY}, 1);
    ASSERT_EQ(boss->state, &BossBase::State_Death);
    EXPECT_FALSE(boss->slowMotion.request);
    EXPECT_FLOAT_EQ(HXStage::deltaTime, 1);
}

TEST_F(ShellvitateTest, EachHalfOfItsBiteWaitsUnderASignWhereTheHeroStoodBeforeItSetsOff) {
    const float floorY = player->position.y;
    int frames = 0;
    while (boss->state != &Shellvitate::State_RapidShell && frames++ < 600)
        Hold({boss->position.x - 100, floorY}, 1);
    ASSERT_EQ(boss->state, &Shellvitate::State_RapidShell);

    // The top half is warned of first, then the body, each time where the hero stood.
    for (const bool body : {false, true}) {
        const Vec2 hero{boss->position.x - 150 - (body ? 60.0f : 0.0f), floorY};
        const auto signs = [] {
            int count = 0;
            for ([[maybe_unused]] const Warning& sign : Warning::Active()) ++count;
            return count;
        };
        const auto before = signs();
        frames = 0;
        while (signs() == before && frames++ < 60) Hold(hero, 1);
        ASSERT_GT(signs(), before) << (body ? "body" : "top half");
        float& target = body ? boss->targetXBottom : boss->targetXTop;
        const float held = target;
        Hold(hero, 18);
        EXPECT_EQ(target, held) << "still under its sign";
        Hold(hero, 2);
        EXPECT_EQ(target, hero.x);
        EXPECT_EQ(boss->currentYHeight, hero.y);
    }
}

// Its body drops straight through whatever is under it as it opens: a sign stands over the column it sweeps
// from the moment it starts.
TEST_F(ShellvitateTest, ItsDropAsItOpensIsSignedUnderItForTheWholeDrop) {
    const float floorY = player->position.y;
    std::vector<Ref<Warning>> before;
    int frames = 0;
    while (boss->state != &Shellvitate::State_OpenShell && frames++ < 600) {
        before.clear();
        for (Warning& sign : Warning::Active()) before.push_back(&sign);
        Hold({boss->position.x - 100, floorY}, 1);
    }
    ASSERT_EQ(boss->state, &Shellvitate::State_OpenShell);
    Ref<Warning> drop;
    for (Warning& sign : Warning::Active()) {
        if (std::find(before.begin(), before.end(), Ref<Warning>(&sign)) == before.end()) drop = &sign;
    }
    ASSERT_TRUE(drop) << "no sign as it starts to drop";
    const Vec2 half = drop->warningBoxSize / 2.0f;
    const Vec2 at = drop->position;
    const auto under = [&] {
        const float bottom = boss->position.y + boss->hbBlock.bottom;
        return boss->position.x + boss->hbBlock.left >= at.x - half.x - 1 &&
               boss->position.x + boss->hbBlock.right <= at.x + half.x + 1 && bottom >= at.y - half.y - 1 &&
               bottom <= at.y + half.y + 1;
    };
    for (; frames < 700; ++frames) {
        EXPECT_TRUE(under()) << "its block's floor left the sign";
        Hold({boss->position.x - 100, floorY}, 1);
        if (boss->state != &Shellvitate::State_OpenShell) break;
        EXPECT_TRUE(drop->object->IsActiveInScene()) << "the sign went before the drop ended";
    }
    EXPECT_EQ(boss->state, &Shellvitate::State_RapidShell);
    EXPECT_TRUE(under()) << "where the drop ended";
}

// A hero on the bridge over it, who struck its pearl through the bite, meets its body coming up through the
// planks only under a sign: after its signed drop it holds its depth until a half sets off, and at the end it
// waits under the sign of its rise before it goes up.
TEST_F(ShellvitateTest, ItsBodyComesUpThroughTheBridgeOnlyUnderASign) {
    const float deck = FindObject("Bridge", Inactive::Include)->Position().y;
    const float floorY = player->position.y;
    int frames = 0;
    while (boss->state != &Shellvitate::State_OpenShell && frames++ < 600)
        Hold({boss->position.x - 100, floorY}, 1);
    ASSERT_EQ(boss->state, &Shellvitate::State_OpenShell);
    const auto signed_ = [&](float left, float right, float bottom, float top) {
        for (const Warning& sign : Warning::Active()) {
            const Vec2 half = sign.warningBoxSize / 2.0f;
            if (left >= sign.position.x - half.x - 1 && right <= sign.position.x + half.x + 1 &&
                bottom >= sign.position.y - half.y - 1 && top <= sign.position.y + half.y + 1)
                return true;
        }
        return false;
    };
    int up = 0, waited = 0;
    bool closed = false;
    for (; frames < 1500 && !(closed && boss->state == &Shellvitate::State_SelectAttack); ++frames) {
        const float y = boss->position.y;
        Hold({boss->position.x, floorY}, 1);
        const HXHitBox block = boss->hbBlock.MirroredIf(boss->scale.x < 0);
        const float top = boss->position.y + block.top;
        const bool rising = boss->position.y > y;
        if (boss->state == &Shellvitate::State_CloseShell) {
            closed = true;
            if (!rising && up == 0) ++waited;
        }
        if (!rising || top <= deck) continue;
        ++up;
        const float bottom = Max(deck, boss->position.y + block.bottom);
        EXPECT_TRUE(signed_(boss->position.x + block.left, boss->position.x + block.right, bottom, top))
            << "frame " << frames << ": up through the planks to " << top - deck << " unsigned";
    }
    EXPECT_TRUE(closed);
    EXPECT_GT(up, 0) << "it never came up through the bridge";
    EXPECT_GE(waited, 20) << "it rose as soon as it shut";
}

// In its bite each half is bound for where the hero stands: a hero who jumps at its glowing pearl, as a
// player does, draws its body no higher than the deck she left, and is met only by the pearl and its teeth.
TEST_F(ShellvitateTest, AHeroWhoJumpsInItsBiteDrawsItsBodyNoHigherThanTheDeck) {
    const float deck = FindObject("Bridge", Inactive::Include)->Position().y;
    const float floorY = player->position.y;
    int frames = 0;
    while (boss->state != &Shellvitate::State_RapidShell && frames++ < 600)
        Hold({boss->position.x - 100, floorY}, 1);
    ASSERT_EQ(boss->state, &Shellvitate::State_RapidShell);
    float highest = -1e9f;
    int turns = 0;
    float target = boss->targetXBottom;
    while (boss->state == &Shellvitate::State_RapidShell && frames++ < 1500) {
        player->velocity = {};
        Hold({boss->position.x - 60, deck + 140}, 1);
        ASSERT_FALSE(player->onGround);
        highest = Max(highest, boss->position.y + boss->hbBlock.top);
        if (boss->targetXBottom != target) ++turns, target = boss->targetXBottom;
    }
    EXPECT_GE(turns, 2) << "its body never set off for her";
    EXPECT_LE(highest, deck) << "its body came up out of the bridge after a hero in the air";
}

// Its pearl sits high in its mouth, so that through the bite, with its body sunk under the bridge, the pearl
// stands over the planks, in sight, and a hero who stands there beside it lands blows on it: Zeriv's whip and
// the bike's punch alike.
class ShellvitatePearlTest : public PlayerTest, public testing::WithParamInterface<HXCharacterID> {};

TEST_P(ShellvitatePearlTest, InItsBiteItsPearlStandsOverTheBridgeAndBlowsFromBesideItLand) {
    PlayIn("Boss_Shellvitate", GetParam());
    const Ref<Shellvitate> boss = FindObject<Shellvitate>("Shellvitate", Inactive::Include);
    const float deck = FindObject("Bridge", Inactive::Include)->Position().y;
    float lost = 0, health = boss->health, lowest = 1e9f;
    int tick = 0, biting = 0;
    StepUntil(
        [&] {
            KeepTheHeroAlive();
            const float px = boss->childWeakpoint->object->Position().x;
            // Beside it on the side it came from, facing it, never under it.
            const float off = px - player->position.x;
            SetHeld(kRight, off > 56 || tick % 12 == 11);
            SetHeld(kLeft, off < 36);
            SetHeld(kAttack, tick % 12 < 6);
            ++tick;
            if (boss->state == &Shellvitate::State_RapidShell) {
                // Once its body has sunk to its bite.
                if (++biting > 60) lowest = Min(lowest, boss->childWeakpoint->object->Position().y - deck);
                lost += health - boss->health;
            }
            health = boss->health;
            return lost > 0 && biting > 120;
        },
        2400);
    EXPECT_GT(biting, 120) << "it never bit for long";
    EXPECT_GT(lowest, 0) << "its pearl sank under the planks";
    EXPECT_GT(lost, 0) << "its pearl was out of reach of a blow from the bridge through its bite";
}

INSTANTIATE_TEST_SUITE_P(OnFootAndOnTheBike, ShellvitatePearlTest,
                         testing::Values(HXCharacterID::ZERIV, HXCharacterID::DIZIRADAV));

/// The gully as a stranger meets it, walking right with the hero kept alive.
class ShellGullyTest : public PlayerTest {
protected:
    void SetUp() override {
        PlayIn("Boss_Shellvitate", HXCharacterID::ZERIV);
        boss = FindObject<Shellvitate>("Shellvitate", Inactive::Include);
        floor = FindObject("Floor", Inactive::Include)->Get<Collider>();
        gate = FindObject("Gate", Inactive::Include);
        card = FindObject<ItemStarCard>("ItemStarCard", Inactive::Include);
    }

    void StepAlive() {
        player->health = player->healthMax;
        player->invincibilityTime = Max(player->invincibilityTime, 2.0f);
        Step();
    }

    /// Whether the box of `size` round `centre` lies in the ground.
    bool InTheGround(Vec2 centre, Vec2 size) const {
        std::array<CastHit, 8> hits;
        const int count = Physics::BoxCast(centre, size, 0, {1, 0}, 0, 1u << 8, hits);
        return std::any_of(hits.begin(), hits.begin() + count,
                           [&](const CastHit& hit) { return hit.collider == floor; });
    }
    /// Its body, or its bottom half below it, in the ground.
    bool ShellInTheGround() const {
        return InTheGround(boss->position, {92, 58}) ||
               InTheGround(Vec2(boss->bottomBase->Position()) - Vec2(0, 9), {124, 46});
    }

    Ref<Shellvitate> boss;
    Ref<Collider> floor;
    Ref<Object> gate;
    Ref<ItemStarCard> card;
};

TEST_F(ShellGullyTest, TheGateHoldsTheHeroUntilTheMachineHasGoneAndItsShellNeverMeetsTheGround) {
    Hold(kRight);
    float furthest = 0;
    int bites = 0;
    HXObjectState last = boss->state;
    for (int i = 0; i < 2400; ++i) {
        StepAlive();
        furthest = Max(furthest, player->position.x);
        if (boss->state != last && boss->state == &Shellvitate::State_RapidShell) ++bites;
        last = boss->state;
        ASSERT_FALSE(ShellInTheGround())
            << "frame " << i << " at " << boss->position.x << ", " << boss->position.y;
    }
    EXPECT_GE(bites, 2);
    EXPECT_LT(furthest, gate->Position().x);
    EXPECT_FALSE(card->IsCollected());

    boss->health = 0;
    StepUntil(
        [&] {
            StepAlive();
            return !gate->IsActiveInScene();
        },
        900);
    StepUntil([&] { return card->IsCollected(); }, 600);
    EXPECT_THAT(TakeFaults(), testing::IsEmpty());
}

// The bike rides up walls: with its nitro it went up the gate's face and over it to the card, the machine
// unbeaten. The gate's ledge stops it.
TEST_F(ShellGullyTest, ABikeThatRidesUpTheGateWithItsNitroIsHeldByIt) {
    PlayIn("Boss_Shellvitate", HXCharacterID::DIZIRADAV);
    boss = FindObject<Shellvitate>("Shellvitate", Inactive::Include);
    gate = FindObject("Gate", Inactive::Include);
    boss->moveSpeed = {0, 0};  // Held still, out of the bike's way.
    player->position.x = 1500;
    Hold(kRight);
    float furthest = 0, highest = -1e9f;
    for (int i = 0; i < 300; ++i) {
        KeepTheHeroAlive();
        SetHeld(kGuard, i < 60);
        SetHeld(kJump, player->position.x > 1900 && i / 6 % 2 == 0);
        Step();
        furthest = Max(furthest, player->position.x);
        highest = Max(highest, player->position.y);
    }
    EXPECT_LT(furthest, gate->Position().x) << "over the gate, up to " << highest;
}

class ShellvitateBarTest : public PlayerTest {};

// It fights from the start of the stage, far ahead of the hero, yet its bar stays out of sight until the hero
// first comes near it, and then slides in.
TEST_F(ShellvitateBarTest, StaysHiddenUntilTheHeroFirstComesNear) {
    Play(HXCharacterID::ZERIV, "- {template: Park Shellvitate, name: Shellvitate, at: [4000, -700]}");
    const Ref<Shellvitate> boss = FindObject<Shellvitate>("Shellvitate", Inactive::Include);
    const Ref<HXBossHud> bar = boss->object->Get<HXBossHud>();
    ASSERT_TRUE(bar);
    Step(300);
    EXPECT_EQ(bar->state, HXBossHud::STATE_HIDDEN);
    EXPECT_LT(bar->hudBase->Position().x, -200) << "off the left edge";

    player->position.x = boss->position.x - 300;
    StepUntil([&] { return bar->state == HXBossHud::STATE_NORMAL; }, 120);
    EXPECT_FLOAT_EQ(bar->hudBase->Position().x, 360);
}

}  // namespace
}  // namespace headlong
