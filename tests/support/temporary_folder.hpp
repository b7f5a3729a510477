#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace headlong {

/// A new, empty folder, which goes with all that is in it.
class TemporaryFolder {
public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& Path() const { return path; }

    std::filesystem::path Write(std::string_view name, std::string_view bytes) const;
    /// Empty when there is no such file.
    std::string Read(std::string_view name) const;

private:
    std::filesystem::path path;
};

}  // namespace headlong
