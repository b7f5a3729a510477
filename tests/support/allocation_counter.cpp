/*
 * Replaces the global new and delete so that tests can count the allocations made by one thread
 * and the bytes currently held through new by the whole process.
 */
#include "support/allocation_counter.hpp"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// Kept per thread, so a counter must be made and read on the same thread.
thread_local size_t allocations = 0;
std::atomic<std::int64_t> liveBytes = 0;

void* Allocate(size_t size) noexcept {
    ++allocations;
    // malloc(0) may return null, which new would take for failure, so an empty request asks for
    // one byte.
    void* memory = std::malloc(size == 0 ? 1 : size);
    // The usable size is added, not the requested one, because Free can get the same number again
    // from the pointer alone.
    if (memory) liveBytes += static_cast<std::int64_t>(malloc_usable_size(memory));
    return memory;
}

void Free(void* memory) noexcept {
    if (memory) liveBytes -= static_cast<std::int64_t>(malloc_usable_size(memory));
    std::free(memory);
}

}  // namespace

// Every unaligned form is replaced, or the address sanitizer would pair its own with one of these.
void* operator new(size_t size) {
    if (void* memory = Allocate(size)) return memory;
    throw std::bad_alloc();
}
void* operator new[](size_t size) {
    return operator new(size);
}
void* operator new(size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size);
}
void* operator new[](size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size);
}
void operator delete(void* memory) noexcept {
    Free(memory);
}
void operator delete[](void* memory) noexcept {
    Free(memory);
}
void operator delete(void* memory, size_t) noexcept {
    Free(memory);
}
void operator delete[](void* memory, size_t) noexcept {
    Free(memory);
}

namespace headlong {

AllocationCounter::AllocationCounter() : before(allocations) {}

size_t AllocationCounter::Count() const {
    return allocations - before;
}

std::int64_t AllocationCounter::LiveBytes() {
    return liveBytes;
}

}  // namespace headlong
