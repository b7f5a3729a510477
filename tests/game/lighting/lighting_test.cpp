/*
 * Tests the stage's lighting as a whole: when it attaches views and lights, how its colour is set
 * and faded, which layers and colours it leaves unlit, and how its textures are sized. `LoadDark`
 * builds a stage with a player and runs one frame, so tests that need the lights step on until
 * `init` is set. Some tests read fields and materials, while others take a picture and compare
 * pixels. New sprites, templates and textures are defined before the stage that uses them is
 * loaded.
 */
#include <fmt/format.h>

#include "engine/render/camera.hpp"
#include "engine/render/material.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene/world.hpp"
#include "game/items/projectiles/projectile_basic.hpp"
#include "game/lighting/field_of_view.hpp"
#include "game/lighting/hx_lighting.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_powerup.hpp"
#include "support/stage_test.hpp"
#include "support/test_player.hpp"

namespace headlong {
namespace {

class LightingTest : public StageTest {
protected:
    /// A dark stage with a player, run for its first frame only.
    void LoadDark(std::string_view lightingFields = "", std::string_view more = "") {
        // The fields land inside the braces of `HXLighting`, so an empty string gives an empty map
        // and the defaults. `more` must hold whole list entries, indented like the ones here.
        LoadObjects(fmt::format(R"(
            - {{template: Stage Kit}}
            - {{template: Lighting, HXLighting: {{{}}}}}
            - {{name: Hero, at: [300, -300], layer: 8, TestPlayer: {{}}}}
            {})",
                                lightingFields, more));
        lighting = HXLighting::current;
    }

    // Looks up the current lighting at each call, so it stays right when a test loads a second
    // stage.
    HXLighting& Lighting() { return *HXLighting::current; }
    Color ShownColour() { return Lighting().GetLightColour(); }

    Ref<HXLighting> lighting;
};

TEST_F(LightingTest, AttachesTheViewAndTheLightsOnItsSixthTickPoolsIncluded) {
    LoadDark();
    // Loading ran the first tick, so these four end at the fifth and the next step is the sixth.
    Step(4);
    EXPECT_FALSE(Lighting().init);
    EXPECT_FALSE(HXStage::currentStage->playerFOV);
    Step();
    ASSERT_TRUE(Lighting().init);

    const Ref<FieldOfView> view = HXStage::currentStage->playerFOV.As<FieldOfView>();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->target, FindObject("Hero"));
    EXPECT_TRUE(view->object->IsActiveInScene());
    // The template objects stay switched off, and what players and shots receive are separate,
    // active objects.
    EXPECT_FALSE(Lighting().fovObject->IsActive());
    EXPECT_FALSE(Lighting().lightObject->IsActive());

    // Shots waiting in the pool are inactive and would be missed by a plain search.
    const Array<Ref<ProjectileBasic>> shots = FindAll<ProjectileBasic>(Inactive::Include);
    // Also makes sure that the loop below has something to check.
    ASSERT_GT(shots.Count(), ProjectileBasic::kPoolSize);
    for (const Ref<ProjectileBasic>& shot : shots) {
        const Ref<HXLight> light = shot->lightObj.As<HXLight>();
        ASSERT_TRUE(light) << shot->object->Path();
        EXPECT_EQ(light->object->Parent(), shot->object);
        EXPECT_FLOAT_EQ(light->object->LocalScale().x, 64.0f / 180);
    }

    // Handed out by the pool, a shot shines.
    const Ref<ProjectileBasic> shot = ProjectileBasic::Spawn(400, -300);
    EXPECT_TRUE(shot->lightObj->object->IsActiveInScene());
}

TEST_F(LightingTest, WaitsForAPlayerBeforeAttaching) {
    LoadObjects("[{template: Stage Kit}, {template: Lighting}]");
    Step(10);
    EXPECT_FALSE(HXLighting::current->init);
    const auto player = Place<TestPlayer>("{at: [300, -300], layer: 8, TestPlayer: {}}");
    Step();
    // The stage was already running when the player came, so the test hands the player to the
    // stage itself.
    HXStage::ValidateStageListPos(player);
    StepUntil([] { return HXLighting::current->init; }, 20);
}

TEST_F(LightingTest, EachPlayerGetsAViewAndTheStageNotesTheLast) {
    LoadDark("", "- {name: Second Hero, at: [500, -300], layer: 8, TestPlayer: {}}");
    Step(5);
    int views = 0;
    for (const Ref<FieldOfView>& view : FindAll<FieldOfView>()) {
        EXPECT_TRUE(view->target);
        ++views;
    }
    EXPECT_EQ(views, 2);
    // The stage has a single field for the view, so the later player's view is the one it holds.
    EXPECT_EQ(HXStage::currentStage->playerFOV.As<FieldOfView>()->target, FindObject("Second Hero"));
}

TEST_F(LightingTest, SetsItsLookDirectly) {
    LoadDark();
    Lighting().SetLightingDirect({0, 0, 1, 1}, {0.5f, 0, 0, 1}, {0.1f, 0.2f, 0.3f});
    EXPECT_EQ(Lighting().GetLightColour(), Color(0, 0, 1, 1));
    EXPECT_EQ(HXCamera::stageCamera->lightingCamera->backgroundColor, Color(0.5f, 0, 0, 1));
    EXPECT_FLOAT_EQ(Lighting().lightingMat->Float("_SubGreen"), 0.2f);
    EXPECT_FLOAT_EQ(Lighting().lightingMat->Float("_SubBlue"), 0.3f);
    // The state that the stage started with is left as it was, so the direct change touches only
    // the present look.
    EXPECT_EQ(Lighting().startingState.lightingColour, kWhite);
}

TEST_F(LightingTest, FadesTakeSecondsOfGameTime) {
    LoadDark();
    Step(5);
    // A fade of no length still needs one step to take effect, and then ends in the idle state
    // like any other.
    Lighting().FadeLightingOut(0);
    Step();
    EXPECT_EQ(ShownColour(), kClear);
    EXPECT_TRUE(Lighting().state == HXObjectState(&HXLighting::State_Idle));

    Lighting().FadeLightingIn(0.5f);
    // Half a second is 30 ticks. After 29 the alpha is 29 / 30, about 0.97, and the thirtieth
    // completes the fade.
    Step(29);
    EXPECT_LT(ShownColour().a, 1);
    EXPECT_GT(ShownColour().a, 0.9f);
    Step();
    EXPECT_EQ(ShownColour(), kWhite);
    EXPECT_TRUE(Lighting().state == HXObjectState(&HXLighting::State_Idle));

    // Written directly, until a running fade overwrites it.
    Lighting().SetLightColour({1, 0, 0, 1});
    EXPECT_EQ(ShownColour(), Color(1, 0, 0, 1));
    Lighting().FadeLightingOut(1);
    Step();
    // The fade starts from white and not from the red just written, which has no green at all. One
    // of 60 ticks leaves 59 / 60.
    EXPECT_NEAR(ShownColour().g, 59.0f / 60, 1e-4f);
}

TEST_F(LightingTest, AStageThatStartsUnlitWaitsForASwitchOrAFade) {
    LoadDark("startActive: false");
    // Well past the sixth tick, so the lights have been attached and the stage is still unlit.
    Step(10);
    EXPECT_EQ(ShownColour(), kClear);
    Lighting().SwitchLightingOn();
    // The switch works at once, without a step.
    EXPECT_EQ(ShownColour(), kWhite);
}

TEST_F(LightingTest, LightsGlowInTheDarkAndWallsCutTheView) {
    // The paper is white and larger than the view, so the brightness of a pixel comes from the
    // light alone.
    Define(R"(
        sprites: {Test Paper: {size: [16, 16], outline: 0, svg: '<rect x="-8" y="-8" width="16" height="16" fill="#ffffff"/>'}}
        templates: {Test Lamp: {layer: 8, LightSource: {minRadius: 64, maxRadius: 64}}})");
    LoadObjects(R"(
        - {template: Stage Kit}
        - {template: Lighting, edit: {Field Of View: {FieldOfView: {viewRange: 300}}}}
        - {name: Paper, at: [320, -180], layer: 8, SpriteRenderer: {sprite: Test Paper, drawMode: Sliced, size: [960, 540]}}
        - {name: Hero, at: [100, -200], layer: 8, TestPlayer: {}}
        - {name: Wall, at: [200, -200], layer: 8, tag: Terrain Solid, BoxCollider: {size: [10, 100]}}
        - {template: Test Lamp, at: [520, -300]})");
    StepSeconds(1);  // Past the opening fade.
    const Image picture = Screenshot();
    // Picture pixels per stage unit, for a view 640 units wide. In a picture 1280 wide the scale
    // is 2, and the lamp at (520, -300) is at pixel (1040, 600). Heights are negated because rows
    // count downwards.
    const float scale = static_cast<float>(picture.Width()) / 640;
    const auto brightness = [&](Vec2 at) {
        const Pixel pixel = picture.At(ToInt(at.x * scale), ToInt(-at.y * scale));
        return pixel.r + pixel.g + pixel.b;
    };
    // The two points are 60 and 160 from the hero, both within the range of 300, with the wall at
    // 200 between them. Only the wall can make the difference.
    const int beforeTheWall = brightness({160, -200});
    const int behindTheWall = brightness({260, -200});
    const int atTheLamp = brightness({520, -300});
    // 120 above a lamp with a radius of 64, and 420 to the side of the hero, so neither lights
    // this point.
    const int awayFromTheLamp = brightness({520, -180});
    EXPECT_GT(beforeTheWall, behindTheWall + 60);
    EXPECT_GT(atTheLamp, awayFromTheLamp + 150);
    // White sums to 3 * 255 = 765, so the limit of 191 is a quarter of full brightness.
    EXPECT_LT(awayFromTheLamp, 3 * 255 / 4);  // The dark is dark.

    // Switched off, the paper is white everywhere.
    Lighting().SwitchLightingOff();
    EXPECT_EQ(Screenshot().At(ToInt(520 * scale), ToInt(180 * scale)), Pixel(255, 255, 255, 255));
    // The mirrored picture below needs the lighting again.
    Lighting().SwitchLightingOn();

    // Through the mirror lens, the lamp and the dark change sides with the picture.
    FindObject<TestPlayer>("Hero")->powerups = {HXPowerup::MIRROR_LENS};
    HXCamera::SetCameraTarget("Hero");
    Step();
    const Image mirrored = Screenshot();
    const auto mirroredBrightness = [&](Vec2 at) {
        // The camera now follows the hero and may have moved, so positions are measured from its
        // present view and not from the stage's corner.
        const Rect view = HXCamera::stageCamera->View();
        // Counted from the right edge because the picture is mirrored: in a view from 0 to 640, x
        // 520 is found 120 / 640 of the way across.
        const Pixel pixel =
            mirrored.At(ToInt((view.max.x - at.x) / view.Size().x * static_cast<float>(mirrored.Width())),
                        ToInt((view.max.y - at.y) / view.Size().y * static_cast<float>(mirrored.Height())));
        return pixel.r + pixel.g + pixel.b;
    };
    EXPECT_GT(mirroredBrightness({520, -300}), mirroredBrightness({520, -180}) + 150);
    EXPECT_GT(mirroredBrightness({160, -200}), mirroredBrightness({260, -200}) + 60);
}

TEST_F(LightingTest, MakesACutoutCameraForEachLitLayer) {
    LoadDark(
        "excludeLayers: [BG_LAYER_1], excludeColors: [\"#ff0000\", \"#00ff00\"], excludeForegroundOnly: "
        "true");
    HXCamera& camera = *HXCamera::stageCamera;
    EXPECT_EQ(logged.Count("Excluding layer BG_LAYER_1 from lighting"), 1);
    int clearing = 0;
    for (const ParallaxLayer& layer : camera.parallaxLayers) {
        const std::string_view name = NameOf(layer.layerMask);
        // The layer that carries the lights and the excluded layer get no cutout camera.
        if (layer.layerMask == StageLayerIDs::LIGHTING || layer.layerMask == StageLayerIDs::BG_LAYER_1) {
            EXPECT_FALSE(layer.cutoutcam) << name;
            continue;
        }
        ASSERT_TRUE(layer.cutoutcam) << name;
        EXPECT_EQ(layer.cutoutcam->object->Parent(), layer.cam->object) << name;
        // All draw before the layers, in the layers' order.
        EXPECT_EQ(layer.cutoutcam->depth - layer.cam->depth, camera.parallaxLayers[0].cutoutcam->depth)
            << name;
        EXPECT_TRUE(layer.cutoutcam->cullingMask & (1u << 28)) << name;
        if (layer.IsMainPlane()) {
            EXPECT_EQ(layer.cutoutcam->object->name, "FOREGROUND EXCLUDE CAMERA");
            EXPECT_EQ(layer.cutoutcam->targetTexture, Lighting().objForegroundTexture);
        } else {
            EXPECT_EQ(layer.cutoutcam->targetTexture, Lighting().objCutoutTexture) << name;
            // Counts a true comparison as 1. These cameras draw into one shared texture, so a
            // second one that cleared it would wipe out the layers drawn before. The main plane
            // has its own texture and is not counted.
            clearing += layer.cutoutcam->clearMode == ClearMode::SolidColor;
        }
    }
    // Only the backmost layer's camera clears the cutout.
    EXPECT_EQ(clearing, 1);
    EXPECT_EQ(camera.GetParallaxLayer(StageLayerIDs::BG_LAYER_3)->cutoutcam->clearMode,
              ClearMode::SolidColor);

    const Material& material = *Lighting().lightingMat;
    // The number of excluded colours, which is also the width of the table below, one pixel for
    // each colour.
    EXPECT_EQ(material.Float("_Exclude"), 2);
    EXPECT_EQ(material.Float("_FGExclude"), 1);
    const Asset<Texture> table = material.GetTexture("_ExcludeCols");
    ASSERT_TRUE(table);
    EXPECT_EQ(table->Width(), 2);
    // Without smoothing, so that neighbouring entries of the table do not mix into colours that
    // nobody listed.
    EXPECT_EQ(table->filter, Filter::Point);
    EXPECT_EQ(table->Pixels().At(1, 0), Pixel(0, 255, 0, 255));
    EXPECT_EQ(material.GetTexture("_MainTex"), Asset<Texture>(Lighting().objLightingTex));
    EXPECT_EQ(material.GetTexture("_CutTex"), Asset<Texture>(Lighting().objCutoutTexture));
}

// Where every layer is lit, the cutout would cover all that the picture shows, so it is left undrawn.
TEST_F(LightingTest, WithNothingExcludedDrawsNoCutoutAndLooksTheSame) {
    Define(R"(
        sprites: {Test Paper: {size: [16, 16], outline: 0, svg: '<rect x="-8" y="-8" width="16" height="16" fill="#c0c0c0"/>'}}
        templates: {Test Lamp: {layer: 8, LightSource: {minRadius: 64, maxRadius: 64}}})");
    // Loads the whole stage again for each picture, so the two differ only in the lighting's
    // fields.
    const auto picture = [&](std::string_view lightingFields) {
        LoadDark(lightingFields, R"(
            - {name: Paper, at: [320, -180], layer: 8, SpriteRenderer: {sprite: Test Paper, drawMode: Sliced, size: [960, 540]}}
            - {name: Wall, at: [200, -200], layer: 8, tag: Terrain Solid, BoxCollider: {size: [10, 100]}}
            - {template: Test Lamp, at: [520, -300]})");
        StepSeconds(1);
        const bool drawn =
            HXCamera::stageCamera->GetParallaxLayer(StageLayerIDs::FG_PLANE)->cutoutcam->IsEnabled();
        // The cutout is drawn exactly when a layer is excluded, which here means when any fields
        // were given.
        EXPECT_EQ(drawn, !lightingFields.empty()) << lightingFields;
        return Screenshot();
    };
    const Image uncut = picture("");
    // Nothing lies on that layer, so the cutout that it brings back changes nothing.
    const Image cut = picture("excludeLayers: [BG_LAYER_2]");
    ASSERT_EQ(uncut.Width(), cut.Width());
    for (int y = 0; y < cut.Height(); ++y) {
        // Stops at the first pixel that differs, since one changed area would otherwise report
        // thousands.
        for (int x = 0; x < cut.Width(); ++x) ASSERT_EQ(uncut.At(x, y), cut.At(x, y)) << x << ", " << y;
    }
}

TEST_F(LightingTest, ExcludedColoursStayAsTheyAreUpToEightOfThem) {
    Define(R"(
        sprites:
          Test Paper: {size: [16, 16], outline: 0, svg: '<rect x="-8" y="-8" width="16" height="16" fill="#c0c0c0"/>'}
          Test White: {like: Test Paper, svg: '<rect x="-8" y="-8" width="16" height="16" fill="#ffffff"/>'}
        templates:
          Test Patch: {layer: 8, SpriteRenderer: {sprite: Test White, drawMode: Sliced, size: [24, 24], sortingOrder: 1}})");
    // Nine colours, one more than are kept. Red is among the first eight and green is the last, so
    // the two patches fall on different sides of the limit.
    LoadDark(
        R"(excludeColors: ["#0000ff", "#ff0000", "#ffff00", "#ff00ff", "#00ffff", "#800000", "#008000", "#000080",
                                   "#00ff00"])",
        R"(
            - {name: Paper, at: [320, -180], layer: 8, SpriteRenderer: {sprite: Test Paper, drawMode: Sliced, size: [960, 540]}}
            - {template: Test Patch, at: [560, -60], SpriteRenderer: {color: "#ff0000"}}
            - {template: Test Patch, at: [600, -60], SpriteRenderer: {color: "#00ff00"}})");
    // The opening fade has to be over before pixels are compared.
    StepSeconds(1);
    EXPECT_EQ(logged.Count("Only the first 8 of the colours excluded from lighting stay unlit"), 1);
    const Image picture = Screenshot();
    const float scale = static_cast<float>(picture.Width()) / 640;
    const auto at = [&](Vec2 point) { return picture.At(ToInt(point.x * scale), ToInt(-point.y * scale)); };
    // An excluded colour comes through unchanged, although the paper around it is darkened.
    EXPECT_EQ(at({560, -60}), Pixel(255, 0, 0, 255));
    EXPECT_LT(at({600, -60}).g, 200);  // The ninth colour is lit like any other.
    // Bare paper, whose own red is 192, to show that this corner is dark.
    EXPECT_LT(at({520, -60}).r, 160);
}

TEST_F(LightingTest, ResizesAndRefiltersItsTexturesFromTheirTemplates) {
    // A texture only two pixels wide, so that a small factor leaves less than one whole pixel.
    Define("renderTextures: {Test Sliver: [2, 90]}");
    LoadDark("foregroundTexture: Test Sliver");
    HXLighting& lighting = Lighting();
    lighting.ResizeRenderTextures(2);
    EXPECT_EQ(lighting.objLightingTex->Width(), 640);
    EXPECT_EQ(lighting.objCutoutTexture->Height(), 360);
    // The sliver's 2 pixels times the factor of 2.
    EXPECT_EQ(lighting.objForegroundTexture->Width(), 4);

    EXPECT_TRUE(lighting.ResizeUITex(0.2f));
    // 2 * 0.2 = 0.4 leaves no whole pixel, so the call refuses and the texture keeps its width of
    // 4.
    EXPECT_FALSE(lighting.ResizeForegroundTexture(0.2f));
    EXPECT_EQ(lighting.objForegroundTexture->Width(), 4);
    // The factor applies to the template's width and not to the present one: 640 * 0.2 = 128,
    // although the texture had been doubled before.
    EXPECT_EQ(lighting.objUITex->Width(), 128);

    // At a factor of 1 the textures are smoothed, and at 2 they keep hard pixels.
    lighting.UpdateTextureFiltering(1);
    EXPECT_EQ(lighting.objCutoutTexture->filter, Filter::Bilinear);
    lighting.UpdateTextureFiltering(2);
    EXPECT_EQ(lighting.objUITex->filter, Filter::Point);
}

TEST_F(LightingTest, AStageWithoutACutoutTemplateDrawsNoCutout) {
    // The tilde is YAML's null, so the lighting has no template to make a cutout texture from.
    LoadDark("cutoutTexture: ~");
    EXPECT_FALSE(Lighting().GetCutoutTextureInstance());
    EXPECT_FALSE(Lighting().ResizeCutoutTexture(1));
    const ParallaxLayer& layer = *HXCamera::stageCamera->GetParallaxLayer(StageLayerIDs::BG_LAYER_0);
    // The camera is still made but stays disabled, so code that reaches for it finds an object.
    // Resizing reports failure instead of making a texture.
    ASSERT_TRUE(layer.cutoutcam);
    EXPECT_FALSE(layer.cutoutcam->IsEnabled());
}

}  // namespace
}  // namespace headlong
