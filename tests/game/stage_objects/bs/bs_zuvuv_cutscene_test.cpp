#include "game/stage_objects/bs/bs_zuvuv_cutscene.hpp"
#include "engine/input/input.hpp"
#include "engine/scene/object.hpp"
#include "game/hud/hx_screen_transition.hpp"
#include "game/hud/menus/menu_cutscene_pause.hpp"
#include "game/runtime/hx_base_object.hpp"
#include "game/save/hx_save_manager.hpp"
#include "game/story/hx_event_sequence.hpp"
#include "support/stage_test.hpp"

namespace headlong {
namespace {

using Show = BSZuvuvCutscene;

class ZuvuvShowTest : public StageTest {
protected:
    void Watch(HXCharacterID hero) {
        HXSaveManager::character = hero;
        HXSaveManager::gameMode = HXGameMode::ADVENTURE;
        Enter("Cutscene_Rerovazozera");
        show = FindFirst<Show>();
        ASSERT_TRUE(show);
    }

    Ref<Show> show;
};

// The view climbs 200 pixels at one a tick, pans to the floor's middle, and the lights go out 90 ticks later
// as Zuvuv leaps; the show picks the talk meant for whoever watches, the motorbike counting as Vadod.
TEST_F(ZuvuvShowTest, TheViewClimbsPansAndTheLightsGoOutAsHeLeaps) {
    Watch(HXCharacterID::DIZIRADAV);
    EXPECT_EQ(show->eventSequence[show->currentEvent]->object->name, "Show Talk Vadod");
    const float startY = show->start.y;
    const float climbed = show->cameraTarget->position.y - startY;
    const int rise = StepUntil([&] { return show->state == &Show::State_LowerPlatform; }, 400);
    EXPECT_NEAR(static_cast<float>(rise) + climbed, 200, 1);
    EXPECT_FLOAT_EQ(show->cameraTarget->position.y, startY + 200);

    StepUntil([&] { return show->genericTimer > 0; }, 100);
    const int dark = StepUntil([&] { return !show->lights->IsActive(); }, 200);
    EXPECT_NEAR(dark, 90, 2);
    EXPECT_TRUE(show->state == &Show::State_Jump);
    StepUntil([&] { return show->state == &Show::State_Landing; }, 900);
    EXPECT_EQ(show->poses, Show::kPoses);
}

// Skipped mid-show he lands at once, and the rules come no sooner than 20 ticks later; once they show, a
// skip changes nothing, and a confirm wipes to the ladder.
TEST_F(ZuvuvShowTest, ASkipLandsHimAndTheRulesCannotBeSkippedOnceShown) {
    Watch(HXCharacterID::ZERIV);
    StepUntil([&] { return show->state == &Show::State_Pose; }, 900);
    const Ref<MenuCutscenePause> pause = FindFirst<MenuCutscenePause>();
    ASSERT_TRUE(pause);
    ASSERT_TRUE(pause->SkipCutscene());
    EXPECT_TRUE(show->state == &Show::State_Landing);
    EXPECT_FALSE(show->lights->IsActive());
    const int untilRules = StepUntil([&] { return show->instructionsVisible; }, 1200);
    EXPECT_GE(untilRules, 20);

    const float timer = show->genericTimer;
    EXPECT_FALSE(show->SkipScene());
    EXPECT_FALSE(pause->SkipCutscene() && show->state != &Show::State_Landing);
    EXPECT_TRUE(show->state == &Show::State_Landing);
    EXPECT_EQ(show->genericTimer, timer);

    HXSaveManager::activatedDialogZones[3] = true;
    Tap(KeyCode::Return);
    StepUntil([&] { return !show->IsEnabled(); }, 60);
    EXPECT_EQ(HXScreenTransition::OfScene()->sceneToLoad, "ArenaChallengeMenu");
    EXPECT_FALSE(HXSaveManager::activatedDialogZones[3]);
}

}  // namespace
}  // namespace headlong
