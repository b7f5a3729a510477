/*
 * Checks how story scenes are told: PlayerDialog shows queued lines, PlayerDialogZone queues those
 * meant for the hero playing, and HXEventSequence runs timed events with actors, voices, story
 * flags and scene changes. Most tests load a small stage written as text, start a sequence with
 * Activate and step until it reaches a state, comparing the ticks that took; the training course
 * tests use the real stage. Flags, hero, game mode and fired zones are static in HXSaveManager, so
 * a test sets those it relies on before the sequence or zone reads them.
 */
#include <string>

#include "engine/animation/animator.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/content/catalog.hpp"
#include "engine/scene/world.hpp"
#include "engine/text/text_mesh.hpp"
#include "game/hud/elements/menu_text.hpp"
#include "game/hud/results/hx_results_menu.hpp"
#include "game/hud/stage/hx_hud_master.hpp"
#include "game/player/hx_player.hpp"
#include "game/runtime/camera/hx_camera_hotspot.hpp"
#include "game/save/hx_save_manager.hpp"
#include "game/story/hx_event_sequence.hpp"
#include "game/story/player_dialog.hpp"
#include "game/story/player_dialog_zone.hpp"
#include "game/story/story_actor.hpp"
#include "game/story/tutorial/tutorial_manager.hpp"
#include "support/stage_test.hpp"

namespace headlong {
namespace {

// Begins and ends with a line break, so that further objects can be joined on behind it as more
// entries of the same list.
constexpr std::string_view kFloorAndBox = R"(
- {template: Earth Terrain, at: [0, -800], PathTerrain: {path: 'by 3000 0, fill -400'}}
- {template: Spawn Point, at: [200, -760]}
- {template: Dialogue Box, name: Dialogue Box}
)";

class DialogueBoxTest : public StageTest {
protected:
    void SetUp() override {
        // A voice of exactly three seconds, 180 ticks, makes the line lengths below easy to work
        // out. It is defined before the stage is loaded.
        Define(
            "sounds:\n  Three Seconds: {wave: Sine, pitch: [300, 300], length: 3, attack: 0, release: 0}\n");
        LoadStage(kFloorAndBox);
        box = FindObject<PlayerDialog>("Dialogue Box");
    }
    Ref<PlayerDialog> box;
};

TEST_F(DialogueBoxTest, ALineLastsItsVoiceAndItsOffset) {
    struct Case {
        const char* clip;
        float offset;
    };
    // Both come to 150 ticks: 2.5 * 60 without a voice, and (3 - 0.5) * 60 with the voice of three
    // seconds.
    for (const Case& line : {Case{nullptr, 2.5f}, Case{"Three Seconds", -0.5f}}) {
        SCOPED_TRACE(line.offset);
        const Asset<AudioClip> voice = line.clip ? FindAsset<AudioClip>(line.clip) : Asset<AudioClip>{};
        EXPECT_FLOAT_EQ((DialogLine{.audio = voice, .lengthOffset = line.offset}.Ticks()), 150);
        box->Queue("Avu", "Hello", {}, voice, line.offset);
        StepUntil([&] { return box->IsOpen(); }, 5);
        const int ticks = StepUntil([&] { return !box->IsOpen(); }, 400);
        EXPECT_EQ(ticks, 151);  // up until more than 150 ticks have passed
        // Lets the box fold away completely, so that the next case starts from a closed one.
        StepUntil([&] { return box->state == &PlayerDialog::State_Default; }, 60);
    }
}

TEST_F(DialogueBoxTest, PausingHidesTheBoxAndHoldsTheVoiceUntilPlayResumes) {
    box->Queue("Avu", "Hello", {}, FindAsset<AudioClip>("Three Seconds"), 0);
    Step(20);
    const Ref<Object> panel = FindObject("Panel");
    // Looked up while the line is being spoken, when the first active channel is that of its
    // voice.
    const Ref<AudioSource> voice = box->GetAudioChannel(box->listActiveAudioChannels[0]);
    ASSERT_TRUE(voice->IsPlaying());
    EXPECT_TRUE(HXCameraHotspot::isDialogueRunning());

    HXStage::SetStageRunning(false, false);
    Step(30);
    EXPECT_TRUE(box->hidden);
    EXPECT_FALSE(panel->IsActive());
    EXPECT_FALSE(voice->IsPlaying());
    const float timer = box->genericTimer;

    HXStage::SetStageRunning(true, false);
    Step(2);
    EXPECT_FALSE(box->hidden);
    EXPECT_TRUE(panel->IsActive());
    EXPECT_TRUE(voice->IsPlaying());
    EXPECT_NEAR(box->genericTimer, timer + 2, 1);  // the line's time stood still while paused
}

TEST_F(DialogueBoxTest, QueuedLinesFollowOneAnotherAndAFullQueueDropsTheRest) {
    // The four places are what the rest of the test counts on: of five lines queued in one go, the
    // last has to be dropped.
    ASSERT_EQ(box->queue.Count(), 4);
    for (const char* text : {"One", "Two", "Three", "Four", "Five"}) box->Queue("Avu", text, {}, {}, 1);
    const Ref<TextMesh> line = box->pfText->GetTextMesh();
    std::vector<std::string> shown;
    const int ticks = StepUntil(
        [&] {
            // Notes a text only when it differs from the one before, which is why the five lines
            // all read differently.
            if (box->IsOpen() && (shown.empty() || shown.back() != line->Text()))
                shown.emplace_back(line->Text());
            return box->state == &PlayerDialog::State_Close;
        },
        400);
    EXPECT_EQ(shown, (std::vector<std::string>{"One", "Two", "Three", "Four"}));  // the fifth found no room
    // A line of one second stays up until more than 60 ticks have passed, so it takes 61, and four
    // of them take 244. Any folding in between would add far more than the margin of 2.
    EXPECT_NEAR(ticks, 4 * 61, 2);  // each line right after the last, the box never closing between
    EXPECT_EQ(StepUntil([&] { return box->state == &PlayerDialog::State_Default; }), 31);
    // The scale is read one tick after the box has gone back to State_Default.
    Step();
    EXPECT_EQ(box->object->LocalScale().x, 0);

    for (const char* text : {"A", "B", "C", "D", "E"}) box->Queue("Avu", text, {}, {}, 1);
    EXPECT_TRUE(box->queue[3].active);  // room for four again once they were shown
    EXPECT_EQ(box->queue[3].text, "D");
    // An index beyond either end gives an empty Ref.
    EXPECT_FALSE(box->GetAudioChannel(16));
    EXPECT_FALSE(box->GetAudioChannel(-1));
}

TEST_F(DialogueBoxTest, AZoneQueuesOnlyTheCallsForTheHeroPlayingOneAFrame) {
    // The stage text is passed as an argument and not as the format, so its braces need no
    // doubling.
    LoadStage(fmt::format("{}{}", kFloorAndBox, R"(
- name: Dialogue
  HXDialog:
    cutscenes:
      - dialogLines: [{text: ""}, {text: "For Zeriv"}, {text: "For Dadaz"}, {text: "Zeriv again"}]
- name: Remark
  at: [2000, -740]
  PlayerDialogZone:
    range: [40, 120]
    zoneID: 3
    dialogBox: Dialogue Box
    dialogSystem: Dialogue
    dialogSequence:
      - {ID: 1, characters: [true, false, false, false]}
      - {ID: 2, characters: [false, false, true, false]}
      - {ID: 3, characters: [true, false, false, false]}
)"));
    // The stage loaded above replaces the one from SetUp, so the box has to be found again.
    box = FindObject<PlayerDialog>("Dialogue Box");
    const Ref<PlayerDialogZone> zone = FindObject<PlayerDialogZone>("Remark");
    struct Case {
        HXCharacterID hero;
        std::vector<std::string> heard;
    };
    for (const Case& c : {Case{HXCharacterID::ZERIV, {"For Zeriv", "Zeriv again"}},
                          Case{HXCharacterID::DADAZ, {"For Dadaz"}}}) {
        SCOPED_TRACE(NameOf(c.hero));
        HXSaveManager::character = c.hero;
        // Order matters: the box is emptied of the last hero's lines, then the zone is made ready
        // to fire again, and only then is its range opened.
        box->Close();
        zone->Reset();
        // The hero starts at x 200 and the zone lies at 2000, far outside its own range of 40 by
        // 120, so the wider range is what sets it off.
        zone->SetRange(9999, 9999);  // as bosses and results arm a remark
        // One call a frame for three calls, with a frame to spare.
        Step(4);
        std::vector<std::string> heard;
        for (const DialogQueue& waiting : box->queue) {
            if (waiting.active) heard.push_back(waiting.text);
        }
        // The line on show is no longer waiting in the queue, so it is put in front of those that
        // are.
        if (box->IsOpen()) heard.insert(heard.begin(), box->pfText->GetTextMesh()->Text());
        EXPECT_EQ(heard, c.heard);
        // The zone records under its zoneID, 3, that it has fired.
        EXPECT_TRUE(HXSaveManager::activatedDialogZones[3]);
    }
    box->Close();
    // The same steps as above but without Reset, so the wide range alone must not make it speak.
    zone->SetRange(9999, 9999);  // a zone that has fired stays silent until it is reset
    Step(4);
    EXPECT_FALSE(box->queue[0].active);
    EXPECT_FALSE(box->IsOpen());
}

// A sequence that reads off the hero's belongings, with events whose starts the test can time.
class EventSequenceTest : public StageTest {
protected:
    Ref<HXEventSequence> Sequence(std::string_view name) { return FindObject<HXEventSequence>(name); }
    static bool Done(const Ref<HXEventSequence>& s) { return s->state == &HXEventSequence::State_Done; }
};

TEST_F(EventSequenceTest, ZeroTimeEventsStartTogetherAfterTheEventBeforeThem) {
    LoadStage(fmt::format("{}{}", kFloorAndBox, R"(
- name: Timed
  at: [1000, -740]
  HXEventSequence:
    startWithFade: false
    hidePlayer: false
    eventList: [{time: 60}, {time: 0}, {time: 0}, {time: 30}, {time: 10}, {}]
)"));
    const Ref<HXEventSequence> timed = Sequence("Timed");
    // The argument is false because this is not started as a stage-clear event.
    timed->Activate(false);
    StepUntil([&] { return timed->state == &HXEventSequence::State_Event; }, 5);
    EXPECT_EQ(timed->currentEvent, 0);
    // The index is seen to leave 0 after 63 ticks. Events 1 and 2 take no time, so they and event
    // 3 all start in that same frame and the index goes from 0 straight to 3.
    EXPECT_EQ(StepUntil([&] { return timed->currentEvent != 0; }), 63);
    EXPECT_EQ(timed->currentEvent, 3);  // the second, third and fourth in one frame
    // Event 3 lasts 30 ticks and gives way once more than that have passed.
    EXPECT_EQ(StepUntil([&] { return timed->currentEvent != 3; }), 31);
    EXPECT_EQ(timed->currentEvent, 4);
}

TEST_F(EventSequenceTest, AHerosEndpointCutsTheListShortForHerAlone) {
    struct Case {
        HXCharacterID hero;
        int lastEvent;
    };
    // The list has ten events, so a hero without an endpoint ends on index 9. vadodEndpoint holds
    // for DIZIRADAV as well as for Vadod.
    for (const Case& c : {Case{HXCharacterID::VADOD, 3}, Case{HXCharacterID::DIZIRADAV, 3},
                          Case{HXCharacterID::ZERIV, 9}, Case{HXCharacterID::RERIR, 9}}) {
        SCOPED_TRACE(NameOf(c.hero));
        // The hero is chosen before the stage is loaded, so the stage and the sequence both start
        // out with her.
        HXSaveManager::character = c.hero;
        LoadStage(fmt::format("{}{}", kFloorAndBox, R"(
- name: Ten
  HXEventSequence:
    startWithFade: false
    hidePlayer: false
    vadodEndpoint: 3
    eventList: [{time: 2}, {time: 2}, {time: 2}, {time: 2}, {time: 2}, {time: 2}, {time: 2}, {time: 2}, {time: 2}, {}]
)"));
        const Ref<HXEventSequence> ten = Sequence("Ten");
        ten->Activate(false);
        StepUntil([&] { return ten->state == &HXEventSequence::State_EndSequence; }, 120);
        EXPECT_EQ(ten->currentEvent, c.lastEvent);
    }
}

// The training course's own scene: Avu walks ahead of the hero, who is out of play meanwhile.
class TrainingCourseStoryTest : public StageTest {
protected:
    void SetUp() override {
        Enter("TrainingCourse");
        hero = HXStage::currentStage->GetPlayerInstance_HXPlayer();
        walk = FindObject<HXEventSequence>("Avu Shows The Way");
        // Avu is already switched off by the time the stage has been entered, so the search has to
        // include inactive objects.
        avu = FindObject<StoryActor>("Avu", Inactive::Include);
    }
    // Puts the hero down at `x` and makes her run right from there, so that she enters whatever
    // lies ahead on her own feet. The key stays held afterwards. It uses `hero`, which must belong
    // to the stage now loaded.
    void RunInto(float x) {
        Step(40);  // the stage's fade-in
        hero->position.x = x;
        Hold(KeyCode::RightArrow);
    }
    Ref<HXPlayer> hero;
    Ref<HXEventSequence> walk;
    Ref<StoryActor> avu;
};

TEST_F(TrainingCourseStoryTest, TheGreetingPlaysOnceARunAndIsSilentAfterAReload) {
    const Ref<PlayerDialog> box = FindObject<PlayerDialog>("Dialogue Box");
    RunInto(700);
    StepUntil([&] { return box->IsOpen(); }, 120);
    EXPECT_TRUE(HXSaveManager::activatedDialogZones[0]);

    Enter("TrainingCourse");
    // Entering the stage again makes a new hero, and RunInto would otherwise move the old one.
    hero = HXStage::currentStage->GetPlayerInstance_HXPlayer();
    const Ref<PlayerDialogZone> zone = FindObject<PlayerDialogZone>("Greeting");
    // A zone recorded as fired starts out as if the player were already in range, and that is what
    // keeps it silent.
    EXPECT_TRUE(zone->playerInRange);
    RunInto(700);
    // As long as the first run was given to open the box.
    Step(120);
    EXPECT_FALSE(FindObject<PlayerDialog>("Dialogue Box")->IsOpen());
}

TEST_F(TrainingCourseStoryTest, TheWalkRaisesItsFlagAndGivesBackTheHeroTheHudAndTheClock) {
    EXPECT_FALSE(avu->object->IsActive());  // placed active, then kept out of sight until called
    const Ref<HXHudMaster> hud = HXHudMaster::OfScene();
    // The walk is given a flag of its own here: it plays while flag 5 is below 2 and raises it to
    // 2 at its end.
    walk->storyFlag = 5;
    walk->storyFlagMinValue = 2;
    HXSaveManager::storyFlag[5] = 0;
    // Remembered, because the walk has to give the clock back as it found it and not simply start
    // it.
    const bool clock = HXStage::timeEnabled;
    RunInto(2600);
    StepUntil([&] { return walk->state == &HXEventSequence::State_Event; }, 120);
    EXPECT_FALSE(hero->object->IsActive());
    EXPECT_FALSE(HXStage::timeEnabled);
    StepUntil([&] { return avu->position.x > 3100; }, 400);  // walking along its waypoint

    StepUntil([&] { return walk->state == &HXEventSequence::State_Done; }, 900);
    EXPECT_EQ(HXSaveManager::storyFlag[5], 2);
    EXPECT_TRUE(hero->object->IsActive());
    EXPECT_EQ(hud->state, HXHudMaster::STATE_MOVE_IN);
    EXPECT_EQ(HXStage::timeEnabled, clock);
    EXPECT_FALSE(HXStage::eventIsActive);
    // The block on pausing is given two more ticks to lift after the sequence is done.
    Step(2);
    EXPECT_FALSE(HXStage::currentStage->disablePausingResult);
}

TEST_F(TrainingCourseStoryTest, AFlagAlreadyRaisedKeepsTheWalkFromPlaying) {
    walk->storyFlag = 5;
    walk->storyFlagMinValue = 2;
    // Already above the walk's minimum of 2. The sequence must not play, and must not lower the
    // flag to its own value either.
    HXSaveManager::storyFlag[5] = 3;
    RunInto(2600);
    Step(90);
    EXPECT_EQ(walk->state, &HXEventSequence::State_Default);
    EXPECT_EQ(HXSaveManager::storyFlag[5], 3);
}

TEST_F(EventSequenceTest, SkippingAChainRaisesTheFlagsOfEverySequenceInIt) {
    LoadStage(fmt::format("{}{}", kFloorAndBox, R"(
- {name: First, HXEventSequence: {startWithFade: false, storyFlag: 5, targetSequence: Second, eventList: [{time: 200}, {}]}}
- {name: Second, HXEventSequence: {active: false, storyFlag: 6, targetSequence: Third, eventList: [{time: 200}, {}]}}
- {name: Third, HXEventSequence: {active: false, storyFlag: 7, storyFlagMinValue: 3, eventList: [{time: 200}, {}]}}
)"));
    const Ref<HXEventSequence> first = Sequence("First");
    const Ref<HXPlayer> hero = HXStage::currentStage->GetPlayerInstance_HXPlayer();
    first->Activate(false);
    // A sequence cannot be skipped from its very first moment, so the test waits until it says
    // that it can.
    StepUntil([&] { return first->IsSkippable(); }, 30);
    first->Action_SkipScene();
    // The first event alone lasts 200 ticks, so being done within 60 shows that the skip worked.
    StepUntil([&] { return Done(first); }, 60);
    // The first two sequences set no minimum value and raise their flags to 1; the third asks for
    // 3.
    EXPECT_EQ(HXSaveManager::storyFlag[5], 1);
    EXPECT_EQ(HXSaveManager::storyFlag[6], 1);
    EXPECT_EQ(HXSaveManager::storyFlag[7], 3);
    // The first sequence raises the flags of those after it by itself; the second is never
    // started.
    EXPECT_EQ(Sequence("Second")->state, &HXEventSequence::State_Default);  // passed over
    EXPECT_TRUE(hero->object->IsActive());
}

// A sequence that ends in the results holds the stage while it plays: the clock, the HUD and every other
// event wait for it. Left mid-way, it lets go with its scene, so that the next stage's title card hands over
// the controls and starts the clock.
TEST_F(EventSequenceTest, LeftWhileItPlaysItHoldsNothingInTheNextStage) {
    LoadStage(fmt::format("{}{}", kFloorAndBox, R"(
- name: Ending
  HXEventSequence:
    startWithFade: false
    stageHud: Stage HUD
    resultsMenu: {template: Results Screen}
    eventList: [{time: 6000}, {}]
)"));
    const Ref<HXEventSequence> ending = Sequence("Ending");
    // Its first event lasts 6000 ticks, a hundred seconds, so the sequence is certain to be still
    // playing when the next stage is loaded.
    ending->Activate(false);
    StepUntil([&] { return ending->state == &HXEventSequence::State_Event; }, 60);
    // Static, so it would carry over into the next stage if the sequence did not let go of it.
    ASSERT_TRUE(HXStage::eventIsActive);

    // Here the text is itself the format, so its braces are doubled, and the single pair at the
    // end takes in the hero and the floor.
    LoadObjects(fmt::format(R"(
- {{template: Stage Kit, edit: {{Screen Transition: {{HXScreenTransition: {{transitionType: TITLECARD, transitionSpeed: 32}}}}}}}}
{})",
                            kHeroOnFloor));
    const Ref<HXPlayer> hero = HXStage::currentStage->GetPlayerInstance_HXPlayer();
    StepUntil([&] { return HXStage::timeEnabled; }, 600);
    EXPECT_TRUE(HXStage::timeEnabled) << "the title card never ended";
    EXPECT_FALSE(HXStage::eventIsActive);
    // The title card has handed over the controls.
    EXPECT_TRUE(hero->inputMethod);
    // The results belong to the end of the sequence that was left, so they must not turn up in
    // this stage.
    EXPECT_FALSE(FindFirst<HXResultsMenu>());
    EXPECT_EQ(HXHudMaster::OfScene()->state, HXHudMaster::STATE_NORMAL);
}

TEST_F(EventSequenceTest, WithoutItsEndFadeASequenceStillLetsTheStagePauseAgain) {
    LoadStage(fmt::format("{}{}", kFloorAndBox, R"(
- {name: Quiet End, HXEventSequence: {startWithFade: false, fadeIfNoScene: false, eventList: [{time: 10}, {}]}}
)"));
    const Ref<HXEventSequence> quiet = Sequence("Quiet End");
    // With no next scene and fadeIfNoScene off, no fade follows the last event, and the sequence
    // has to lift the block on pausing without one.
    quiet->Activate(false);
    Step(2);
    EXPECT_TRUE(HXStage::currentStage->disablePausingResult);
    StepUntil([&] { return Done(quiet); }, 120);
    Step(2);
    EXPECT_FALSE(HXStage::currentStage->disablePausingResult);
}

TEST_F(EventSequenceTest, ASceneChangeMovesTheWorldMapPlaceOutsideClassicModeOnly) {
    constexpr std::string_view kLeaving = R"(
- name: Leave
  HXEventSequence: {startWithFade: false, storyFlag: 9, nextScene: MainMenu, changeMapLocation: true, newMap: 2, newMapLocation: 3, eventList: [{time: 10}, {}]}
)";
    struct Case {
        HXGameMode mode;
        int map, location;
    };
    // The adventure case takes over the sequence's newMap and newMapLocation, 2 and 3; the classic
    // case keeps the 0 and 4 set below.
    for (const Case& c : {Case{HXGameMode::ADVENTURE, 2, 3}, Case{HXGameMode::CLASSIC, 0, 4}}) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        LoadStage(fmt::format("{}{}", kFloorAndBox, kLeaving));
        // Set after the stage is loaded and before Activate, so the sequence runs in the mode of
        // the case.
        HXSaveManager::gameMode = c.mode;
        HXSaveManager::lastMap = 0;
        HXSaveManager::lastMapLocation = 4;  // in classic mode, the tile
        // The round before raised this flag, and a raised flag keeps a sequence from playing.
        HXSaveManager::storyFlag[9] = 0;
        const Ref<HXEventSequence> leave = Sequence("Leave");
        leave->Activate(true);  // in classic mode, as a stage-clear event is started
        StepUntil([&] { return leave->state == &HXEventSequence::State_NextScene; }, 120);
        EXPECT_EQ(HXSaveManager::lastMap, c.map);
        EXPECT_EQ(HXSaveManager::lastMapLocation, c.location);
    }
}

TEST_F(EventSequenceTest, AnActorSentToWhereItStandsArrivesAtOnce) {
    LoadStage(fmt::format("{}{}", kFloorAndBox, R"(
- {template: Story Actor Avu, name: Avu, at: [1100, -772]}
- name: Stay
  at: [1000, -740]
  HXEventSequence:
    startWithFade: false
    eventList:
      - {targetObject: Avu, destination: [100, 0], pose: Wave, direction: FACING_RIGHT, movementSpeed: 2, acceleration: 0.2, time: 120}
      - {}
)"));
    // The destination counts from the sequence's own place: 1000 + 100 is x 1100, just where Avu
    // stands.
    const Ref<HXEventSequence> stay = Sequence("Stay");
    stay->Activate(false);
    StepUntil([&] { return stay->state == &HXEventSequence::State_Event; }, 5);
    const Ref<StoryActor> avu = FindObject<StoryActor>("Avu");
    Step(2);
    // With nowhere to go, no waypoint is left for the event, yet the actor still takes the
    // direction that the event asks for.
    EXPECT_FALSE(stay->waypoints[0]);
    EXPECT_NEAR(avu->position.x, 1100, 0.01f);
    EXPECT_EQ(avu->direction, FACING_RIGHT);
    Step(30);
    // Checked again half a second later, since the event has a speed and an acceleration that
    // could still carry her off.
    EXPECT_NEAR(avu->position.x, 1100, 0.01f);
}

TEST_F(EventSequenceTest, AnActorWhoSpeaksStandingStillMovesItsMouthTenTimesASecond) {
    LoadStage(fmt::format("{}{}", kFloorAndBox, R"(
- {template: Story Actor Avu, name: Avu, at: [1100, -772]}
- name: Speech
  at: [1000, -740]
  HXEventSequence:
    startWithFade: false
    eventList: [{targetObject: Avu, pose: Idle, audio: Line Avu Follow, time: 200}, {}]
)"));
    const Ref<HXEventSequence> speech = Sequence("Speech");
    speech->Activate(false);
    StepUntil([&] { return speech->state == &HXEventSequence::State_Event; }, 5);
    const Ref<Animator> pose = FindObject<Animator>("Avu");
    Step(15);  // the pose plays through once before the mouth moves
    int changes = 0;
    int heldPose = 0;
    int last = speech->mouths[1].frame;
    // Large enough that the first change passes the check on spacing, as there is none before it
    // to measure from.
    int sinceChange = 99;
    // Stepping and counting are in the loop's header so that they also happen on frames that
    // `continue` cuts short.
    for (int frame = 0; frame < 36; ++frame, Step(), ++sinceChange) {
        // The pose counts as set aside while the actor's Animator is disabled.
        heldPose += pose->IsEnabled() ? 0 : 1;
        if (speech->mouths[1].frame == last) continue;
        // A tenth of a second is 6 ticks, so the 36 frames have room for about six changes, of
        // which at least four are asked for below.
        EXPECT_GE(sinceChange, 6) << "at most one mouth frame each tenth of a second";
        last = speech->mouths[1].frame;
        sinceChange = 0;
        ++changes;
    }
    EXPECT_GE(changes, 4);
    EXPECT_GE(heldPose, 30) << "the pose is set aside while the voice is loud";
    StepUntil([&] { return !speech->VoiceChannel(1)->IsPlaying(); }, 120);
    // The pose is given a few ticks to come back after the voice has stopped.
    Step(8);
    EXPECT_TRUE(pose->IsEnabled()) << "a quiet voice gives the actor back its pose";
}

// Line timing reads a voice's length, and lip-sync its loudness, so every voice that a story scene gives a
// line, an actor or a cleared tutorial must be a real stretch of sound.
TEST_F(EventSequenceTest, EveryVoiceOfTheStoryScenesHasALengthAndCanBeHeard) {
    for (const std::string_view scene : {"Cutscene_NewGame", "TrainingCourse", "Tutorial1", "Tutorial1Vadod",
                                         "Tutorial1Dadaz", "Tutorial1Rerir", "Tutorial2"}) {
        Enter(scene);
        std::vector<Asset<AudioClip>> voices;
        for (const Ref<HXDialog>& dialog : FindAll<HXDialog>(Inactive::Include)) {
            for (const Cutscene& conversation : dialog->cutscenes) {
                // Lines without a voice are gathered as well; the empty ones are passed over
                // further down.
                for (const DialogLine& line : conversation.dialogLines) voices.push_back(line.audio);
            }
        }
        for (const Ref<HXEventSequence>& sequence : FindAll<HXEventSequence>(Inactive::Include)) {
            for (const HXDialogEvent& e : sequence->eventList) {
                // Only events with a target have an actor to do the speaking.
                if (e.targetObject) voices.push_back(e.audio);
            }
        }
        // Scenes without a tutorial have no manager and skip this part.
        if (const Ref<TutorialManager> manager = TutorialManager::OfScene()) {
            for (const auto* clears : {&manager->vaClearZeriv, &manager->vaClearVadod, &manager->vaClearDadaz,
                                       &manager->vaClearRerir}) {
                // Checked here because an empty list would add nothing to `voices` and so pass
                // unnoticed below.
                EXPECT_FALSE(clears->empty()) << scene << ": a hero would clear the tutorial in silence";
                voices.insert(voices.end(), clears->begin(), clears->end());
            }
        }
        for (const Asset<AudioClip>& voice : voices) {
            if (!voice) continue;
            SCOPED_TRACE(fmt::format("{}: {}", scene, voice->name));
            EXPECT_GT(voice->Length(), 0.2f);
            double sum = 0;
            // Adds up how far each 16-bit sample is from silence, as a share of full scale: a
            // sample of -16384 counts 0.5.
            for (const std::int16_t sample : voice->AllSamples()) sum += std::abs(sample) / 32768.0;
            // The mean has to be above a hundredth of full scale, about 328 of 32768. A clip with
            // no samples is divided by 1 instead of 0, comes to 0 and fails.
            EXPECT_GT(sum / std::max<std::size_t>(voice->AllSamples().size(), 1), 0.01);
        }
    }
}

}  // namespace
}  // namespace headlong
