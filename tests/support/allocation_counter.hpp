#pragma once

#include <cstddef>
#include <cstdint>

namespace headlong {

/// Counts this thread's calls of `operator new` from the moment it is made.
class AllocationCounter {
public:
    AllocationCounter();

    size_t Count() const;

    /// What `operator new` has handed out, on every thread, and not yet had back. Memory that C libraries
    /// take with `malloc` is not counted.
    static std::int64_t LiveBytes();

private:
    size_t before;
};

}  // namespace headlong
