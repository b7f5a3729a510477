#include <algorithm>

#include "engine/scene/guard.hpp"
#include "game/runtime/camera/hx_camera.hpp"
#include "game/runtime/hx_base_object.hpp"
#include "game/runtime/stage/object_list.hpp"

namespace headlong {
namespace {

/// An object that is, or is about to be, switched on. Most of a stage is neither, and is passed over.
struct Candidate {
    HXBaseObject* stageObject;
    std::uint32_t spawnCount;
    bool wasActive;
    bool switches;
    bool shouldBeOn;
};

std::array<Candidate, StageRegistry::kSlotCount> candidates;

bool ShouldBeOn(const HXBaseObject& stageObject, const Rect& view) {
    const Vec2 at =
        stageObject.allowFloatPositions ? Vec2(stageObject.object->Position()) : stageObject.position;
    const Vec2 range = stageObject.activationRange;
    const bool inX = at.x >= view.min.x - range.x && at.x <= view.max.x + range.x;
    const bool inY = at.y >= view.min.y - range.y && at.y <= view.max.y + range.y;
    using enum HXActivationMode;
    if (stageObject.activationMode == XY_RANGE) return inX && inY;
    switch (stageObject.activationMode) {
        case NEVER_ACTIVE: return false;
        case ALWAYS_ACTIVE: return true;
        case X_RANGE: return inX;
        case Y_RANGE: return inY;
        case XY_INVERT: return !(inX && inY);
        default: return stageObject.IsObjectActive();
    }
}

std::span<const Candidate> FindCandidates(const ObjectList& list) {
    const Rect view = HXCamera::stageCamera->View();
    size_t count = 0;
    const int end = std::min(list.stageObjSpawnEnd, list.slotsUsedEnd);
    for (HXBaseObject* stageObject : std::span(list.stageObjList).first(end)) {
        if (!stageObject) continue;
        // The component's copy of its object's flag spares a visit to each object that is off.
        const bool isOn = stageObject->IsObjectActive();
        const bool shouldBeOn = ShouldBeOn(*stageObject, view);
        if (!isOn && !shouldBeOn) continue;
        candidates[count++] = {stageObject, stageObject->spawnCount, stageObject->object->IsActiveInScene(),
                               isOn != shouldBeOn, shouldBeOn};
    }
    return std::span(candidates).first(count);
}

}  // namespace

// All switching comes before any hook, so that a hook sees the whole stage as it is in this frame.
void StageRegistry::UpdateObjectActivation() {
    ObjectList& list = ObjectList::Current();
    if (list.stageObjSpawnEnd == 0) return;
    const std::span<const Candidate> found = FindCandidates(list);
    for (const Candidate& candidate : found) {
        if (candidate.switches) candidate.stageObject->object->SetActive(candidate.shouldBeOn);
    }

    for (HXObjectPool& pool : list.RegisteredPools()) {
        pool.activeList.clear();
        pool.activeListSize = 0;
    }
    for (const Candidate& candidate : found) {
        HXBaseObject& stageObject = *candidate.stageObject;
        if (!list.Holds(stageObject)) continue;
        const bool isActive = stageObject.object->IsActiveInScene();
        // An earlier hook may have spawned it anew, which has listed it and run its hooks already.
        const bool isRespawned = stageObject.spawnCount != candidate.spawnCount;
        if (isRespawned) list.RemoveObjectFromTypePoolActiveList(stageObject);
        if (isActive) list.AddObjectToTypePoolActiveList(stageObject);
        if (isRespawned || isActive == candidate.wasActive) continue;
        RunGuarded(stageObject, isActive ? &HXBaseObject::OnActivation : &HXBaseObject::OnDeactivation);
    }
}

bool StageRegistry::IsStageObjectInRange(const HXBaseObject& objRef) {
    return HXCamera::stageCamera->View().Grown(objRef.activationRange).Contains(objRef.position);
}

bool StageRegistry::IsStageObjectInZone(const HXBaseObject& objRef, float left, float right, float bottom,
                                        float top) {
    return Rect{{left, bottom}, {right, top}}.Contains(objRef.position);
}

}  // namespace headlong
