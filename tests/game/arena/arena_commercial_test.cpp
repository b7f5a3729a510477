/*
 * Plays the arena's commercial reel on a test stage and checks its pictures and voice at set
 * moments of its own clock. RunTo steps to just before or at a change, and a few more steps then
 * show its effect. The moments must come in rising order, as the clock is only ever waited for and
 * not set.
 */
#include "engine/audio/audio_source.hpp"
#include "game/arena/menu_arena_commercial.hpp"
#include "game/story/player_dialog.hpp"
#include "support/stage_test.hpp"

namespace headlong {
namespace {

class ArenaCommercialTest : public StageTest {
protected:
    void SetUp() override {
        // The dialogue box gets a name so that the reel's dialogBox can refer to it.
        LoadStage(R"(
- {template: Dialogue Box, name: Dialogue Box}
- {template: Arena Commercial Screen, at: [320, -200], edit: {Commercial: {MenuArenaCommercial: {dialogBox: Dialogue Box}}}}
)");
        reel = FindFirst<MenuArenaCommercial>();
    }

    /// Steps until the reel's clock reaches `tick`.
    void RunTo(float tick) {
        // Gives up after 3000 frames without failing, so a stalled reel shows in the checks that
        // follow.
        StepUntil([&] { return reel->timer >= tick; }, 3000);
    }

    Object& Part(int part) const { return *reel->sceneObjects[part]; }

    Ref<MenuArenaCommercial> reel;
};

TEST_F(ArenaCommercialTest, TheWindowOpensTheLogoTurnsTwiceAndThePortraitsSpiralIn) {
    const float start = reel->timer;
    StepUntil([&] { return reel->window->LocalScale().x >= 1; });
    EXPECT_NEAR(reel->timer - start, 29, 1) << "0.035 a tick";

    RunTo(300);
    Step(20);
    EXPECT_FLOAT_EQ(reel->logoAngle, 720);
    EXPECT_FLOAT_EQ(Part(MenuArenaCommercial::OBJ_MMLOGO).LocalScale().x, 1);
    Step(5);
    EXPECT_FLOAT_EQ(reel->logoAngle, 720) << "and then stands still";

    RunTo(1129);
    // At 1129 the value has fallen by 449 * 0.5 = 224.5. In this part of the reel logoAngle serves
    // as the radius of the spiral, as the portrait's distance from its centre shows.
    EXPECT_NEAR(reel->logoAngle, 25.5f, 0.6f) << "from 250 at 680, 0.5 a tick";
    const Vec3 fighter = Part(MenuArenaCommercial::OBJ_PORTAIT1).LocalPosition();
    EXPECT_NEAR(glm::length(Vec2(fighter) - Vec2(264, -104)), reel->logoAngle, 1);
    Step(2);
    EXPECT_FALSE(Part(MenuArenaCommercial::OBJ_PORTAIT1).IsActive());
    EXPECT_TRUE(Part(MenuArenaCommercial::OBJ_CHEST).IsActive());
    EXPECT_EQ(reel->currentVoice, 5) << "the sixth line comes at 1260";

    RunTo(2509);
    Step(2);
    // The reference turns false once the reel is destroyed, so nothing may be read through it
    // after this.
    EXPECT_FALSE(reel) << "the reel ends and goes";
}

TEST_F(ArenaCommercialTest, APauseHoldsTheAnnouncerAndHeIsHeardAgainOnResuming) {
    RunTo(40);
    ASSERT_TRUE(reel->audioChannelVA->IsPlaying());
    HXStage::SetStageRunning(false, false);
    Step();
    EXPECT_TRUE(reel->isPaused);
    EXPECT_FALSE(reel->audioChannelVA->IsPlaying());
    // Read after the pause has taken hold, so that the pausing frame itself cannot upset the
    // comparison.
    const float heldAt = reel->timer;
    Step(30);
    EXPECT_EQ(reel->timer, heldAt);
    HXStage::SetStageRunning(true, false);
    Step(2);
    EXPECT_FALSE(reel->isPaused);
    EXPECT_TRUE(reel->audioChannelVA->IsPlaying());
}

}  // namespace
}  // namespace headlong
