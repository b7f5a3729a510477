/*
 * Drives five machine enemies through a simulated stage and checks their states, timing, spawned
 * effects and configuration faults. A test brings an enemy in with Meet, or builds one from text
 * with Place, then advances frames with Step or StepUntil and reads fields, sounds and active pool
 * objects. The outcome of a blow is read after at least one step. Tests share the hero, the
 * striker and the list of sounds played, which is cleared before a count is taken from it.
 * Durations are in ticks, and one frame is worth StageTime::deltaTime of them.
 */
#include <algorithm>

#include "engine/animation/animator.hpp"
#include "engine/physics/collider.hpp"
#include "engine/scene/object.hpp"
#include "game/enemies/machines/flying_saucer.hpp"
#include "game/enemies/machines/gat_hog.hpp"
#include "game/enemies/machines/girder.hpp"
#include "game/enemies/machines/hijacked_police_car.hpp"
#include "game/enemies/machines/manpowa.hpp"
#include "game/hud/notices/warning.hpp"
#include "game/items/effects/debris.hpp"
#include "game/items/effects/explosion.hpp"
#include "game/items/effects/shade.hpp"
#include "game/items/effects/small_shockwave.hpp"
#include "game/items/pickups/item_core.hpp"
#include "game/items/projectiles/projectile_basic.hpp"
#include "game/items/projectiles/projectile_rocket.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/hx_child_sprite.hpp"
#include "game/runtime/stage/stage_time.hpp"
#include "support/enemy_test.hpp"

namespace headlong {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// StepUntil returns the number of frames it took, and the tests read a result equal to its limit
// as a time-out. That is why ASSERT_LT often repeats the limit.
class MachinesTest : public EnemyTest {
protected:
    /// The ticks into the run at which `sound` started, for `ticks` ticks of the stage's clock.
    std::vector<float> TicksOf(std::string_view sound, float ticks) {
        // Time is summed from deltaTime, so entries are in ticks whatever the frame rate. Clearing
        // the sounds before the step keeps a shot from being counted again in later frames. The
        // last frame may run past `ticks` by less than its own length.
        std::vector<float> at;
        float clock = 0;
        while (clock < ticks) {
            soundsPlayed.clear();
            Step();
            clock += StageTime::deltaTime;
            for (const std::string& played : soundsPlayed) {
                if (played == sound) at.push_back(clock);
            }
        }
        return at;
    }

    void KeepTheHeroWhole() {
        player->health = player->healthMax;
        player->invincibilityTime = 1000;
    }

    /// A hog 200 pixels ahead of the hero, brought in once the hero stands ready, whose stretch is the field.
    Ref<GatHog> MeetHog(std::string_view edit = "") {
        // `edit` is pasted inside the GatHog braces after walkRange, so it must be empty or begin
        // with a comma: ", moveSpeed: 0" gives {walkRange: [-2000, 0, 2000, 0], moveSpeed: 0}.
        // Doubled braces are how fmt writes a literal one.
        const auto hog = Meet<GatHog>("GatHog", {900, -8},
                                      fmt::format(", GatHog: {{walkRange: [-2000, 0, 2000, 0]{}}}", edit));
        hog->position.x = kStart.x + 200;
        hog->object->SetPosition(hog->position);
        return hog;
    }
};

// Bursts, counted from the shots' sound: each a run of shots some period apart, the next once the burst's
// clock has passed its restart.
std::vector<std::vector<float>> Bursts(const std::vector<float>& shots, float gap) {
    // With a gap of 30, shots at 0, 8, 16, 24, 32 and 121 give two bursts: steps of 8 stay
    // together, while 121 - 32 = 89 opens a new one. Shots must come in time order, and no shots
    // give no bursts.
    std::vector<std::vector<float>> bursts;
    for (const float shot : shots) {
        if (bursts.empty() || shot - bursts.back().back() > gap) bursts.emplace_back();
        bursts.back().push_back(shot);
    }
    return bursts;
}

class GatHogRates : public MachinesTest, public testing::WithParamInterface<float> {};

TEST_P(GatHogRates, TheHogFiresBurstsOfFiveShotsEightTicksApartEvery121Ticks) {
    framesPerSecond = GetParam();
    const auto hog = MeetHog(", moveSpeed: 0");
    KeepTheHeroWhole();
    StepUntil([&] { return hog->state == &GatHog::State_Active; }, 300);
    const std::vector<std::vector<float>> bursts = Bursts(TicksOf("Gat Hog Shot", 400), 30);
    // Three bursts leave at least one whole one to examine, since the first is short and the
    // window may cut the last. The assertion also keeps the unsigned size() - 1 below from
    // wrapping on an empty list.
    ASSERT_GE(bursts.size(), 3u);
    EXPECT_EQ(bursts[0].size(), 4u) << "the burst that starts as it drives off has one period less of it";
    for (size_t i = 1; i < bursts.size() - 1; ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(bursts[i].size(), 5u);
        for (size_t shot = 1; shot < 5; ++shot) EXPECT_NEAR(bursts[i][shot] - bursts[i][shot - 1], 8, 0.01f);
        // Burst 1 is not measured from burst 0, which is a shot short. At 60 frames a second the
        // tolerance is 0.01; at 30 a frame is two ticks, so it is 1.01 and admits 122, the first
        // even count past 120.
        if (i > 1) {
            // A frame of two ticks starts the burst on the tick after its clock passes 120.
            EXPECT_NEAR(bursts[i][0] - bursts[i - 1][0], 121, StageTime::deltaTime - 1 + 0.01f);
        }
    }
    for (ProjectileBasic& shot : ProjectileBasic::Active()) {
        EXPECT_EQ(Length(shot.velocity), 16);
        EXPECT_EQ(shot.parentObject, hog);
    }
}

INSTANTIATE_TEST_SUITE_P(FrameRates, GatHogRates, testing::Values(60.0f, 30.0f));

TEST_F(MachinesTest, TheHogOpensFire46TicksAfterAHeroComesInRange) {
    const auto hog =
        Meet<GatHog>("GatHog", {450, -8}, ", GatHog: {moveSpeed: 0, walkRange: [-2000, 0, 2000, 0]}");
    ASSERT_LT(StepUntil([&] { return hog->state == &GatHog::State_Active; }, 300), 300);
    Step(5);
    EXPECT_EQ(hog->shootTimer, 75) << "held while nobody is in range";
    hog->position.x = kStart.x + 200;
    // Held at 75, the clock gains one a frame: 45 frames bring it to 120, which is not yet past
    // its restart, and the 46th passes it and drops the clock below 75. That drop is what the
    // condition waits for.
    EXPECT_EQ(StepUntil([&] { return hog->shootTimer < 75; }, 100), 46);
}

TEST_F(MachinesTest, TheHogsFirstDefeatOnlyBreaksItsShellAndTheSecondLeavesACore) {
    const auto hog = MeetHog();
    Step(5);
    // The first defeat is read after one step: the hog changes state with its health refilled, so
    // the second defeat must take the full amount again, once its invincibility has run out.
    Kill(*hog);
    Step();
    EXPECT_EQ(hog->state, &GatHog::State_Hopping);
    EXPECT_TRUE(hog->pinchMode);
    EXPECT_EQ(hog->health, hog->startHealth);
    EXPECT_EQ(hog->activationMode, XY_RANGE) << "still put to sleep away from the view";
    EXPECT_EQ(CountActive<Debris>(), 4);
    EXPECT_LT(StepUntil([&] { return hog->onGround && hog->velocity.x != 0; }, 400), 400) << "it hops";
    StepUntil([&] { return hog->invincibility <= 0; });
    Kill(*hog);
    Step();
    EXPECT_EQ(hog->state, &EnemyBase::State_Death);
    EXPECT_EQ(hog->activationMode, ALWAYS_ACTIVE);
    StepUntil([&] { return !hog->object->IsActive(); }, 300);
    EXPECT_EQ(CountActive<ItemCore>(), 1);
}

// A refused value is reported as a fault, yet the hog is still built and runs. The 200 ticks
// listened to exceed one cycle of 121, so a burst would have been heard.
TEST_F(MachinesTest, TheCheckRefusesAHogPeriodThatNeverEndsAndSuchAHogFiresNothing) {
    const auto hog = MeetHog(", moveSpeed: 0, shotPeriodWhenActive: 0");
    EXPECT_THAT(TakeFaults(), ElementsAre(HasSubstr("`shotPeriodWhenActive` must be above 0")));
    KeepTheHeroWhole();
    StepUntil([&] { return hog->state == &GatHog::State_Active; }, 300);
    EXPECT_TRUE(TicksOf("Gat Hog Shot", 200).empty());
    Place("{template: GatHog, GatHog: {dustPeriodWhenHopping: -1}}");
    EXPECT_THAT(TakeFaults(), ElementsAre(HasSubstr("`dustPeriodWhenHopping` must be above 0")));
}

class ManpowaRates : public MachinesTest, public testing::WithParamInterface<float> {};

// The sign under an arm lasts as long as the arm takes to come down, whatever the frame rate.
TEST_P(ManpowaRates, TheLoweringWarningLastsAsLongAsTheLowering) {
    framesPerSecond = GetParam();
    const auto manpowa = Meet<Manpowa>("Manpowa", {260, 100});
    StepUntil([&] { return manpowa->armState[0] == Manpowa::ArmPhase::Lower; }, 1000);
    Ref<Warning> sign;
    for (Warning& warning : Warning::Active()) {
        if (warning.parentObject == manpowa->object) sign = &warning;
    }
    ASSERT_TRUE(sign);
    const float lowering = manpowa->armTravelDistance / manpowa->armSpeed;
    EXPECT_NEAR(sign->duration, lowering, StageTime::deltaTime);
    EXPECT_EQ(sign->parentOffset, Vec2(-32, 0)) << "left of the body, for arm 0";
    float ticks = 0;
    while (manpowa->armState[0] == Manpowa::ArmPhase::Lower && ticks < 1000) {
        Step();
        ticks += StageTime::deltaTime;
    }
    // The start and the end of the lowering are both seen at a frame's edge, so the count may be
    // off by a frame at either end: 4 ticks at 30 frames a second, 2 at 60, about 0.83 at 144.
    EXPECT_NEAR(ticks, lowering, 2 * StageTime::deltaTime);
}

INSTANTIATE_TEST_SUITE_P(FrameRates, ManpowaRates, testing::Values(30.0f, 60.0f, 144.0f));

TEST_F(MachinesTest, TheManpowasArmsTakeTurnsArmOneFiringRightTheOthersLeft) {
    const auto manpowa = Meet<Manpowa>("Manpowa", {260, 100});
    KeepTheHeroWhole();
    std::vector<float> angles;
    std::vector<int> arms;
    for (int frame = 0; frame < 900 && angles.size() < 3; ++frame) {
        KeepTheHeroWhole();
        soundsPlayed.clear();
        Step();
        if (std::count(soundsPlayed.begin(), soundsPlayed.end(), "Manpowa Launch") == 0) continue;
        // A rocket waits 30 ticks where it is let go, and has yet to tick.
        for (ProjectileRocket& rocket : ProjectileRocket::Active()) {
            // Rockets from earlier launches have counted down below 30 and are passed over, so the
            // rocket recorded is the new one and currentArm still names the arm that fired it.
            if (rocket.timeBeforeCollisions < 30) continue;
            angles.push_back(rocket.angle);
            arms.push_back(manpowa->currentArm);
            // The direction is FACING_RIGHT for both arms; the side fired to is carried by
            // `angle`, 0 for right and 180 for left.
            EXPECT_EQ(rocket.direction, FACING_RIGHT);
            EXPECT_EQ(rocket.targetObject, player->object);
        }
    }
    ASSERT_EQ(arms.size(), 3u);
    for (size_t i = 0; i < arms.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(angles[i], arms[i] == 1 ? 0 : 180);
        if (i > 0) {
            EXPECT_NE(arms[i], arms[i - 1]) << "the two arms take turns";
        }
    }
}

TEST_F(MachinesTest, TheManpowasArmRisesFromEightPixelsShortOfItsFullDrop) {
    const auto manpowa = Meet<Manpowa>("Manpowa", {260, 100});
    KeepTheHeroWhole();
    const float home = manpowa->armStartOffset[0].y;
    const float drop = manpowa->armTravelDistance;
    StepUntil(
        [&] {
            KeepTheHeroWhole();
            return manpowa->armState[0] == Manpowa::ArmPhase::Raise;
        },
        600);
    ASSERT_EQ(manpowa->armState[0], Manpowa::ArmPhase::Raise);
    Step();
    // Up is positive y, and both heights are local to the body. With a drop of 100, say, the arm
    // stands 92 below home after this step, not 100.
    EXPECT_FLOAT_EQ(manpowa->arms[0]->LocalPosition().y, home - (drop - 8));
    StepUntil([&] { return manpowa->currentArm == 1; }, 200);
    EXPECT_NEAR(manpowa->arms[0]->LocalPosition().y, home, manpowa->armSpeed) << "back home";
    EXPECT_EQ(manpowa->armState[0], Manpowa::ArmPhase::Load);
}

TEST_F(MachinesTest, ABeatenManpowaSinksSmokingForFiftyTicksAndLeavesACore) {
    const auto manpowa = Meet<Manpowa>("Manpowa", {260, 100});
    Step(5);
    const Ref<Object> bumper = manpowa->bumper->object;
    Kill(*manpowa);
    Step();
    EXPECT_FALSE(bumper->IsActive()) << "its body no longer stops anyone";
    // Taken after the step that starts the sinking. The object is switched off rather than
    // destroyed, so position and angle can still be read afterwards.
    const float top = manpowa->position.y;
    EXPECT_NEAR(StepUntil([&] { return !manpowa->object->IsActive(); }, 100), 50, 1);
    EXPECT_LT(manpowa->position.y, top);
    EXPECT_LT(manpowa->angle, 0) << "nose down";
    EXPECT_EQ(CountActive<ItemCore>(), 1);
}

TEST_F(MachinesTest, TheManpowaCheckWantsAWheelForEachArmAndASpeed) {
    Play(HXCharacterID::ZERIV);
    // The check goes on after the first mistake: both faults are reported, and ElementsAre holds
    // them to this order. One wheel is too few for two arms.
    Place("{template: Manpowa, Manpowa: {armSpeed: 0, wheels: [Gear 0]}}");
    EXPECT_THAT(TakeFaults(), ElementsAre(HasSubstr("`armSpeed` must be above 0"),
                                          HasSubstr("one of `wheels` for each of `arms`")));
}

TEST_F(MachinesTest, TheSaucerStopsOverTheHeroAndDropsThreeSlantedShots) {
    const auto saucer = Meet<FlyingSaucer>("FlyingSaucer", {120, 200});
    KeepTheHeroWhole();
    ASSERT_LT(StepUntil(
                  [&] {
                      KeepTheHeroWhole();
                      return saucer->state == &FlyingSaucer::State_Shooting;
                  },
                  900),
              900);
    ASSERT_TRUE(saucer->chargeEffect->IsActive()) << "clear of the terrain, it charges";
    EXPECT_TRUE(saucer->chargeLaser->IsActive());
    const float drop = saucer->position.y - player->position.y;
    EXPECT_GT(drop, 100);
    EXPECT_LT(drop, 300);
    int shots = 0;
    while (saucer->state == &FlyingSaucer::State_Shooting) {
        KeepTheHeroWhole();
        soundsPlayed.clear();
        Step();
        shots += static_cast<int>(std::count(soundsPlayed.begin(), soundsPlayed.end(), "Saucer Zap"));
    }
    EXPECT_EQ(shots, 3);
    for (ProjectileBasic& shot : ProjectileBasic::Active()) {
        // Equal parts across and down make a slant of 45 degrees: (6, -6) with Facing() at 1, (-6,
        // -6) at -1.
        EXPECT_EQ(shot.velocity, Vec2(6 * saucer->Facing(), -6));
        EXPECT_EQ(shot.faction, saucer->faction);
    }
}

TEST_F(MachinesTest, FreezingTheSaucerPutsOutItsChargeAndBeatenItLeavesAShade) {
    const auto saucer = Meet<FlyingSaucer>("FlyingSaucer", {120, 200});
    StepUntil([&] {
        KeepTheHeroWhole();
        return saucer->chargeEffect->IsActive();
    });
    ASSERT_TRUE(saucer->chargeLaser->IsActive());
    striker->Freeze(saucer->position);
    Step();
    ASSERT_EQ(saucer->state, &EnemyBase::State_Frozen);
    EXPECT_FALSE(saucer->chargeEffect->IsActive());
    EXPECT_FALSE(saucer->chargeLaser->IsActive());
    // Compared in the saucer's own frame, so movement of the whole saucer does not count; the
    // match shows that the pods' own motion has stopped.
    const Vec3 pod = saucer->pods[0]->LocalPosition();
    Step(5);
    EXPECT_EQ(saucer->pods[0]->LocalPosition(), pod) << "its pods stop with it";
    Kill(*saucer);
    StepUntil([&] { return !saucer->object->IsActive(); }, 300);
    EXPECT_EQ(CountActive<Shade>(), 1);
}

TEST_F(MachinesTest, EachSlamOfTheGirderShakesTheViewAndSendsAPairOfShockwaves) {
    const auto girder = Meet<Girder>("Girder", {240, 40});
    ASSERT_LT(StepUntil([&] { return girder->state == &Girder::State_Lift; }, 300), 300);
    EXPECT_EQ(CountActive<SmallShockwave>(), 2);
    for (SmallShockwave& wave : SmallShockwave::Active()) EXPECT_EQ(wave.faction, girder->faction);
    EXPECT_GE(HXCamera::stageCamera->screenShake, 19);
    const float before = girder->position.x;
    ASSERT_LT(StepUntil([&] { return girder->state == &Girder::State_Default; }, 300), 300);
    EXPECT_LT(girder->position.x, before - 60) << "the body has swung over the planted bar";
    // Two again and not four: the check relies on the first pair having gone out by the time the
    // body lands.
    EXPECT_EQ(CountActive<SmallShockwave>(), 2);
}

// At an end of its stretch it turns where it rests and swings back the end that last came down: the bar, when
// the bar was planted, or the body over the bar, when the body was.
TEST_F(MachinesTest, AtAnEndOfItsStretchTheGirderSwingsBackTheEndThatLastCameDown) {
    struct Case {
        float left;  ///< Of its walk range, from where it was placed.
        HXObjectState afterTurn;
    };
    // The girder starts at 0 and works its way left. An end at 1 is already behind it, so it turns
    // as soon as the bar is planted, and the bar swings back in State_Default. An end at -30 is
    // still ahead; the first swing of the body, more than 60 pixels, passes it, and the body
    // swings back in State_Lift.
    for (const Case& end : {Case{1, &Girder::State_Default}, Case{-30, &Girder::State_Lift}}) {
        SCOPED_TRACE(end.left);
        const auto girder = Meet<Girder>("Girder", {240, 40},
                                         fmt::format(", Girder: {{walkRange: [{}, 0, 2000, 0]}}", end.left));
        ASSERT_LT(StepUntil([&] { return girder->direction == FACING_RIGHT; }, 600), 600)
            << "it never turned";
        ASSERT_EQ(girder->state, end.afterTurn);
        // Copies from before the return swing: one end must still match its copy exactly, while
        // the other must have moved right by more than 60 pixels.
        const Vec2 body = girder->position;
        const Vec2 planted = girder->barCollision;
        const Vec2 bar = body + Vec2(girder->bar->xOffset, girder->bar->yOffset);
        ASSERT_LT(StepUntil([&] { return girder->state != end.afterTurn; }, 300), 300);
        if (end.afterTurn == &Girder::State_Default) {
            EXPECT_EQ(girder->position, body) << "the body stayed put";
            EXPECT_GT(girder->position.x + girder->bar->xOffset, bar.x + 60)
                << "the bar swung back to the right";
        } else {
            EXPECT_EQ(girder->barCollision, planted) << "the bar stayed put";
            EXPECT_GT(girder->position.x, body.x + 60) << "the body swung back to the right";
        }
    }
}

TEST_F(MachinesTest, ABeatenGirderLetsItsArmFallLooseOnlyOnce) {
    const auto girder = Meet<Girder>("Girder", {240, 40});
    Step(10);
    // References are copied first because the defeat empties the girder's own lists and clears
    // `bar`, while the parts themselves live on.
    std::vector<Ref<HXChildSprite>> arm(girder->segmentFront.begin(), girder->segmentFront.end());
    arm.push_back(girder->bar);
    striker->Freeze(girder->position);
    Step();
    Kill(*girder);
    Step();
    EXPECT_TRUE(girder->segmentFront.empty());
    EXPECT_TRUE(girder->segmentBack.empty());
    EXPECT_FALSE(girder->bar);
    for (const Ref<HXChildSprite>& part : arm) {
        ASSERT_TRUE(part);
        EXPECT_TRUE(part->detachFromParent);
    }
    // The second defeat finds the arm already gone. It must cope with empty lists and a null `bar`
    // without a fault, and one core is left in total.
    StepUntil([&] { return girder->invincibility <= 0; });
    striker->Freeze(girder->position);
    Step();
    Kill(*girder);
    StepUntil([&] { return !girder->object->IsActive(); }, 400);
    EXPECT_EQ(CountActive<ItemCore>(), 1);
    EXPECT_THAT(TakeFaults(), testing::IsEmpty());
}

TEST_F(MachinesTest, TheGirderCheckRefusesAnArmThatNeverSwings) {
    Play(HXCharacterID::ZERIV);
    Place("{template: Girder, Girder: {liftSpeed: 0}}");
    EXPECT_THAT(TakeFaults(), ElementsAre(HasSubstr("`liftSpeed` must be above 0")));
}

// A car that can go no faster than 5 pixels a tick never runs anyone over.
TEST_F(MachinesTest, OnlyACarFasterThanFiveRunsTheHeroOver) {
    for (const float top : {5.0f, 7.0f}) {
        SCOPED_TRACE(top);
        Meet<HijackedPoliceCar>("HijackedPoliceCar", {300, -10},
                                fmt::format(", HijackedPoliceCar: {{maxSpeed: {}}}", top));
        // Read anew in both passes, so damage from one is not counted in the other. The pass at 5
        // must last its full 200 frames unhurt.
        const float whole = player->health;
        bool hurt = false;
        for (int frame = 0; frame < 200 && !hurt; ++frame) {
            Step();
            hurt = player->health < whole;
        }
        EXPECT_EQ(hurt, top > 5);
    }
}

TEST_F(MachinesTest, TheCarLeavesAHeroFarBehindByDriftingAboutAndComingBack) {
    const auto car = Meet<HijackedPoliceCar>("HijackedPoliceCar", {-300, -10},
                                             ", HijackedPoliceCar: {direction: FACING_LEFT}");
    ASSERT_LT(StepUntil([&] { return car->state == &HijackedPoliceCar::State_SickDrift; }, 200), 200);
    EXPECT_EQ(car->direction, FACING_LEFT);
    // Cleared once the drift has begun, so the count covers the rest of it, up to the frame that
    // drives off.
    soundsPlayed.clear();
    ASSERT_LT(StepUntil([&] { return car->state == &HijackedPoliceCar::State_Driving; }, 300), 300);
    EXPECT_EQ(car->direction, FACING_RIGHT);
    EXPECT_EQ(std::count(soundsPlayed.begin(), soundsPlayed.end(), "Police Car Spin"), 1);
    EXPECT_EQ(car->speed, 1) << "it drives off from its slide";
}

TEST_F(MachinesTest, AWreckedCarStaysPutBurntOutAndCannotBeHitAgain) {
    const auto car = Meet<HijackedPoliceCar>("HijackedPoliceCar", {300, -10});
    Step(5);
    Kill(*car);
    Step(120);
    EXPECT_TRUE(car->object->IsActive());
    EXPECT_EQ(car->state, &EnemyBase::State_Death);
    EXPECT_EQ(car->groundVel, 0);
    // Still 5 after 120 frames: a value set once would have run down by now, so the wreck keeps
    // renewing it.
    EXPECT_EQ(car->invincibility, 5);
    EXPECT_EQ(CountActive<ItemCore>(), 0);
    EXPECT_EQ(car->animator->StateName(), "KO_Right") << "named for the other side, as it faces left";
}

}  // namespace
}  // namespace headlong
