#pragma once

#include <cstdint>
#include <iterator>
#include <utility>

/// The game's one random source. The same seed gives the same numbers on every platform.
/// C++ leaves the order of a call's arguments open, so draw twice only in braces or in two statements.
namespace headlong::Random {

void Seed(std::uint64_t seed);

/// Both ends are included, in either order.
float Float(float from, float to);

/// `top` is excluded. An empty range gives `bottom`.
int Int(int bottom, int top);

/// Swaps each entry with itself or a later one.
template <class Range>
void Shuffle(Range& range) {
    const auto first = std::begin(range);
    const int count = static_cast<int>(std::end(range) - first);
    for (int i = 0; i < count; ++i) std::swap(first[i], first[Int(i, count)]);
}

/// Any entry, or an empty value when there are none.
template <class Range>
auto Pick(const Range& range) -> std::remove_cvref_t<decltype(*std::begin(range))> {
    const int count = static_cast<int>(std::end(range) - std::begin(range));
    if (count == 0) return {};
    return std::begin(range)[Int(0, count)];
}

}  // namespace headlong::Random
