#pragma once

#include <cstddef>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace headlong {

/// A file that cannot be read or written, with its path and the reason in the message.
class FileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// No file that the player or a test writes comes near this: a slot is some tens of kilobytes.
constexpr std::size_t kLargestReadFile = 16 << 20;

/// The whole of a regular file. A pipe, a device or a folder in its place is refused without waiting for it,
/// and so is a file beyond `largest` bytes, however it grows while it is read.
std::string ReadRegularFile(const std::filesystem::path& path, std::size_t largest = kLargestReadFile);
/// The same for a file already opened (not blocking), which is closed; `path` is for the messages.
std::string ReadOpenedFile(int descriptor, const std::filesystem::path& path,
                           std::size_t largest = kLargestReadFile);

}  // namespace headlong
