/*
 * Checks how an animator plays a controller's clips: frames, keyed fields, events, transitions,
 * requests, swaps and the faults reported. The fixture defines the controllers in YAML and places
 * an object whose Puppet has fields for the clips to write and methods for them to call. A test
 * asks for a state, steps the engine, then reads the sprite shown, the fields and the words heard.
 * Play only leaves a request, so a step or an Update(0) must come before the new state can be
 * seen. At the usual frame rate and a speed of 1, a step is one tick of the YAML.
 */
#include "engine/animation/animator.hpp"

#include <fmt/format.h>

#include "engine/animation/animator_controller.hpp"
#include "engine/content/catalog.hpp"
#include "engine/content/description.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/time.hpp"
#include "support/engine_test.hpp"

namespace headlong {
namespace {

using testing::AllOf;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// Records what a clip does to it: keys land in reach and armed, Say and Show append to heard, and
// Tick and Cue run a function of the test's own. onCue must be set before a clip sends Cue, since
// calling an empty std::function throws.
class Puppet final : public Component {
public:
    float reach = 0;
    bool armed = false;
    std::vector<std::string> heard;
    std::function<void()> onCue;
    std::function<void()> onTick;

    static void Describe(Description<Puppet>& type);

    void Tick() override {
        if (onTick) onTick();
    }

    void Say(const std::string& word) { heard.push_back(word); }
    void Show(float number, bool flag, const std::string& text, Asset<Sprite> sprite) {
        heard.push_back(fmt::format("{} {} {} {}", number, flag, text, sprite->name));
    }
    void Cue() { onCue(); }
};

DESCRIBE_CLASS(Puppet, Component) {
    FIELDS(reach, armed);
    EVENTS(Say, Show, Cue);
}

/// Has some of a puppet's names, one of them with another type.
class Understudy final : public Component {
public:
    int reach = 0;
    std::vector<std::string> heard;

    static void Describe(Description<Understudy>& type);

    void Say(const std::string& word) { heard.push_back(word); }
};

DESCRIBE_CLASS(Understudy, Component) {
    FIELDS(reach);
    EVENTS(Say);
}

class AnimatorTest : public EngineTest {
protected:
    AnimatorTest() {
        // Times are in ticks. Walk shows its frames for 2, 3 and 5 ticks, while Fan spreads the 7
        // frames of its sprite over ten. Test Double takes over these states but has its own
        // Reach, so a reach of 70 or 50 tells whose clip wrote it.
        Define(R"(
sprites:
  Test Pose: {size: [4, 4], frames: 7, svg: <g/>}
  Test Rest: {size: [4, 4], svg: <g/>}
animators:
  Test Puppet:
    parameters: {pace: 1, ready: false, fire: trigger}
    states:
      Idle: {length: 10, loop: true}
      Walk: {frames: [Test Pose 0, Test Pose 1, Test Pose 2], ticks: [2, 3, 5], loop: true}
      Fan: {frames: Test Pose, length: 10}
      Swing:
        length: 10
        keys: {armed: {4: true}, reach: 30, "Arm:object.active": {0: false, 6: true}, SpriteRenderer.flipX: true}
        blend: {"Arm:object.angle": {0: 0, 10: 90}, "Arm:object.at": {0: [0, 0], 10: [20, 10]}}
      Reach: {length: 10, keys: {reach: 50}, events: [[0, Say, reach]]}
      Speak: {length: 10, events: [[0, Say, start], [4, Say, middle], [10, Say, end]]}
      Chant: {length: 10, loop: true, speedParameter: pace, events: [[0, Say, a], [4, Say, b], [10, Say, c]]}
      Perform: {events: [[1, Show, 2.5, true, hello, Test Rest]]}
      Prompt: {length: 10, keys: {armed: true}, events: [[2, Cue], [2, Say, after]]}
      Wind Up: {length: 4, next: Speak}
      Aim: {length: 10, transitions: [{to: Reach, when: [fire, pace > 2, not ready]}, {to: Idle, when: pace < 0}]}
      Spin: {length: 10, loop: true, transitions: [{to: Idle, when: ready, atEnd: true}]}
  Test Double:
    extends: Test Puppet
    default: Bow
    states:
      Bow: {frames: Test Pose 6, events: [[0, Say, bow]]}
      Reach: {keys: {reach: 70}}
templates:
  Test Puppet:
    SpriteRenderer: {sprite: Test Rest}
    Puppet: {reach: 5}
    Animator: {controller: Test Puppet}
    children: [{name: Arm, at: [1, 2, 3]}]
)");
        Cast("template: Test Puppet");
    }

    void Cast(std::string_view yaml) {
        puppet = Place<Puppet>(yaml);
        animator = puppet->object->Get<Animator>();
        Step();
    }

    // The request is applied within the first step, which also advances the clip: PlayFor("Swing",
    // 3) leaves Swing at tick 3. Naming the state last asked for does not restart it, so repeated
    // calls carry on.
    void PlayFor(std::string_view state, int frames) {
        animator->Play(state);
        Step(frames);
    }

    std::string Shown() const { return puppet->object->Get<SpriteRenderer>()->sprite->name; }
    // Hands over the words and empties the list, so a second call tells only what was heard since
    // the first.
    std::vector<std::string> Heard() const { return std::exchange(puppet->heard, {}); }

    Ref<Puppet> puppet;
    Ref<Animator> animator;
};

TEST_F(AnimatorTest, FramesLastTheirTicksAndLoop) {
    animator->Play("Walk");
    // Update(0) brings up tick 0 before anything is read. The sprite is read before each step, so
    // the 13 readings cover ticks 0 to 12: frame 0 twice, 1 three times, 2 five times, then frame
    // 0 at 10 and 11 and frame 1 at 12.
    animator->Update(0);
    std::string frames;
    for (int tick = 0; tick < 13; ++tick, Step()) frames += Shown().back();
    EXPECT_EQ(frames, "0011122222001");
}

TEST_F(AnimatorTest, AClipKeysFieldsOfAnyComponentAndItsChildren) {
    const Ref<Object> arm = puppet->object->FindChild("Arm");
    PlayFor("Swing", 3);
    EXPECT_FALSE(puppet->armed);
    EXPECT_EQ(puppet->reach, 30);
    EXPECT_TRUE(puppet->object->Get<SpriteRenderer>()->flipX);
    Step(2);
    // At tick 5 the key of armed at 4 has been passed and that of the arm at 6 has not. Blended
    // values are halfway, 45 of 90 degrees and (10, 5) of (20, 10), while z keeps the placed 3
    // because the clip gives only x and y.
    EXPECT_TRUE(puppet->armed);
    EXPECT_FALSE(arm->IsActive());
    EXPECT_EQ(arm->LocalAngle(), 45);
    EXPECT_EQ(arm->LocalPosition(), Vec3(10, 5, 3));
    Step(20);
    EXPECT_TRUE(arm->IsActive());
    EXPECT_EQ(arm->LocalAngle(), 90);
}

TEST_F(AnimatorTest, WhatOnlyTheOldClipKeyedIsRestoredAndNothingElseIsWritten) {
    const Ref<Object> arm = puppet->object->FindChild("Arm");
    PlayFor("Swing", 5);
    PlayFor("Reach", 1);
    EXPECT_FALSE(puppet->armed);
    EXPECT_EQ(puppet->reach, 50);
    EXPECT_TRUE(arm->IsActive());
    EXPECT_EQ(arm->LocalPosition(), Vec3(1, 2, 3));

    // Reach does not key armed, so leaving it must not touch a value set meanwhile. The field
    // reach returns to the template's 5, and the later 6 stays because neither Idle nor Walk keys
    // it.
    puppet->armed = true;
    PlayFor("Idle", 1);
    EXPECT_EQ(puppet->reach, 5);
    EXPECT_TRUE(puppet->armed);
    puppet->reach = 6;
    PlayFor("Walk", 3);
    EXPECT_EQ(puppet->reach, 6);
}

TEST_F(AnimatorTest, TwoClassesShareAControllerByName) {
    // This object has no armed, Arm or Cue, which the controller names, and is placed with
    // sharesController. The Reach state needs only reach and Say, and its key of 50 fits the int
    // here as well as the puppet's float.
    const auto other =
        Place<Understudy>("{Understudy: , Animator: {controller: Test Puppet, sharesController: true}}");
    other->object->Get<Animator>()->Play("Reach");
    PlayFor("Reach", 1);
    EXPECT_EQ(other->reach, 50);
    EXPECT_EQ(puppet->reach, 50);
    EXPECT_THAT(other->heard, ElementsAre("reach"));
}

TEST_F(AnimatorTest, PlayIsARequestAndTheLastOneWins) {
    animator->Play("Speak");
    animator->Play("Walk");
    // An unknown state leaves the request for Walk standing. Speak was replaced before it began,
    // so its event at tick 0 is not sent.
    animator->Play("No Such State");
    EXPECT_TRUE(animator->IsPlaying("Idle"));
    EXPECT_FLOAT_EQ(animator->NormalizedTime(), 0.1f);
    Step();
    EXPECT_TRUE(animator->IsPlaying("Walk"));
    EXPECT_THAT(Heard(), IsEmpty());
}

// A step that asks for a state and then reads the clip hears of the old one; asking for another on that
// answer throws the first request away unseen, which is reported with who asked and both states. Changing its
// mind without reading, reading before asking, or asking in another step is no fault.
TEST_F(AnimatorTest, AStepThatOverwritesItsRequestAfterReadingTheClipIsReported) {
    struct Case {
        const char* name;
        std::function<void()> tick;
        bool reported;
    };
    const Case cases[] = {
        {"read between",
         [&] {
             animator->Play("Walk");
             if (!animator->IsPlaying("Walk")) animator->Play("Fan");
         },
         true},
        {"time read between",
         [&] {
             animator->Play("Walk");
             if (animator->NormalizedTime() < 5) animator->Play("Fan");
         },
         true},
        {"no read",
         [&] {
             animator->Play("Walk");
             animator->Play("Fan");
         },
         false},
        {"read that the request leaves as it was",
         [&] {
             animator->Play("Walk");
             if (!animator->IsPlaying("Speak")) animator->Play("Fan");
         },
         false},
        {"a sequel from where the clip is",
         [&] {
             // The argument is read before the request exists. Walk is asked for at the very time
             // the clip has, so the next reading gives the same answer as if the request had been
             // applied, and nothing was misread.
             animator->Play("Walk", animator->NormalizedTime());
             if (animator->NormalizedTime() < 5) animator->Play("Fan");
         },
         false},
        {"read first",
         [&] {
             if (animator->IsPlaying("Idle")) animator->Play("Walk");
             animator->Play("Fan");
         },
         false},
        {"same state again",
         [&] {
             animator->Play("Walk");
             animator->StateName();
             animator->Play("Walk", 0.5f);
         },
         false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        animator->Play("Idle");
        Step();
        puppet->onTick = test.tick;
        Step();
        puppet->onTick = nullptr;
        const std::vector<std::string> faults = TakeFaults();
        if (test.reported) {
            EXPECT_THAT(faults, ElementsAre(AllOf(HasSubstr(puppet->object->Path()), HasSubstr("(Puppet)"),
                                                  HasSubstr("'Walk'"), HasSubstr("'Fan'"))));
        } else {
            EXPECT_THAT(faults, IsEmpty());
        }
        EXPECT_TRUE(animator->IsPlaying(test.name == std::string("same state again") ? "Walk" : "Fan"));
    }
    // Another object's step may ask for something else: the last request wins, as ever.
    animator->Play("Idle");
    Step();
    const Ref<Puppet> other = Place<Puppet>("template: Test Puppet");
    other->onTick = [&] { animator->Play("Speak"); };
    puppet->onTick = [&] {
        animator->StateName();
        animator->Play("Walk");
    };
    Step();
    EXPECT_THAT(TakeFaults(), IsEmpty());
}

TEST_F(AnimatorTest, PlayRestartsOnlyAStateThatIsNotTheLastAskedFor) {
    // Only the first of the four calls starts Walk, hence 0.4 and not 0.1. Asking for Idle makes
    // that the last state asked for, so the next Walk starts anew although Idle never got to play.
    for (int frame = 0; frame < 4; ++frame) PlayFor("Walk", 1);
    EXPECT_FLOAT_EQ(animator->NormalizedTime(), 0.4f);

    animator->Play("Idle");
    PlayFor("Walk", 1);
    EXPECT_FLOAT_EQ(animator->NormalizedTime(), 0.1f);

    animator->Play("Speak", 0.5f);
    PlayFor("Speak", 1);
    EXPECT_FLOAT_EQ(animator->NormalizedTime(), 0.6f) << "the seek stands";
}

TEST_F(AnimatorTest, ASeekSkipsEarlierEventsAndFindsItsFrameAtSpeedZero) {
    animator->Play("Speak", 0.5f);
    Step(10);
    EXPECT_THAT(Heard(), ElementsAre("end"));

    animator->speed = 0;
    for (int frame = 0; frame < 7; ++frame) {
        // Each start lies exactly where a frame begins, 3/7 of the clip for frame 3, so a time
        // rounded down by a hair would show the frame before. A start that is given counts even if
        // Fan was already asked for.
        animator->Play("Fan", static_cast<float>(frame) / 7);
        Step(2);
        EXPECT_EQ(Shown(), fmt::format("Test Pose {}", frame));
    }
}

TEST_F(AnimatorTest, UpdatingByZeroAppliesARequestAtOnceAndItsEventsOnce) {
    animator->Play("Reach");
    animator->Update(0);
    EXPECT_TRUE(animator->IsPlaying("Reach"));
    EXPECT_EQ(puppet->reach, 50);
    Step(2);
    EXPECT_THAT(Heard(), ElementsAre("reach"));
}

TEST_F(AnimatorTest, TimeIsNeitherWrappedNorClampedAndSpeedPersists) {
    animator->speed = 2.5f;
    for (const std::string_view state : {"Walk", "Fan"}) {
        PlayFor(state, 10);
        EXPECT_FLOAT_EQ(animator->NormalizedTime(), 2.5f) << state;
    }
    EXPECT_EQ(Shown(), "Test Pose 6");

    animator->SetFloat("pace", -2);
    // The animator's speed and the pace parameter multiply: 2.5 times -2 is -5 ticks a step, so
    // three steps reach -15, or -1.5 lengths.
    PlayFor("Chant", 3);
    EXPECT_FLOAT_EQ(animator->NormalizedTime(), -1.5f);
}

TEST_F(AnimatorTest, AClipTakesItsLengthAtEveryFrameRate) {
    for (const auto& [rate, frames] : {std::pair(30, 5), {60, 10}, {144, 24}, {240, 40}}) {
        framesPerSecond = static_cast<float>(rate);
        // The explicit 0 restarts Speak, which a plain Play would leave finished after the first
        // rate. Its ten ticks last a sixth of a second, which is 5 frames at 30 a second and 24 at
        // 144.
        animator->Play("Speak", 0);
        animator->Update(0);
        EXPECT_EQ(StepUntil([&] { return animator->Finished(); }), frames) << rate;
        EXPECT_THAT(Heard(), ElementsAre("start", "middle", "end")) << rate;
    }
}

TEST_F(AnimatorTest, OnlyAnUnscaledAnimatorRunsWhileTimeStands) {
    Time::timeScale = 0;
    PlayFor("Walk", 5);
    EXPECT_EQ(animator->NormalizedTime(), 0);
    animator->useUnscaledTime = true;
    Step(5);
    EXPECT_FLOAT_EQ(animator->NormalizedTime(), 0.5f);
}

TEST_F(AnimatorTest, TheEndOfAClipLeadsOnWithTheTimeLeftOver) {
    animator->speed = 3;
    PlayFor("Wind Up", 1);
    EXPECT_TRUE(animator->IsPlaying("Wind Up"));
    // At 3 ticks a step this one reaches 6, two past the end of Wind Up. Speak begins with those
    // two ticks, which pass its event at 0 but not the one at 4.
    Step();
    EXPECT_TRUE(animator->IsPlaying("Speak"));
    EXPECT_FLOAT_EQ(animator->NormalizedTime(), 0.2f);
    EXPECT_THAT(Heard(), ElementsAre("start"));
}

TEST_F(AnimatorTest, ATransitionWaitsForAllItsConditionsAndUsesUpItsTrigger) {
    animator->SetTrigger("fire");
    animator->SetFloat("pace", 2);
    PlayFor("Aim", 2);
    EXPECT_TRUE(animator->IsPlaying("Aim"));
    // A pace of 2 was not above 2. The trigger stays set while another condition fails and is
    // spent when the transition is taken, so the second Aim waits although pace and ready still
    // fit.
    animator->SetFloat("pace", 3);
    animator->SetBool("ready", true);
    Step();
    EXPECT_TRUE(animator->IsPlaying("Aim"));
    animator->SetBool("ready", false);
    Step();
    EXPECT_TRUE(animator->IsPlaying("Reach"));

    PlayFor("Aim", 2);
    EXPECT_TRUE(animator->IsPlaying("Aim"));
    animator->SetFloat("pace", -1);
    Step();
    EXPECT_TRUE(animator->IsPlaying("Idle"));
}

TEST_F(AnimatorTest, ALoopIsLeftAtItsEndAndNotHalfWayRound) {
    PlayFor("Spin", 13);
    animator->SetBool("ready", true);
    // Tick 13 lies in the second turn of the loop, which ends at 20, hence 7 more steps.
    EXPECT_EQ(StepUntil([&] { return animator->IsPlaying("Idle"); }), 7);
}

TEST_F(AnimatorTest, AnEventCarriesItsArgumentsToEveryComponentWithTheMethod) {
    Cast("{template: Test Puppet, Understudy: }");
    PlayFor("Perform", 1);
    PlayFor("Reach", 1);
    EXPECT_THAT(Heard(), ElementsAre("2.5 true hello Test Rest", "reach"));
    EXPECT_THAT(puppet->object->Get<Understudy>()->heard, ElementsAre("reach"));
}

TEST_F(AnimatorTest, APausedComponentHearsNoEventButTheOthersDo) {
    Cast("{template: Test Puppet, Understudy: }");
    puppet->SetPaused(true);
    PlayFor("Reach", 1);
    EXPECT_THAT(Heard(), ElementsAre());
    EXPECT_THAT(puppet->object->Get<Understudy>()->heard, ElementsAre("reach"));
}

TEST_F(AnimatorTest, AnEventFiresOncePerPassOverIt) {
    // Tick 10 of one turn is also tick 0 of the next. Going back from 5, 21 steps end at -16 and
    // pass b at 4, a at 0, then c at the end of the turn before, and so on. The rows with a pace
    // of 24 and -21 pass the same events in a single step. A start of 1 already belongs to the
    // next turn, so it begins with a and not c.
    const struct {
        float start;
        float pace;
        int frames;
        std::string_view heard;
    } cases[] = {
        {0, 1, 24, "abcabcab"},    {0, 24, 1, "abcabcab"},    {0, 0.3f, 50, "abcab"}, {0, 0, 5, "a"},
        {0.5f, -1, 21, "bacbacb"}, {0.5f, -21, 1, "bacbacb"}, {1, 1, 4, "ab"},
    };
    for (const auto& [start, pace, frames, heard] : cases) {
        animator->SetFloat("pace", pace);
        animator->Play("Chant", start);
        Step(frames);
        EXPECT_EQ(fmt::to_string(fmt::join(Heard(), "")), heard) << "from " << start << " at " << pace;
    }
}

TEST_F(AnimatorTest, AHandlerMayAskForAnotherState) {
    // Play in a handler is still only a request, so the Say at the same tick arrives. Once Walk
    // runs, armed is put back because Walk does not key it.
    puppet->onCue = [&] { animator->Play("Walk"); };
    PlayFor("Prompt", 3);
    EXPECT_TRUE(animator->IsPlaying("Walk"));
    EXPECT_FALSE(puppet->armed);
    EXPECT_THAT(Heard(), ElementsAre("after"));
}

TEST_F(AnimatorTest, AHandlerMaySwapTheControllerAndItsFirstFrameShowsAtOnce) {
    // Unlike Play, SetController acts at once: the same step already shows Bow, and the Say that
    // follows Cue in the old clip is dropped.
    puppet->onCue = [&] { animator->SetController(FindAsset<AnimatorController>("Test Double")); };
    PlayFor("Prompt", 2);
    EXPECT_EQ(Shown(), "Test Pose 6");
    EXPECT_FALSE(puppet->armed);
    Step(2);
    EXPECT_THAT(Heard(), ElementsAre("bow"));

    animator->SetController(FindAsset<AnimatorController>("Test Puppet"));
    puppet->onCue = [&] { animator->SetController(nullptr); };
    PlayFor("Prompt", 3);
    EXPECT_EQ(animator->StateName(), "");
}

TEST_F(AnimatorTest, ABrokenHandlerIsReportedAndTheClipGoesOn) {
    // Say follows Cue at the same tick, so hearing it shows that a failure ends one handler and
    // not the sending of the rest.
    puppet->onCue = [] { Fail("stage fright"); };
    PlayFor("Prompt", 2);
    EXPECT_THAT(TakeFaults(), ElementsAre(HasSubstr("stage fright")));
    EXPECT_THAT(Heard(), ElementsAre("after"));
}

TEST_F(AnimatorTest, ASwapStartsInTheDefaultStateAndKeepsTheAuthoredValues) {
    PlayFor("Reach", 2);
    animator->SetController(FindAsset<AnimatorController>("Test Double"));
    EXPECT_TRUE(animator->IsPlaying("Bow"));
    PlayFor("Reach", 1);
    EXPECT_EQ(puppet->reach, 70);
    // The 5 comes from the template. Had the swap taken the field as it stood, Walk would bring
    // back the 50 of the old Reach.
    PlayFor("Walk", 1);
    EXPECT_EQ(puppet->reach, 5);
}

TEST_F(AnimatorTest, ReactivationReturnsToTheDefaultStateUnlessItIsKept) {
    for (const bool keepState : {false, true}) {
        animator->keepState = keepState;
        PlayFor("Swing", 5);
        puppet->object->SetActive(false);
        Step(3);
        puppet->object->SetActive(true);
        Step();
        EXPECT_EQ(animator->StateName(), keepState ? "Swing" : "Idle");
        EXPECT_FLOAT_EQ(animator->NormalizedTime(), keepState ? 0.6f : 0.1f);
        EXPECT_EQ(puppet->armed, keepState);
    }
}

TEST_F(AnimatorTest, ARequestSurvivesDeactivation) {
    animator->Play("Walk");
    // The request has not been applied yet when the object goes inactive, and it prevails over the
    // return to the default state.
    puppet->object->SetActive(false);
    Step(2);
    puppet->object->SetActive(true);
    Step();
    EXPECT_TRUE(animator->IsPlaying("Walk"));
}

TEST_F(AnimatorTest, ADisabledAnimatorWritesNothingAndKeepsItsPlaceAndItsRequest) {
    PlayFor("Reach", 3);
    animator->SetEnabled(false);
    puppet->reach = 1;
    animator->Play("Swing");
    Step(3);
    EXPECT_EQ(puppet->reach, 1);
    EXPECT_FLOAT_EQ(animator->NormalizedTime(), 0.3f);
    animator->SetEnabled(true);
    Step();
    EXPECT_EQ(puppet->reach, 30);
}

TEST_F(AnimatorTest, MistakesInAControllerAreReportedAsItsObjectLoads) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"keys: {wings: true}", "keys 'wings'"},
        {"keys: {'Leg:object.angle': 4}", "keys 'Leg:object.angle'"},
        {"keys: {reach: far}", "far"},
        {"keys: {reach: {4: 1, 2: 0}}", "in order of time"},
        {"events: [[0, Sing]]", "unknown event 'Sing'"},
        {"events: [[0, Show, 1, true, a, Test Nothing]]", "Test Nothing"},
        {"next: Nowhere", "unknown state 'Nowhere'"},
        {"speedParameter: haste", "unknown parameter 'haste'"},
        {"frames: Test Pose, ticks: [1, 2]", "expected 7 numbers"},
        {"length: 3, events: [[5, Say, late]]", "at least 5 ticks"},
    };
    for (int number = 0; const auto& [state, message] : cases) {
        // Doubled braces are literal to fmt, so the first case defines Broken 1 with the single
        // state Only. The number gives each case a name of its own.
        Define(fmt::format("animators: {{Broken {}: {{states: {{Only: {{{}}}}}}}}}", ++number, state));
        Place(fmt::format("{{Puppet: , Animator: {{controller: Broken {}}}}}", number));
        EXPECT_THAT(TakeFaults(), Contains(HasSubstr(message)));
    }
}

}  // namespace
}  // namespace headlong
