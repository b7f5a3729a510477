#pragma once

#include <array>

#include "game/runtime/stage/stage_registry.hpp"

namespace headlong {

/// The storage behind `StageRegistry`, shared by its source files and by nothing else.
struct ObjectList {
    static ObjectList& Current();

    std::span<HXObjectPool> RegisteredPools() { return std::span(pools).first(stageObjTypeCount); }

    bool Holds(const HXBaseObject& stageObject) const;
    /// Out of its own slot, if it has one, and in place of any occupant.
    void Put(HXBaseObject& stageObject, int slot);
    void FreeSlotOf(HXBaseObject& stageObject);
    int GetFreeSpawnPos(int start) const;

    void AddObjectToTypePoolActiveList(HXBaseObject& stageObject);
    void RemoveObjectFromTypePoolActiveList(HXBaseObject& stageObject);

    /// Fixed storage, since a loop may still be open over a pool when the scene is left.
    std::array<HXObjectPool, StageRegistry::kMaxClasses> pools;
    int stageObjTypeCount = 0;

    /// An object clears its own slot when it is destroyed, so these never dangle.
    std::array<HXBaseObject*, StageRegistry::kSlotCount> stageObjList{};
    int stageObjSpawnStart = 0;  ///< The first slot after the placed objects.
    int stageObjSpawnEnd = 0;    ///< 0 until the list is set up.
    int stageObjSpawnPos = 0;    ///< Where the search for a free slot starts.
    int objRegisterTimer = 0;    ///< Frames until the list is set up.
    int slotsUsedEnd = 0;        ///< No slot from here on has held an object since the list was emptied.
};

}  // namespace headlong
