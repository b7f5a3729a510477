/*
 * Tracks stage objects in two ways: by a numbered slot, which the object also remembers in
 * `stageListPos`, and by its class's active list, which loops walk. Slot changes go through `Put`
 * and `FreeSlotOf`, which keep both sides of that link in step.
 */
#include "game/runtime/stage/object_list.hpp"

#include <algorithm>

#include "game/runtime/hx_base_object.hpp"

namespace headlong {

ObjectList& ObjectList::Current() {
    static ObjectList list;
    return list;
}

bool ObjectList::Holds(const HXBaseObject& stageObject) const {
    // The remembered position alone proves nothing, so the slot must also point back at this
    // object.
    const int slot = stageObject.stageListPos;
    return slot >= 0 && slot < StageRegistry::kSlotCount && stageObjList[slot] == &stageObject;
}

void ObjectList::Put(HXBaseObject& stageObject, int slot) {
    // Comes before the new position is stored, because it resets `stageListPos` to -1.
    FreeSlotOf(stageObject);
    if (stageObjList[slot]) FreeSlotOf(*stageObjList[slot]);
    stageObjList[slot] = &stageObject;
    stageObject.stageListPos = slot;
    slotsUsedEnd = std::max(slotsUsedEnd, slot + 1);
}

void ObjectList::FreeSlotOf(HXBaseObject& stageObject) {
    if (Holds(stageObject)) stageObjList[stageObject.stageListPos] = nullptr;
    stageObject.stageListPos = -1;
}

// Searches from `start` to the end, then wraps round to the first spawn slot. When all are taken
// it returns the slot after `start`, whose occupant `Put` would displace: with spawn slots 5 to
// 11, a start of 10 gives 11 and a start of 11 gives 5.
int ObjectList::GetFreeSpawnPos(int start) const {
    for (int slot = start; slot < stageObjSpawnEnd; ++slot) {
        if (!stageObjList[slot]) return slot;
    }
    for (int slot = stageObjSpawnStart; slot < start; ++slot) {
        if (!stageObjList[slot]) return slot;
    }
    return start + 1 < stageObjSpawnEnd ? start + 1 : stageObjSpawnStart;
}

void ObjectList::AddObjectToTypePoolActiveList(HXBaseObject& stageObject) {
    if (!stageObject.interactWithObjects || !StageRegistry::PoolOf(stageObject.objectID)) return;
    HXObjectPool& pool = pools[stageObject.objectID];
    if (pool.activeListSize >= HXObjectPool::kCapacity) return;
    // Empty entries are squeezed out only when the vector would otherwise grow, and never during a
    // loop, whose index would then skip objects.
    if (pool.activeList.size() == pool.activeList.capacity() && !ActiveRangeBase::AnyOpen()) {
        std::erase_if(pool.activeList, [](const Ref<HXBaseObject>& entry) { return !entry; });
    }
    pool.activeList.emplace_back(&stageObject);
    ++pool.activeListSize;
}

void ObjectList::RemoveObjectFromTypePoolActiveList(HXBaseObject& stageObject) {
    if (!StageRegistry::PoolOf(stageObject.objectID)) return;
    HXObjectPool& pool = pools[stageObject.objectID];
    for (Ref<HXBaseObject>& entry : pool.activeList) {
        if (entry != &stageObject) continue;
        entry = nullptr;
        --pool.activeListSize;
        return;
    }
}

}  // namespace headlong
