#include "engine/animation/animator.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/world.hpp"
#include "game/lighting/backgrounds/ambient_creatures.hpp"
#include "game/lighting/backgrounds/background_scrolling.hpp"
#include "game/lighting/backgrounds/sprite_motion.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "support/player_test.hpp"

namespace headlong {
namespace {

class BackgroundsTest : public PlayerTest {};

TEST_F(BackgroundsTest, PassingAScrollTriggerEasesTheLayersUpToTheFirstExcludedOne) {
    Play(HXCharacterID::ZERIV,
         "- {name: Breeze, at: [1200, -800], BGScrollTrigger: {scrollSpeed: [-2, 0], transitionSpeed: 0.05, "
         "excludeLayers: [BG_LAYER_2]}}");
    Array<ParallaxLayer>& layers = HXCamera::stageCamera->parallaxLayers;
    layers[1].xFactor = 0.5f;
    const float farSpeed = layers[3].xMoveSpeed;
    Step(5);
    EXPECT_EQ(layers[1].xMoveSpeed, 0);  // Not yet passed.
    player->position.x = 1300;
    Step();
    EXPECT_FLOAT_EQ(layers[1].xMoveSpeed, -0.025f);
    Step(45);
    EXPECT_EQ(layers[1].xMoveSpeed, -1);
    EXPECT_EQ(layers[3].xMoveSpeed, farSpeed);  // Excluded, and so is all behind it.
    EXPECT_EQ(layers[4].xMoveSpeed, 0);

    FindObject<BGScrollTrigger>("Breeze")->Deactivate();
    Step(45);
    EXPECT_EQ(layers[1].xMoveSpeed, 0);
}

TEST_F(BackgroundsTest, AnimatedTerrainStepsOneFrameAtATimeAndKeepsStillWithoutASpeed) {
    Play(HXCharacterID::ZERIV,
         "- {template: Reeds, name: Fast, at: [1000, -800], AnimatedTerrain: {speed: 4}}\n"
         "- {template: Reeds, name: Still, at: [1100, -800], AnimatedTerrain: {speed: 0}}");
    const Ref<AnimatedTerrain> fast = FindObject<AnimatedTerrain>("Fast");
    const Ref<AnimatedTerrain> still = FindObject<AnimatedTerrain>("Still");
    const int before = fast->CurrentFrame();
    HXStage::deltaTime = 9;
    fast->Tick();
    still->Tick();
    HXStage::deltaTime = 1;
    EXPECT_EQ(fast->CurrentFrame(), (before + 1) % 6);
    EXPECT_EQ(still->CurrentFrame(), 0);
    EXPECT_EQ(still->object->Get<SpriteRenderer>()->sprite->name, "Reeds 0");
}

TEST_F(BackgroundsTest, AScrollerWrapsBackAtTheEndOfItsDistanceEitherWay) {
    Play(HXCharacterID::ZERIV,
         "- {template: Drifting Log, name: Log, at: [100, -400], SpriteScroller: {speed: [1, 0], distance: "
         "[64, 0]}}\n"
         "- {template: Drifting Log, name: Back, at: [100, -300], SpriteScroller: {speed: [-1, 0], distance: "
         "[-64, 0]}}");
    const Ref<SpriteScroller> log = FindObject<SpriteScroller>("Log");
    const Ref<SpriteScroller> back = FindObject<SpriteScroller>("Back");
    StepUntil([&] { return log->position.x == 163; }, 80);
    Step();
    EXPECT_EQ(log->position.x, 100);  // It reached 164, and went back in the same step.
    StepUntil([&] { return back->position.x == 37; }, 80);
    Step();
    EXPECT_EQ(back->position.x, 100);
}

TEST_F(BackgroundsTest, TheAquariumFishTurnsByItsClipAndBlowsARaspberryAtAWatcher) {
    Play(HXCharacterID::ZERIV, "- {template: Aquarium, at: [1200, -700]}");
    const Ref<RedadiAquarium> fish = FindObject<RedadiAquarium>("Aquarium Fish", Inactive::Include);
    const Ref<Animator> animator = fish->object->Get<Animator>();
    const HXDirection facing = fish->direction;
    StepUntil([&] { return animator->IsPlaying("Turn"); }, 400);
    StepUntil([&] { return fish->direction != facing; }, 40);
    Step();
    EXPECT_EQ(fish->object->LocalScale().x, fish->direction == FACING_LEFT ? 1 : -1);

    soundsPlayed.clear();
    StepUntil([&] { return animator->IsPlaying("Raspberry"); }, 900);
    Step(20);
    EXPECT_EQ(std::ranges::count(soundsPlayed, "Raspberry"), 1);
    StepUntil([&] { return animator->IsPlaying("Default"); }, 120);
    EXPECT_EQ(fish->ReactTimer(), -600);
}

}  // namespace
}  // namespace headlong
