/*
 * Brings stage objects into play at run time and takes them out again. `CreateStageObject` needs
 * both a slot in the stage list and a copy from the class's pool, and takes over a used one where
 * none is free. A copy is free when it has no slot, so giving up the slot in `Retire` is also what
 * returns it to its pool. The search positions in the list and the pool carry over from one call
 * to the next. Objects instantiated without a pool only get a slot, through
 * `ValidateStageListPos`.
 */
#include "engine/base/log.hpp"
#include "engine/content/class_info.hpp"
#include "engine/scene/guard.hpp"
#include "game/runtime/damage/hx_base_enemy.hpp"
#include "game/runtime/hx_base_object.hpp"
#include "game/runtime/stage/object_list.hpp"
#include "game/runtime/stage/stage_time.hpp"

namespace headlong {
namespace {

constexpr float kDestroyedX = -999;

void Retire(ObjectList& list, HXBaseObject& stageObject) {
    list.FreeSlotOf(stageObject);
    // Goes up here and again in `HandOut`, so a count noted during one life of the object no
    // longer matches once it has been retired or reused.
    ++stageObject.spawnCount;
    stageObject.activationMode = HXActivationMode::NEVER_ACTIVE;
    list.RemoveObjectFromTypePoolActiveList(stageObject);
    // Read before the object is switched off, so that `OnDeactivation` runs just for one that was
    // on. By then the object has left both the slots and the active list.
    const bool wasActive = stageObject.object->IsActiveInScene();
    stageObject.object->SetActive(false);
    if (wasActive) RunGuarded(stageObject, &HXBaseObject::OnDeactivation);
}

std::string Replacing(const HXBaseObject& occupant) {
    return fmt::format("the new object will replace gameObject \"{}\" of type \"{}\"", occupant.object->name,
                       occupant.Class().name);
}

void WarnOfNoSlot(const HXObjectPool& pool, const HXBaseObject& occupant) {
    if (StageTime::objectsRegistered) {
        log::Warning(
            "Warning! Method HXStage.CreateStageObject has not found a free spot in stageObjList to create "
            "an object of type \"{}\" (id {}); {}",
            pool.name, *pool.classID, Replacing(occupant));
    } else {
        log::Warning(
            "Warning! An object of type \"{}\" (id {}) is being created via HXStage.CreateStageObject method "
            "when HXStage is still initializing, and no free spot has been found for it in stageObjList; {}",
            pool.name, *pool.classID, Replacing(occupant));
    }
}

bool IsFree(const Ref<HXBaseObject>& copy) {
    // A negative `stageListPos` means no slot. A copy that has been destroyed is not free either,
    // as its reference is empty.
    return copy && copy->stageListPos < 0;
}

// Tries every copy once, from `start` and round the end: with 4 copies and a start of 2, in the
// order 2, 3, 0, 1. If all are in use it names the one after `start`, here 3, and 0 after that, so
// that live copies are taken over in turn and not the same one each time. Without copies the
// result is 0.
int GetFreeBufferPos(const HXObjectPool& pool, int start) {
    for (int offset = 0; offset < pool.tempBufferSize; ++offset) {
        const int index = (start + offset) % pool.tempBufferSize;
        if (IsFree(pool.list[index])) return index;
    }
    return start + 1 < pool.tempBufferSize ? start + 1 : 0;
}

/// A class without copies gives up its first placed object.
HXBaseObject* NextCopy(HXObjectPool& pool) {
    pool.tempBufferPos = GetFreeBufferPos(pool, pool.tempBufferPos);
    return pool.list.empty() ? nullptr : pool.list[pool.tempBufferPos].Get();
}

void HandOut(ObjectList& list, HXBaseObject& copy, Vec2 position) {
    list.Put(copy, list.stageObjSpawnPos);
    // True for a live copy that is being taken over, which thus gets `ObjectCreated` but no second
    // `OnActivation`.
    const bool wasActive = copy.object->IsActiveInScene();
    copy.SetPaused(false);
    copy.object->SetActive(true);
    // The object's own `position` and its pose in the scene are separate, so both are set, and
    // before the hooks run.
    copy.position = position;
    copy.object->SetPosition(position);
    ++copy.spawnCount;
    // Comes before `ObjectCreated`, so that what the hook sets on the enemy is not undone.
    if (auto* enemy = dynamic_cast<HXBaseEnemy*>(&copy)) enemy->TakeTheTemplateBack();
    RunGuarded(copy, &HXBaseObject::ObjectCreated);
    // `ObjectCreated` may have destroyed the copy again. It then has no slot, and must not be put
    // among the active objects.
    if (wasActive || !list.Holds(copy)) return;
    // Taken off first, so that the copy cannot stand in the active list twice.
    list.RemoveObjectFromTypePoolActiveList(copy);
    list.AddObjectToTypePoolActiveList(copy);
    RunGuarded(copy, &HXBaseObject::OnActivation);
}

}  // namespace

Ref<HXBaseObject> StageRegistry::CreateStageObject(int classID, float xpos, float ypos) {
    ObjectList& list = ObjectList::Current();
    if (!PoolOf(classID)) {
        log::Warning(
            "Warning! Method HXStage.CreateStageObject received a classID = {} that is not within bounds of "
            "stage objects type list (0 - {}); returning <null>, the caller script may throw an exception "
            "because of this",
            classID, list.stageObjTypeCount);
        return {};
    }
    HXObjectPool& pool = list.pools[classID];
    list.stageObjSpawnPos = list.GetFreeSpawnPos(list.stageObjSpawnPos);
    // An occupant here means that the search found no free slot.
    if (HXBaseObject* occupant = list.stageObjList[list.stageObjSpawnPos]) {
        WarnOfNoSlot(pool, *occupant);
        // Retired before the pool is searched, so if the occupant is a copy of the same class, it
        // counts as free for this very call.
        Retire(list, *occupant);
    }
    HXBaseObject* copy = NextCopy(pool);
    if (!copy) {
        log::Error("The pool of class {} has lost the copy that it was about to hand out", pool.name);
        return {};
    }
    HandOut(list, *copy, {xpos, ypos});
    return copy;
}

// The reference must not be empty. The object is moved away before it is retired, so its
// `OnDeactivation` already sees the new `position`.
void StageRegistry::DestroyStageObject(Ref<HXBaseObject> objRef) {
    objRef->position.x = kDestroyedX;
    objRef->object->SetPosition(kDestroyedX, 0);
    Retire(ObjectList::Current(), *objRef);
}

void StageRegistry::DestroyHXBaseObjectScript(HXBaseObject& objRef) {
    ObjectList& list = ObjectList::Current();
    // Has to be asked before the slot is freed, after which the answer would be no.
    const bool wasListed = list.Holds(objRef);
    list.FreeSlotOf(objRef);
    list.RemoveObjectFromTypePoolActiveList(objRef);
    objRef.activationMode = HXActivationMode::NEVER_ACTIVE;
    // An object without a slot, such as a parked copy, goes without a warning or a hook, and so
    // does every object while the scene closes.
    if (!wasListed || IsSceneClosing()) return;

    log::Warning(
        "Fault was caught for one of the objects when updating object activation.\nThis may be because this "
        "HXBaseObject of type {} has been the target of Destroy method or similar and got removed from the "
        "scene.\nSetting the reference to the destroyed HXBaseObject to null now.\n\nMessage:\n\"{}\" has "
        "been destroyed",
        objRef.Class().name, objRef.object->Path());
    // A standard exception from the hook ends here as a warning, and does not reach whoever is
    // destroying the object.
    try {
        objRef.OnDeactivation();
    } catch (const std::exception& fault) {
        log::Warning(
            "During deactivation as part of destroying of an HXBaseObject script of type {} an exception of "
            "type {} was caught.\nThis can happen when the method is called for a script whose object was "
            "destroyed by Destroy.\n\nMessage:\n{}",
            objRef.Class().name, ReadableName(typeid(fault)), fault.what());
    }
}

bool StageRegistry::ValidateStageListPos(Ref<HXBaseObject> stageObj) {
    ObjectList& list = ObjectList::Current();
    if (!StageTime::objectsRegistered) return false;
    // Nothing to do counts as success: an empty reference needs no slot, and a listed object keeps
    // the one it has.
    if (!stageObj || list.Holds(*stageObj)) return true;

    list.stageObjSpawnPos = list.GetFreeSpawnPos(list.stageObjSpawnPos);
    const int slot = list.stageObjSpawnPos;
    if (HXBaseObject* occupant = list.stageObjList[slot]) {
        log::Warning(
            "Warning! Method HXStage.ValidateStageListPos has not found a free spot in stageObjList to "
            "create an object of type \"{}\" (class ID = {}); {}",
            stageObj->Class().name, stageObj->objectID, Replacing(*occupant));
        Retire(list, *occupant);
    }
    list.Put(*stageObj, slot);
    return true;
}

bool StageRegistry::ProcessInstantiatedHXBaseObjectValidation(Object& instantiatedClone) {
    bool validated = true;
    instantiatedClone.VisitInChildren<HXBaseObject>(
        [&](HXBaseObject& part) { validated &= ValidateStageListPos(part); });
    return validated;
}

bool StageRegistry::ProcessInstantiatedHXBaseObjectValidation(Component& instantiatedClone) {
    auto* stageObject = dynamic_cast<HXBaseObject*>(&instantiatedClone);
    // A component that is no stage object needs no slot, and so passes.
    return !stageObject || ValidateStageListPos(stageObject);
}

}  // namespace headlong
