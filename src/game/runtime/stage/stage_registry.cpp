/*
 * Sorts the scene's stage objects into one pool per class, and then into a single list of slots.
 * Objects come in one by one through `RegisterObjectType`, which also keeps a countdown going;
 * when that runs out, `SetupObjectList` parks the pools' copies, gives the placed objects their
 * slots, and the stage starts to run. A class's ID lives in a variable of the caller, which the
 * pool points to, so that `EmptyRegistry` can take it back. The lookups at the end rely on an ID
 * being the index of its pool.
 */
#include "game/runtime/stage/stage_registry.hpp"

#include "engine/base/log.hpp"
#include "engine/content/class_info.hpp"
#include "engine/scene/guard.hpp"
#include "game/runtime/damage/hx_base_enemy.hpp"
#include "game/runtime/hx_base_object.hpp"
#include "game/runtime/stage/object_list.hpp"
#include "game/runtime/stage/stage_time.hpp"

namespace headlong {
namespace {

constexpr int kRegistrationFrames = 5;
constexpr float kParkedCopyLift = 140;

// Matches the very class, so objects of derived classes, which get pools of their own, are not
// counted.
int CountActive(const ClassInfo& type) {
    int count = 0;
    VisitAll<Component>([&](const Component& component) { count += &component.Class() == &type; });
    return count;
}

// The copies take the first `tempBufferSize` places of `list`, and placed objects come behind
// them. `Enter`, `SetupObjectList` and the search for a free copy tell the two apart by index
// alone, so this order must hold.
void MakePool(HXObjectPool& pool, HXBaseObject& original, int copies) {
    pool.activeList.reserve(HXObjectPool::kCapacity);
    for (int i = 0; i < copies; ++i) {
        const Ref<HXBaseObject> copy = Instantiate(Ref(&original), {.leaveOutMadeInBegin = true});
        copy->object->name = fmt::format("{} <pool instance {}>", pool.name, i);
        copy->objectID = *pool.classID;
        if (const Ref<HXBaseEnemy> enemy = copy.As<HXBaseEnemy>()) enemy->RememberTheTemplate();
        pool.list.push_back(copy);
    }
    pool.tempBufferSize = copies;
    // Counted once the copies exist, as `Enter` measures the whole list against it. With a count
    // of 5 and 3 copies in the list, two placed objects still get in, and a later one stays out.
    pool.totalObjectCount = CountActive(*pool.type);
}

void Enter(HXObjectPool& pool, HXBaseObject& stageObject) {
    const int entered = static_cast<int>(pool.list.size());
    if (entered >= pool.totalObjectCount) return;
    const std::span copies(pool.list.data(), pool.tempBufferSize);
    // A copy may register like any other object, but is in the list from `MakePool` on. Entered
    // again, it would pass for a placed object and get a slot.
    if (std::ranges::find(copies, Ref(&stageObject)) != copies.end()) return;
    if (entered >= HXObjectPool::kCapacity) {
        return log::Error("More than {} objects of class {} are in the scene; \"{}\" is not registered",
                          HXObjectPool::kCapacity, pool.name, stageObject.object->Path());
    }
    pool.list.emplace_back(&stageObject);
}

void Park(ObjectList& list, HXBaseObject& copy) {
    list.FreeSlotOf(copy);
    copy.object->SetActive(false);
    copy.position.y += kParkedCopyLift;
}

// Placed objects fill the slots from the front. The last one can get slot 4094, which leaves 4095
// for spawning.
void GiveNextSlot(ObjectList& list, HXBaseObject& placed) {
    // One slot stays free of placed objects, or nothing could ever be spawned.
    if (list.stageObjSpawnStart >= StageRegistry::kSlotCount - 1) {
        return log::Error("The stage object list is full; \"{}\" gets no slot", placed.object->Path());
    }
    list.Put(placed, list.stageObjSpawnStart++);
}

void SetupObjectList(ObjectList& list) {
    list.stageObjList.fill(nullptr);
    list.slotsUsedEnd = 0;
    list.stageObjSpawnStart = 0;
    for (const HXObjectPool& pool : list.RegisteredPools()) {
        for (int i = 0; i < static_cast<int>(pool.list.size()); ++i) {
            // An object may have been destroyed since it registered, which leaves an empty
            // reference behind.
            if (!pool.list[i]) continue;
            if (i < pool.tempBufferSize) {
                Park(list, *pool.list[i]);
            } else {
                GiveNextSlot(list, *pool.list[i]);
            }
        }
    }
    // Spawning starts right behind the placed objects: after 300 of them, at slot 300.
    list.stageObjSpawnPos = list.stageObjSpawnStart;
    list.stageObjSpawnEnd = StageRegistry::kSlotCount;
}

}  // namespace

int StageRegistry::RegisterObjectType(HXBaseObject& objectRef, int& classID, int tempBufferSize) {
    ObjectList& list = ObjectList::Current();
    // Late arrivals put the setup off, as each sets the timer back to its full 5 frames. With one
    // frame left or no countdown running, the timer stays as it is.
    if (list.objRegisterTimer >= 2) RestartRegistrationCountdown();

    // The ID that the caller holds counts only if the pool at that index has this very class.
    // Otherwise, as with -1, the class is taken as new.
    if (!ConfirmClassWithPoolTypeID(*objectRef.Class().type, classID)) {
        if (list.stageObjTypeCount >= kMaxClasses) {
            log::Error("More than {} classes of stage object are in the scene; {} is not registered",
                       kMaxClasses, objectRef.Class().name);
            return classID = -1;
        }
        // Set before `MakePool`, which reads the ID through the pool's pointer to mark each copy.
        // The pool keeps the address, so the variable must live as long as the registration does.
        classID = list.stageObjTypeCount++;
        list.pools[classID] = {
            .type = &objectRef.Class(), .name = objectRef.Class().name, .classID = &classID};
        HXObjectPool& pool = list.pools[classID];
        MakePool(pool, objectRef, Min(tempBufferSize, HXObjectPool::kCapacity));
        // A class first met once the list is set up (in a fight built later) parks its copies at once, as
        // the setup would have: left on, they would run unseen beside the placed object.
        if (StageTime::objectsRegistered) {
            for (int i = 0; i < pool.tempBufferSize; ++i) Park(list, *pool.list[i]);
        }
    }
    Enter(list.pools[classID], objectRef);
    return classID;
}

void StageRegistry::RestartRegistrationCountdown() {
    ObjectList::Current().objRegisterTimer = kRegistrationFrames;
}

void StageRegistry::CountDownRegistration() {
    ObjectList& list = ObjectList::Current();
    // A timer of 0 means that no countdown runs, so the setup happens once for each. Started at 5,
    // it comes in the fifth call.
    if (list.objRegisterTimer == 0 || --list.objRegisterTimer > 0) return;
    SetupObjectList(list);
    StageTime::state = HXStageState::STATE_RUNNING;
    StageTime::objectsRegistered = true;
    UpdateObjectActivation();
}

void StageRegistry::SetListedObjectsPaused(bool paused) {
    for (HXBaseObject* stageObject : ObjectList::Current().stageObjList) {
        if (stageObject) stageObject->SetPaused(paused);
    }
}

void StageRegistry::ResetStaticVariables() {
    for (const HXObjectPool& pool : Pools()) {
        // Any live object will do, since statics belong to the class. A pool whose objects are all
        // gone is passed over.
        const auto alive = std::ranges::find_if(pool.list, &Ref<HXBaseObject>::operator bool);
        if (alive != pool.list.end()) RunGuarded(**alive, &HXBaseObject::ResetStaticVars);
    }
}

void StageRegistry::EmptyRegistry() {
    ObjectList& list = ObjectList::Current();
    // The ID is taken back through the pool's pointer, which clearing the pool then drops. Done
    // the other way round, the class would keep its old ID.
    for (HXObjectPool& pool : list.RegisteredPools()) {
        *pool.classID = -1;
        pool = {};
    }
    list.stageObjTypeCount = 0;
    list.stageObjList.fill(nullptr);
    list.slotsUsedEnd = 0;
    list.stageObjSpawnStart = list.stageObjSpawnEnd = list.stageObjSpawnPos = list.objRegisterTimer = 0;
    StageTime::objectsRegistered = false;
    StageTime::state = HXStageState::STATE_INIT;
}

std::span<const HXObjectPool> StageRegistry::Pools() {
    return ObjectList::Current().RegisteredPools();
}

const HXObjectPool* StageRegistry::PoolOf(int classID) {
    const std::span pools = Pools();
    // As an unsigned number, -1 becomes larger than any size, so one comparison rejects negative
    // IDs and those past the end.
    return static_cast<size_t>(classID) < pools.size() ? &pools[classID] : nullptr;
}

int StageRegistry::FindObjectType(std::string_view objName) {
    const auto pool = std::ranges::find(Pools(), objName, &HXObjectPool::name);
    return pool == Pools().end() ? -1 : *pool->classID;
}

int StageRegistry::FindObjectType(const std::type_info& objType) {
    return FindObjectType(ClassInfo::Of(objType).name);
}

int StageRegistry::FindDerivedType(const ClassInfo& base, int& lastFound) {
    const auto derives = [&](const HXObjectPool& pool) { return pool.type->IsA(base); };
    // The remembered ID is checked at every call, since the registry may have been emptied and
    // filled in another order. A failed search stores -1, so the next call searches again.
    if (PoolOf(lastFound) && derives(*PoolOf(lastFound))) return lastFound;
    const std::span pools = Pools();
    const auto found = std::ranges::find_if(pools, derives);
    lastFound = found == pools.end() ? -1 : static_cast<int>(found - pools.begin());
    return lastFound;
}

bool StageRegistry::ConfirmClassWithPoolTypeID(const std::type_info& classType, int classID) {
    return PoolOf(classID) && *PoolOf(classID)->type->type == classType;
}

bool StageRegistry::ConfirmClassWithPoolTypeID(std::string_view className, int classID) {
    return PoolOf(classID) && PoolOf(classID)->name == className;
}

}  // namespace headlong
