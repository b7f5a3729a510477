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
#include "support/stage_test.hpp"
#include "support/test_player.hpp"

namespace headlong {
namespace {

class LightingTest : public StageTest {
protected:
    /// A dark stage with a player, run for its first frame only.
    void LoadDark(std::string_view lightingFields = "", std::string_view more = "") {
        LoadObjects(fmt::format(R"(
            - {{template: Stage Kit}}
            - {{template: Lighting, HXLighting: {{{}}}}}
            - {{name: Hero, at: [300, -300], layer: 8, TestPlayer: {{}}}}
            {})",
                                lightingFields, more));
        lighting = HXLighting::current;
    }

    HXLighting& Lighting() { return *lighting; }
    Color ShownColour() { return Lighting().GetLightColour(); }

    Ref<HXLighting> lighting;
};

TEST_F(LightingTest, AttachesTheViewAndTheLightsOnItsSixthTickPoolsIncluded) {
    LoadDark();
    Step(4);
    EXPECT_FALSE(Lighting().init);
    EXPECT_FALSE(HXStage::currentStage->playerFOV);
    Step();
    ASSERT_TRUE(Lighting().init);

    const Ref<FieldOfView> view = HXStage::currentStage->playerFOV.As<FieldOfView>();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->target, FindObject("Hero"));
    EXPECT_TRUE(view->object->IsActiveInScene());
    EXPECT_FALSE(Lighting().fovObject->IsActive());
    EXPECT_FALSE(Lighting().lightObject->IsActive());

    const Array<Ref<ProjectileBasic>> shots = FindAll<ProjectileBasic>(Inactive::Include);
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
    HXStage::ValidateStageListPos(player);
    StepUntil([] { return HXLighting::current->init; }, 20);
}

TEST_F(LightingTest, FadesTakeSecondsOfGameTime) {
    LoadDark();
    Step(5);
    Lighting().FadeLightingOut(0);
    Step();
    EXPECT_EQ(ShownColour(), kClear);
    EXPECT_TRUE(Lighting().state == HXObjectState(&HXLighting::State_Idle));

    Lighting().FadeLightingIn(0.5f);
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
    EXPECT_NEAR(ShownColour().g, 59.0f / 60, 1e-4f);
}

TEST_F(LightingTest, AStageThatStartsUnlitWaitsForASwitchOrAFade) {
    LoadDark("startActive: false");
    Step(10);
    EXPECT_EQ(ShownColour(), kClear);
    Lighting().SwitchLightingOn();
    EXPECT_EQ(ShownColour(), kWhite);
}

}  // namespace
}  // namespace headlong
