#include "engine/platform/process_memory.hpp"

#include <elf.h>
#include <link.h>
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <fstream>
#include <span>
#include <string>
#include <vector>

namespace headlong::ProcessMemory {
namespace {

/// Pages of a library's file that the program maps read-only.
struct Span {
    std::uintptr_t start = 0;
    std::uintptr_t end = 0;
};

/// A library that patches its own code as it loads has written pages of code, which the file does not hold.
bool WritesItsCode(const dl_phdr_info& library) {
    for (const ElfW(Phdr) & header : std::span(library.dlpi_phdr, library.dlpi_phnum)) {
        if (header.p_type != PT_DYNAMIC) continue;
        const auto* entry = reinterpret_cast<const ElfW(Dyn)*>(library.dlpi_addr + header.p_vaddr);
        for (; entry->d_tag != DT_NULL; ++entry) {
            if (entry->d_tag == DT_TEXTREL) return true;
            if (entry->d_tag == DT_FLAGS && (entry->d_un.d_val & DF_TEXTREL) != 0) return true;
        }
    }
    return false;
}

/// The segments that the loader never writes: what it relocates lies in writable ones, read-only only later.
std::vector<Span> UnwrittenSpans(std::string_view library) {
    struct Search {
        std::string_view library;
        std::uintptr_t page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
        std::vector<Span> found;
    } search{.library = library};
    if (library.empty()) return {};
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) {
            Search& search = *static_cast<Search*>(data);
            std::string_view name = info->dlpi_name ? info->dlpi_name : "";
            name.remove_prefix(name.rfind('/') + 1);
            if (name.find(search.library) == std::string_view::npos || WritesItsCode(*info)) return 0;
            for (const ElfW(Phdr) & header : std::span(info->dlpi_phdr, info->dlpi_phnum)) {
                if (header.p_type != PT_LOAD || (header.p_flags & PF_W) != 0) continue;
                // The loader maps each segment from the start of its first page to the end of its last.
                const std::uintptr_t first = info->dlpi_addr + header.p_vaddr;
                const std::uintptr_t start = first / search.page * search.page;
                const std::uintptr_t end =
                    (first + header.p_filesz + search.page - 1) / search.page * search.page;
                if (end > start) search.found.push_back({start, end});
            }
            return 0;
        },
        &search);
    return search.found;
}

}  // namespace

void ReturnFreedHeap() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

std::int64_t ReleaseUnwritten(std::string_view library) {
    std::int64_t mapped = 0;
    for (const Span& span : UnwrittenSpans(library)) {
        if (madvise(reinterpret_cast<void*>(span.start), span.end - span.start, MADV_DONTNEED) == 0)
            mapped += static_cast<std::int64_t>(span.end - span.start);
    }
    return mapped;
}

std::int64_t ResidentUnwritten(std::string_view library) {
    const std::vector<Span> spans = UnwrittenSpans(library);
    std::int64_t resident = 0;
    bool counting = false;
    std::ifstream table("/proc/self/smaps");
    std::string line;
    while (std::getline(table, line)) {
        // A mapping's first line starts "start-end"; the lines after it give its sizes.
        std::uintptr_t start = 0;
        std::uintptr_t end = 0;
        const char* const last = line.data() + line.size();
        const auto [dash, error] = std::from_chars(line.data(), last, start, 16);
        if (error == std::errc() && dash != last && *dash == '-' &&
            std::from_chars(dash + 1, last, end, 16).ec == std::errc()) {
            counting = std::ranges::any_of(
                spans, [&](const Span& span) { return start >= span.start && end <= span.end; });
        } else if (counting && line.starts_with("Rss:")) {
            std::int64_t kilobytes = 0;
            const size_t digits = line.find_first_of("0123456789");
            if (digits != std::string::npos) std::from_chars(line.data() + digits, last, kilobytes);
            resident += kilobytes * 1024;
        }
    }
    return resident;
}

}  // namespace headlong::ProcessMemory
