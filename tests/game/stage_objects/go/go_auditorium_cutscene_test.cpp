#include "game/stage_objects/go/go_auditorium_cutscene.hpp"
#include <set>
#include "engine/animation/animator.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/object.hpp"
#include "engine/text/text_mesh.hpp"
#include "game/bosses/beast_three/beast_three.hpp"
#include "game/bosses/zev2000/zev2000.hpp"
#include "game/hud/elements/menu_text.hpp"
#include "game/hud/menus/menu_cutscene_pause.hpp"
#include "game/player/hx_checkpoint.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/audio/talking_mouth.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/hx_stage.hpp"
#include "game/save/hx_save_manager.hpp"
#include "game/story/player_dialog.hpp"
#include "game/story/player_dialog_zone.hpp"
#include "support/player_test.hpp"

namespace headlong {
namespace {

// A speaker's mouth turns on by any of its other frames, so that all of them show, and never stays put.
TEST(TalkingMouthTest, ATurnGoesToEachOtherFrameAndNeverStays) {
    for (const auto& [count, steps] : {std::pair{4, std::set{1, 2, 3}}, {3, std::set{1, 2}}}) {
        SCOPED_TRACE(count);
        TalkingMouth mouth;
        std::set<int> taken;
        for (int turn = 0; turn < 200; ++turn) {
            const int from = mouth.frame;
            mouth.Turn(count);
            taken.insert((mouth.frame - from + count) % count);
        }
        EXPECT_EQ(taken, steps);
    }
}

/// The great hall, its fire machine knocked out and gone, so that the hand-over runs.
class GOAuditoriumCutsceneTest : public PlayerTest {
protected:
    void SetUp() override {
        HXSaveManager::gameMode = mode;
        PlayIn(sceneName, HXCharacterID::ZERIV);
        scene = FindObject<GOAuditoriumCutscene>("Hand-over", Inactive::Include);
        machine = FindObject<ZEV2000>("ZEV2000", Inactive::Include);
        const Ref<BeastThree> fire = FindObject<BeastThree>("BeastThree", Inactive::Include);
        ASSERT_TRUE(scene && machine && fire);
        // The hand-over stands in the middle of the hall.
        player->position = {scene->object->Position().x, -768};
        Step(2);
        fire->health = 0;
        fire->bossActivated = true;
        fire->zuvuv = nullptr;
        fire->state = &BossBase::State_Death;
        fire->genericTimer = 269;
        StepUntil(
            [&] { return scene->state != &GOAuditoriumCutscene::State_FadeIn || scene->genericTimer > 0; },
            200);
    }

    int RunUntil(HXObjectState state, int limit) {
        return StepUntil(
            [&] {
                KeepTheHeroAlive();
                return scene->state == state;
            },
            limit);
    }

    HXGameMode mode = HXGameMode::ADVENTURE;
    std::string_view sceneName = "AuditoriumArena";
    Ref<GOAuditoriumCutscene> scene;
    Ref<ZEV2000> machine;
};

// The light comes up in 100 ticks, the talk lasts 780, each pilot gloats, and the merged machine wakes with
// its start held back 500 ticks; the checkpoint comes some 270 ticks into the last fade.
TEST_F(GOAuditoriumCutsceneTest, ItHandsTheHallToTheWarMachineAndSetsTheCheckpoint) {
    const int lightUp = RunUntil(&GOAuditoriumCutscene::State_IntroDialog, 200);
    EXPECT_NEAR(lightUp, 100, 2);
    EXPECT_FLOAT_EQ(scene->backLight->color.a, 1);
    EXPECT_TRUE(scene->active);
    EXPECT_EQ(scene->targetPlayer, player);
    EXPECT_EQ(RunUntil(&GOAuditoriumCutscene::State_FlyIn, 800), 780);
    soundsPlayed.clear();
    RunUntil(&GOAuditoriumCutscene::State_Assemble, 600);
    for (const char* gloat : {"GO Gloat 1", "GO Gloat 2", "GO Gloat 3"})
        EXPECT_EQ(std::count(soundsPlayed.begin(), soundsPlayed.end(), gloat), 1) << gloat << ": once each";
    EXPECT_EQ(machine->activationMode, NEVER_ACTIVE);
    StepUntil(
        [&] {
            KeepTheHeroAlive();
            return machine->activationMode == ALWAYS_ACTIVE;
        },
        800);
    EXPECT_NEAR(machine->genericTimer, -500, 1) << "its start held back";
    RunUntil(&GOAuditoriumCutscene::State_EyeGlow, 100);
    EXPECT_FALSE(scene->active) << "nothing left to skip";
    RunUntil(&GOAuditoriumCutscene::State_LightStop, 600);
    const Ref<HXCheckpoint> checkpoint = scene->checkpoint;
    EXPECT_FALSE(checkpoint->object->IsActive());
    const int fade = RunUntil(&GOAuditoriumCutscene::State_Done, 500);
    EXPECT_NEAR(fade, 272, 2);
    EXPECT_TRUE(checkpoint->object->IsActive());
    EXPECT_TRUE(HXStage::checkpointEnabled);
    EXPECT_GT(HXStage::checkpointPos.x, 100);
    EXPECT_EQ(player->state, &HXPlayer::State_Ground);
}

// A skip wakes the war machine at once, without the extra wait, and sets the checkpoint 280 ticks later.
TEST_F(GOAuditoriumCutsceneTest, ASkipWakesTheMachineAtOnceAndSetsTheCheckpointLater) {
    RunUntil(&GOAuditoriumCutscene::State_FlyIn, 1000);
    ASSERT_TRUE(scene->IsSkippable());
    const float held = machine->genericTimer;
    EXPECT_TRUE(scene->SkipScene());
    EXPECT_FALSE(scene->IsSkippable());
    EXPECT_EQ(machine->activationMode, ALWAYS_ACTIVE);
    EXPECT_FLOAT_EQ(machine->genericTimer, held) << "its timer is left as it was";
    const int later = RunUntil(&GOAuditoriumCutscene::State_Done, 400);
    EXPECT_NEAR(later, 280, 1);
    EXPECT_TRUE(scene->checkpoint->object->IsActive());
}

// The pilots talk in three turns: from their platforms as the intro starts, in the dark as the eyes light,
// and as the lights come back; Zodra's mouth moves with her voice while she speaks.
TEST_F(GOAuditoriumCutsceneTest, EachTalkStartsInItsPartOfTheScene) {
    const Ref<PlayerDialogZone> intro = scene->introDialog, middle = scene->midDialog, end = scene->endDialog;
    ASSERT_TRUE(intro && middle && end);
    RunUntil(&GOAuditoriumCutscene::State_IntroDialog, 200);
    Step(2);
    EXPECT_TRUE(intro->playerInRange);
    EXPECT_FALSE(middle->playerInRange || end->playerInRange);
    const Ref<TextMesh> name = intro->dialogBox->pfName->object->Get<TextMesh>();
    std::set<std::string> zodrasMouths;
    for (int tick = 0; tick < 300; ++tick) {
        KeepTheHeroAlive();
        Step();
        if (!scene->bossAnimators[2]->IsEnabled())
            zodrasMouths.insert(scene->bossAnimators[2]->object->Get<SpriteRenderer>()->sprite->name);
    }
    EXPECT_EQ(name->Text(), "Zodra");
    EXPECT_GE(zodrasMouths.size(), 3u) << "her mouth changes with the voice";
    RunUntil(&GOAuditoriumCutscene::State_FlyIn, 600);
    EXPECT_EQ(name->Text(), "Ravoz") << "the second pilot speaks next";

    RunUntil(&GOAuditoriumCutscene::State_EyeGlow, 1500);
    Step(2);
    EXPECT_TRUE(middle->playerInRange);
    EXPECT_FALSE(end->playerInRange);
    RunUntil(&GOAuditoriumCutscene::State_LightStop, 600);
    StepUntil([&] { return scene->genericTimer > 100; }, 200);
    EXPECT_FALSE(end->playerInRange) << "not before the lights return";
    StepUntil([&] { return scene->genericTimer >= 250; }, 200);
    Step();
    EXPECT_TRUE(end->playerInRange);
    EXPECT_TRUE(end->dialogBox->IsOpen());
}

// Skipped from the cutscene's pause menu, the talk stops with the scene, and the later turns never start.
TEST_F(GOAuditoriumCutsceneTest, SkippingFromThePauseMenuClosesTheTalk) {
    RunUntil(&GOAuditoriumCutscene::State_IntroDialog, 200);
    Step(30);
    const Ref<PlayerDialog> box = scene->introDialog->dialogBox;
    ASSERT_TRUE(box->IsOpen());
    const Ref<MenuCutscenePause> menu = FindObject<MenuCutscenePause>("Skipper");
    Press(KeyCode::Return);
    StepUntil([&] { return menu->genericTimer <= 0; }, 60);
    Press(KeyCode::DownArrow);
    Press(KeyCode::Return);
    EXPECT_EQ(scene->state, &GOAuditoriumCutscene::State_Transition);
    EXPECT_FALSE(box->IsOpen());
    RunUntil(&GOAuditoriumCutscene::State_Done, 400);
    EXPECT_FALSE(box->IsOpen());
    EXPECT_FALSE(scene->midDialog->playerInRange || scene->endDialog->playerInRange);
}

class GOAuditoriumClassicTest : public GOAuditoriumCutsceneTest {
protected:
    GOAuditoriumClassicTest() { mode = HXGameMode::CLASSIC; }
};

// In classic mode nobody talks: the platforms fly in as soon as the light is up, and the merged machine's
// start is held back only 200 ticks.
TEST_F(GOAuditoriumClassicTest, InClassicModeTheHandOverRunsWithoutTalkAndTheMachineWaitsLess) {
    bool talked = false;
    const auto watch = [&](HXObjectState until, int limit) {
        return StepUntil(
            [&] {
                KeepTheHeroAlive();
                for (const Ref<PlayerDialogZone>& talk :
                     {scene->introDialog, scene->midDialog, scene->endDialog})
                    talked = talked || talk->playerInRange;
                return scene->state == until;
            },
            limit);
    };
    EXPECT_NEAR(watch(&GOAuditoriumCutscene::State_FlyIn, 300), 100, 3);
    StepUntil(
        [&] {
            KeepTheHeroAlive();
            return machine->activationMode == ALWAYS_ACTIVE;
        },
        1500);
    EXPECT_NEAR(machine->genericTimer, -200, 1) << "its start held back less";
    EXPECT_GE(watch(&GOAuditoriumCutscene::State_Done, 1500), 0);
    EXPECT_EQ(scene->state, &GOAuditoriumCutscene::State_Done);
    EXPECT_FALSE(talked);
}

/// The hand-over at the end of the stage, after its walk through the opera.
class GOAuditoriumStageTest : public GOAuditoriumCutsceneTest {
protected:
    GOAuditoriumStageTest() { sceneName = "Auditorium"; }
};

// As the merged machine's eyes light up in the dark they show whole in the view, under the band of the
// gauges, in the stage's hall and in the fight's own.
void ExpectTheEyesBelowTheGauges(const SpriteRenderer& eyes) {
    constexpr float kGaugeBand = 64;  ///< Of the view's top, where the life, lives and clock are drawn.
    const HXCamera& view = *HXCamera::stageCamera;
    const Vec3 at = eyes.object->Position();
    const Vec2 half = eyes.sprite->Size() / 2.0f;
    EXPECT_LE(at.y + half.y, view.top - kGaugeBand);
    EXPECT_GE(at.y - half.y, view.bottom);
    EXPECT_GE(at.x - half.x, view.left);
    EXPECT_LE(at.x + half.x, view.right);
}

TEST_F(GOAuditoriumCutsceneTest, TheMachinesEyesOpenInSightBelowTheGauges) {
    RunUntil(&GOAuditoriumCutscene::State_EyeGlow, 3000);
    ExpectTheEyesBelowTheGauges(*scene->beastEyes);
}

TEST_F(GOAuditoriumStageTest, TheMachinesEyesOpenInSightBelowTheGauges) {
    RunUntil(&GOAuditoriumCutscene::State_EyeGlow, 3000);
    ExpectTheEyesBelowTheGauges(*scene->beastEyes);
}

/// The great hall entered again from the checkpoint past the hand-over.
class GOAuditoriumRestartTest : public PlayerTest {
protected:
    void SetUp() override {
        HXStage::checkpointEnabled = true;
        HXStage::checkpointPos = {2000, -768};
        HXSaveManager::gameMode = HXGameMode::ADVENTURE;
        PlayIn("AuditoriumArena", HXCharacterID::ZERIV);
    }
    void TearDown() override {
        HXStage::DropCheckpoint();
        PlayerTest::TearDown();
    }
};

// The fire machine is gone and the war machine wakes at once; the scene never runs.
TEST_F(GOAuditoriumRestartTest, ARestartPastTheFightRemovesTheFireMachineAndNeverRunsTheScene) {
    const Ref<GOAuditoriumCutscene> scene = FindObject<GOAuditoriumCutscene>("Hand-over", Inactive::Include);
    ASSERT_TRUE(scene);
    Step(3);
    const Ref<BeastThree> fire = FindObject<BeastThree>("BeastThree", Inactive::Include);
    EXPECT_TRUE(!fire || !fire->object->IsActiveInScene() || fire->position.x < -99);
    EXPECT_EQ(FindObject<ZEV2000>("ZEV2000", Inactive::Include)->activationMode, ALWAYS_ACTIVE);
    EXPECT_TRUE(scene->backupDoors->IsActive()) << "the way in is shut";
    for (int i = 0; i < 300; ++i) {
        player->health = player->healthMax;
        Step();
    }
    EXPECT_FALSE(scene->IsSkippable()) << "nothing of the scene plays";
}

// A stage's checkpoint before the hall lies past x 100 as well: back there, the fire machine still waits.
TEST_F(GOAuditoriumCutsceneTest, ARestartBeforeTheFightLeavesTheFireMachineWaiting) {
    HXStage::checkpointEnabled = true;
    HXStage::checkpointPos = {900, -768};
    PlayIn("AuditoriumArena", HXCharacterID::ZERIV);
    Step(3);
    const Ref<BeastThree> fire = FindObject<BeastThree>("BeastThree", Inactive::Include);
    ASSERT_TRUE(fire);
    EXPECT_GT(fire->health, 0);
    EXPECT_GT(fire->position.x, 100) << "not returned to its pool";
    EXPECT_EQ(FindObject<ZEV2000>("ZEV2000", Inactive::Include)->activationMode, NEVER_ACTIVE);
    HXStage::DropCheckpoint();
}

TEST_F(GOAuditoriumCutsceneTest, APoseThatIsNoClipOfItsPilotIsRefused) {
    const std::vector<std::string> mistakes = MistakesIn(
        "templates:\n"
        "  Bad Hand-over:\n"
        "    children: [{name: P, template: GO Boss Platform}]\n"
        "    GOAuditoriumCutscene: {bossAnimators: [P/Pilot, P/Pilot, P/Pilot], bossPoseNames: [Pose9, "
        "Gloat, "
        "Pose1], bossPlatform: [P, P, P], bossPlatformTarget: [P, P, P], beasts: [P, P, P], vaGloat: [GO "
        "Gloat "
        "1, GO Gloat 2]}\n");
    EXPECT_THAT(mistakes, testing::Contains(testing::HasSubstr("pose \"Gloat\" is no clip of pilot 1")));
    EXPECT_THAT(mistakes, testing::Contains(testing::HasSubstr("three `vaGloat`s")));
}

}  // namespace
}  // namespace headlong
