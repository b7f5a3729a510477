#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <vector>

#include "engine/render/sprite_renderer.hpp"
#include "game/bosses/vorovozov/vorovozov.hpp"
#include "game/bosses/vorovozov/vorovozov_pie_trap.hpp"
#include "game/enemies/pests/toy_decoy.hpp"
#include "game/hud/notices/warning.hpp"
#include "game/items/effects/big_explosion.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/damage/boss_weakpoint.hpp"
#include "support/player_test.hpp"
#include "support/stage_bot.hpp"

namespace headlong {
namespace {

class VorovozovTest : public PlayerTest {
protected:
    void SetUp() override {
        // Her stage between two walls, which her spin bounces off.
        Play(HXCharacterID::ZERIV,
             "- {template: Vorovozov Stage, at: [1400, -340]}\n"
             "- {template: Earth Terrain, each: [[680, -200], [1920, -200]], PathTerrain: {path: 'by 200 0, "
             "fill -900'}}");
        boss = FindObject<Vorovozov>("Vorovozov", Inactive::Include);
        ASSERT_TRUE(boss);
        player->position.x = boss->position.x - 300;
    }

    void StartTheFight() {
        ASSERT_GE(StepUntil([&] { return boss->state == &Vorovozov::State_InAir; }, 400), 0) << "no show";
    }

    /// Pies or toys that are out, rather than parked in their pools.
    template <class Thrown>
    std::vector<Thrown*> Out() {
        std::vector<Thrown*> out;
        for (Thrown& thrown : Thrown::Active()) {
            if (thrown.position.x > 0) out.push_back(&thrown);
        }
        std::ranges::sort(out, [](Thrown* a, Thrown* b) { return Abs(a->velocity.x) < Abs(b->velocity.x); });
        return out;
    }

    Ref<Vorovozov> boss;
};

// Her show lasts 180 ticks, in which a blow on her star does nothing; then she takes off on her first hop.
TEST_F(VorovozovTest, HerShowLasts180TicksAndNothingHurtsHerThrough) {
    ASSERT_GE(StepUntil([&] { return boss->state == &Vorovozov::State_Appear; }, 120), 0) << "she never woke";
    int ticks = 0;
    while (boss->state == &Vorovozov::State_Appear && ticks < 400) {
        boss->childWeakpoint->invincibility = 0;
        Step();
        ++ticks;
        if (boss->state == &Vorovozov::State_Appear) {
            EXPECT_GE(boss->childWeakpoint->invincibility, 4) << "open to blows at " << ticks;
        }
    }
    EXPECT_NEAR(ticks, Vorovozov::kShowTicks, 1);
    EXPECT_EQ(boss->state, &Vorovozov::State_InAir);
    EXPECT_EQ(boss->health, boss->startHealth);
}

// A hop takes 50 ticks and rises 200 above the straight line to the next platform, never the same one.
TEST_F(VorovozovTest, AHopTakes50TicksAndArcs200HighToAnotherPlatform) {
    StartTheFight();
    for (int hop = 0; hop < 3; ++hop) {
        SCOPED_TRACE(hop);
        ASSERT_GE(StepWhile([&] { return boss->state != &Vorovozov::State_Jump; }, 300), 0);
        const int from = boss->nextPlatform;
        ASSERT_GE(StepWhile([&] { return boss->state == &Vorovozov::State_Jump; }, 60), 0);
        const Vec2 start = boss->jumpStart;
        std::vector<std::pair<float, float>> flight;  // progress and height
        // A throw holds the hop where it is, for as long as it lasts.
        while (boss->state == &Vorovozov::State_InAir || boss->state == &Vorovozov::State_Throw) {
            KeepTheHeroAlive();
            if (boss->state == &Vorovozov::State_InAir)
                flight.emplace_back(boss->movementTimer, boss->position.y);
            Step();
            ASSERT_LT(flight.size(), 200u);
        }
        EXPECT_NEAR(flight.size(), Vorovozov::kHopTicks, 1);
        EXPECT_NE(boss->nextPlatform, from);
        float top = 0;
        for (const auto& [t, y] : flight) top = std::max(top, y - (start.y * (1 - t) + boss->position.y * t));
        EXPECT_NEAR(top, Vorovozov::kHopHeight, 1) << "the arc's top";
    }
}

// Facing left the three throws start 14, 26 and 38 to her left, 120 below her, and fly at -6.5, -3.5 and
// -0.5; facing right at 1.5, 4.5 and 7.5. Pies and toys come in turn, the toys' fuses 10 ticks apart.
TEST_F(VorovozovTest, HerThrowsFanOutFromHerHandsPiesAndToysInTurn) {
    StartTheFight();
    struct Case {
        HXDirection facing;
        float offsets[3];
        float speeds[3];
    };
    const Case cases[] = {{FACING_LEFT, {-14, -26, -38}, {-0.5f, -3.5f, -6.5f}},
                          {FACING_RIGHT, {14, 26, 38}, {1.5f, 4.5f, 7.5f}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.facing == FACING_LEFT ? "left" : "right");
        boss->direction = c.facing;
        const Vec2 at = boss->position;
        ASSERT_EQ(boss->objectToThrow, Vorovozov::OBJECT_PIE);
        boss->Action_Throw();
        const std::vector<VorovozovPieTrap*> pies = Out<VorovozovPieTrap>();
        ASSERT_EQ(pies.size(), 3u);
        for (int i = 0; i < 3; ++i) {
            EXPECT_FLOAT_EQ(pies[i]->velocity.x, c.speeds[i]);
            EXPECT_NEAR(pies[i]->position.y, at.y - 120, 0.01f);
        }
        std::vector<float> offsets;
        for (VorovozovPieTrap* pie : pies) offsets.push_back(pie->position.x - at.x);
        std::ranges::sort(offsets, [](float a, float b) { return Abs(a) < Abs(b); });
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(offsets[i], c.offsets[i], 0.01f);
        for (VorovozovPieTrap* pie : pies) pie->Action_Remove();

        ASSERT_EQ(boss->objectToThrow, Vorovozov::OBJECT_TOY);
        boss->Action_Throw();
        const std::vector<ToyDecoy*> toys = Out<ToyDecoy>();
        ASSERT_EQ(toys.size(), 3u);
        std::vector<float> fuses;
        for (ToyDecoy* toy : toys) fuses.push_back(toy->genericTimer);
        std::ranges::sort(fuses);
        EXPECT_EQ(fuses, (std::vector<float>{-20, -10, 0}));
        for (ToyDecoy* toy : toys) HXStage::DestroyStageObject(toy);
        Step(2);
    }
}

// Through a cycle: pies in the hop at 2, a spin after landing at 3, toys in the hop at 5, and the bar at 8,
// after which the counter starts again from -1.
TEST_F(VorovozovTest, ACycleBringsPiesASpinToysAndTheSwingInThatOrder) {
    StartTheFight();
    std::vector<std::pair<std::string, int>> seen;
    HXObjectState last;
    StepWhile(
        [&] {
            if (boss->state != last) {
                last = boss->state;
                if (last == &Vorovozov::State_Throw)
                    seen.emplace_back(boss->objectToThrow == Vorovozov::OBJECT_PIE ? "pies" : "toys",
                                      boss->nextAttack);
                if (last == &Vorovozov::State_Charge) seen.emplace_back("spin", boss->nextAttack);
                if (last == &Vorovozov::State_Hanging) seen.emplace_back("bar", boss->nextAttack);
            }
            return !(last == &Vorovozov::State_Hanging);
        },
        3000);
    const std::vector<std::pair<std::string, int>> expected = {
        {"pies", 2}, {"spin", 3}, {"toys", 5}, {"bar", -1}};
    EXPECT_EQ(seen, expected);
}

// Both throws and the spin are signed on screen while she is in view: a sign on her from the crouch of a hop
// that throws, 40 ticks and more before anything leaves her hands and down as it does; one on the side she
// will roll out to as she curls up, a second before the spin.
TEST_F(VorovozovTest, HerThrowsAndHerSpinAreSignedOnScreenWellBeforeTheyCome) {
    StartTheFight();
    const auto signOnHer = [&] {
        for (const Warning& w : Warning::Active()) {
            if (w.parentObject == boss->object && w.spriteRenderer && w.spriteRenderer->IsEnabled())
                return true;
        }
        return false;
    };
    int signedFor = 0, throws = 0, pies = 0, toys = 0;
    bool spinSigned = false, spun = false;
    HXObjectState last;
    for (int frame = 0; frame < 1200 && !(throws == 2 && spun); ++frame) {
        KeepTheHeroAlive();
        Step();
        const int out = static_cast<int>(Out<VorovozovPieTrap>().size() + Out<ToyDecoy>().size());
        if (out > pies + toys && boss->state == &Vorovozov::State_Throw) {
            ++throws;
            EXPECT_GE(signedFor, 40) << "throw " << throws << " came with too short a sign";
            EXPECT_FALSE(boss->throwSign) << "the sign stays up after the throw";
        }
        pies = static_cast<int>(Out<VorovozovPieTrap>().size());
        toys = static_cast<int>(Out<ToyDecoy>().size());
        signedFor = boss->throwSign && signOnHer() ? signedFor + 1 : 0;
        if (boss->state == &Vorovozov::State_Charge) spinSigned = spinSigned || signOnHer();
        if (boss->state == &Vorovozov::State_TornadoSpin && last == &Vorovozov::State_Charge) {
            spun = true;
            EXPECT_TRUE(spinSigned) << "she rolled out unsigned";
        }
        last = boss->state;
    }
    EXPECT_EQ(throws, 2);
    EXPECT_TRUE(spun);
    EXPECT_LE(CountActive<Warning>(), 2) << "a single sign for each attack";
}

// A hero who jumps at her star from beside her as she dances on her platform, or as she flies over in a hop,
// brushes her head, which sits just over the star: the blow lands on the star, and her head only turns blows
// aside. Only her spin, which comes under a sign, hurts to touch; on the rope her head is tucked away.
TEST_F(VorovozovTest, AHeroWhoJumpsAtHerStarFromBesideHerStrikesItUnhurtByHerHead) {
    StartTheFight();
    ASSERT_GE(StepUntil([&] { return boss->state == &Vorovozov::State_SelectAttack; }, 300), 0);
    ASSERT_EQ(boss->nextAttack % 3, 0) << "a dance with its whole wait";
    // On her platform, her head's edge within reach of the hero's.
    player->position = boss->position + Vec2(-24, -40);
    player->velocity = {};
    player->direction = FACING_RIGHT;
    Step(3);
    ASSERT_TRUE(player->onGround) << "the hero stands on her platform";
    const float heroBefore = player->health;
    const float herBefore = boss->health;
    bool besideHerHead = false;
    Hold(kJump);
    for (int frame = 0; frame < 30; ++frame) {
        if (frame % 8 == 4) Hold(kAttack);
        if (frame % 8 == 6) Release(kAttack);
        Step();
        besideHerHead |= player->position.y > boss->position.y;
    }
    ReleaseAll();
    EXPECT_EQ(boss->state, &Vorovozov::State_SelectAttack) << "still dancing";
    EXPECT_TRUE(besideHerHead) << "the hero never rose beside her head";
    EXPECT_LT(boss->health, herBefore) << "the blow never reached her star";
    EXPECT_EQ(player->health, heroBefore) << "hurt by her head";

    const auto touchHerHead = [&] {
        const float before = player->health;
        for (int i = 0; i < 6; ++i) {
            player->invincibilityTime = 0;
            player->position = boss->position + Vec2(0, 42);
            player->velocity = {};
            Step();
        }
        return player->health < before;
    };
    ASSERT_GE(StepUntil(
                  [&] {
                      KeepTheHeroAlive();
                      return boss->state == &Vorovozov::State_InAir && boss->movementTimer > 0.3f;
                  },
                  300),
              0);
    EXPECT_FALSE(touchHerHead()) << "in a hop";
    ASSERT_GE(StepUntil(
                  [&] {
                      KeepTheHeroAlive();
                      return boss->state == &Vorovozov::State_Swinging;
                  },
                  3000),
              0);
    EXPECT_FALSE(touchHerHead()) << "on the rope";
}

// Her toys run at the hero and go off two seconds after they are thrown, the first setting off the others: a
// sign as wide as each blast stands round each toy for the last of its fuse, so that a hero it chases has
// time to get clear.
TEST_F(VorovozovTest, EachOfHerToysIsSignedTheSizeOfItsBlastBeforeItGoesOff) {
    StartTheFight();
    ASSERT_GE(StepUntil(
                  [&] {
                      KeepTheHeroAlive();
                      return Out<ToyDecoy>().size() == 3;
                  },
                  2000),
              0);
    std::vector<SpawnRef<ToyDecoy>> toys;
    for (ToyDecoy* toy : Out<ToyDecoy>()) toys.emplace_back(toy);
    std::vector<int> signedFor(toys.size(), 0);
    std::vector<int> blastSigned(toys.size(), -1);
    std::vector<bool> blastCovered(toys.size(), false);
    const auto covered = [](Vec2 at, float reach) {
        for (const Warning& sign : Warning::Active()) {
            const Vec2 off = glm::abs(at - sign.position);
            if (!sign.snapToParent && off.x + reach <= sign.warningBoxSize.x / 2 &&
                off.y + reach <= sign.warningBoxSize.y / 2)
                return true;
        }
        return false;
    };
    int blasts = 0;
    for (int frame = 0; frame < 400; ++frame) {
        KeepTheHeroAlive();
        blasts = Max(blasts, CountActive<BigExplosion>());
        std::vector<bool> running;
        for (const SpawnRef<ToyDecoy>& toy : toys)
            running.push_back(toy && toy->state == &ToyDecoy::State_Chase);
        Step();
        for (std::size_t i = 0; i < toys.size(); ++i) {
            if (!running[i] || blastSigned[i] >= 0) continue;
            // Gone off this tick, by its fuse or another's blast: how long had a sign stood round it?
            if (!toys[i] || toys[i]->state != &ToyDecoy::State_Chase) {
                blastSigned[i] = signedFor[i];
                continue;
            }
            signedFor[i] = covered(toys[i]->position, 0) ? signedFor[i] + 1 : 0;
            blastCovered[i] = covered(toys[i]->position, 64);
        }
    }
    for (std::size_t i = 0; i < toys.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_GE(blastSigned[i], 40) << "ticks of a sign round the toy before it went off";
        EXPECT_TRUE(blastCovered[i]) << "its last sign left some of its blast out";
    }
    EXPECT_EQ(blasts, 3) << "the first to go off sets off the others, each in a blast of its own";
}

// A toy that the hero strikes down beside her bursts where it stands and hurts no one: its big blast, which
// would take in the hero who struck it, unsigned, comes only at the end of its fuse.
TEST_F(VorovozovTest, AToyOfHersStruckDownBesideTheHeroBurstsWithoutABlast) {
    StartTheFight();
    ASSERT_GE(StepUntil(
                  [&] {
                      KeepTheHeroAlive();
                      const std::vector<ToyDecoy*> out = Out<ToyDecoy>();
                      return out.size() == 3 &&
                             std::ranges::all_of(out, [](ToyDecoy* toy) { return toy->onGround; });
                  },
                  2000),
              0);
    std::vector<ToyDecoy*> out = Out<ToyDecoy>();
    const SpawnRef<ToyDecoy> toy(out.back());
    for (ToyDecoy* other : out) {
        if (other != toy.Current().Get()) HXStage::DestroyStageObject(other);
    }
    toy->genericTimer = -ToyDecoy::kFuseTicks;  // Its fuse far from its end,
    toy->health = 1;                            // and itself a blow from its end.
    player->position = toy->position + Vec2(-60, 14);
    player->velocity = {};
    Vec2 struckAt;
    for (int frame = 0; frame < 240 && toy; ++frame) {
        // It runs at the hero, who turns to it and strikes.
        player->direction = toy->position.x < player->position.x ? FACING_LEFT : FACING_RIGHT;
        player->invincibilityTime = 30;
        player->healthDamage = 0;
        SetHeld(kAttack, frame % 10 < 3);
        Step();
        if (toy && toy->health <= 0 && struckAt == Vec2()) struckAt = toy->position;
    }
    ReleaseAll();
    ASSERT_FALSE(toy) << "never struck down";
    EXPECT_LT(Distance(struckAt, player->position), 80.0f) << "struck from beside it";
    player->invincibilityTime = 0;
    const float before = player->health;
    int blasts = 0;
    for (int frame = 0; frame < 40; ++frame) {
        Step();
        blasts = Max(blasts, CountActive<BigExplosion>());
    }
    EXPECT_EQ(blasts, 0);
    EXPECT_EQ(player->health, before) << "hurt as the toy burst";
}

// Her spin rolls off her platform and bounces along the floor and off the walls: from her charge a sign runs
// ahead of her over what her next bounce sweeps, down from where she is to the floor, so that a hero standing
// in her way, on a platform or the floor, is under it well before she comes through.
using VorovozovSceneTest = PlayerTest;

TEST_F(VorovozovSceneTest, HerSpinComesThroughAHeroOnlyUnderASignThatStoodAhead) {
    PlayIn("Boss_Vorovozov", HXCharacterID::ZERIV);
    const Ref<Vorovozov> boss = FindFirst<Vorovozov>();
    ASSERT_TRUE(boss);
    player->position = boss->position + Vec2(-300, 40);
    player->velocity = {};
    ASSERT_GE(StepUntil(
                  [&] {
                      KeepTheHeroAlive();
                      return boss->state == &Vorovozov::State_Charge;
                  },
                  2000),
              0);
    const Vec2 standing = player->position;
    ASSERT_TRUE(player->onGround);
    const auto signed_ = [&] {
        for (const Warning& sign : Warning::Active()) {
            const Vec2 off = glm::abs(standing - sign.position);
            if (!sign.snapToParent && off.x <= sign.warningBoxSize.x / 2 &&
                off.y <= sign.warningBoxSize.y / 2)
                return true;
        }
        return false;
    };
    int hits = 0;
    int signedFor = 0;
    const auto spinning = [&] {
        return boss->state == &Vorovozov::State_Charge || boss->state == &Vorovozov::State_TornadoSpin;
    };
    for (int frame = 0; frame < 300 && spinning(); ++frame) {
        const bool hurt = FramesHurtAt(standing, 1) > 0;
        if (hurt && hits++ == 0) {
            EXPECT_GE(signedFor, 20) << "ticks of the sign before her spin came through";
        }
        signedFor = signed_() ? signedFor + 1 : 0;
    }
    EXPECT_GT(hits, 0) << "her spin never came through where the hero stood";
}

// The tell of her spin stands on the screen round her as she curls up, on whichever platform: it ends over
// her floor, clear of the move guide and the boss bar along the screen's foot, where it once ran down under
// them.
TEST_F(VorovozovSceneTest, HerSpinsTellStandsOverHerFloorClearOfTheBossBar) {
    PlayIn("Boss_Vorovozov", HXCharacterID::ZERIV);
    const Ref<Vorovozov> boss = FindFirst<Vorovozov>();
    ASSERT_TRUE(boss);
    int charges = 0;
    float lowest = 1e9f;
    bool wasCharging = false;
    for (int frame = 0; frame < 60 * 150 && charges < 3; ++frame) {
        KeepTheHeroAlive();
        Step();
        const bool charging = boss->state == &Vorovozov::State_Charge;
        charges += charging && !wasCharging;
        wasCharging = charging;
        if (!charging) continue;
        const HXCamera& camera = *HXCamera::stageCamera;
        for (const Warning& tell : Warning::Active()) {
            // A snapped sign stands in the screen's own pixels, from its top left, down into negative y, once
            // it has been laid out, in the frame after it comes up.
            if (!tell.snapToParent || tell.parentObject != boss->object || !tell.spriteRenderer ||
                !tell.spriteRenderer->IsEnabled() || tell.position.y > 0 || tell.position.y < -camera.ySize)
                continue;
            lowest = Min(lowest, tell.position.y - tell.warningBoxSize.y / 2 + camera.ySize);
        }
    }
    ASSERT_EQ(charges, 3);
    ASSERT_LT(lowest, 1e9f) << "no tell stood round her";
    EXPECT_GE(lowest, HXCamera::kOverTheControls) << "rows of the screen between its foot and the bottom";
}

// Her hops to the hang bar rise highest, over the bar itself: the view stays drawn back far enough that her
// head and plume, through a whole cycle, stay clear of the gauges along the top of the screen.
TEST_F(VorovozovSceneTest, HerHeadStaysClearOfTheGaugesUpToHerHopToTheBar) {
    constexpr float kPlumeTop = 104;  ///< Over her middle, as she stands.
    PlayIn("Boss_Vorovozov", HXCharacterID::ZERIV);
    const Ref<Vorovozov> boss = FindFirst<Vorovozov>();
    ASSERT_TRUE(boss);
    float clearest = 1e9f;
    float highest = -1e9f;
    bool atTheBar = false;
    for (int frame = 0; frame < 3000 && !atTheBar; ++frame) {
        KeepTheHeroAlive();
        Step();
        atTheBar = boss->state == &Vorovozov::State_Hanging;
        if (boss->state != &Vorovozov::State_InAir && boss->state != &Vorovozov::State_Throw) continue;
        const HXCamera& camera = *HXCamera::stageCamera;
        const float top = boss->position.y + kPlumeTop;
        highest = Max(highest, top);
        clearest = Min(clearest, (camera.top - top) / camera.zoom);
    }
    ASSERT_TRUE(atTheBar) << "she never hopped to the bar";
    EXPECT_GT(highest, boss->targetHangbar->Position().y) << "she never rose over the bar";
    EXPECT_GE(clearest, HXCamera::kUnderTheGauges) << "rows of the screen between its top and her plume";
}

// Her pies come down where the hero can run into them or strike them: pies that meet in the air part, rather
// than lift each other on and on, high over the pool and the walls, out of the fight or onto a wall's top,
// wherever the hero stands and on foot or on the bike.
class VorovozovPies : public PlayerTest, public testing::WithParamInterface<HXCharacterID> {};

TEST_P(VorovozovPies, EveryPieOfHersComesDownBetweenTheWalls) {
    PlayIn("Boss_Vorovozov", GetParam());
    const Ref<Vorovozov> boss = FindFirst<Vorovozov>();
    ASSERT_TRUE(boss);
    // As the scene lays them: the walls' inner faces and their tops.
    constexpr float kLeftFace = 880, kRightFace = 1920, kWallTops = -200;
    int thrown = 0;
    float highest = -1e9f, farthest = 0;
    for (int frame = 0; frame < 60 * 360; ++frame) {
        KeepTheHeroAlive();
        // From one side of the pool to the other, a stretch at a time.
        player->position.x = kLeftFace + 10 + static_cast<float>(frame / 700 % 11) * 100;
        Step();
        for (const VorovozovPieTrap& pie : VorovozovPieTrap::Active()) {
            if (pie.position.x <= 0) continue;
            ++thrown;
            highest = Max(highest, pie.position.y);
            farthest = Max(farthest, Max(kLeftFace - pie.position.x, pie.position.x - kRightFace));
        }
    }
    EXPECT_GT(thrown, 0);
    EXPECT_LT(highest, kWallTops) << "a pie rose over the walls' tops";
    EXPECT_LE(farthest, 0) << "a pie went beyond a wall's face";
}

INSTANTIATE_TEST_SUITE_P(Heroes, VorovozovPies,
                         testing::Values(HXCharacterID::ZERIV, HXCharacterID::DIZIRADAV),
                         [](const testing::TestParamInfo<HXCharacterID>& info) {
                             return std::string(NameOf(info.param));
                         });

using PieTrapTest = PlayerTest;

// A hero who runs into a pie is caught, and carried; any button hops the pie 4 up, so that whatever a caught
// newcomer mashes counts, and the fourth press springs the hero out at 10 a tick, and the pie bursts.
TEST_F(PieTrapTest, FourPressesOfAnyButtonSpringTheHeroOut) {
    Play(HXCharacterID::ZERIV, "- {template: VorovozovPieTrap, name: Pie, at: [1100, -786]}");
    const Ref<VorovozovPieTrap> pie = FindObject<VorovozovPieTrap>("Pie", Inactive::Include);
    ASSERT_TRUE(pie);
    Hold(kRight);
    ASSERT_GE(StepUntil([&] { return pie->state == &VorovozovPieTrap::State_Trap; }, 120), 0) << "not caught";
    Release(kRight);
    EXPECT_EQ(player->state, &HXPlayer::State_Ball_Vulnerable);
    const auto presses = {kAttack, kSpecial, kGuard};
    int press = 0;
    for (const auto key : presses) {
        ASSERT_GE(StepUntil([&] { return pie->onGround; }, 120), 0);
        Tap(key);
        EXPECT_EQ(pie->jumps, ++press) << "press " << press;
        EXPECT_FLOAT_EQ(pie->velocity.y, VorovozovPieTrap::kHop);
        EXPECT_EQ(player->state, &HXPlayer::State_Ball_Vulnerable);
    }
    ASSERT_GE(StepUntil([&] { return pie->onGround; }, 120), 0);
    Tap(kJump);
    EXPECT_EQ(player->state, &HXPlayer::State_InAir);
    EXPECT_NEAR(player->velocity.y, 10, 0.5f);
    Step(2);
    EXPECT_FALSE(pie->object->IsActiveInScene()) << "the empty pie should burst";
}

// Whoever strikes into a pie is not caught, and breaks it.
TEST_F(PieTrapTest, AHeroWhoStrikesIntoAPieBreaksItInstead) {
    Play(HXCharacterID::ZERIV, "- {template: VorovozovPieTrap, name: Pie, at: [1060, -786]}");
    const Ref<VorovozovPieTrap> pie = FindObject<VorovozovPieTrap>("Pie", Inactive::Include);
    ASSERT_TRUE(pie);
    const int frames = StepUntil(
        [&] {
            Tap(kAttack);
            return !pie->object->IsActiveInScene() || pie->state == &VorovozovPieTrap::State_Trap;
        },
        240);
    ASSERT_GE(frames, 0);
    EXPECT_NE(pie->state, &VorovozovPieTrap::State_Trap);
    EXPECT_NE(player->state, &HXPlayer::State_Ball_Vulnerable);
}

class CaughtHeroTest : public PlayerTest {
protected:
    void SetUp() override {
        Play(HXCharacterID::ZERIV,
             "- {template: VorovozovPieTrap, name: Pie, at: [1100, -786]}\n"
             "- {template: Vorovozov Stage, at: [2400, -340]}");
        pie = FindObject<VorovozovPieTrap>("Pie", Inactive::Include);
        ASSERT_TRUE(pie);
        Hold(kRight);
        StepUntil([&] { return pie->state == &VorovozovPieTrap::State_Trap; }, 120);
        ReleaseAll();
        ASSERT_EQ(player->state, &HXPlayer::State_Ball_Vulnerable);
    }

    Ref<VorovozovPieTrap> pie;
};

// A pie that its pool hands out again while it holds a hero lets the hero go first.
TEST_F(CaughtHeroTest, APieHandedOutAgainLetsItsHeroGo) {
    pie->ObjectCreated();
    EXPECT_EQ(player->state, &HXPlayer::State_InAir);
    EXPECT_FALSE(pie->TargetPlayer());
    EXPECT_EQ(pie->state, &VorovozovPieTrap::State_Default);
}

// A hero frozen inside a pie is let go as its thrower breaks apart.
TEST_F(CaughtHeroTest, HerDefeatFreesAHeroFrozenInAPie) {
    const Ref<Vorovozov> boss = FindObject<Vorovozov>("Vorovozov", Inactive::Include);
    ASSERT_TRUE(boss);
    pie->freezeTimer = 100;
    pie->state = &EnemyBase::State_Frozen;
    Step();
    boss->bossActivated = true;
    boss->activationMode = ALWAYS_ACTIVE;
    boss->state = &Vorovozov::State_SelectAttack;
    boss->health = 0;
    ASSERT_GE(StepUntil([&] { return boss->state == &BossBase::State_Death; }, 60), 0) << "no knock-out";
    EXPECT_EQ(player->state, &HXPlayer::State_Ball_Vulnerable) << "let go before she breaks apart";
    ASSERT_GE(StepUntil([&] { return player->state != &HXPlayer::State_Ball_Vulnerable; }, 600), 0)
        << "still frozen inside after her defeat";
    EXPECT_EQ(player->state, &HXPlayer::State_InAir);
}

class VorovozovByKeysTest : public StageBot, public testing::WithParamInterface<HXCharacterID> {};

// A player who knows nothing of her beats her by keys alone, her own health whole, and takes her card: she is
// met from the floor and the platforms, wherever she lands.
TEST_P(VorovozovByKeysTest, AFirstTimePlayerBeatsHerAndTakesHerCard) {
    const StageRun run = PlayStage("Boss_Vorovozov", GetParam(), 60 * 60 * 4);
    EXPECT_TRUE(run.bossBeaten) << "lives lost " << run.knockOuts << ", fought for " << run.bossFrames;
    EXPECT_TRUE(run.results);
    if (const char* keys = std::getenv("HEADLONG_KEYS")) std::ofstream(keys) << Keys();
    RecordProperty("seconds", run.frames / 60);
}

INSTANTIATE_TEST_SUITE_P(EveryHero, VorovozovByKeysTest,
                         testing::Values(HXCharacterID::ZERIV, HXCharacterID::VADOD, HXCharacterID::DIZIRADAV,
                                         HXCharacterID::DADAZ, HXCharacterID::RERIR));

}  // namespace
}  // namespace headlong
