#pragma once

#include <cstddef>

namespace headlong {

/// Counts this thread's calls of `operator new` from the moment it is made.
class AllocationCounter {
public:
    AllocationCounter();

    size_t Count() const;

private:
    size_t before;
};

}  // namespace headlong
