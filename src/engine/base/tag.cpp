/*
 * Interns names in a set whose elements never move, so equal names share one pointer.
 */
#include "engine/base/tag.hpp"

#include <set>

namespace headlong {

Tag::Tag(std::string_view name) {
    static std::set<std::string, std::less<>> interned;
    // Leaves the pointer null, so an empty name equals a default Tag.
    if (name.empty()) return;
    const auto known = interned.find(name);
    text = &*(known != interned.end() ? known : interned.emplace(name).first);
}

}  // namespace headlong
