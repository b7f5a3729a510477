#include "game/bosses/vurezaro/vurezaro.hpp"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/animation/animator.hpp"
#include "engine/render/image.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/bosses/vurezaro/vurezaro_leg_animator.hpp"
#include "game/bosses/vurezaro/weakpoint_chain.hpp"
#include "game/gimmicks/hazards/spike_terrain.hpp"
#include "game/hud/notices/warning.hpp"
#include "game/items/effects/line_effects.hpp"
#include "game/items/projectiles/as_cannon_laser.hpp"
#include "game/items/projectiles/projectile_basic.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/damage/boss_weakpoint.hpp"
#include "game/story/chase_end.hpp"
#include "support/player_test.hpp"
#include "support/shooter_test.hpp"

namespace headlong {
namespace {

/// The fortress's vessel where the flight ends, with the talk that ends it.
std::string TheVesselAt(const std::string& at) {
    return R"(
- {template: Dialogue Box, name: Dialogue Box}
- {name: Dialogue, HXDialog: {cutscenes: [{dialogLines: [{text: ""}, {text: "Away it goes."}]}]}}
- name: Talk
  PlayerDialogZone: {range: [0, 0], dialogBox: Dialogue Box, dialogSystem: Dialogue, dialogSequence: [{ID: 1}]}
- template: Zazivire Vessel
  name: Vessel
  at: )" + at +
           R"(
  ChaseEnd: {player: Player Ship, stageHud: Stage HUD, resultsMenu: {template: Results Screen}, endingDialog: Talk}
)";
}

/// The crab hangs ahead of where the view stops, over the hero's floor, with the fortress it guards.
class VurezaroTest : public ShooterTest {
protected:
    void StartTheFight() {
        Fly(TheVesselAt("[1400, -300]") + R"(
- {template: Vurezaro, name: Crab, at: [850, -100], Vurezaro: {endSequence: Vessel, leavesStarCard: false}}
)",
            "{position: [400, -100], speed: 150}, {position: [700, -100], speed: 0, stopped: true}");
        crab = FindObject<Vurezaro>("Crab");
        ASSERT_TRUE(crab);
        Board();
        StepUntil([&] { return crab->state == &Vurezaro::State_Active; }, 1200);
        ASSERT_TRUE(crab->state == &Vurezaro::State_Active);
    }

    /// Stops its clips, which key its tip shots and start its attacks.
    void StillTheClips() {
        crab->animator->SetEnabled(false);
        crab->shooting = false;
    }

    static void Break(const Ref<WeakpointChain>& limb, int segment) { limb->weakpoints[segment]->health = 0; }

    int EnemyShots() const {
        int shots = 0;
        for (const ProjectileBasic& shot : ProjectileBasic::Active()) shots += shot.faction == "Enemy";
        return shots;
    }

    Ref<Vurezaro> crab;
};

TEST_F(VurezaroTest, BreakingTheMiddleOfAnArmTakesTheRestOfItAndShakesTheRootSideButLeavesItStanding) {
    StartTheFight();
    StillTheClips();
    const Ref<WeakpointChain> arm = crab->topArm;
    std::vector<float> before;
    for (const Ref<BossWeakpoint>& segment : arm->weakpoints) before.push_back(segment->health);
    Break(arm, 2);
    Step();
    EXPECT_EQ(arm->destroyed, (Array<bool>{false, false, true, true, true}));
    EXPECT_FLOAT_EQ(arm->weakpoints[0]->health, 0.75f * before[0]);
    EXPECT_FLOAT_EQ(arm->weakpoints[1]->health, 0.75f * before[1]);
    EXPECT_EQ(arm->weakpoints[3]->activationMode, NEVER_ACTIVE);
    EXPECT_FALSE(arm->sprites[4]->IsEnabled());
    EXPECT_EQ(arm->getTopLivingTransform(), arm->weakpoints[1]->object);
    EXPECT_FALSE(arm->IsGone());

    // Damaged, its claw neither snaps nor shows a mine, and no stump fires.
    soundsPlayed.clear();
    crab->SnapTopClaw();
    crab->TopMine(0);
    EXPECT_THAT(soundsPlayed, testing::Not(testing::Contains("Vurezaro Claws")));
    EXPECT_FALSE(crab->mineTop->IsActive());
    crab->damageTimer = crab->damageTimer2 = 0;
    const int shots = EnemyShots();
    Step(240);
    EXPECT_EQ(EnemyShots(), shots);
}

TEST_F(VurezaroTest, ARootBreakStrikesTheHeartFor25ThroughItsInvincibilityAndEarnsNoBadge) {
    StartTheFight();
    StillTheClips();
    BossWeakpoint& heart = *crab->childWeakpoint;
    heart.invincibility = 200;
    heart.badgeZeriv = true;
    const float before = heart.health;
    Break(crab->bottomArm, 0);
    Step();
    EXPECT_TRUE(crab->bottomArm->IsGone());
    EXPECT_FLOAT_EQ(heart.health, before - WeakpointChain::kRootBlow);
    EXPECT_FALSE(heart.badgeZeriv);
    Step();
    EXPECT_FLOAT_EQ(crab->health, heart.health) << "its health is its heart's";
}

// Each attack asks which limbs are left: whole arms keep to the plan, damaged ones flail, and with both
// gone only the cannons are left.
TEST_F(VurezaroTest, ItsClipsBranchOnTheLimbsThatAreLeft) {
    struct Case {
        int broken;  ///< The segment of each arm shot off; -1 for none.
        void (Vurezaro::*check)();
        const char* playing;  ///< Afterwards.
    };
    const Case cases[] = {
        {-1, &Vurezaro::CheckCanMine, "VurezaroIdle"}, {2, &Vurezaro::CheckCanMine, "VurezaroFlail"},
        {2, &Vurezaro::CheckCanGuard, "VurezaroIdle"}, {0, &Vurezaro::CheckCanGuard, "VurezaroMines"},
        {2, &Vurezaro::CheckCanFlail, "VurezaroIdle"}, {0, &Vurezaro::CheckCanFlail, "VurezaroLaser"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "broken at " << c.broken << ", playing " << c.playing);
        StartTheFight();
        if (c.broken >= 0) {
            Break(crab->topArm, c.broken);
            Break(crab->bottomArm, c.broken);
        }
        Step();
        crab->animator->Play("VurezaroIdle");
        crab->animator->Update(0);
        (crab.Get()->*c.check)();
        crab->animator->Update(0);
        EXPECT_EQ(crab->animator->StateName(), c.playing);
    }
}

TEST_F(VurezaroTest, ACannonWhosePlateIsGoneFiresFromTheMiddleAfterThreeRingsThere) {
    StartTheFight();
    StillTheClips();
    const auto beamAt = [&] {
        Vec2 at;
        for (const ASCannonLaser& beam : ASCannonLaser::Active()) at = beam.position;
        return at;
    };
    crab->ShootTop();
    EXPECT_EQ(beamAt(), Vec2(crab->shootTop->Position()));
    Break(crab->topArmour, 0);
    Step();
    crab->ShootTop();
    const Vec2 mid(crab->shootMid->Position());
    EXPECT_EQ(beamAt(), mid);
    for (const ASCannonLaser& beam : ASCannonLaser::Active()) {
        EXPECT_FLOAT_EQ(beam.velocity.x, -Vurezaro::kLaserSpeed);
        EXPECT_EQ(beam.faction, "Enemy");
        EXPECT_FLOAT_EQ(beam.hbTouch.top, Vurezaro::kLaserHalfThickness);
    }

    const int rings = CountActive<LinePulse>();
    crab->ShootWarn(1);
    std::vector<float> xs;
    for (const LinePulse& ring : LinePulse::Active()) xs.push_back(ring.position.x);
    ASSERT_EQ(CountActive<LinePulse>(), rings + 3);
    std::ranges::sort(xs);
    EXPECT_THAT(xs, testing::IsSupersetOf({mid.x - 128, mid.x - 64, mid.x}));
    crab->ShootWarn(7);
    EXPECT_EQ(CountActive<LinePulse>(), rings + 3) << "no muzzle has that number";
}

// Beside its rings a cannon signs the rows of its beam at the front edge of the view, as a hull ahead is
// signed, and the sign stands until the beam has swept past the ship.
TEST_F(VurezaroTest, ACannonSignsItsLaneAtTheFrontEdgeUntilItsBeamHasSweptPastTheShip) {
    StartTheFight();
    StillTheClips();
    const auto sign = [&]() -> const Warning* {
        for (const Warning& each : Warning::Active())
            if (each.parentObject == crab->object) return &each;
        return nullptr;
    };
    crab->ShootWarn(0);
    Step();
    const Vec2 mid(crab->shootMid->Position());
    ASSERT_TRUE(sign());
    EXPECT_NEAR(sign()->position.x, HXCamera::stageCamera->right - sign()->warningBoxSize.x / 2, 1);
    EXPECT_NEAR(sign()->position.y, mid.y, 1);
    EXPECT_GE(sign()->warningBoxSize.y / 2, Vurezaro::kLaserHalfThickness + ship->weakPoint->hbWeakpoint.top);
    Step(29);
    crab->ShootMid();
    const float shipX = ship->position.x;
    StepUntil(
        [&] {
            for (const ASCannonLaser& beam : ASCannonLaser::Active())
                if (beam.BoxCentre().x < shipX) return true;
            return false;
        },
        120);
    EXPECT_TRUE(sign()) << "the sign went before the beam reached the ship";
    Step(Vurezaro::kLaneSignTicks);
    EXPECT_FALSE(sign());
}

// The upper arm fires with the lower plate, and the lower arm with the upper plate 30 ticks later.
TEST_F(VurezaroTest, EachLostLimbFiresFromItsStumpEvery100TicksTheTwoPairs30Apart) {
    struct Case {
        bool bottomArmGone;
        std::vector<int> volleys;
    };
    for (const Case& c : {Case{false, {101, 202}}, Case{true, {101, 131, 202, 232}}}) {
        SCOPED_TRACE(c.bottomArmGone ? "both arms gone" : "the upper arm gone");
        StartTheFight();
        StillTheClips();
        Break(crab->topArm, 0);
        if (c.bottomArmGone) Break(crab->bottomArm, 0);
        Step();
        crab->damageTimer = 0;
        crab->damageTimer2 = -Vurezaro::kSecondPairLag;
        std::vector<int> volleys;
        for (int tick = 1; tick <= 240; ++tick) {
            const int shots = EnemyShots();
            Step();
            if (EnemyShots() > shots) volleys.push_back(tick);
        }
        EXPECT_EQ(volleys, c.volleys);
    }
}

TEST_F(VurezaroTest, ItsLegsStepInTurnAQuarterSecondApart) {
    StartTheFight();
    const int count = static_cast<int>(crab->legs.size());
    ASSERT_GE(count, 2);
    // Every leg has stepped at least once by now; from here each swing takes 15 ticks and rests 30.
    std::vector<int> opened(count, -1);
    for (int tick = 0; tick < 90; ++tick) {
        Step();
        for (int i = 0; i < count; ++i) {
            const Ref<VurezaroLegAnimator>& leg = crab->legs[i];
            if (opened[i] < 0 && leg->state == &VurezaroLegAnimator::State_Opening) opened[i] = tick;
        }
    }
    for (int i = 1; i < count; ++i) {
        const int apart = ((opened[i] - opened[i - 1]) % 90 + 90) % 90;
        EXPECT_NEAR(apart, 15, 1) << "leg " << i;
    }
    EXPECT_EQ(crab->legs[0]->speed, VurezaroLegAnimator::kStepSpeed);
}

TEST_F(VurezaroTest, ItsKnockOutLeavesTheShipUnhittableAndItsRemovalSetsOffTheEscape) {
    StartTheFight();
    const Ref<ChaseEnd> escape = crab->endSequence;
    EXPECT_THAT(segment->damageTerrain, testing::Contains(crab->damageBox));
    crab->childWeakpoint->health = 0;
    Step(2);
    EXPECT_TRUE(crab->IsDown());
    EXPECT_FALSE(ship->weakPoint->hbWeakpoint.enabled);
    EXPECT_FALSE(ship->checkTerrainCollision);
    EXPECT_FALSE(crab->animator->IsEnabled());
    EXPECT_FALSE(escape->activate);
    const Ref<SpikeTerrain> outline = crab->damageBox;
    StepUntil([&] { return !crab || !crab->object->IsActiveInScene(); }, 400);
    EXPECT_TRUE(escape->activate);
    EXPECT_THAT(segment->damageTerrain, testing::Not(testing::Contains(outline)));
    EXPECT_THAT(TakeFaults(), testing::IsEmpty());
}

// The fortress is only the backdrop of the crab's fight: nothing of it, nor the ship's outline drawn over it,
// looks like the iron of the tenders' keels that wreck the ship.
TEST_F(VurezaroTest, TheFortressBehindItWearsNoneOfTheTendersIron) {
    Fly(TheVesselAt("[900, -260]") + R"(
- {template: Escort Keel, name: Keel, at: [500, -70]}
)",
        "{position: [400, -100], speed: 150}, {position: [700, -100], speed: 0, stopped: true}");
    Board();
    StepUntil([&] { return segment->ProxyPosition().x >= 700; }, 600);
    // The ship low over the hull, where its rivets and the foot of its tower are in sight.
    Hold(kDown);
    Step(90);
    Release(kDown);
    Step();
    Shoot("vurezaro_fortress");
    const Image screen = Screenshot();
    const float scale = static_cast<float>(screen.Width()) / 640;
    const HXCamera& view = *HXCamera::stageCamera;
    const auto at = [&](Vec2 world) {
        return screen.At(ToInt((world.x - view.left) * scale), ToInt((view.top - world.y) * scale));
    };
    const Pixel iron = at(FindObject("Keel")->Position());
    const auto nearIron = [&](Pixel p) {
        constexpr int kNear = 6;
        return std::abs(p.r - iron.r) <= kNear && std::abs(p.g - iron.g) <= kNear &&
               std::abs(p.b - iron.b) <= kNear;
    };
    ASSERT_TRUE(ship->position.y < -200 && ship->position.x > 560) << "the ship is not over the hull";
    // Under the keel, from the tower down to the hero's floor, clear of the gauges at the left.
    int looked = 0, likeIron = 0;
    for (float y = -110; y > -296; y -= 1) {
        for (float x = 560; x < view.right - 2; x += 1) {
            ++looked;
            likeIron += nearIron(at({x, y}));
        }
    }
    // At most the odd speck where a bronze edge meets an outline.
    EXPECT_LT(likeIron * 1000, looked) << likeIron << " pixels near the keel's (" << int(iron.r) << ", "
                                       << int(iron.g) << ", " << int(iron.b) << ")";
}

}  // namespace
}  // namespace headlong

namespace headlong {
namespace {

using VurezaroContentTest = PlayerTest;

// A crab whose clips never enter the fight, never branch and never fire from the tips is told so.
TEST_F(VurezaroContentTest, ClipsThatNeverStartTheFightBranchOrKeyItsTipShotsAreReported) {
    const std::vector<std::string> mistakes = MistakesIn(R"(
animators:
  Idle Crab Clips:
    states:
      VurezaroIntro: {length: 60, events: [[30, SnapClaws]]}
      VurezaroGuard: {length: 60, events: [[0, CheckCanGuard]]}
templates:
  Idle Crab: {template: Vurezaro, Animator: {controller: Idle Crab Clips}}
)");
    for (const char* reason :
         {"must call `ActivateBoss`", "never turns to \"VurezaroFlail\"",
          "a \"VurezaroMines\" clip, which it lacks", "never turns to \"VurezaroLaser\"", "keys `shooting`"})
        EXPECT_THAT(mistakes, testing::Contains(testing::HasSubstr(reason))) << reason;
    EXPECT_EQ(mistakes.size(), 5u) << testing::PrintToString(mistakes);
}

}  // namespace
}  // namespace headlong
