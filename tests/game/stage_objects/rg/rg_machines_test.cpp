/*
 * Drives the magnet crane, the paired cliff platforms and the spike pillar with a real hero and
 * checks how they move him, each other and themselves. Tests often set a machine's timers or
 * speeds after Play, so that the ticks they count start from a known state. StandOn puts the hero
 * on a given collider, which is how he becomes the magnet's rider or sets a cliff platform's
 * partner swinging.
 */
#include "engine/physics/collider.hpp"
#include "engine/scene/world.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/stage_objects/rg/rg_cliff_platform.hpp"
#include "game/stage_objects/rg/rg_magnet.hpp"
#include "game/stage_objects/rg/rg_spike_pillar.hpp"
#include "support/player_test.hpp"

namespace headlong {
namespace {

using MagnetTest = PlayerTest;

TEST_F(MagnetTest, ItsFieldLiftsARunnerUpToFourteenPixelsATickAndLetsAFasterOnePass) {
    struct Case {
        float speed;
        bool lifted;
    };
    // 14 is the last speed that is still lifted, so the cases stand on both sides of the limit.
    for (const Case c : {Case{0, true}, Case{14, true}, Case{14.5f, false}}) {
        // A stop of 1000 ticks outlasts the test, so the crane stays above x 1600.
        Play(HXCharacterID::ZERIV, R"(
- {template: Magnet Crane, name: Magnet, at: [1600, -500], RGMagnet: {stopDuration: 1000}}
)");
        player->position.x = 1600;
        player->groundVel = c.speed;
        Step();
        EXPECT_EQ(!player->onGround, c.lifted) << "at " << c.speed;
    }
}

TEST_F(MagnetTest, ALiftedHeroRisesNoFasterThanTenAndTheJumpTurnsToASpring) {
    Play(HXCharacterID::VADOD, R"(
- {template: Magnet Crane, at: [1600, -300], RGMagnet: {stopDuration: 1000}}
)");
    player->position.x = 1600;
    Step();
    ASSERT_TRUE(player->onGround) << "the field ends above a hero who stands";
    Hold(kJump);
    StepUntil([&] { return player->currentAnimation == "Spring"; }, 30);
    float fastest = 0;
    for (int i = 0; i < 30; ++i) {
        // The rise is taken from the change of position in one tick, so it measures how far he is
        // really moved and not a stored velocity.
        const float was = player->position.y;
        Step();
        fastest = std::max(fastest, player->position.y - was);
    }
    EXPECT_GT(fastest, 9);
    EXPECT_LE(fastest, 10.01f);
}

TEST_F(MagnetTest, ItCarriesItsRiderAlongThePathAndStopsHisPlatformSpeedBackAtTheStart) {
    Play(HXCharacterID::DADAZ, R"(
- {template: Magnet Crane, name: Magnet, at: [1200, -500],
   RGMagnet: {stopDuration: 1000, moveSpeed: 4, pathWaypoints: [[0, 0], [200, 0]], hbTouch: {enabled: false}}}
)");
    RGMagnet& magnet = *FindObject<RGMagnet>("Magnet", Inactive::Include);
    StandOn({1200, -480}, magnet.object->Get<Collider>());
    // The long stop kept the magnet in place while the hero was set on it; cutting it to 20 lets
    // the move forward begin within the wait.
    magnet.stopDuration = 20;
    StepUntil([&] { return magnet.state == &RGMagnet::State_MoveForward; }, 40);
    const float x = player->position.x;
    Step(10);
    // 10 ticks at moveSpeed 4 carry him 40.
    EXPECT_NEAR(player->position.x - x, 40, 0.5f);
    EXPECT_EQ(player->platformVelocity.x, 2) << "half of the magnet's move";
    StepUntil([&] { return magnet.state == &RGMagnet::State_Grab; }, 300);
    EXPECT_EQ(magnet.position, magnet.start);
    // Checked on the tick the magnet is back, since platform speed left over would outlast the
    // ride.
    EXPECT_EQ(player->platformVelocity, Vec2(0, 0));
}

using CliffPlatformTest = PlayerTest;

// The two name each other as partner and start 140 apart, Low at -700 and High at -560. maxHeight
// counts from a platform's own start.
constexpr std::string_view kPair = R"(
- {template: Cliff Platform, name: Low, at: [1300, -700], RGCliffPlatform: {partner: High, maxHeight: 300}}
- {template: Cliff Platform, name: High, at: [1300, -560], RGCliffPlatform: {partner: Low, maxHeight: 300}}
)";

TEST_F(CliffPlatformTest, TheHigherOfThePairSwingsTheLowerOverItAndTheLandingShakes) {
    Play(HXCharacterID::RERIR, kPair);
    RGCliffPlatform& low = *FindObject<RGCliffPlatform>("Low", Inactive::Include);
    RGCliffPlatform& high = *FindObject<RGCliffPlatform>("High", Inactive::Include);
    StandOn({1300, -692}, low.object->Get<Collider>());
    Step(20);
    EXPECT_FALSE(high.Swinging()) << "standing on the lower one starts nothing";
    StandOn({1300, -552}, high.object->Get<Collider>());
    Step();
    EXPECT_TRUE(low.Swinging());
    // The swinging platform cannot be stood on or bumped into until it lands.
    EXPECT_FALSE(low.object->Get<Collider>()->IsEnabled());
    float speed = 0;
    StepUntil([&] {
        // Read before the check for the end, so the speed of the landing tick is included.
        speed = low.currentSpeed;
        return !low.Swinging();
    });
    // High stays at -560, so Low lands at -420, which is 280 above its start and still under the
    // limit of 300.
    EXPECT_NEAR(low.position.y, high.position.y + 140, 0.01f);
    EXPECT_NEAR(low.position.x, high.position.x, 0.01f);
    EXPECT_GE(HXCamera::stageCamera->screenShake, speed - 0.5f);
    EXPECT_TRUE(low.object->Get<Collider>()->IsEnabled());

    // Up again, and then it is at its limit.
    StandOn(low.position + Vec2(0, 8), low.object->Get<Collider>());
    Step();
    EXPECT_TRUE(high.Swinging());
    StepUntil([&] { return !high.Swinging(); });
    StandOn(high.position + Vec2(0, 8), high.object->Get<Collider>());
    Step();
    StepUntil([&] { return !low.Swinging(); });
    StandOn(low.position + Vec2(0, 8), low.object->Get<Collider>());
    Step(10);
    // With 140 gained over the partner at each landing, Low goes from -700 to -420 and then to
    // -140, 560 above its start.
    EXPECT_GE(low.position.y - low.start.y, 300);
    EXPECT_FALSE(high.Swinging()) << "at its limit it lifts its partner no more";
}

using SpikePillarTest = PlayerTest;

TEST_F(SpikePillarTest, StartingAtTheFarEndItGrindsThereFirstThenHeadsBack) {
    Play(HXCharacterID::ZERIV, R"(
- {template: Spike Pillar, name: Pillar, at: [2000, -700],
   RGSpikePillar: {startOffset: 1, moveSpeed: 4, grindEndLength: 30, activationMode: ALWAYS_ACTIVE}}
)");
    RGSpikePillar& pillar = *FindObject<RGSpikePillar>("Pillar", Inactive::Include);
    // Puts the pillar at the far end with its speed still pointing outwards and no grinding done
    // yet.
    pillar.movementTimer = 1;
    pillar.moveSpeed = 4;
    pillar.grindTimer = 0;
    Step();
    EXPECT_EQ(pillar.position, pillar.FarEnd());
    EXPECT_EQ(pillar.moveSpeed, -4) << "turned at once";
    // 1 + 28 = 29 ticks are still inside the grind of 30; the 4 after them take it past the end,
    // so it must have left.
    Step(28);
    EXPECT_EQ(pillar.position, pillar.FarEnd()) << "grinding";
    Step(4);
    EXPECT_GT(pillar.position.x, pillar.FarEnd().x);
}

TEST_F(SpikePillarTest, ItsSpikesHurtAHeroOnlyWhileHeHasNoInvincibilityLeft) {
    for (const float invincibility : {0.0f, 30.0f}) {
        // An amplitude of 1 at speed 0.01 keeps the pillar practically still, so the hero at 1460
        // stays by its spikes for all three ticks.
        Play(HXCharacterID::DADAZ, R"(
- {template: Spike Pillar, at: [1500, -700], RGSpikePillar: {amplitudeX: 1, moveSpeed: 0.01, activationMode: ALWAYS_ACTIVE}}
)");
        player->position.x = 1460;
        const float health = player->health;
        player->invincibilityTime = invincibility;
        Step(3);
        // 30 ticks of invincibility outlast the 3 stepped, so health may drop in the first case
        // alone.
        EXPECT_EQ(player->health < health, invincibility == 0)
            << "with " << invincibility << " ticks of invincibility";
    }
}

}  // namespace
}  // namespace headlong
