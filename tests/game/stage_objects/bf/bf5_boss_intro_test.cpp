#include "game/stage_objects/bf/bf5_boss_intro.hpp"

#include "engine/render/material.hpp"
#include "game/lighting/hx_lighting.hpp"
#include "game/player/hx_player.hpp"
#include "support/stage_test.hpp"

namespace headlong {
namespace {

class LeadInTest : public StageTest {};

// Past the rumbles the reactor's red comes up over a second through the lighting itself, which keeps the
// dark's new tint as its own look, as the material shows it.
TEST_F(LeadInTest, TheRumblesTurnTheStagesLightToTheReactorsRedThroughTheLighting) {
    Enter("WarshipCore");
    const Ref<BF5BossIntro> leadIn = FindFirst<BF5BossIntro>();
    ASSERT_TRUE(leadIn);
    Step(30);  // the lighting hangs the hero's field of view on them
    ASSERT_TRUE(HXLighting::current);
    HXLighting& lighting = *HXLighting::current;
    EXPECT_FLOAT_EQ(lighting.subRed, 0.8f);
    HXPlayer& hero = *HXStage::currentStage->GetPlayerInstance_HXPlayer();
    hero.position = {leadIn->shake1 + 20, -768};
    hero.object->SetPosition(hero.position);
    Step(30);
    EXPECT_LT(lighting.subRed, 0.8f) << "half way";
    EXPECT_GT(lighting.subRed, -0.5f) << "half way";
    Step(40);
    EXPECT_FLOAT_EQ(lighting.subRed, -0.5f);
    EXPECT_FLOAT_EQ(lighting.subGreen, -0.5f);
    EXPECT_FLOAT_EQ(lighting.subBlue, 1);
    EXPECT_FLOAT_EQ(lighting.lightingMat->Float("_SubRed"), -0.5f);
    EXPECT_FLOAT_EQ(lighting.lightingMat->Float("_SubGreen"), -0.5f);
    EXPECT_FLOAT_EQ(lighting.lightingMat->Float("_SubBlue"), 1);
}

}  // namespace
}  // namespace headlong
