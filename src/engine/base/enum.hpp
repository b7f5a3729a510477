#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "engine/base/macros.hpp"

namespace headlong {

struct Enumerator {
    std::string_view name;
    std::int64_t value;
};

template <class E>
concept DescribedEnum = requires(E value) {
    EnumeratorsOf(value);
};

/// Empty for a value that has no name.
template <DescribedEnum E>
std::string_view NameOf(E value) {
    for (const Enumerator& enumerator : EnumeratorsOf(value)) {
        if (enumerator.value == static_cast<std::int64_t>(value)) return enumerator.name;
    }
    return {};
}

}  // namespace headlong

/// Lets content name the values of an enumeration. It stands after the enumeration, at namespace scope:
///     DESCRIBE_ENUM(HXDirection, FACING_LEFT, FACING_RIGHT)
#define DESCRIBE_ENUM(Enum, ...)                                                          \
    [[maybe_unused]] inline std::span<const ::headlong::Enumerator> EnumeratorsOf(Enum) { \
        using Described = Enum;                                                           \
        static constexpr ::headlong::Enumerator kAll[] = {                                \
            HEADLONG_FOR_EACH(HEADLONG_ENUMERATOR, __VA_ARGS__)};                         \
        return kAll;                                                                      \
    }

#define HEADLONG_ENUMERATOR(name) {#name, static_cast<std::int64_t>(Described::name)},
