#pragma once

#include <concepts>
#include <memory>
#include <utility>

#include "engine/base/fault.hpp"

namespace headlong {

/// A shared, checked handle on a sprite, sound, controller, material or the like. It may be empty; using
/// an empty one ends the step with a `Fault`. Holding one needs only a forward declaration of `T`.
template <class T>
class Asset {
public:
    constexpr Asset() = default;
    constexpr Asset(std::nullptr_t) {}
    Asset(std::shared_ptr<T> asset) : shared(std::move(asset)) {}
    Asset(const Asset&) = default;
    Asset(Asset&&) noexcept = default;
    ~Asset() = default;

    /// Handing a holder the asset it already has leaves the shared count alone: a frame writes many sprites
    /// and materials that have not changed, and each count is a write to memory that is otherwise untouched.
    Asset& operator=(const Asset& other) {
        if (!IsSameAs(other)) shared = other.shared;
        return *this;
    }
    Asset& operator=(Asset&& other) noexcept {
        if (!IsSameAs(other)) shared = std::move(other.shared);
        return *this;
    }
    template <class Derived>
        requires(!std::same_as<Derived, T> && std::convertible_to<Derived*, T*>)
    Asset(const Asset<Derived>& other) : shared(other.Shared()) {}

    T* Get() const { return shared.get(); }
    const std::shared_ptr<T>& Shared() const { return shared; }

    T& operator*() const {
        if (!shared) FailEmptyReference(__PRETTY_FUNCTION__);
        return *shared;
    }
    T* operator->() const { return &**this; }
    explicit operator bool() const { return shared != nullptr; }
    bool operator==(const Asset&) const = default;

private:
    bool IsSameAs(const Asset& other) const {
        return shared == other.shared && !shared.owner_before(other.shared) &&
               !other.shared.owner_before(shared);
    }

    std::shared_ptr<T> shared;
};

template <class T, class... Args>
Asset<T> MakeAsset(Args&&... args) {
    return std::make_shared<T>(std::forward<Args>(args)...);
}

}  // namespace headlong
