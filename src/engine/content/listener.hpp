#pragma once

#include <string>

#include "engine/base/ref.hpp"
#include "engine/content/value_types.hpp"

namespace headlong {

/// A call that content binds to a field: `{target: Bridge, call: Activate, args: [2]}`.
/// It goes to every component of the target that describes an event of that name.
struct Listener {
    Ref<Object> target;
    std::string method;
    Node arguments;

    /// Does nothing when no call is bound, or its target is gone.
    void Call() const;
};

template <>
struct TypeFor<Listener> final : PlainType<Listener, TypeFor<Listener>> {
    void Read(void* value, const Node& node, Object* holder) const override;
    void Copy(void* to, const void* from, const CopyMap* copies) const override;
};

}  // namespace headlong
