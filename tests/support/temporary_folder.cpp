/*
 * Keeps files for a test in a uniquely named folder under the system's temporary directory,
 * reached by names relative to it, and deletes the whole tree at destruction.
 */
#include "support/temporary_folder.hpp"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace headlong {

TemporaryFolder::TemporaryFolder() {
    std::string pattern = std::filesystem::temp_directory_path() / "headlong-XXXXXX";
    // mkdtemp overwrites the six X's in place, so `pattern` holds the real name only after this
    // call.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
    path = pattern;
}

TemporaryFolder::~TemporaryFolder() {
    // With an error code, a failed removal doesn't throw out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

std::filesystem::path TemporaryFolder::Write(std::string_view name, std::string_view bytes) const {
    std::filesystem::create_directories((path / name).parent_path());
    std::ofstream(path / name, std::ios::binary) << bytes;
    return path / name;
}

std::string TemporaryFolder::Read(std::string_view name) const {
    std::ostringstream bytes;
    bytes << std::ifstream(path / name, std::ios::binary).rdbuf();
    return bytes.str();
}

}  // namespace headlong
