#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>

#include "engine/base/fault.hpp"

namespace headlong {

/// Something that a `Ref` can point to: an object or a component.
class Referent {
public:
    Referent(const Referent&) = delete;
    Referent& operator=(const Referent&) = delete;

protected:
    Referent();
    virtual ~Referent();

private:
    friend class UntypedRef;

    /// Slots outlive their referents and are reused. The generation tells the occupants apart.
    struct Slot {
        Referent* occupant = nullptr;
        std::uint64_t generation = 0;
        Slot* nextFree = nullptr;
    };

    static Slot* freeSlots;
    Slot* slot;
};

class UntypedRef {
public:
    constexpr UntypedRef() = default;
    explicit UntypedRef(const Referent* target)
        : slot(target ? target->slot : nullptr), generation(target ? slot->generation : 0) {}

    Referent* Target() const { return slot && slot->generation == generation ? slot->occupant : nullptr; }

private:
    const Referent::Slot* slot = nullptr;
    std::uint64_t generation = 0;
};

/// A weak, checked reference to an object or a component: what game code keeps from frame to frame.
/// It tests as empty once its target is destroyed, and using an empty one ends the step with a `Fault`.
/// A header that only holds one needs no more than a forward declaration of `T`.
template <class T>
class Ref {
public:
    constexpr Ref() = default;
    constexpr Ref(std::nullptr_t) {}
    Ref(T* target) : ref(target) {}
    Ref(T& target) : ref(&target) {}
    template <class Derived>
        requires(!std::same_as<Derived, T> && std::convertible_to<Derived*, T*>)
    Ref(const Ref<Derived>& other) : ref(other.Untyped()) {}

    /// Null when empty. Do not keep the pointer beyond the frame.
    T* Get() const { return static_cast<T*>(ref.Target()); }

    T& operator*() const {
        T* target = Get();
        if (!target) FailEmptyReference(__PRETTY_FUNCTION__);
        return *target;
    }
    T* operator->() const { return &**this; }
    explicit operator bool() const { return ref.Target() != nullptr; }

    /// Empty unless the target is a `Derived`.
    template <class Derived>
    Ref<Derived> As() const {
        return dynamic_cast<Derived*>(Get());
    }

    template <class Other>
    bool operator==(const Ref<Other>& other) const {
        return ref.Target() == other.Untyped().Target();
    }
    bool operator==(const Referent* other) const { return ref.Target() == other; }

    const UntypedRef& Untyped() const { return ref; }

private:
    UntypedRef ref;
};

}  // namespace headlong
