#pragma once

#include <cstdint>
#include <string_view>

/// Hands back what the process holds but has no use for at the moment.
namespace headlong::ProcessMemory {

/// Gives the heap's free pages back to the system.
void ReturnFreedHeap();

/// Lets go of the resident pages that a loaded library whose file name holds `library` never writes: its
/// machine code and its constants. They are the file's own pages, so the system maps them back from its file
/// cache as soon as they are read again. Returns how many bytes of such pages the library maps.
std::int64_t ReleaseUnwritten(std::string_view library);

/// How many bytes of those pages are resident.
std::int64_t ResidentUnwritten(std::string_view library);

}  // namespace headlong::ProcessMemory
