/*
 * Runs the effects that act on their surroundings: emitters, sparks that shoot, lightning, lines
 * that meet terrain and afterimages of a texture. The fixture starts a stage with a hero in its
 * constructor, so each test can place an effect relative to her straight away. Results are read
 * from what the effects leave behind, such as sounds played, spawned objects, lost health or
 * pixels on the screen.
 */
#include <fmt/format.h>
#include "engine/content/value_type.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/image.hpp"
#include "engine/render/line_renderer.hpp"
#include "engine/scene/world.hpp"
#include "game/items/effects/delay_spark.hpp"
#include "game/items/effects/ember.hpp"
#include "game/items/effects/falling_leaf.hpp"
#include "game/items/effects/hx_particle_emitter.hpp"
#include "game/items/effects/lightning_bolt.hpp"
#include "game/items/effects/line_effects.hpp"
#include "game/items/effects/white_burst.hpp"
#include "game/items/projectiles/projectile_basic.hpp"
#include "game/lighting/sprite_ghost_rt.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/runtime/stage_object.hpp"
#include "game/save/hx_character_id.hpp"
#include "support/player_test.hpp"

namespace headlong {
namespace {

class ActiveEffectsTest : public PlayerTest {
protected:
    ActiveEffectsTest() { Play(HXCharacterID::ZERIV); }

    Ref<HXParticleEmitter> PlaceEmitter(std::string_view fields) {
        // Each emitter gets the sound "Beep", which lets the tests count emissions by listening
        // instead of catching short-lived particles.
        const auto emitter = Place<HXParticleEmitter>(fmt::format(
            "{{at: [1200, -700], HXParticleEmitter: {{sprites: [Scrap], sounds: [Beep], {}}}}}", fields));
        HXStage::ValidateStageListPos(emitter);
        return emitter;
    }

    long Beeps() const { return std::ranges::count(soundsPlayed, "Beep"); }
};

TEST_F(ActiveEffectsTest, AnEmitterWaitsForATouchEmitsAtOnceAndStopsAfterItsDuration) {
    PlaceEmitter("type: EMBER, hbActivate: [-50, 99, 50, -99], spawnFrequency: -30, duration: 70");
    // Half a second with nobody inside the activation box must pass in silence.
    Step(30);
    EXPECT_EQ(Beeps(), 0);
    player->position.x = 1200;
    Step(2);
    EXPECT_EQ(CountActive<Ember>(), 1);
    // She leaves again at once, yet the emitter runs on until its duration is over. Emitting at
    // about 0, 30 and 60 of its 70 ticks makes three beeps.
    player->position.x = 1000;
    Step(200);
    EXPECT_EQ(Beeps(), 3);
}

TEST_F(ActiveEffectsTest, EveryKindOfEmitterRunsWithoutColours) {
    // With so high a spawnFrequency the emitter hardly emits by itself, and the calls to Emit
    // below do the work.
    const auto emitter = PlaceEmitter("spawnRange: [40, 40], velocityRange: [4, 4], spawnFrequency: 1000");
    Step(2);
    // Goes through the kinds by number up to CHARGEPARTICLE, so a kind added after that one would
    // not be covered.
    for (int kind = 0; kind <= static_cast<int>(HXParticleEmitterType::CHARGEPARTICLE); ++kind) {
        emitter->type = static_cast<HXParticleEmitterType>(kind);
        emitter->Emit();
        Step();
    }
    EXPECT_EQ(Beeps(), 24);
    EXPECT_EQ(CountActive<FallingLeaf>(), 2);
}

TEST_F(ActiveEffectsTest, ADelaySparkFiresItsLastShotAtThePlayer) {
    const SpawnRef<DelaySpark> spark = DelaySpark::Spawn(player->position + Vec2(100, 0));
    spark->targetThePlayer = true;
    // Starts the spark just short of its last launch, so the one shot found afterwards is that
    // last one.
    spark->launchCount = 11;
    EXPECT_EQ(StepUntil([&] { return !spark; }), 66);
    ASSERT_EQ(CountActive<ProjectileBasic>(), 1);
    // The spark hangs 100 to her right, so a shot aimed at her flies left, at a speed of 5.
    for (const ProjectileBasic& shot : ProjectileBasic::Active()) EXPECT_NEAR(shot.velocity.x, -5, 0.01);
}

TEST_F(ActiveEffectsTest, LightningHurtsOnlyOnceItStands) {
    const auto strike = [&](Vec2 flight) {
        const SpawnRef<LightningBolt> bolt = LightningBolt::Spawn(player->position + Vec2(-100, 10));
        bolt->velocity = flight;
        bolt->targetY = player->position.y + 64;
        bolt->targetX = player->position.x + 50;
        return bolt;
    };
    // Fired level from 100 to her left, the bolt has 60 ticks to cross her and costs her nothing.
    strike({4, 0});
    Step(60);
    EXPECT_EQ(player->health, 7);
    // With a downward part to its flight the bolt comes to stand, and that takes one health, from
    // 7 to 6.
    const SpawnRef<LightningBolt> bolt = strike({4, -3});
    StepUntil([&] { return !bolt; });
    EXPECT_EQ(player->health, 6);
}

TEST_F(ActiveEffectsTest, ATracerBouncesOffTheFloorAndAPulseLeavesHalfAsManyBurstsAsItHasSegments) {
    const Ref<LineTracer> tracer = LineTracer::Spawn(player->position + Vec2(0, 100));
    tracer->velocity = Direction(-45) * 8.0f;
    tracer->reboundOffWalls = true;
    Step();
    // The three points are the start, the bounce and the end.
    ASSERT_EQ(tracer->line->points.Count(), 3);
    // Points are relative to the tracer, which starts 100 above the hero. Her position is about 24
    // above the floor, so the bounce lies near -124.
    EXPECT_NEAR(tracer->line->points[1].y, -124, 6);
    EXPECT_GT(tracer->line->points[2].y, 0);

    const SpawnRef<LinePulse> pulse = LinePulse::Spawn(player->position);
    pulse->spawnCrystals = true;
    StepUntil([&] { return !pulse; });
    EXPECT_EQ(CountActive<WhiteBurst>(), 12);
}

TEST_F(ActiveEffectsTest, AnAfterimageOfATextureKeepsThePictureOfItsMomentAndDrifts) {
    // A culling mask of 0 makes the lens draw no objects, so its texture is filled with the
    // background colour alone.
    Play(HXCharacterID::ZERIV,
         "- {template: SpriteGhostRT, at: [-2000, 0]}\n"
         "- {name: Lens, at: [0, 0, -10], Camera: {cullingMask: 0, targetTexture: Afterimage Source}}");
    const Ref<Camera> lens = FindObject<Camera>("Lens");
    lens->backgroundColor = {1, 0, 0};
    // Renders a frame, so that the texture is already red when the ghost takes its picture.
    Screenshot();
    const SpawnRef<SpriteGhostRT> ghost = SpriteGhostRT::Spawn(HXCamera::stageCamera->View().Centre());
    ghost->SetUp(kWhite, kWhite, 0.2f, 0);
    ghost->TakePicture();
    ghost->moveDir = {0, -1};
    ghost->speed = 600;
    const float startY = ghost->position.y;
    // Turns the live texture blue. A ghost that kept showing the source would have no red in it,
    // where 255 is expected.
    lens->backgroundColor = {0, 0, 1};
    Step(2);
    const Image picture = Screenshot();
    EXPECT_EQ(picture.At(picture.Width() / 4, picture.Height() / 2).r, 255);
    // A speed of 600 a second is 10 a tick, which makes 20 over two ticks.
    EXPECT_NEAR(ghost->position.y, startY - 20, 0.01);
    // Its 0.2 seconds are 12 ticks in all, two of which have passed.
    StepUntil([&] { return !ghost; }, 12);
}

}  // namespace

}  // namespace headlong
