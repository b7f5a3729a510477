#pragma once

#include <type_traits>

#include "engine/base/array.hpp"

namespace headlong {

template <class Row, int kRows>
constexpr Row RowOr(const Row (&table)[kRows], int index, std::type_identity_t<Row> fallback = {}) {
    return index >= 0 && index < kRows ? table[index] : fallback;
}

/// How many of the entries from `first` to `last`, both included, are above `floor`.
template <class T>
int CountAbove(const Array<T>& entries, int floor, int first, int last) {
    int count = 0;
    for (int i = first; i <= last; ++i) count += static_cast<int>(entries[i]) > floor;
    return count;
}

template <class T>
int CountAbove(const Array<T>& entries, int floor) {
    return CountAbove(entries, floor, 0, entries.Count() - 1);
}

}  // namespace headlong
