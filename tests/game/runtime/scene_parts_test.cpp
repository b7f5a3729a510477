/*
 * Loads small stages from text and checks parts that scenes are assembled from: sprites attached
 * to a parent, content shown by hero, mode and story, animators warmed up in advance, and a
 * looping race course. Each test steps the stage and reads positions, activity or lap counts. The
 * course test is one long run in which every crossing starts from the state the last one left.
 */
#include "engine/animation/animator.hpp"
#include "engine/content/description.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/runtime/animator_pre_initializer.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/hx_child_sprite.hpp"
#include "game/runtime/hx_stage_wrapper.hpp"
#include "game/save/slot_data.hpp"
#include "support/stage_test.hpp"
#include "support/test_enemy.hpp"
#include "support/test_player.hpp"

namespace headlong {
namespace {

using SceneParts = StageTest;

// Makes the lap count visible by adding one per call, with no other effect of passing a lap.
class CountingRace final : public LapRace {
public:
    void NextLap() override { ++currentLap; }
};

REGISTER_CLASS(CountingRace, LapRace);

TEST_F(SceneParts, AChildSpriteTurnsWithItsParentOnWholePixels) {
    LoadStage(R"(
        - {name: Host, layer: 9, at: [100.5, -50.5], TestEnemy: {useRotation: true, angle: 90}}
        - {template: IceBlock, HXChildSprite: {parentObject: Host, xOffset: 10, yOffset: 2, angle: 5}})");
    const Object& ice = *FindFirst<HXChildSprite>()->object;
    // The host is drawn at (100, -51) after rounding down. Its turn of 90 degrees makes the offset
    // (10, 2) into (-2, 10), which gives (98, -41).
    EXPECT_NEAR(Distance(Vec2(ice.Position()), {98, -41}), 0, 0.001f);
    EXPECT_NEAR(ice.Angle(), 95, 0.001f);
    EXPECT_EQ(ice.Layer(), 9);
    EXPECT_EQ(ice.Parent(), FindObject("Host"));
}

TEST_F(SceneParts, AParentActivatorShowsItsContentOnlyWhenHeroModeAndStoryAllow) {
    SlotData::character = HXCharacterID::DIZIRADAV;
    SlotData::gameMode = HXGameMode::CLASSIC;
    // Flag 7 is the one set here, so in the rows it stands for a story point already reached and
    // flag 5 for one not reached.
    SlotData::storyFlag[7] = 1;
    // The hero chosen above is governed by the vadod field, so refusing the other three changes
    // nothing. A restore flag overrides both a missing required flag and a disabling one, as the
    // last row shows, but does not bring back content refused for its hero.
    const std::pair<std::string_view, bool> cases[] = {
        {"zeriv: false, dadaz: false, rerir: false", true},
        {"vadod: false", false},
        {"vadod: false, destroyIfUnqualified: true, restoreAtStoryFlag: 7", false},
        {"disableInClassicMode: true", false},
        {"requiredStoryFlag: 7, disableAtStoryFlag: 5", true},
        {"requiredStoryFlag: 5", false},
        {"disableAtStoryFlag: 7", false},
        {"requiredStoryFlag: 5, disableAtStoryFlag: 7, restoreAtStoryFlag: 7", true},
    };
    for (const auto& [fields, isShown] : cases) {
        LoadStage(fmt::format(
            "- {{template: ParentActivator, ParentActivator: {{{}}}, children: [name: Gift]}}", fields));
        EXPECT_EQ(static_cast<bool>(FindObject("Gift")), isShown) << fields;
    }
}

TEST_F(SceneParts, APreInitializerPlaysEachStateInTurnAndThenGoes) {
    Define(R"(
        animators:
          Warmed:
            states:
              Idle: {frames: ~}
              Short: {frames: [IceBlockDebris], ticks: 4}
              Loop: {frames: [IceBlockDebris], ticks: 4, loop: true})");
    // The empty animator entry and the absent clip have to be passed over without stopping the
    // sequence.
    LoadStage(R"(
        - {name: Model, active: false, SpriteRenderer: {}, Animator: {controller: Warmed}}
        - AnimatorPreInitializer:
            startDelay: 10
            disableAnimatorsWhenDone: true
            animatorsToInit:
              - {animator: ~}
              - animator: Model
                animationClipsToPlay:
                  - {animationClip: Absent}
                  - {animationClip: Short}
                  - {animationClip: Loop, hasPlaytimeLimit: true, playtimeLimit: 30, ignorePlaytimeLimitOnClipEnd: false})");
    const Ref<Animator> model = FindObject<Animator>("Model", Inactive::Include);
    const Ref<AnimatorPreInitializer> warmer = FindFirst<AnimatorPreInitializer>();
    warmer->BeginInitialization();
    // Ten ticks of delay, then the step that switches the model on.
    EXPECT_EQ(StepUntil([&] { return model->object->IsActive(); }), 11);
    EXPECT_LE(StepUntil([&] { return model->IsPlaying("Loop"); }), 6);
    // A looping clip never ends by itself, so its limit of 30 ticks is what finishes the run. The
    // initializer then disappears and leaves the model switched off again.
    EXPECT_EQ(StepUntil([&] { return !warmer; }), 30);
    EXPECT_FALSE(model->object->IsActive());
}

TEST_F(SceneParts, CrossingTheSeamOfALoopMovesTheWorldBackALap) {
    LoadStage(R"(
        - {name: Runner, at: [3000, -400], TestPlayer: {activationMode: ALWAYS_ACTIVE}}
        - {name: Prop, at: [7000, -400], TestEnemy: {}, children: [{name: Rider, at: [0, 10], TestEnemy: {}}]}
        - {name: Rival, at: [2900, -400], TestEnemy: {}, SpriteRenderer: {sprite: IceBlockDebris}}
        - {name: Race, CountingRace: {rivals: [Rival]}}
        - at: [3000, -400]
          HXStageWrapper: {range: [64, 64], moveDistance: [-2048, 0], race: Race, objectExceptions: [Rival]}
        - {at: [900, -400], HXStageWrapper: {range: [64, 64], moveDistance: [2048, 0], race: Race}})");
    const Ref<TestPlayer> runner = FindFirst<TestPlayer>();
    const Ref<TestEnemy> rival = FindObject<TestEnemy>("Rival");
    const Ref<CountingRace> race = FindFirst<CountingRace>();
    HXStage::currentStage->SetPlayerInstance(runner);
    HXCamera::SetCameraTarget("Runner");
    // Also gives the camera time to settle on the runner before its place in view is noted.
    Step(300);
    EXPECT_EQ(race->currentLap, 1) << "standing on the seam is not crossing it";
    const float placeInView = runner->position.x - HXCamera::stageCamera->left;

    runner->position.x += 1;
    Step();
    // One unit past the seam at 3000 moves the runner by the full distance: 3001 - 2048 = 953. The
    // camera moves along, so the runner keeps its place in view.
    EXPECT_EQ(runner->position.x, 953);
    EXPECT_NEAR(runner->position.x - HXCamera::stageCamera->left, placeInView, 2);
    // The rider hangs on the prop and is a stage object too, yet it must move once, with its
    // parent, and not a second time by itself.
    EXPECT_EQ(FindObject("Rider")->Position().x, 7000 - 2048);
    EXPECT_EQ(race->currentLap, 2);
    // An exception stays where it is when the player crosses, and a mirror sprite stands one lap
    // back in its place.
    EXPECT_EQ(rival->position.x, 2900);
    EXPECT_EQ(FindObject("MirrorSprite")->Position().x, 2900 - 2048);

    // The rival now crosses by itself: 3010 - 2048 = 962, and its own lap count goes up.
    rival->position.x = 3010;
    Step();
    EXPECT_EQ(rival->position.x, 962);
    EXPECT_EQ(race->rivalLap[0], 2);

    // One that joins later is counted from its first lap, on its own.
    const Ref<TestEnemy> late = Place<TestEnemy>("{name: Late Rival, at: [3020, -400], TestEnemy: {}}");
    race->AddRival(late);
    Step();
    EXPECT_EQ(late->position.x, 972);
    EXPECT_EQ(race->rivalLap[1], 2);
    EXPECT_EQ(race->rivalLap[0], 2);

    // Going left past the other seam at 900 does the reverse: the runner moves forward by 2048 and
    // loses the lap it gained.
    runner->position.x = 899;
    Step();
    EXPECT_EQ(runner->position.x, 899 + 2048);
    EXPECT_EQ(race->currentLap, 1);
}

}  // namespace
}  // namespace headlong
