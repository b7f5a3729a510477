#include "engine/platform/user_files.hpp"

#include <fcntl.h>
#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "engine/base/log.hpp"
#include "engine/base/startup.hpp"
#include "engine/base/utf8.hpp"

namespace headlong::UserFiles {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kDraftEnding = ".tmp";

fs::path chosenFolder;
std::function<void(std::string_view)> stepWatcher;
const OnStartup forgetWatcher([] { stepWatcher = nullptr; });

void Reached(std::string_view step) {
    if (stepWatcher) stepWatcher(step);
}

[[noreturn]] void FailOn(const fs::path& path, int error) {
    throw Error(fmt::format("{}: {}", path.string(), std::strerror(error)));
}

class File {
public:
    File(fs::path filePath, int flags)
        : path(std::move(filePath)), descriptor(open(path.c_str(), flags | O_CLOEXEC, 0644)) {
        if (descriptor < 0) FailOn(path, errno);
    }
    ~File() { close(descriptor); }
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    void WriteAll(std::string_view bytes) const {
        while (!bytes.empty()) {
            const ssize_t count = write(descriptor, bytes.data(), bytes.size());
            if (count < 0 && errno != EINTR) FailOn(path, errno);
            if (count > 0) bytes.remove_prefix(count);
        }
    }

    /// A file system that cannot sync says so with EINVAL.
    void Sync() const {
        if (fsync(descriptor) != 0 && errno != EINVAL) FailOn(path, errno);
    }

private:
    fs::path path;
    int descriptor;
};

std::string FromUtf16(std::string_view bytes, bool bigEndian) {
    const auto unitAt = [&](size_t i) -> char32_t {
        return static_cast<unsigned char>(bytes[i + !bigEndian]) << 8 |
               static_cast<unsigned char>(bytes[i + bigEndian]);
    };
    std::string text;
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        char32_t code = unitAt(i);
        if (code >> 10 == 0x36 && i + 3 < bytes.size())
            code = 0x10000 + ((code & 0x3ff) << 10 | (unitAt(i += 2) & 0x3ff));
        AppendUtf8(text, code);
    }
    return text;
}

/// Makes the folder and those above it that are missing, each recorded in its parent, so that a file written
/// into it survives a crash of the system.
void MakeFolders(const fs::path& folder) {
    std::error_code error;
    if (folder.empty() || fs::is_directory(folder, error)) return;
    MakeFolders(folder.parent_path());
    if (!fs::create_directory(folder, error) && !fs::is_directory(folder, error))
        FailOn(folder, error ? error.value() : ENOTDIR);
    File(folder.has_parent_path() ? folder.parent_path() : ".", O_RDONLY | O_DIRECTORY).Sync();
}

}  // namespace

fs::path Folder() {
    if (!chosenFolder.empty()) return chosenFolder;
    const char* data = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    return (data && *data == '/' ? fs::path(data) : fs::path(home ? home : ".") / ".local/share") /
           "headlong";
}

void SetFolder(fs::path folder) {
    chosenFolder = std::move(folder);
}

fs::path PathOf(std::string_view name) {
    const fs::path relative = fs::path(name).lexically_normal();
    if (relative.empty() || relative.is_absolute() || *relative.begin() == "..") FailOn(name, EACCES);
    return Folder() / relative;
}

bool Exists(std::string_view name) {
    std::error_code error;
    return fs::exists(PathOf(name), error);
}

std::string ReadBytes(std::string_view name) {
    return ReadRegularFile(PathOf(name));
}

std::string ReadText(std::string_view name) {
    const std::string bytes = ReadBytes(name);
    if (bytes.starts_with("\xff\xfe") || bytes.starts_with("\xfe\xff")) {
        return FromUtf16(std::string_view(bytes).substr(2), bytes[0] == '\xfe');
    }
    return bytes.substr(bytes.starts_with("\xef\xbb\xbf") ? 3 : 0);
}

void Write(std::string_view name, std::string_view bytes) {
    const fs::path path = PathOf(name);
    const fs::path draft = fmt::format("{}{}", path.string(), kDraftEnding);
    MakeFolders(path.parent_path());
    // Whatever stands at the draft's name is a leftover, or was put there: a link would make the write land
    // where it points, and a pipe would hold it up for good. It goes, and the draft is made new.
    if (unlink(draft.c_str()) != 0 && errno != ENOENT) FailOn(draft, errno);
    try {
        const File file(draft, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW);
        Reached("opened");
        file.WriteAll(bytes);
        Reached("written");
        file.Sync();
        Reached("synced");
        if (std::rename(draft.c_str(), path.c_str()) != 0) FailOn(path, errno);
        Reached("renamed");
    } catch (const Error&) {
        unlink(draft.c_str());
        throw;
    }
    // The new file is in place and reads back; only its survival of a crash of the system is in doubt.
    try {
        File(path.parent_path(), O_RDONLY | O_DIRECTORY).Sync();
    } catch (const Error& failure) {
        log::Warning("{} was written, but its folder could not be synced: {}", path.string(), failure.what());
    }
    Reached("folder synced");
}

void Delete(std::string_view name) {
    if (unlink(PathOf(name).c_str()) != 0 && errno != ENOENT) FailOn(PathOf(name), errno);
}

void Rename(std::string_view name, std::string_view newName) {
    const fs::path from = PathOf(name);
    if (std::rename(from.c_str(), PathOf(newName).c_str()) != 0) FailOn(from, errno);
}

std::vector<std::string> List(std::string_view folder) {
    std::vector<std::string> names;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(PathOf(folder), error)) {
        const std::string fileName = entry.path().filename().string();
        if (entry.is_regular_file(error) && !fileName.ends_with(kDraftEnding)) names.push_back(fileName);
    }
    std::ranges::sort(names);
    return names;
}

void WatchWriteSteps(std::function<void(std::string_view step)> watcher) {
    stepWatcher = std::move(watcher);
}

}  // namespace headlong::UserFiles
