/*
 * Checks the moving scenery of a stage: scrolling and swaying parallax layers, looping or growing
 * sprites, zones that swap backgrounds, generated textures and ambient creatures. Each test
 * describes its objects in a short stage text or places a template, moves the player or steps the
 * stage, and reads positions, scales, frames or pixels back. The layer tests change the layers of
 * the shared stage camera, which the components under test write to as well. Many of the expected
 * numbers follow directly from the speeds and distances given in the stage text.
 */
#include "engine/animation/animator.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene/world.hpp"
#include "game/lighting/backgrounds/ambient_creatures.hpp"
#include "game/lighting/backgrounds/background_fitting.hpp"
#include "game/lighting/backgrounds/background_scrolling.hpp"
#include "game/lighting/backgrounds/sprite_motion.hpp"
#include "game/lighting/water/hx_water_surface.hpp"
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
    // The layer's goal is its factor 0.5 times the scroll speed of -2, which is -1. The transition
    // speed is scaled by the same factor, so one step covers 0.05 * 0.5 = 0.025 and the goal takes
    // 40 steps; the 45 below leave some room.
    EXPECT_FLOAT_EQ(layers[1].xMoveSpeed, -0.025f);
    Step(45);
    EXPECT_EQ(layers[1].xMoveSpeed, -1);
    EXPECT_EQ(layers[3].xMoveSpeed, farSpeed);  // Excluded, and so is all behind it.
    EXPECT_EQ(layers[4].xMoveSpeed, 0);

    // Switching the trigger off eases the layer back by the same small steps, so it needs about 40
    // of them to stand still.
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
    // A deltaTime of 9 is more than twice the speed of 4, yet one call of Tick may advance by a
    // single frame. Tick is called directly so that exactly one call is measured, and deltaTime is
    // put back afterwards.
    HXStage::deltaTime = 9;
    fast->Tick();
    still->Tick();
    HXStage::deltaTime = 1;
    // The clip has six frames, so the remainder covers a start on the last one.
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
    // Whole-numbered speeds keep the positions exact, so comparing with == is sound here. One step
    // before the end is awaited so that the wrap itself can be seen in the next step.
    StepUntil([&] { return log->position.x == 163; }, 80);
    Step();
    EXPECT_EQ(log->position.x, 100);  // It reached 164, and went back in the same step.
    StepUntil([&] { return back->position.x == 37; }, 80);
    Step();
    EXPECT_EQ(back->position.x, 100);
}

TEST_F(BackgroundsTest, TheAquariumFishTurnsByItsClipAndBlowsARaspberryAtAWatcher) {
    Play(HXCharacterID::ZERIV, "- {template: Aquarium, at: [1200, -700]}");
    // Inactive objects are included in the search, so the fish is found even if it is not active
    // at this moment.
    const Ref<RedadiAquarium> fish = FindObject<RedadiAquarium>("Aquarium Fish", Inactive::Include);
    const Ref<Animator> animator = fish->object->Get<Animator>();
    const HXDirection facing = fish->direction;
    StepUntil([&] { return animator->IsPlaying("Turn"); }, 400);
    // The direction flips at some point within the clip, not when it starts. One more step lets
    // the scale follow; the sprite is drawn facing left, so facing right mirrors it.
    StepUntil([&] { return fish->direction != facing; }, 40);
    Step();
    EXPECT_EQ(fish->object->LocalScale().x, fish->direction == FACING_LEFT ? 1 : -1);

    // Emptied so that the count below covers this one reaction, and the 20 steps after its start
    // would show a sound that repeats.
    soundsPlayed.clear();
    StepUntil([&] { return animator->IsPlaying("Raspberry"); }, 900);
    Step(20);
    EXPECT_EQ(std::ranges::count(soundsPlayed, "Raspberry"), 1);
    StepUntil([&] { return animator->IsPlaying("Default"); }, 120);
    EXPECT_EQ(fish->ReactTimer(), -600);
}

TEST_F(BackgroundsTest, ATransitionZoneActsOnEachEntryAndNotOnItsEdge) {
    Play(HXCharacterID::ZERIV,
         "- {template: Water Surface, name: Lake, at: [0, -400]}\n"
         "- {name: Day, at: [0, -200], layer: 12, SpriteRenderer: {sprite: Lake Haze}}\n"
         "- {name: Night, at: [0, -200], layer: 12, active: false, SpriteRenderer: {sprite: Lake Haze}}\n"
         "- {name: Ripples, at: [1600, -380]}\n"
         "- {name: Zone, at: [1600, -768], HXBackgroundTransition: {range: [100, 100], spritesToHide: [Day], "
         "spritesToShow: [Night], waterSurface: Lake, waterDistortion: [Ripples], newWaterHeight: -420}}");
    const Ref<Object> day = FindObject("Day");
    const Ref<Object> ripples = FindObject("Ripples");
    const Ref<HXWaterSurface> lake = FindObject<HXWaterSurface>("Lake");
    // The zone reaches 100 to each side of 1600, so 1500 is its exact border and does not count as
    // inside, while 1520 does.
    player->position = {1500, -768};  // On the edge.
    Step();
    EXPECT_TRUE(day->IsActive());
    player->position = {1520, -768};
    Step();
    EXPECT_FALSE(day->IsActive());
    // This search leaves out inactive objects, so finding Night at all means that it has been
    // shown.
    EXPECT_TRUE(FindObject("Night"));
    EXPECT_EQ(lake->position.y, -420);
    EXPECT_EQ(lake->object->Position().y, -420);
    // The ripples move by as much as the water does: from -400 to -420 is -20, which takes them
    // from -380 to -400.
    EXPECT_EQ(ripples->Position().y, -400);

    // Day is shown again by hand so that the second entry has something to hide. The water is
    // already at its new height by then, so the ripples must not sink another 20.
    day->SetActive(true);
    player->position = {1000, -768};
    Step();
    player->position = {1600, -768};
    Step();
    EXPECT_FALSE(day->IsActive());  // Entered again.
    EXPECT_EQ(ripples->Position().y, -400);
}

TEST_F(BackgroundsTest, ASwayLeavesAnAxisThatScrollsByItself) {
    Play(HXCharacterID::ZERIV,
         "- {name: Sway, HXAnimatedBackground: {layersToAnimate: [BG_LAYER_2], sinwaveSpeed: [3, 3], "
         "sinwaveMagnitude: [50, 50]}}");
    ParallaxLayer& layer = *HXCamera::stageCamera->GetParallaxLayer(StageLayerIDs::BG_LAYER_2);
    layer.yFactor = 1;
    // The case needs a layer that scrolls sideways by itself; if this one stood still, the last
    // check would say nothing.
    ASSERT_NE(layer.xMoveSpeed, 0);
    float lowest = 0;
    float highest = 0;
    // The extremes are gathered over the whole run because a single reading could fall anywhere on
    // the wave.
    for (int i = 0; i < 120; ++i) {
        Step();
        lowest = Min(lowest, layer.yMovePos);
        highest = Max(highest, layer.yMovePos);
    }
    EXPECT_NEAR(lowest, -50, 0.5f);
    EXPECT_NEAR(highest, 50, 0.5f);
    EXPECT_GT(layer.xMovePos, 0);  // It still scrolls on its own, unswayed.
}

TEST_F(BackgroundsTest, FittingALineBelowTheOtherMirrorsTheSprite) {
    Play(HXCharacterID::ZERIV,
         "- {name: Haze, layer: 12, SpriteRenderer: {sprite: Lake Haze}, FitToLine: {forePosition: -700, "
         "rearPosition: 5000, backLayer: BG_LAYER_0}}\n"
         "- {name: Sunk, layer: 12, SpriteRenderer: {sprite: Lake Haze}, FitToLine: {forePosition: -700, "
         "rearPosition: -5000, backLayer: BG_LAYER_0}}");
    Step();
    // The sign of the vertical scale tells which line is higher: with the rear line above the fore
    // line it is positive, with it below the sprite is turned over. The size of the scale is left
    // open.
    EXPECT_GT(FindObject("Haze")->LocalScale().y, 0);
    EXPECT_LT(FindObject("Sunk")->LocalScale().y, 0);
    EXPECT_EQ(FindObject("Haze")->Position().y, -700);
}

TEST_F(BackgroundsTest, GrowingSpritesReachTheirScaleAndGoBackOnce) {
    Play(HXCharacterID::ZERIV);
    const Ref<GrowingSprite> lily = Place<GrowingSprite>(
        "{template: Lily Bloom, at: [1000, -700], GrowingSprite: {startScale: [1, 1], endScale: [2, 2], "
        "speed: [0.05, "
        "0.05], duration: 60}}");
    // Growth is measured between two readings after it has begun, so the result does not depend on
    // what the first steps do.
    Step(2);
    const float first = lily->object->LocalScale().x;
    Step();
    EXPECT_NEAR(lily->object->LocalScale().x - first, 0.05f, 1e-4f);
    Step(30);
    EXPECT_EQ(lily->object->LocalScale().x, 2);
    Step(60);
    EXPECT_EQ(lily->object->LocalScale().x, 1);
    // A second wait as long as the first would catch a sprite that starts to grow again.
    Step(60);
    EXPECT_EQ(lily->object->LocalScale().x, 1);
}

TEST_F(BackgroundsTest, ALayerSwitcherSetsTheOrderOfItsQuarterUnlessItIsLeftAlone) {
    Play(HXCharacterID::ZERIV,
         "- {template: Sprite Layer Switcher, name: Gate, at: [1000, -800], SpriteLayerSwitcher: "
         "{topLeftPlane: "
         "-999, topRightPlane: 7}}");
    const Ref<SpriteRenderer> sprite = player->object->GetInChildren<SpriteRenderer>();
    const int before = sprite->sortingOrder;
    // Left of the gate and above it is the top left quarter, whose -999 means that the order is
    // left as it was. Twenty units to the right the top right quarter applies and sets 7.
    player->position = {990, -768};
    Step();
    EXPECT_EQ(sprite->sortingOrder, before);
    player->position = {1010, -768};
    Step();
    EXPECT_EQ(sprite->sortingOrder, 7);
}

TEST_F(BackgroundsTest, AWigglyTextureWithoutAmplitudeTilesItsSample) {
    Play(HXCharacterID::ZERIV);
    const Ref<WigglyTexture> banner =
        Place<WigglyTexture>("{template: Rippled Banner, at: [1000, -700], WigglyTexture: {amplitude: 0}}");
    Step();
    const Image sample = banner->sampleTex->Pixels();
    const Image made = banner->tex->Pixels();
    ASSERT_EQ(made.Width(), 96);
    // The first pixel, one in the middle and the last column are compared. The remainders carry a
    // place in the wide banner back into the smaller sample that it repeats.
    for (const auto& [x, y] : {std::pair(0, 0), std::pair(40, 20), std::pair(95, 47)})
        EXPECT_EQ(made.At(x, y), sample.At(x % sample.Width(), y % sample.Height())) << x << ", " << y;
    banner->amplitude = 3;
    banner->init = true;
    Step();
    EXPECT_EQ(banner->tex->Pixels().At(45, 12),
              sample.At(45 % sample.Width(), 15));  // Three rows down there.
}

TEST_F(BackgroundsTest, ASchoolSpawnsEveryFishOfEveryPassAndTheyTurnToSwim) {
    Play(HXCharacterID::ZERIV);
    const Ref<FishController> school = Place<FishController>(
        "{template: Fish School, at: [1000, -600], FishController: {globalDensity: 2, duplicateOcean: true, "
        "duplicateDistance: [300, 0]}}");
    // The density is changed before the first step because the fish are spawned in that step.
    school->fishTypes[0].density = 4;
    Step();
    // A density of 4 times the global 2 makes 8 fish in a pass, and 24 fish are three passes.
    // Entries 0, 8 and 16 are therefore the same fish in successive passes, each set 300 farther
    // along.
    ASSERT_EQ(school->Ocean().Count(), 24);
    EXPECT_NEAR(school->Ocean()[8].positionOffset.x - school->Ocean()[0].positionOffset.x, 300, 0.01f);
    EXPECT_NEAR(school->Ocean()[16].positionOffset.x - school->Ocean()[0].positionOffset.x, 600, 0.01f);
    int turns = 0;
    for (int i = 0; i < 400; ++i) {
        Step();
        // A turn lasts a few frames, so the first fish is looked at after every step and the steps
        // with turnFrames at 3 are counted.
        turns += school->Ocean()[0].turnFrames == 3;
    }
    EXPECT_GT(turns, 0);
}

TEST_F(BackgroundsTest, FirefliesFollowTheLoopThatTheirPlaceGivesThem) {
    Play(HXCharacterID::ZERIV,
         "- {template: Firefly, name: A, at: [900, -600]}\n- {template: Firefly, name: B, at: [900, -600]}\n"
         "- {template: Firefly, name: C, at: [1234, -567]}");
    const Ref<Firefly> a = FindObject<Firefly>("A");
    const Ref<Firefly> b = FindObject<Firefly>("B");
    Step(37);
    // Two fireflies from the same place must still agree after 37 steps, which rules out chance
    // that differs from one to the other.
    EXPECT_EQ(a->position, b->position);
    for (const char* name : {"A", "C"}) {
        const Vec2 range = FindObject<Firefly>(name)->Range();
        EXPECT_TRUE(range.x >= 100 && range.x <= 260 && range.y >= 100 && range.y <= 200) << name;
    }
}

}  // namespace
}  // namespace headlong
