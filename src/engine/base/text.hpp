#pragma once

#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>

namespace headlong {

inline std::string_view Trimmed(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\r\n\v\f";
    const size_t first = text.find_first_not_of(kBlanks);
    return first == std::string_view::npos ? ""
                                           : text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

/// Removes `prefix` if the text starts with it, and returns whether it did.
inline bool TakePrefix(std::string_view& text, std::string_view prefix) {
    if (!text.starts_with(prefix)) return false;
    text.remove_prefix(prefix.size());
    return true;
}

/// A finite decimal number, with an optional sign and blanks around it; empty for anything else.
template <class T>
std::optional<T> ParseNumber(std::string_view text) {
    text = Trimmed(text);
    if (TakePrefix(text, "+") && text.starts_with('-')) return std::nullopt;
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

}  // namespace headlong
