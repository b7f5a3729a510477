#pragma once

#include <string>
#include <string_view>

namespace headlong {

/// An interned text. Making one is a table lookup, so keep it in a constant; comparing two is free.
class Tag {
public:
    constexpr Tag() = default;
    explicit Tag(std::string_view name);

    std::string_view Name() const { return text ? std::string_view(*text) : std::string_view(); }
    bool operator==(const Tag&) const = default;

private:
    const std::string* text = nullptr;
};

}  // namespace headlong
