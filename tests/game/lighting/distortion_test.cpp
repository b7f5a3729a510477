/*
 * Checks the distortion planes that show rippling or turning pictures over the stage: what they
 * draw from, how their frames and phase advance, and how they follow the camera. The caustics read
 * the main plane through a camera kept on its parallax layer, which `Plane` looks up. The phase
 * `offset` moves on after it has been used, so expectations on what is shown work with its value
 * of one tick earlier.
 */
#include "game/lighting/distortion.hpp"
#include "engine/content/catalog.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene/world.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/hx_stage.hpp"
#include "support/stage_test.hpp"

namespace headlong {
namespace {

class DistortionTest : public StageTest {
protected:
    // Goes through the current stage camera, so a stage must be loaded first.
    ParallaxLayer& Plane() { return *HXCamera::stageCamera->GetParallaxLayer(StageLayerIDs::FG_PLANE); }
    static Asset<Texture> Noise(const Distortion& distortion) {
        return distortion.meshRenderer->material->GetTexture("_NoiseTex");
    }
};

TEST_F(DistortionTest, CausticsShowTheMainPlaneThroughOneSharedCamera) {
    LoadStage(R"(
        - {template: Rock Terrain, at: [0, -200], PathTerrain: {path: "by 800 0, fill -800"}}
        - {template: Caustics, name: First, at: [320, -300]}
        - {template: Caustics, name: Second, at: [320, -300]})");
    const Ref<Distortion> first = FindObject<Distortion>("First");
    const Ref<Distortion> second = FindObject<Distortion>("Second");
    const Ref<Camera> camera = Plane().causticscam;
    ASSERT_TRUE(camera);
    EXPECT_EQ(camera->object->name, "Caustics Distortion Camera");
    // Both materials hold the same target texture, so the second plane did not make a camera of
    // its own.
    EXPECT_EQ(first->meshRenderer->material->GetTexture("_MainTex"), Asset<Texture>(camera->targetTexture));
    EXPECT_EQ(second->meshRenderer->material->GetTexture("_MainTex"), Asset<Texture>(camera->targetTexture));

    // Taking a picture draws the cameras, so the target texture has content before it is read
    // back.
    Screenshot();
    const Image plane = camera->targetTexture->ReadBack();
    const Vec2 ground = camera->WorldToScreen({320, -300});
    const Vec2 air = camera->WorldToScreen({320, -100});
    // Screen heights count from the bottom and image rows from the top, so the row is flipped. The
    // ground's surface is at -200: -300 lies inside it and is opaque, while -100 is open air and
    // stays transparent.
    EXPECT_EQ(plane.At(ToInt(ground.x), plane.Height() - 1 - ToInt(ground.y)).a, 255);
    EXPECT_EQ(plane.At(ToInt(air.x), plane.Height() - 1 - ToInt(air.y)).a, 0);
}

TEST_F(DistortionTest, RipplesStepThroughTheirFramesAndKeepStillWhilePaused) {
    LoadStage("- {template: Caustics, name: Ripples, at: [320, -300]}");
    const Ref<Distortion> ripples = FindObject<Distortion>("Ripples");
    ASSERT_EQ(ripples->caustTex.Count(), Distortion::kCausticFrames);
    const int start = ripples->texId;
    Step(6);
    EXPECT_EQ(ripples->texId, start + 1);
    EXPECT_EQ(Noise(*ripples), ripples->caustTex[start + 1]);
    // Together with the first 6 ticks this makes 6 * 32 = 192, one full round of the frames, so
    // the index wraps back to where it began.
    Step(6 * 31);
    EXPECT_EQ(ripples->texId, start);

    const float offset = ripples->offset;
    StagePausing::SetStageRunning(false, false);
    // Twenty ticks would be enough for three frame changes if the pause did not hold.
    Step(20);
    EXPECT_EQ(ripples->offset, offset);
    EXPECT_EQ(ripples->texId, start);
}

TEST_F(DistortionTest, APlaneFollowsTheViewByItsLayersFactorAndTurningFormsTurn) {
    LoadStage(R"(
        - {name: Haze, at: [0, -100], layer: 13, MeshRenderer: {mesh: Quad}, Distortion: {distortionLayer: BG_LAYER_1}}
        - {name: Near, at: [0, -100], layer: 8, MeshRenderer: {mesh: Quad}, Distortion: {distortionLayer: FG_PLANE}}
        - {name: Globe, at: [0, -100], layer: 13, MeshRenderer: {mesh: Quad}, Distortion: {distortionType: CYLINDER}})");
    HXCamera& camera = *HXCamera::stageCamera;
    camera.left = 1000;  // Until the camera's own late step.
    Step();
    const float factor = camera.GetParallaxLayer(StageLayerIDs::BG_LAYER_1)->xFactor;
    EXPECT_FLOAT_EQ(FindObject("Haze")->Position().x, factor * 1000 + camera.xCenter);
    // The first layer is never looked at, so the main plane gives 1.
    EXPECT_FLOAT_EQ(FindObject("Near")->Position().x, 1000 + camera.xCenter);
    // It is placed by the phase, which then moves on.
    const Ref<Distortion> haze = FindObject<Distortion>("Haze");
    // For example, a phase of 4 read here means that the plane was placed with 2, giving 2 / 640.
    EXPECT_FLOAT_EQ(haze->meshRenderer->material->textureOffset.y, (haze->offset - 2) / 640);
    EXPECT_EQ(haze->meshRenderer->sortingOrder, 12);

    // Two phase units a tick make a whole turn in 320 ticks.
    const Ref<Object> globe = FindObject("Globe");
    const float before = FindObject<Distortion>("Globe")->offset;
    Step(80);
    EXPECT_NEAR(FindObject<Distortion>("Globe")->offset, before + 160, 1e-3f);
    // 160 units were added, but the last 2 came after the rotation was set, hence 158. One unit is
    // 360 / 640 = 0.5625 degrees, so if `before` were 2 the globe would stand at 160 * 0.5625 = 90
    // degrees.
    EXPECT_NEAR(glm::angle(globe->LocalRotation()), glm::radians((before + 158) * 0.5625f), 1e-3f);
}

}  // namespace
}  // namespace headlong
