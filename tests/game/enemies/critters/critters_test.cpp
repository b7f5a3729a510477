/*
 * Puts one small enemy at a time before the hero and checks, tick by tick, how it moves, when it
 * hurts and what it leaves once beaten. Most tests place the enemy with Meet at an offset from
 * kStart, run the game with Step or StepUntil, and read the enemy's own state, hit boxes and
 * timers. StepUntil stops at its limit even when its condition has not come true, so the
 * expectation after a wait is what decides the test. Many tests close by checking that TakeFaults
 * is empty; the content test at the end wants faults instead, each on its own line of the text.
 */
#include <cmath>

#include "engine/render/line_renderer.hpp"
#include "engine/scene/world.hpp"
#include "game/enemies/critters/pendurum.hpp"
#include "game/enemies/critters/pogo_snail.hpp"
#include "game/enemies/critters/prawn.hpp"
#include "game/enemies/critters/saw_shrimp.hpp"
#include "game/enemies/critters/water_hopper.hpp"
#include "game/enemies/critters/wood_hopper.hpp"
#include "game/hud/notices/warning.hpp"
#include "game/items/effects/debris.hpp"
#include "game/items/effects/shade.hpp"
#include "game/items/pickups/item_core.hpp"
#include "game/items/pickups/item_crystal.hpp"
#include "game/items/projectiles/charge_beam.hpp"
#include "game/items/projectiles/projectile_basic.hpp"
#include "game/items/projectiles/projectile_rocket.hpp"
#include "game/player/mech/mech_test.hpp"
#include "game/runtime/hx_child_sprite.hpp"
#include "support/enemy_test.hpp"

namespace headlong {
namespace {

using testing::AllOf;
using testing::Contains;
using testing::HasSubstr;

constexpr float kFloor = -800;
// A ball that hangs still, straight down, off a shell that stays where it was placed.
constexpr std::string_view kStillBall =
    "Pendurum: {ballAmplitude: 0, patrolWidth: 0, patrolHeight: 0, ballDistance: 96}";
// From the shell's place to the middle of a ball that hangs still: the bob, the pivot and the chain.
constexpr float kStillBallBelow = 15 + 30 + 96;

class CrittersTest : public EnemyTest {
protected:
};

// The shell is placed 141 above the hero's start and hangs 15 lower, and the ball hangs 126 below
// that: 141 - 15 - 126 = 0, so the ball rests at the height of kStart.
TEST_F(CrittersTest, PendurumsBallHurtsOnlyOnTheFourthTickOfUnbrokenContact) {
    const auto pendurum = Meet<Pendurum>("Pendurum", {0, kStillBallBelow}, fmt::format(", {}", kStillBall));
    Step();
    EXPECT_NEAR(pendurum->childBall->yOffset, -126, 0.01f) << "the ball hangs the chain and the pivot below";
    EXPECT_NEAR(pendurum->position.y, kStart.y + kStillBallBelow - 15, 0.01f) << "the shell hangs 15 low";
    // The ball's offset is relative to the shell, so the sum is the middle of the ball.
    player->position = pendurum->position + Vec2(0, pendurum->childBall->yOffset);
    // Three ticks in, one out: the count starts again.
    pendurum->contact.held = 0;
    Step(2);
    EXPECT_EQ(player->healthDamage, 0);
    // Remembered so that the hero can be put back at exactly the same point in the ball after the
    // break.
    const Vec2 in = player->position;
    player->position.x += 200;
    Step();
    EXPECT_EQ(pendurum->contact.held, 0) << "a hero out of the ball breaks the count";
    player->position = in;
    int ticks = 0;
    // Ends at the first sign of a hit, be it damage or invincibility; the cap of 10 keeps a ball
    // that does no harm from looping for ever.
    while (player->healthDamage == 0 && player->invincibilityTime <= 0 && ticks < 10) {
        Step();
        ++ticks;
        // Put back after each tick, so that no movement of the hero's own breaks the contact being
        // counted.
        player->position = in;
    }
    // Had the two earlier ticks still counted, the hit would have come after two more instead of
    // four.
    EXPECT_EQ(ticks, 4);
    EXPECT_THAT(TakeFaults(), testing::IsEmpty());
}

// The expected look is 5 long and points from the shell to the hero. With the shell 200 right and
// 200 above, that is about (-3.54, -3.54); with it 300 to the left, it is (5, 0).
TEST_F(CrittersTest, PendurumsEyeLooksFivePixelsTowardsTheHero) {
    // Where the shell hangs from the hero, and where its eye should sit on it.
    for (const auto& [apart, look] : {std::pair{Vec2(200, 200), Vec2(-1, -1) * (5 / std::sqrt(2.0f))},
                                      std::pair{Vec2(-300, 0), Vec2(5, 0)}}) {
        SCOPED_TRACE(apart.x);
        // The extra 15 makes up for how low the shell hangs, so that it ends up exactly `apart`
        // from the hero.
        const auto pendurum =
            Meet<Pendurum>("Pendurum", apart + Vec2(0, 15), fmt::format(", {}", kStillBall));
        Step(2);
        // The expected look holds for this distance alone, so a hero or shell that has moved stops
        // the test here.
        ASSERT_NEAR(pendurum->position.x - player->position.x, apart.x, 1);
        ASSERT_NEAR(pendurum->position.y - player->position.y, apart.y, 1);
        EXPECT_NEAR(pendurum->childEye->xOffset, look.x, 0.05f);
        EXPECT_NEAR(pendurum->childEye->yOffset, look.y, 0.05f);
    }
}

TEST_F(CrittersTest, ABeatenPendurumDropsItsChainLetsTheBallFlyAndLeavesThreeCrystalsAndACore) {
    const auto pendurum = Meet<Pendurum>("Pendurum", {160, 200});
    Step(5);
    // Taken before the kill, because the Pendurum lets go of its own references as it dies. A Ref
    // turns false once its object is gone, which is how the chain's end is seen below, while the
    // ball must outlive the kill.
    const Ref<HXChildSprite> ball = pendurum->childBall;
    const Ref<LineRenderer> chain = pendurum->lineBack;
    ASSERT_TRUE(ball && chain);
    Kill(*pendurum);
    Step();
    EXPECT_EQ(pendurum->state, &EnemyBase::State_Death);
    EXPECT_FALSE(pendurum->childBall) << "it keeps no hold on the loose ball";
    EXPECT_TRUE(ball->detachFromParent);
    EXPECT_FALSE(chain) << "the chain is gone";
    EXPECT_FALSE(pendurum->hbAttack.enabled);
    StepUntil([&] { return !pendurum->object->IsActive(); }, 300);
    EXPECT_FALSE(pendurum->object->IsActive()) << "it fell and burst";
    EXPECT_EQ(CountActive<ItemCrystal>(), 3);
    EXPECT_EQ(CountActive<ItemCore>(), 1);
    EXPECT_THAT(TakeFaults(), testing::IsEmpty());
}

using PendurumAgainstTheMech = MechTest;

TEST_F(PendurumAgainstTheMech, ItsBallHurtsTheMechsWeakPointAtOnce) {
    Drive();
    // The same height as kStillBallBelow gives over a hero, here over the weak point, so that the
    // still ball hangs right on it.
    const Vec2 at = mech->weakPoint->position + Vec2(0, kStillBallBelow);
    const auto pendurum =
        Place<Pendurum>(fmt::format("{{template: Pendurum, at: [{}, {}], {}}}", at.x, at.y, kStillBall));
    Step();
    HXStage::ValidateStageListPos(pendurum);
    const float health = mech->weakPoint->health;
    // Stops at the first tick that shows a loss, so the 2 checked next is the harm of a single
    // touch.
    StepUntil([&] { return mech->weakPoint->health < health; }, 10);
    EXPECT_FLOAT_EQ(mech->weakPoint->health, health - 2);
    EXPECT_THAT(TakeFaults(), testing::IsEmpty());
}

TEST_F(CrittersTest, APrawnsLeapRisesAsHighAtThirtyAndAtAHundredAndFortyFourFramesAsAtSixty) {
    std::vector<float> apex;
    // Sixty comes first because its apex is the measure for the other two.
    for (const float rate : {60.0f, 30.0f, 144.0f}) {
        SCOPED_TRACE(rate);
        // Every round lands the prawn at 60 frames a second and changes the rate just before the
        // leap, so the leap alone runs at the rate under test.
        framesPerSecond = 60;
        const auto prawn = Meet<Prawn>("Prawn", {300, kFloor + 20 - kStart.y},
                                       ", Prawn: {activationMode: ALWAYS_ACTIVE, stayPut: true}");
        // Far enough that the prawn sees no hero and leaps at its plain speed; ALWAYS_ACTIVE keeps
        // it running there.
        player->position.x -= 1500;
        StepUntil([&] { return prawn->onGround; }, 60);
        framesPerSecond = rate;
        const Vec2 from = prawn->position;
        prawn->Action_Jump();
        EXPECT_EQ(prawn->velocity.x, -4) << "with no hero in sight it leaps ahead at 4";
        float top = from.y;
        // The condition is called before the first tick as well, so the jump must already have put
        // the prawn in State_JumpingPt2, or the wait would end at once with an apex of 0. The top
        // is the highest place sampled, not the true peak, hence the tolerance of 1 between rates.
        StepUntil(
            [&] {
                top = Max(top, prawn->position.y);
                return prawn->state != &Prawn::State_JumpingPt2;
            },
            400);
        apex.push_back(top - from.y);
    }
    EXPECT_NEAR(apex[0], 128.3f, 0.5f);
    EXPECT_NEAR(apex[1], apex[0], 1) << "at 30 frames a second";
    EXPECT_NEAR(apex[2], apex[0], 1) << "at 144 frames a second";
}

TEST_F(CrittersTest, APrawnLeapsThenWarnsAndFiresARocketAtEachEventOfItsAttackWithOneSound) {
    const auto prawn = Meet<Prawn>("Prawn", {300, 0});
    StepUntil([&] { return prawn->state == &Prawn::State_JumpingPt2; }, 120);
    // The hero is 300 to the left, and 300 / 50 = 6.
    EXPECT_EQ(prawn->velocity.x, -6) << "a fiftieth of the way to the hero";
    StepUntil([&] { return prawn->state == &Prawn::State_Shoot; }, 200);
    EXPECT_EQ(CountActive<Warning>(), 1);
    player->position.x =
        prawn->position.x - 250;  // Out of the way of the first rocket until the second leaves.
    // Forgets what was heard during the leap, so that the count below covers the attack alone.
    soundsPlayed.clear();
    int most = 0;
    StepUntil(
        [&] {
            // Two rockets in the air at once show that the second left while the first still flew.
            most = std::max(most, CountActive<ProjectileRocket>());
            return prawn->state == &Prawn::State_Default;
        },
        200);
    EXPECT_EQ(most, 2);
    EXPECT_EQ(std::count(soundsPlayed.begin(), soundsPlayed.end(), "Prawn Rocket Launch"), 1);
    // Its invincibility has to run out first, or the killing blow might not count.
    StepUntil([&] { return prawn->invincibility <= 0; });
    prawn->genericTimer = 20;
    Kill(*prawn);
    Step(2);
    EXPECT_FALSE(prawn->object->IsActive()) << "beaten late in a pause, it falls apart at once";
    EXPECT_EQ(CountActive<Shade>(), 1);
    EXPECT_THAT(TakeFaults(), testing::IsEmpty());
}

// The wall is 60 wide and 200 high, with its foot on the floor at -800, so the shrimp runs into
// its side.
TEST_F(CrittersTest, ASawShrimpChargesAtGrowingSpeedSawsTheHeroAndTurnsBackAtAWall) {
    const auto shrimp = Meet<SawShrimp>("SawShrimp", {-300, kFloor + 16 - kStart.y},
                                        ", SawShrimp: {direction: FACING_LEFT, chargeTime: 400}",
                                        "- {template: Earth Terrain, at: [500, -800], "
                                        "PathTerrain: {path: \"by 0 200, by 60 0, by 0 -200, close\"}}");
    StepUntil([&] { return shrimp->state == &SawShrimp::State_Active; }, 120);
    EXPECT_EQ(shrimp->activationMode, ALWAYS_ACTIVE) << "a charge runs its course wherever the view is";
    EXPECT_EQ(shrimp->originalActivationMode, XY_RANGE);
    StepUntil([&] { return shrimp->direction == FACING_RIGHT; }, 200);
    EXPECT_GT(shrimp->groundVel, 0) << "the wall turned its speed round with it";
    EXPECT_TRUE(shrimp->hbAttack.enabled) << "the saw still cuts";
    // Cleared so that an earlier hit cannot shield the hero from the saw on its way back.
    player->invincibilityTime = 0;
    const float petals = player->health;
    StepUntil([&] { return player->health < petals; }, 200);
    EXPECT_LT(player->health, petals) << "it came back along the floor and sawed the hero";
    EXPECT_THAT(TakeFaults(), testing::IsEmpty());
}

TEST_F(CrittersTest, ASawShrimpThatComesBackMidChargeKeepsItsOwnActivationForItsNextCharge) {
    const auto shrimp = Meet<SawShrimp>("SawShrimp", {200, kFloor + 16 - kStart.y},
                                        ", SawShrimp: {respawnEnabled: true, chargeTime: 1000}");
    StepUntil([&] { return shrimp->state == &SawShrimp::State_Active; }, 120);
    const Vec2 start = shrimp->start;
    // It takes a tick out of reach and then a tick within reach to bring the shrimp back; moving
    // it away and back in one tick would show it no absence. The long charge time keeps the charge
    // from ending by itself first.
    shrimp->position.x = start.x - 3000;
    Step();
    shrimp->position.x = start.x - 100;
    Step();
    ASSERT_EQ(shrimp->state, &SawShrimp::State_Default) << "back within reach, it is back at its start";
    EXPECT_EQ(shrimp->position, start);
    EXPECT_EQ(shrimp->activationMode, XY_RANGE);
    // A reset that left ALWAYS_ACTIVE in place would make the next charge store that as the mode
    // to go back to.
    StepUntil([&] { return shrimp->state == &SawShrimp::State_Active; }, 120);
    EXPECT_EQ(shrimp->originalActivationMode, XY_RANGE) << "its next charge keeps its own mode to go back to";
    EXPECT_THAT(TakeFaults(), testing::IsEmpty());
}

// The tongue grows from 10 by 20 a tick: 150 after seven ticks, and the full 160 on the eighth.
// Samples 0 to 7 do not sting, 8 to 18 do, and 19 to 26 are the way back, which makes 27.
TEST_F(CrittersTest, AWoodHoppersTongueIsOutEightTicksHeldTenAndBackEightAndStingsOnlyWhileHeld) {
    const auto hopper = Meet<WoodHopper>("WoodHopper", {300, kFloor + 16 - kStart.y});
    StepUntil([&] { return hopper->state == &WoodHopper::State_Shooting; }, 200);
    EXPECT_EQ(hopper->direction, FACING_LEFT) << "it hopped at the hero, and faces it";
    std::vector<bool> stinging;
    std::vector<bool> hurt;
    StepUntil(
        [&] {
            // Sampled before the state is looked at, so the tick in which the hopper leaves
            // State_Shooting is counted too.
            stinging.push_back(hopper->hbAttack.enabled);
            hurt.push_back(player->healthDamage > 0 || player->invincibilityTime > 0);
            return hopper->state != &WoodHopper::State_Shooting;
        },
        60);
    const auto firstSting = std::find(stinging.begin(), stinging.end(), true) - stinging.begin();
    // The first sample is taken before the first tick.
    EXPECT_EQ(firstSting, 8) << "out at 20 a tick from 10 to 160";
    EXPECT_EQ(std::count(stinging.begin(), stinging.end(), true), 11) << "full length, then held ten ticks";
    EXPECT_EQ(stinging.size(), 1 + 8 + 10 + 8u) << "and drawn in in eight";
    EXPECT_FALSE(hurt[firstSting - 1]);
    EXPECT_TRUE(hurt.back()) << "the hero before it was stung";
    EXPECT_THAT(TakeFaults(), testing::IsEmpty());
}

TEST_F(CrittersTest, AWoodHopperBeatenWithItsTongueOutLosesItAtOnceAndLeavesACore) {
    const auto hopper = Meet<WoodHopper>("WoodHopper", {140, kFloor + 16 - kStart.y});
    StepUntil([&] { return hopper->hbAttack.enabled; }, 200);
    // Held apart from the hopper, so that the tongue's end can be seen while the hopper is still
    // falling.
    const Ref<HXChildSprite> tongue = hopper->tongueSprite;
    ASSERT_TRUE(tongue);
    Kill(*hopper);
    Step();
    EXPECT_FALSE(tongue);
    StepUntil([&] { return !hopper->object->IsActive(); }, 300);
    EXPECT_EQ(CountActive<ItemCore>(), 1);
    EXPECT_THAT(TakeFaults(), testing::IsEmpty());
}

TEST_F(CrittersTest, APogoSnailOutsideItsStretchHopsBackToItFiresOnItsBeatAndShedsItsStickWhenBeaten) {
    const auto snail = Meet<PogoSnail>("PogoSnail", {250, kFloor + 74 - kStart.y},
                                       ", PogoSnail: {walkRange: [-100, 0, 100, 0], laserFrequency: 60}");
    Step();
    // 150 is beyond the right bound of 100 in walkRange, so the way back is to the left.
    snail->position.x = snail->start.x + 150;
    StepUntil([&] { return snail->state == &PogoSnail::State_Jumping; }, 120);
    EXPECT_EQ(snail->jumpDirection, -1) << "past its right bound, it hops back left";
    EXPECT_LT(snail->velocity.x, 0);
    StepUntil([&] { return CountActive<ChargeBeam>() > 0; }, 120);
    EXPECT_GT(CountActive<ChargeBeam>(), 0) << "its beam comes on its beat";
    StepUntil([&] { return snail->state == &PogoSnail::State_Default; }, 200);
    // The snail's position is its middle, so at rest it stands a stick's length and half its own
    // height above the floor.
    EXPECT_NEAR(snail->position.y, kFloor + PogoSnail::kStickLength + snail->halfHeight, 1)
        << "on its stick's foot";
    StepUntil([&] { return snail->invincibility <= 0; });
    // Pieces already about are counted first, so the five below are the stick's alone.
    const int pieces = CountActive<Debris>();
    Kill(*snail);
    Step();
    EXPECT_EQ(CountActive<Debris>(), pieces + 5) << "the stick flies apart at once";
    StepUntil([&] { return !snail->object->IsActive(); }, 300);
    EXPECT_EQ(CountActive<Shade>(), 1);
    EXPECT_THAT(TakeFaults(), testing::IsEmpty());
}

TEST_F(CrittersTest, AWaterHoppersSpikesRingTheBubbleEachHurtsAndBeatenItFiresThemAllOut) {
    const auto hopper = Meet<WaterHopper>("WaterHopper", {200, kFloor + 16 - kStart.y});
    Step(2);
    ASSERT_EQ(hopper->spikes.size(), 8u);
    const Vec2 bubble(hopper->bubble->Position());
    for (int i = 0; i < 8; ++i) {
        const Vec2 spike(hopper->spikes[i]->Position());
        // The ring turns, so the angle is read from the hopper in the same tick as the places.
        // With bubbleAngle at 0, spike 2 sits at 90 degrees, which is (0, 16) from the bubble.
        const float a = hopper->bubbleAngle + 45.0f * static_cast<float>(i);
        EXPECT_NEAR(spike.x - bubble.x, 16 * CosDeg(a), 0.01f) << "a spike every 45 degrees";
        EXPECT_NEAR(spike.y - bubble.y, 16 * SinDeg(a), 0.01f);
    }
    // The hero in the ring touches several spikes, and each of them hurts.
    player->invincibilityTime = 0;
    player->position = bubble;
    Step();
    // At half a petal each, 1.0 means two spikes or more in one tick: the first hit does not
    // shield the hero from the rest. Three would give 1.5.
    EXPECT_GE(player->healthDamage, 1.0f);
    EXPECT_FLOAT_EQ(std::fmod(player->healthDamage, 0.5f), 0) << "half a petal a spike";
    // Out of the ring, so that his invincibility can run out without new hits renewing it.
    player->position.x -= 400;
    StepUntil([&] { return player->invincibilityTime <= 0 && hopper->invincibility <= 0; });
    const int shots = CountActive<ProjectileBasic>();
    Kill(*hopper);
    // Checked on both sides of the moment: nothing new after 40 ticks, and one shot for each of
    // the eight spikes within two more.
    Step(40);
    EXPECT_EQ(CountActive<ProjectileBasic>(), shots) << "it flashes forty ticks first";
    Step(2);
    EXPECT_EQ(CountActive<ProjectileBasic>(), shots + 8);
    EXPECT_EQ(CountActive<Shade>(), 1);
    EXPECT_THAT(TakeFaults(), testing::IsEmpty());
}

using CritterContent = EngineTest;

TEST_F(CritterContent, ValuesThatLeaveACritterUnableToDoItsJobAreReportedWhereTheyStand) {
    Define(R"(templates:
  Clawless Prawn: {template: Prawn, Prawn: {parts: [], sfxBlasts: [Prawn Pop]}}
  Stickless Snail: {template: PogoSnail, PogoSnail: {parts: []}}
  Stiff Hopper: {template: WoodHopper, WoodHopper: {tongueSpriteFrames: [Wood Hopper Tongue 0]}}
)");
    engine.CheckContent({.everyClassPlaced = false});
    const std::vector<std::string> mistakes = TakeFaults();
    for (const auto& [line, words] :
         std::vector<std::pair<std::string, std::string>>{{"test:2:", "parts"},
                                                          {"test:2:", "sfxBlasts"},
                                                          {"test:3:", "parts"},
                                                          {"test:4:", "tongueSpriteFrames"}}) {
        EXPECT_THAT(mistakes, Contains(AllOf(HasSubstr(line), HasSubstr(words)))) << words;
    }
}

}  // namespace
}  // namespace headlong
