/*
 * Provides two containers whose indexing throws a fault when the index is out of range. Array
 * checks against its current size through CheckedIndex, FixedArray against N through Checked, and
 * both pass a bad index to FailIndex, which does not return. Iterators and the inherited vector
 * methods such as front() go unchecked.
 */
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include "engine/base/fault.hpp"

namespace headlong {

inline std::size_t CheckedIndex(std::ptrdiff_t index, std::size_t count) {
    // The cast turns a negative index into a huge one, so a single comparison guards both ends:
    // with a count of 3, both -1 and 3 fail.
    if (static_cast<std::size_t>(index) >= count) FailIndex(index, count);
    return static_cast<std::size_t>(index);
}

/// A vector whose indexing is checked, for anything whose length or index comes from content or a save.
template <class T>
class Array : public std::vector<T> {
    using Base = std::vector<T>;

public:
    using Base::Base;

    // decltype(auto) passes on exactly what the vector returns, so an Array<bool> gives the
    // vector's proxy object.
    decltype(auto) operator[](std::ptrdiff_t i) { return Base::operator[](CheckedIndex(i, this->size())); }
    decltype(auto) operator[](std::ptrdiff_t i) const {
        return Base::operator[](CheckedIndex(i, this->size()));
    }

    int Count() const { return static_cast<int>(this->size()); }
    bool HasIndex(int index) const { return index >= 0 && index < Count(); }
    bool Contains(const T& value) const { return std::ranges::find(*this, value) != this->end(); }
};

/// An array of fixed length whose indexing is checked.
template <class T, int N>
struct FixedArray {
    T items[N]{};

    constexpr T& operator[](std::ptrdiff_t index) { return items[Checked(index)]; }
    constexpr const T& operator[](std::ptrdiff_t index) const { return items[Checked(index)]; }
    bool operator==(const FixedArray&) const = default;

    static constexpr int Count() { return N; }
    static constexpr bool HasIndex(int index) { return index >= 0 && index < N; }
    constexpr void Fill(const T& value) { std::ranges::fill(items, value); }

    constexpr T* begin() { return items; }
    constexpr T* end() { return items + N; }
    constexpr const T* begin() const { return items; }
    constexpr const T* end() const { return items + N; }

private:
    // In a constant expression a bad index stops compilation, because FailIndex is not constexpr;
    // at run time it throws.
    static constexpr std::ptrdiff_t Checked(std::ptrdiff_t index) {
        if (index < 0 || index >= N) FailIndex(index, N);
        return index;
    }
};

}  // namespace headlong
