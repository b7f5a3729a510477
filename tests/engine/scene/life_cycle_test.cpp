/*
 * Checks in which order a component's hooks run as a scene loads, runs frames and loses objects,
 * and what a change made inside a hook does to the rest of that frame. Noted hooks go into one
 * shared list, and each then runs the reaction stored under the same text. Reactions must be in
 * place before the load or step meant to set them off, since LoadObjects already runs a first
 * frame.
 */
#include "engine/base/event.hpp"
#include "engine/content/description.hpp"
#include "engine/scene/scenes.hpp"
#include "engine/scene/time.hpp"
#include "support/engine_test.hpp"

namespace headlong {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

std::vector<std::string> calls;

/// Notes each hook as "<object> <hook>", then does what the test has asked of it.
class Witness : public Component {
public:
    // Keyed by the very text that Note writes, such as "a Tick". A reaction runs on each matching
    // call until it is replaced, and being static it would reach like-named objects of the next
    // test if the fixture did not clear it.
    static inline std::map<std::string, std::function<void()>> reactions;

    void Create() override { Note("Create"); }
    void Begin() override { Note("Begin"); }
    void Tick() override { Note("Tick"); }
    void LateTick() override { Note("Late"); }
    void FixedTick() override { ++fixedTicks; }
    void WhenDestroyed() override { Note("Destroyed"); }

    int fixedTicks = 0;

private:
    void Note(std::string_view hook) {
        // A copy, because a reaction may cause further hooks, whose emplace_back can move the
        // list's strings while this one is in use.
        const std::string call = calls.emplace_back(fmt::format("{} {}", object->name, hook));
        if (reactions.contains(call)) reactions[call]();
    }
};
REGISTER_CLASS(Witness, Component);

// Goes ahead of plain witnesses in Create, Begin and Tick, where the lower number comes first;
// LateTick pays kTickOrder no heed.
class EarlyWitness : public Witness {
public:
    static constexpr int kBeginOrder = -1;
    static constexpr int kTickOrder = -1;
};
REGISTER_CLASS(EarlyWitness, Witness);

class LifeCycle : public EngineTest {
protected:
    LifeCycle() { calls.clear(); }
    ~LifeCycle() override { Witness::reactions.clear(); }

    std::vector<std::string> CallsOfNextFrame() {
        calls.clear();
        Step();
        return calls;
    }
};

TEST_F(LifeCycle, ASceneIsCreatedWholeThenBeginsChildrenFirstThenTicksByPriorityAndCreation) {
    LoadObjects(R"(
        - {name: parent, Witness: , children: [{name: child, Witness: }]}
        - {name: off, active: false, Witness: }
        - {name: early, EarlyWitness: })");
    // Within one order number, Create and Begin take a child before its parent, Tick and LateTick
    // the parent first. The object that is off gets Create and nothing else.
    EXPECT_THAT(calls, ElementsAre("early Create", "child Create", "parent Create", "off Create",  //
                                   "early Begin", "child Begin", "parent Begin",                   //
                                   "early Tick", "parent Tick", "child Tick",                      //
                                   "parent Late", "child Late", "early Late"));
}

TEST_F(LifeCycle, WhatWasActiveAtLoadBeginsEvenIfAnEarlierBeginSwitchedItOff) {
    Witness::reactions["early Begin"] = [] { FindObject("menu")->SetActive(false); };
    LoadObjects("[{name: menu, children: [{name: option, Witness: }]}, {name: early, EarlyWitness: }]");
    EXPECT_THAT(calls, testing::Contains("option Begin"));
    EXPECT_THAT(calls, testing::Not(testing::Contains("option Tick")));
}

TEST_F(LifeCycle, SwitchedOnDuringTickGetsTheLaterPassesAndSwitchedOffGetsNothingMore) {
    LoadObjects("[{name: a, Witness: }, {name: b, Witness: , active: false}, {name: c, Witness: }]");
    Witness::reactions["a Tick"] = [] {
        FindObject("b", Inactive::Include)->SetActive(true);
        FindObject("c", Inactive::Include)->SetActive(false);
    };
    // Switched on from a's Tick, b begins right after it, misses that frame's Tick but gets its
    // Late; c, switched off before its turn, gets neither.
    EXPECT_THAT(CallsOfNextFrame(), ElementsAre("a Tick", "b Begin", "a Late", "b Late"));
    EXPECT_THAT(CallsOfNextFrame(), ElementsAre("a Tick", "b Tick", "a Late", "b Late"));

    Witness::reactions["a Tick"] = [] {
        FindObject("b")->SetActive(false);
        FindObject("b", Inactive::Include)->SetActive(true);
    };
    // Off and on again within a's Tick costs b its own Tick of that frame, yet brings no second
    // Begin.
    EXPECT_THAT(CallsOfNextFrame(), ElementsAre("a Tick", "a Late", "b Late"));
}

TEST_F(LifeCycle, EveryComponentKnowsItsObjectsOwnFlagHoweverItWasSet) {
    LoadObjects(R"(
        - {name: written after, Witness: , active: false}
        - {name: written before, active: false, Witness: }
        - {name: parent, active: false, children: [{name: child, Witness: }]}
        - {name: on, Witness: })");
    FindObject("on")->SetActive(false);
    FindObject("written before", Inactive::Include)->SetActive(true);
    Instantiate(FindObject("written after", Inactive::Include))->name = "copy";
    FindObject("parent", Inactive::Include)->Add<EarlyWitness>();

    std::vector<std::string> mismatches;
    for (const Ref<Witness>& witness : FindAll<Witness>(Inactive::Include)) {
        if (witness->IsObjectActive() != witness->object->IsActive())
            mismatches.push_back(witness->object->name);
    }
    EXPECT_THAT(mismatches, IsEmpty());
    // Four witnesses from the description, one in the copy, and the EarlyWitness added to parent,
    // which counts as a Witness.
    EXPECT_EQ(FindAll<Witness>(Inactive::Include).size(), 6u);
}

TEST_F(LifeCycle, ResumingLeavesOffWhatWasOff) {
    LoadObjects("[{name: a, Witness: }, {name: b, Witness: {enabled: false}}]");
    for (const Ref<Witness>& witness : FindAll<Witness>()) witness->SetPaused(true);
    EXPECT_THAT(CallsOfNextFrame(), IsEmpty());
    for (const Ref<Witness>& witness : FindAll<Witness>()) witness->SetPaused(false);
    EXPECT_THAT(CallsOfNextFrame(), ElementsAre("a Tick", "a Late"));
}

TEST_F(LifeCycle, DestructionWaitsForTheEndOfTheFrameTakesTheChildrenAndEmptiesReferences) {
    LoadObjects("[{name: a, Witness: , children: [{name: b, Witness: }]}]");
    const Ref<Witness> child = FindObject<Witness>("b");
    Witness::reactions["a Tick"] = [] {
        Destroy(FindObject("b"));
        Destroy(FindObject("a"));
        Destroy(FindObject("a"));
    };
    // Destroy waits: b still gets Tick and Late, and both go when the frame ends, child first,
    // each once although a was asked for twice.
    EXPECT_THAT(CallsOfNextFrame(),
                ElementsAre("a Tick", "b Tick", "a Late", "b Late", "b Destroyed", "a Destroyed"));

    Place("{name: successor, Witness: }");
    EXPECT_FALSE(child);
    EXPECT_THROW(child->Tick(), Fault);
}

TEST_F(LifeCycle, ABrokenObjectIsReportedOnceAndTheFrameGoesOn) {
    Witness::reactions["bad Tick"] = [] { Ref<Object>()->SetActive(true); };
    Witness::reactions["bad Late"] = [] { Array<int>(2)[2] = 1; };
    LoadObjects("[{name: zone, children: [{name: bad, Witness: }]}, {name: good, Witness: }]");
    EXPECT_THAT(CallsOfNextFrame(), ElementsAre("bad Tick", "good Tick", "bad Late", "good Late"));
    // The load's first frame has already hit both mistakes, so this is the second time for each,
    // and still each is listed once.
    EXPECT_THAT(TakeFaults(), ElementsAre("zone/bad (Witness): used an empty reference to Object",
                                          HasSubstr("index 2 is outside an array of 2")));
}

TEST_F(LifeCycle, FixedStepsFollowGameTimeAndDoNotFloodWhenTheStepShrinks) {
    framesPerSecond = 144;
    LoadObjects("[{name: a, Witness: }]");
    // With the frame that the load ran, 144 frames make one second, which holds 60 fixed steps.
    Step(143);
    const Ref<Witness> witness = FindObject<Witness>("a");
    EXPECT_EQ(witness->fixedTicks, 60);

    // Leaves 1/144 s towards the next step, which would be over 4,000 steps of the new length,
    // 0.0001/60 s. None of that may be caught up: the three slow frames bring 1.25 new steps, thus
    // one tick.
    Step();
    Time::timeScale = 0.0001f;
    Time::fixedDeltaTime = Time::timeScale / 60;
    Step(3);
    EXPECT_EQ(witness->fixedTicks, 61);
}

TEST_F(LifeCycle, ALoadReplacesAllButWhatIsKeptAndABackgroundLoadLetsTheSceneRunOn) {
    Define("scenes: {Next: [{name: new, Witness: }]}");
    LoadObjects("[{name: old, Witness: , children: [{name: kept, Witness: }]}]");
    KeepAcrossLoads(FindObject("kept"));
    Scenes::LoadInBackground("Next");
    EXPECT_THAT(CallsOfNextFrame(), testing::Contains("old Tick"));

    StepUntil([] { return Scenes::CurrentName() == "Next"; });
    // No Begin is expected here: kept began in the old scene and does not begin again, and new had
    // begun by the time the wait ended.
    EXPECT_THAT(CallsOfNextFrame(), ElementsAre("kept Tick", "new Tick", "kept Late", "new Late"));
    EXPECT_THROW(Scenes::Load("../Next"), Fault);
}

TEST_F(LifeCycle, EventsHoldListenersWeaklyAndAllowChangesWhileFiring) {
    const Ref<Object> a = CreateObject("a"), b = CreateObject("b"), c = CreateObject("c");
    Event<int> event;
    std::string heard;
    event.Subscribe(a.Get(), [&](int) {
        heard += 'a';
        // The listener drops itself while running and goes on to use what it captured, so the
        // event has to keep it until it returns.
        event.Unsubscribe(a.Get());
        event.Unsubscribe(b.Get());
        event.Subscribe(a.Get(), [&](int) { heard += 'A'; });
    });
    event.Subscribe(b.Get(), [&](int) { heard += 'b'; });
    event.Subscribe(c.Get(), [&](int) { heard += 'c'; });
    event.Fire(1);
    Destroy(c);
    Step();
    event.Fire(2);
    // The first firing skips b, dropped before its turn, and leaves out the listener added midway,
    // giving "ac". That new one alone is left for the second firing, as c is gone.
    EXPECT_EQ(heard, "acA");
}

}  // namespace
}  // namespace headlong
