/*
 * Reads a whole regular file into a string, or throws a FileError. ReadRegularFile only opens the
 * file; ReadOpenedFile then owns the descriptor, checks what it refers to before reading, and
 * holds to the size limit both before and during the read.
 */
#include "engine/platform/file_reading.hpp"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace headlong {
namespace {

[[noreturn]] void FailOn(const std::filesystem::path& path, std::string_view reason) {
    throw FileError(fmt::format("{}: {}", path.string(), reason));
}

class Descriptor {
public:
    explicit Descriptor(int opened) : descriptor(opened) {}
    ~Descriptor() {
        if (descriptor >= 0) close(descriptor);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    operator int() const { return descriptor; }

private:
    int descriptor;
};

}  // namespace

std::string ReadRegularFile(const std::filesystem::path& path, std::size_t largest) {
    // Not blocking, so that opening a pipe with no writer returns at once, to be refused below.
    return ReadOpenedFile(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY), path, largest);
}

std::string ReadOpenedFile(int descriptor, const std::filesystem::path& path, std::size_t largest) {
    // Takes ownership before the first check, so that each throw below closes the file.
    const Descriptor file(descriptor);
    if (file < 0) FailOn(path, std::strerror(errno));
    struct stat status {};
    if (fstat(file, &status) != 0) FailOn(path, std::strerror(errno));
    if (S_ISDIR(status.st_mode)) FailOn(path, "is a folder");
    if (!S_ISREG(status.st_mode)) FailOn(path, "is not a regular file");
    if (static_cast<std::size_t>(status.st_size) > largest)
        FailOn(path, fmt::format("is too large ({} bytes, at most {})", status.st_size, largest));

    std::string bytes;
    // Only a hint: the loop reads until the end of the file, whatever size was reported.
    bytes.reserve(static_cast<std::size_t>(status.st_size));
    char buffer[1 << 16];
    for (;;) {
        const ssize_t count = read(file, buffer, sizeof buffer);
        if (count == 0) break;
        if (count < 0) {
            // A signal interrupted the read before it got any data, so it is simply tried again.
            if (errno == EINTR) continue;
            FailOn(path, std::strerror(errno));
        }
        bytes.append(buffer, static_cast<std::size_t>(count));
        // The size checked above may be out of date if the file is growing. This stops it within
        // one buffer of the limit.
        if (bytes.size() > largest) FailOn(path, fmt::format("is too large (more than {} bytes)", largest));
    }
    return bytes;
}

}  // namespace headlong
