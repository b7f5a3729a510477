#pragma once

#include <cstdint>
#include <string_view>

/// Hands back what the process holds but has no use for at the moment.
namespace headlong::ProcessMemory {

/// Gives the heap's free pages back to the system.
void ReturnFreedHeap();

/// Lets go of the resident pages of machine code of every loaded library whose file name holds `library`.
/// They are unchanged copies of the file, so the system maps them back from its file cache as soon as that
/// code runs again. Returns how many bytes of such code are mapped.
std::int64_t ReleaseCode(std::string_view library);

/// How many bytes of machine code of the libraries whose file name holds `library` are resident.
std::int64_t ResidentCode(std::string_view library);

}  // namespace headlong::ProcessMemory
