#pragma once

#include <concepts>

#include "engine/scene/component.hpp"

namespace headlong {

/// The current state of a state machine: one of its `State_` methods, or nothing.
///     state = &Beartle::State_Turn;
///     if (player.state == &HXPlayer::State_Ground) ...
///     state.Run(*this);
class HXObjectState {
public:
    constexpr HXObjectState() = default;
    constexpr HXObjectState(std::nullptr_t) {}

    /// A method of whichever object runs the state.
    template <std::derived_from<Component> T>
    HXObjectState(void (T::*stateMethod)()) : method(static_cast<Method>(stateMethod)), isA(&IsA<T>) {}

    /// A method of another object, which then acts in place of the one that runs the state.
    template <std::derived_from<Component> T>
    HXObjectState(std::type_identity_t<T>* other, void (T::*stateMethod)()) : HXObjectState(stateMethod) {
        target = other;
        hasTarget = true;
    }

    /// Does nothing when empty.
    void Run(Component& owner) const {
        if (!method) return;
        Component& actor = hasTarget ? *target : owner;
        if (!isA(actor)) Fail("its state is a method of another class");
        (actor.*method)();
    }

    explicit operator bool() const { return method != nullptr; }
    bool operator==(const HXObjectState& other) const {
        return method == other.method && target == other.target;
    }

private:
    using Method = void (Component::*)();

    template <class T>
    static bool IsA(const Component& component) {
        return dynamic_cast<const T*>(&component) != nullptr;
    }

    Method method = nullptr;
    bool (*isA)(const Component&) = nullptr;
    Ref<Component> target;
    bool hasTarget = false;
};

}  // namespace headlong
