#pragma once

#include <span>
#include <typeinfo>

#include "engine/scene/world.hpp"
#include "game/runtime/stage/hx_object_pool.hpp"

namespace headlong {

/// Every class of stage object in the scene with its pool, and the list of all stage objects.
/// Classes use it through `StageObject`. Part of `HXStage`.
struct StageRegistry {
    static constexpr int kMaxClasses = 256;
    static constexpr int kSlotCount = 4096;

    /// Enters the object, and for the first of its class makes the pool from copies of it. Sets and returns
    /// `classID`, which stays -1 when there are too many classes.
    static int RegisterObjectType(HXBaseObject& objectRef, int& classID, int tempBufferSize);

    /// Hands out a copy from the class's pool, taking over a live one when all are in use.
    /// Empty when the class is not registered in this scene.
    static Ref<HXBaseObject> CreateStageObject(int classID, float xpos, float ypos);

    /// Gives a copy back to its pool. A placed object is switched off for good.
    static void DestroyStageObject(Ref<HXBaseObject> objRef);

    /// Drops an object that the engine is destroying.
    static void DestroyHXBaseObjectScript(HXBaseObject& objRef);

    template <class T = HXBaseObject>
    static ActiveRange<T> ForEach(int classID) {
        return ActiveRange<T>(PoolOf(classID));
    }

    /// Gives an object that was made at run time a slot. False until the objects are registered.
    static bool ValidateStageListPos(Ref<HXBaseObject> stageObj);

    /// `Instantiate`, and a slot for the stage objects of the copy: all those of an object's active tree, or
    /// just the component.
    template <class T>
    static Ref<T> InstantiateHXBaseObject(const Ref<T>& original, const CopyOptions& options = {},
                                          bool* stageListPosValidated = nullptr) {
        const Ref<T> copy = Instantiate(original, options);
        const bool validated = ProcessInstantiatedHXBaseObjectValidation(*copy);
        if (stageListPosValidated) *stageListPosValidated = validated;
        return copy;
    }
    static bool ProcessInstantiatedHXBaseObjectValidation(Object& instantiatedClone);
    static bool ProcessInstantiatedHXBaseObjectValidation(Component& instantiatedClone);

    /// -1 when the class is not registered.
    static int FindObjectType(std::string_view objName);
    static int FindObjectType(const std::type_info& objType);
    /// The first class that is a `base`. The caller keeps `lastFound`, which spares most searches.
    static int FindDerivedType(const ClassInfo& base, int& lastFound);
    static bool ConfirmClassWithPoolTypeID(const std::type_info& classType, int classID);
    static bool ConfirmClassWithPoolTypeID(std::string_view className, int classID);

    /// In order of registration: a class's ID is its index.
    static std::span<const HXObjectPool> Pools();
    static const HXObjectPool* PoolOf(int classID);

    /// Whether its `position` lies in the view, widened by its activation range.
    static bool IsStageObjectInRange(const HXBaseObject& objRef);
    static bool IsStageObjectInZone(const HXBaseObject& objRef, float left, float right, float bottom,
                                    float top);

    /// Switches every listed object on or off by where it is from the view, and rebuilds the active lists.
    static void UpdateObjectActivation();

    /// Their own enabled flags are left alone, so resuming leaves off what was off.
    static void SetListedObjectsPaused(bool paused);

    /// One object of each class resets that class's statics.
    static void ResetStaticVariables();

protected:
    static void RestartRegistrationCountdown();
    static void CountDownRegistration();
    static void EmptyRegistry();
};

}  // namespace headlong
