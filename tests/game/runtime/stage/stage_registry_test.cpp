/*
 * Checks how HXStage keeps its objects: how classes register and get pools, how copies are
 * spawned, taken over and despawned, and how the view switches objects on and off. Registration
 * comes first, and the list is set up once it has been quiet for some frames; from then on Spawn,
 * Despawn and Active() work on the pools. The probes write their hook calls into a string, so a
 * test can compare the exact order of events. Limits are tested by overrunning them and counting
 * the logged errors.
 */
#include "engine/content/description.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "support/allocation_counter.hpp"
#include "support/stage_test.hpp"
#include "support/test_probe.hpp"

namespace headlong {
namespace {

using testing::ElementsAre;

// It declares no kPoolSize, so no parked copies are made and Spawn has just the placed objects to
// draw on.
class PlacedOnly final : public StageObject<PlacedOnly> {};

class Mote final : public StageObject<Mote> {
public:
    static constexpr int kPoolSize = 32;

    // Moving by one per tick lets a test read from the position how many frames a mote has run.
    void Tick() override { position.x += 1; }
};

REGISTER_CLASS(PlacedOnly, HXBaseObject);
REGISTER_CLASS(Mote, HXBaseObject);

constexpr Vec2 kInView{100, -100};
constexpr Vec2 kFarAway{5000, -100};

class Registry : public StageTest {
protected:
    // The probe that the pool is copied from is placed far out of view, so it stays inactive and
    // the loops find only what a test spawns.
    void LoadPool() { LoadStage("- {at: [-2000, 0], TestProbe: {}}"); }

    // Lists positions in the order in which the loop visits the objects, so ElementsAre also
    // checks that order.
    static std::vector<float> ActiveXs() {
        std::vector<float> xs;
        for (const TestProbe& probe : TestProbe::Active()) xs.push_back(probe.position.x);
        return xs;
    }
};

TEST_F(Registry, TheListIsSetUpFiveFramesAfterTheLastRegistration) {
    LoadObjects("- {template: Stage Kit}");
    EXPECT_EQ(StepUntil([] { return HXStage::objectsRegistered; }), 4);

    LoadObjects("- {template: Stage Kit}");
    Step(2);
    const Ref<PlacedOnly> late = Place<PlacedOnly>("PlacedOnly: {}");
    // Registering after two frames starts the wait again: the set-up comes five frames later, not
    // after the two that were left. Until then the object has no place in the list.
    EXPECT_FALSE(HXStage::ValidateStageListPos(late));
    EXPECT_EQ(StepUntil([] { return HXStage::objectsRegistered; }), 5);
    EXPECT_GE(late->stageListPos, 0);
}

TEST_F(Registry, APoolIsParkedCopiesOfTheFirstObjectAndThenThePlacedOnes) {
    LoadStage(R"(
        - {name: First, at: [10, -10], TestProbe: {halfWidth: 7}}
        - {name: Second, at: [20, -10], TestProbe: {halfWidth: 9}})");
    const HXObjectPool& pool = *HXStage::PoolOf(HXStage::FindObjectType("TestProbe"));
    // Four parked copies come first, then the two placed objects. The copies have the half width 7
    // of First, not the 9 of Second.
    ASSERT_EQ(pool.list.size(), 6u);
    for (int i = 0; i < TestProbe::kPoolSize; ++i) {
        EXPECT_EQ(pool.list[i]->object->name, fmt::format("TestProbe <pool instance {}>", i));
        EXPECT_EQ(pool.list[i]->halfWidth, 7);
        EXPECT_FALSE(pool.list[i]->object->IsActive());
    }
    EXPECT_THAT(ActiveXs(), ElementsAre(10, 20));
    EXPECT_TRUE(HXStage::ConfirmClassWithPoolTypeID(typeid(TestProbe), TestProbe::classID));
    EXPECT_FALSE(HXStage::ConfirmClassWithPoolTypeID("Mote", TestProbe::classID));
    EXPECT_EQ(HXStage::FindObjectType(typeid(Mote)), -1);
}

TEST_F(Registry, ASpawnedObjectRunsUntilItIsDespawnedAndIsThenUsedAgain) {
    LoadPool();
    const Ref<TestProbe> probe = TestProbe::Spawn(kInView);
    // A SpawnRef stands for one life of a copy, a Ref for the object itself. When the copy is
    // spawned again, the Ref still matches but the SpawnRef turns false.
    const SpawnRef<TestProbe> firstLife = probe;
    EXPECT_EQ(Vec2(probe->object->Position()), kInView);
    EXPECT_EQ(TestProbe::Active().First(), probe);
    EXPECT_TRUE(firstLife);

    probe->ticks = 0;
    Step(3);
    probe->Despawn();
    // The second call must do nothing: the hooks below show a single "off".
    probe->Despawn();
    EXPECT_EQ(TestProbe::Active().Count(), 0);
    Step(3);
    EXPECT_EQ(probe->ticks, 3);
    EXPECT_EQ(probe->hooks, "created on off ");

    EXPECT_EQ(TestProbe::Spawn(kInView), probe);
    EXPECT_FALSE(firstLife);
    Step();
    EXPECT_EQ(probe->ticks, 4);
}

TEST_F(Registry, AnExhaustedPoolTakesOverItsCopiesInTurn) {
    LoadPool();
    std::vector<Ref<TestProbe>> live;
    // Fills the pool with x = 1 to 4. The next two spawns then take over copies 0 and 1, the
    // longest in use, in that order.
    for (float x = 1; x <= TestProbe::kPoolSize; ++x) live.push_back(TestProbe::Spawn(x, -100));
    const SpawnRef<TestProbe> oldest = live[0];

    EXPECT_EQ(TestProbe::Spawn(5, -100), live[0]);
    EXPECT_EQ(TestProbe::Spawn(6, -100), live[1]);
    EXPECT_FALSE(oldest);
    // Copies that are taken over keep their places in the loop until the frame ends; after the
    // step only the set of positions is checked, not the order.
    EXPECT_THAT(ActiveXs(), ElementsAre(5, 6, 3, 4));
    Step();
    EXPECT_THAT(ActiveXs(), testing::UnorderedElementsAre(3, 4, 5, 6));
    // A takeover runs the creation hook again without an "off" or a second "on", since the object
    // was never switched off.
    EXPECT_EQ(live[0]->hooks, "created on created ");
}

TEST_F(Registry, AClassWithoutCopiesGivesUpItsFirstObjectAndAnUnregisteredOneNothing) {
    LoadStage("- {name: Only, at: [10, -10], PlacedOnly: {}}");
    // With no copies to use, Spawn moves the placed object itself, so the count below stays at
    // one.
    EXPECT_EQ(PlacedOnly::Spawn(kInView), FindObject<PlacedOnly>("Only"));
    Step();
    EXPECT_EQ(PlacedOnly::Active().Count(), 1);

    // Mote is not in this stage, so its classID is still -1. Spawn logs that and returns an empty
    // reference, and looping over the class finds nothing.
    EXPECT_FALSE(Mote::Spawn(kInView));
    EXPECT_EQ(logged.Count("received a classID = -1 that is not within bounds"), 1);
    EXPECT_FALSE(Mote::Active().First());
}

TEST_F(Registry, ALoopKeepsItsPlaceWhileObjectsComeAndGo) {
    LoadStage("- {at: [1, -10], TestProbe: {}, repeat: {count: 4, step: [1, 0]}}");
    std::vector<float> visited;
    for (TestProbe& probe : TestProbe::Active()) {
        visited.push_back(probe.position.x);
        if (probe.position.x != 2) continue;
        // At x = 2 the inner loop despawns 1, 2 and 3, including the object the outer loop stands
        // on, and stops at 4. The outer loop must then skip 3, go on to 4 and still reach the copy
        // spawned at 9.
        for (TestProbe& other : TestProbe::Active()) {
            if (other.position.x > 3) break;
            other.Despawn();
        }
        TestProbe::Spawn(9, -10);
    }
    EXPECT_THAT(visited, ElementsAre(1, 2, 4, 9));
    Step();
    EXPECT_THAT(ActiveXs(), ElementsAre(4, 9));
}

TEST_F(Registry, AnObjectThatDespawnsAsItIsCreatedIsNeverActive) {
    LoadPool();
    // The first parked copy is the one the next Spawn will hand out, so the hook can be set on it
    // beforehand.
    const Ref<TestProbe> probe = HXStage::PoolOf(TestProbe::classID)->list[0].As<TestProbe>();
    probe->whenCreated = [&] { probe->Despawn(); };
    TestProbe::Spawn(kInView);
    // There is no "on": a despawn inside the creation hook prevents the activation that would have
    // followed.
    EXPECT_EQ(probe->hooks, "created off ");
    EXPECT_EQ(TestProbe::Active().Count(), 0);
}

TEST_F(Registry, AnObjectMadeAtRunTimeIsListedOnlyWhenValidated) {
    Define("templates: {Probe Pair: {TestProbe: {}, children: [{TestProbe: {}}]}}");
    LoadPool();
    bool validated = false;
    HXStage::InstantiateHXBaseObject(FindTemplate("Probe Pair"), {.at = kInView}, &validated);
    // A plain Instantiate skips the registry. The pair is not found by loops, but no range check
    // puts it to sleep either, so it stays active far out of view.
    const Ref<Object> unlisted = Instantiate(FindTemplate("Probe Pair"), {.at = kFarAway});
    Step();
    EXPECT_TRUE(validated);
    EXPECT_THAT(ActiveXs(), ElementsAre(kInView.x, kInView.x));
    EXPECT_TRUE(unlisted->IsActive());
}

// A class first met in something built after the list was set up makes its pool then: its copies are
// parked as the setup parks them, and only the built one runs.
TEST_F(Registry, AClassFirstMetAfterTheSetUpParksItsCopiesAtOnce) {
    Define("templates: {Mote Maker: {Mote: {}}}");
    LoadPool();
    const Ref<Object> built = HXStage::InstantiateHXBaseObject(FindTemplate("Mote Maker"), {.at = kInView});
    Step(3);
    const HXObjectPool& pool = *HXStage::PoolOf(Mote::classID);
    ASSERT_EQ(pool.tempBufferSize, Mote::kPoolSize);
    for (int i = 0; i < pool.tempBufferSize; ++i) EXPECT_FALSE(pool.list[i]->object->IsActive()) << i;
    EXPECT_EQ(Mote::Active().Count(), 1);
    // One step per frame from the start: the built object runs at once, without waiting for
    // another set-up.
    EXPECT_EQ(built->Get<Mote>()->position.x, kInView.x + 3);
    const Ref<Mote> spawned = Mote::Spawn(kInView);
    ASSERT_TRUE(spawned);
    EXPECT_EQ(spawned, pool.list[0]);
    EXPECT_EQ(Mote::Active().Count(), 2);
}

TEST_F(Registry, AnObjectDestroyedBehindItsBackIsReportedOnceAndDropped) {
    LoadPool();
    const Ref<TestProbe> probe = TestProbe::Spawn(kInView);
    probe->whenDeactivated = [] { Fail("it is gone"); };
    Destroy(probe->object);
    // Three frames, but one report: the entry is dropped the first time it is found dead. The
    // deactivation hook still runs then, and its failure is logged instead of stopping the frame.
    Step(3);
    EXPECT_EQ(logged.Count("has been the target of Destroy"), 1);
    EXPECT_EQ(logged.Count("Message:\nit is gone"), 1);
    EXPECT_EQ(TestProbe::Active().Count(), 0);
    EXPECT_TRUE(TestProbe::Spawn(kInView));
}

TEST_F(Registry, AFullListEvictsASpawnedObjectAndNeverAPlacedOne) {
    LoadStage(R"(
        - {at: [-2000, 0], TestProbe: {}}
        - {name: Placed, at: [10, -10], PlacedOnly: {}})");
    const Ref<PlacedOnly> placed = FindObject<PlacedOnly>("Placed");
    const Ref<TestProbe> oldest = TestProbe::Spawn(kInView);
    // Slots are handed out upwards, so filling those after the spawned probe fills the list. No
    // frame is stepped, as slots are claimed at once.
    for (int slot = oldest->stageListPos + 1; slot < HXStage::kSlotCount; ++slot) {
        HXStage::InstantiateHXBaseObject(placed);
    }
    EXPECT_EQ(logged.Count("has not found a free spot"), 0);

    HXStage::InstantiateHXBaseObject(placed);
    EXPECT_EQ(logged.Count("HXStage.ValidateStageListPos has not found a free spot"), 1);
    // The next object takes the slot of the spawned probe, which is switched off in the normal way
    // with its hook. The placed object keeps its own slot through both evictions.
    EXPECT_EQ(oldest->hooks, "created on off ");
    EXPECT_TRUE(TestProbe::Spawn(kInView));
    EXPECT_EQ(logged.Count("HXStage.CreateStageObject has not found a free spot"), 1);
    EXPECT_GE(placed->stageListPos, 0);
}

TEST_F(Registry, ObjectsBeyondAPoolsCapacityAreRefusedWithAnError) {
    LoadStage("- {at: [10, -10], PlacedOnly: {}, repeat: {count: 1026, step: [0, 0]}}");
    // 1026 objects exceed the 1024 places by two, and each refusal is logged.
    EXPECT_EQ(logged.Count("More than 1024 objects of class PlacedOnly"), 2);
    EXPECT_EQ(PlacedOnly::Active().Count(), HXObjectPool::kCapacity);
}

TEST_F(Registry, ClassesAndSlotsBeyondTheLimitsAreRefusedWithAnError) {
    // Each ID that is not yet taken counts as a class of its own.
    static std::array<int, HXStage::kMaxClasses> classIDs;
    // A static array keeps its values between runs, and an ID other than -1 would count as already
    // registered.
    classIDs.fill(-1);
    LoadObjects(R"(
        - {template: Menu Kit}
        - {at: [10, -10], PlacedOnly: {}, repeat: {count: 20, step: [0, 0]}})");
    // Twenty objects under 256 IDs make 5120 attempts, enough to overrun the slots as well. It
    // must happen before the set-up, which is when the full list is reported. PlacedOnly already
    // holds a class of its own, so the last ID stays at -1.
    for (int& classID : classIDs) {
        for (const Ref<PlacedOnly>& each : FindAll<PlacedOnly>())
            HXStage::RegisterObjectType(*each, classID, 0);
    }
    EXPECT_EQ(HXStage::Pools().size(), HXStage::kMaxClasses);
    EXPECT_EQ(classIDs.back(), -1);
    EXPECT_GT(logged.Count("More than 256 classes"), 0);

    StepUntil([] { return HXStage::objectsRegistered; });
    EXPECT_GT(logged.Count("The stage object list is full"), 0);
}

TEST_F(Registry, LoopsNestedTooDeeplyAreSkippedWithAnError) {
    LoadStage("- {at: [10, -10], PlacedOnly: {}}");
    const std::function<int()> depth = [&] {
        for ([[maybe_unused]] const PlacedOnly& each : PlacedOnly::Active()) return 1 + depth();
        return 0;
    };
    // The 257th loop is refused and runs as if empty, which ends the recursion with 0. Every level
    // leaves its loop by return, and the count below shows that the nesting is released all the
    // same.
    EXPECT_EQ(depth(), ActiveRangeBase::kMaxNesting);
    EXPECT_EQ(logged.Count("nested more than 256 deep"), 1);
    EXPECT_EQ(PlacedOnly::Active().Count(), 1);
}

TEST_F(Registry, SpawningDespawningAndIteratingAllocateNothing) {
    LoadStage("- {at: [-2000, 0], Mote: {}}");
    const auto churn = [&](int rounds) {
        for (int round = 0; round < rounds; ++round) {
            // Three spawns more than there are copies force takeovers, and every fourth mote is
            // out of view, so an occasional step also goes through the switching by range.
            for (int i = 0; i < Mote::kPoolSize + 3; ++i) Mote::Spawn(i % 4 == 0 ? kFarAway : kInView);
            if (round % 50 == 0) Step();
            for (Mote& mote : Mote::Active()) mote.Despawn();
        }
        Step();
    };
    // The engine's pass lists grow to the most that has ever run at once.
    churn(3);
    churn(3);

    const AllocationCounter allocations;
    churn(200);
    EXPECT_EQ(allocations.Count(), 0u);
    // Proves that the counter does notice allocations; otherwise the zero above would say nothing.
    CreateObject("Counted");
    EXPECT_GT(allocations.Count(), 0u);
}

using Activation = Registry;

TEST_F(Activation, EachModeJudgesByTheViewWidenedByTheRange) {
    LoadStage("- {name: Probe, TestProbe: {activationRange: [10, 20]}}");
    TestProbe& probe = *FindObject<TestProbe>("Probe");
    // The view runs from 0 to 640 across and from 0 down to -360. Widened by 10 and 20, its edges
    // are -10, 650, 20 and -380; the first two places lie exactly on them and count as inside, the
    // others are one unit out.
    const Vec2 places[] = {{-10, 20}, {650, -380}, {-11, 0}, {651, 0}, {0, 21}, {0, -381}};
    const std::pair<HXActivationMode, std::string_view> cases[] = {
        {XY_RANGE, "++----"},      {X_RANGE, "++--++"}, {Y_RANGE, "++++--"},      {XY_INVERT, "--++++"},
        {ALWAYS_ACTIVE, "++++++"}, {SKIP, "++++++"},    {NEVER_ACTIVE, "------"}, {SKIP, "------"},
    };
    // The order of the cases matters: SKIP leaves an object as it is, so it shows all active after
    // ALWAYS_ACTIVE and all inactive after NEVER_ACTIVE.
    for (const auto& [mode, expected] : cases) {
        probe.activationMode = mode;
        std::string seen;
        for (const Vec2 place : places) {
            probe.position = place;
            Step();
            seen += probe.object->IsActive() ? '+' : '-';
        }
        EXPECT_EQ(seen, expected) << NameOf(mode);
    }
}

TEST_F(Activation, AnObjectWakesAndSleepsAsTheViewPasses) {
    LoadStage("- {name: Probe, at: [2000, -100], TestProbe: {}}");
    TestProbe& probe = *FindObject<TestProbe>("Probe", Inactive::Include);
    probe.ticks = 0;
    for (const float x : {1000.0f, 2000.0f, 3000.0f}) {
        HXCamera::stageCamera->xpos = x;
        Step(5);
        EXPECT_EQ(HXStage::IsStageObjectInRange(probe), x == 2000);
    }
    EXPECT_EQ(probe.hooks, "off on off ");
    // Five frames with the camera at 2000 give four ticks, as the switching costs one.
    EXPECT_EQ(probe.ticks, 4);
}

TEST_F(Activation, OnlyWhatIsActiveInTheSceneAndInteractsIsFoundByLoops) {
    LoadStage(R"(
        - {name: Group, children: [{name: Child, at: [1, -10], TestProbe: {}}]}
        - {name: Aloof, at: [2, -10], TestProbe: {interactWithObjects: false}}
        - {name: Floating, at: [3, -10], TestProbe: {allowFloatPositions: true}})");
    const Ref<TestProbe> child = FindObject<TestProbe>("Child");
    EXPECT_THAT(ActiveXs(), ElementsAre(1, 3));

    FindObject("Group")->SetActive(false);
    child->object->SetActive(false);
    FindObject("Floating")->SetPosition(kFarAway);
    Step();
    // The range check switches the child's own flag back on, but under an inactive parent it is
    // still not active in the scene, so no hook runs and loops pass it by.
    EXPECT_TRUE(child->object->IsActive());
    EXPECT_EQ(child->hooks, "");
    EXPECT_TRUE(FindObject("Aloof"));
    EXPECT_THAT(ActiveXs(), ElementsAre());
}

TEST_F(Activation, AHookSeesTheWholeFramesSwitchingAndMaySpawn) {
    LoadPool();
    std::vector<Ref<TestProbe>> live;
    for (int i = 0; i < TestProbe::kPoolSize; ++i) live.push_back(TestProbe::Spawn(kInView));
    live[0]->position = live[1]->position = kFarAway;
    live[0]->whenDeactivated = [&] {
        // Objects are switched for the whole frame before the first hook runs, so copy 1 is
        // already off here. The spawn below reuses copy 3, which the hook has just freed.
        EXPECT_FALSE(live[1]->object->IsActive());
        live[3]->Despawn();
        TestProbe::Spawn(7, -100);
    };
    Step();
    EXPECT_THAT(ActiveXs(), testing::UnorderedElementsAre(kInView.x, 7));
    EXPECT_EQ(live[3]->hooks, "created on off created on ");
}

TEST_F(Activation, AFaultyHookDoesNotHoldUpTheOthers) {
    LoadPool();
    const Ref<TestProbe> faulty = TestProbe::Spawn(kFarAway);
    const Ref<TestProbe> sound = TestProbe::Spawn(kFarAway);
    faulty->whenDeactivated = [] { Fail("broken"); };
    Step();
    // The exception is kept as a fault that names the class, and the second probe still gets its
    // "off".
    EXPECT_THAT(TakeFaults(), ElementsAre(testing::HasSubstr("(TestProbe): broken")));
    EXPECT_EQ(sound->hooks, "created on off ");
}

}  // namespace
}  // namespace headlong
