#include "engine/platform/process_memory.hpp"

#include <malloc.h>
#include <sys/mman.h>

#include <charconv>
#include <fstream>
#include <string>

namespace headlong::ProcessMemory {
namespace {

/// One line of the process's map of its memory: "start-end permissions offset device inode file".
struct Mapping {
    std::uintptr_t start = 0;
    std::uintptr_t end = 0;
    bool isCode = false;
    std::string_view file;

    static Mapping Read(std::string_view line) {
        Mapping mapping;
        const char* cursor = line.data();
        const char* const last = line.data() + line.size();
        cursor = std::from_chars(cursor, last, mapping.start, 16).ptr;
        if (cursor == last || *cursor != '-') return {};
        cursor = std::from_chars(cursor + 1, last, mapping.end, 16).ptr;
        const std::string_view rest(cursor, static_cast<size_t>(last - cursor));
        // Only code that is never written to: a private page that was written holds what the file does not.
        mapping.isCode = rest.starts_with(" r-xp ");
        const size_t file = rest.find('/');
        if (file != std::string_view::npos) mapping.file = rest.substr(file);
        return mapping;
    }

    bool IsCodeOf(std::string_view library) const {
        const size_t slash = file.rfind('/');
        return isCode && end > start && slash != std::string_view::npos &&
               file.substr(slash + 1).find(library) != std::string_view::npos;
    }
};

template <class Visit>
void ForEachMapping(const char* table, Visit visit) {
    std::ifstream maps(table);
    std::string line;
    while (std::getline(maps, line)) visit(line);
}

}  // namespace

void ReturnFreedHeap() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

std::int64_t ReleaseCode(std::string_view library) {
    std::int64_t mapped = 0;
    ForEachMapping("/proc/self/maps", [&](std::string_view line) {
        const Mapping mapping = Mapping::Read(line);
        if (!mapping.IsCodeOf(library)) return;
        const std::uintptr_t size = mapping.end - mapping.start;
        if (madvise(reinterpret_cast<void*>(mapping.start), size, MADV_DONTNEED) == 0)
            mapped += static_cast<std::int64_t>(size);
    });
    return mapped;
}

std::int64_t ResidentCode(std::string_view library) {
    std::int64_t resident = 0;
    bool counting = false;
    ForEachMapping("/proc/self/smaps", [&](std::string_view line) {
        const Mapping mapping = Mapping::Read(line);
        if (mapping.end > mapping.start) {
            counting = mapping.IsCodeOf(library);
        } else if (counting && line.starts_with("Rss:")) {
            std::int64_t kilobytes = 0;
            const size_t digits = line.find_first_of("0123456789");
            if (digits != std::string_view::npos)
                std::from_chars(line.data() + digits, line.data() + line.size(), kilobytes);
            resident += kilobytes * 1024;
        }
    });
    return resident;
}

}  // namespace headlong::ProcessMemory
