#pragma once

#include "game/runtime/hx_base_object.hpp"
#include "game/runtime/hx_object_state.hpp"
#include "game/runtime/stage/stage_registry.hpp"
#include "game/runtime/step_order.hpp"

namespace headlong {

/// What makes a class a class of stage objects: its ID, its registration and its pool.
///     class Sparkle final : public StageObject<Sparkle> {
///     public:
///         static constexpr int kPoolSize = 64;
/// A class that overrides `Begin` calls `StageObject::Begin()` in it; that is when its pool is copied from
/// it.
template <class Self, class Base = HXBaseObject>
class StageObject : public Base {
public:
    /// How many can be spawned at once. A class that is only placed has none.
    static constexpr int kPoolSize = 0;

    /// -1 while no object of the class has begun in this scene.
    static inline int classID = -1;

    static bool IsRegistered() { return classID >= 0; }

    /// A copy from the pool, on which `ObjectCreated` has run. Empty unless the class is registered.
    static Ref<Self> Spawn(float x, float y) {
        return static_cast<Self*>(StageRegistry::CreateStageObject(classID, x, y).Get());
    }
    static Ref<Self> Spawn(Vec2 at) { return Spawn(at.x, at.y); }

    /// For a range-for over the active objects of exactly this class.
    static ActiveRange<Self> Active() { return StageRegistry::ForEach<Self>(classID); }

    void Begin() override {
        Base::Begin();
        // Under a class that derives from `Self`, that class registers instead.
        if (typeid(*this) != typeid(Self)) return;
        this->objectID = StageRegistry::RegisterObjectType(*this, classID, Self::kPoolSize);
    }
};

/// A reference to one life of a pooled object: it tests as empty once that object has gone back to its
/// pool or has been handed out again, which a `Ref` does not notice.
template <class T>
class SpawnRef {
public:
    SpawnRef() = default;
    SpawnRef(std::nullptr_t) {}
    SpawnRef(T* spawned) : ref(spawned), spawnCount(spawned ? Untyped()->spawnCount : 0) {}
    SpawnRef(const Ref<T>& spawned) : SpawnRef(spawned.Get()) {}

    Ref<T> Current() const { return *this ? ref : nullptr; }
    T& operator*() const { return *Current(); }
    T* operator->() const { return &**this; }
    explicit operator bool() const { return ref && Untyped()->spawnCount == spawnCount; }

private:
    const HXBaseObject* Untyped() const { return static_cast<const HXBaseObject*>(ref.Untyped().Target()); }

    Ref<T> ref;
    std::uint32_t spawnCount = 0;
};

}  // namespace headlong
