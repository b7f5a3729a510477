#include "app/output_file.hpp"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

#include "engine/base/fault.hpp"

namespace headlong {
namespace {

using namespace std::chrono_literals;

constexpr auto kReaderWait = 2s;  ///< For a reader that starts beside the game.
constexpr auto kReaderRetry = 20ms;

bool IsPipe(const std::filesystem::path& file) {
    struct stat found {};
    return stat(file.c_str(), &found) == 0 && S_ISFIFO(found.st_mode);
}

/// A writing end of a pipe, opened without waiting, once a program reads from it.
struct PipeEnd {
    int fd = -1;          ///< None after any other failure, which the stream's own opening then reports.
    bool unread = false;  ///< Nothing read from it in time.
};

PipeEnd AwaitReader(const std::filesystem::path& file) {
    const auto giveUp = std::chrono::steady_clock::now() + kReaderWait;
    for (;;) {
        const int fd = open(file.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0 || errno != ENXIO) return {.fd = fd};
        if (std::chrono::steady_clock::now() >= giveUp) return {.unread = true};
        std::this_thread::sleep_for(kReaderRetry);
    }
}

}  // namespace

void OpenForWriting(std::ofstream& stream, const std::filesystem::path& file, std::string_view option,
                    std::ios::openmode mode) {
    if (!IsPipe(file)) return stream.open(file, mode);
    const PipeEnd held = AwaitReader(file);
    if (held.unread) Fail(fmt::format("{} {}: nothing reads from this pipe", option, file.string()));
    // The end found is held while the stream opens its own, so that the reader meets no end of the writing
    // in between.
    stream.open(file, mode);
    if (held.fd >= 0) close(held.fd);
}

}  // namespace headlong
