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
    EXPECT_EQ(first->meshRenderer->material->GetTexture("_MainTex"), Asset<Texture>(camera->targetTexture));
    EXPECT_EQ(second->meshRenderer->material->GetTexture("_MainTex"), Asset<Texture>(camera->targetTexture));

    Screenshot();
    const Image plane = camera->targetTexture->ReadBack();
    const Vec2 ground = camera->WorldToScreen({320, -300});
    const Vec2 air = camera->WorldToScreen({320, -100});
    EXPECT_EQ(plane.At(ToInt(ground.x), plane.Height() - 1 - ToInt(ground.y)).a, 255);
    EXPECT_EQ(plane.At(ToInt(air.x), plane.Height() - 1 - ToInt(air.y)).a, 0);
}

}  // namespace
}  // namespace headlong
