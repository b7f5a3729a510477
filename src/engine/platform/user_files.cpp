#include "engine/platform/user_files.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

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
    // Every name below the data folder is opened without following a link, which the system reports as a
    // loop of links.
    if (error == ELOOP)
        throw Error(fmt::format("{}: is a link, which the game does not follow", path.string()));
    throw Error(fmt::format("{}: {}", path.string(), std::strerror(error)));
}

/// An open file or folder, closed with it.
class Descriptor {
public:
    explicit Descriptor(int opened) : descriptor(opened) {}
    Descriptor(Descriptor&& other) noexcept : descriptor(std::exchange(other.descriptor, -1)) {}
    ~Descriptor() {
        if (descriptor >= 0) close(descriptor);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    Descriptor& operator=(Descriptor&& other) noexcept {
        std::swap(descriptor, other.descriptor);
        return *this;
    }
    int Get() const { return descriptor; }
    bool IsOpen() const { return descriptor >= 0; }
    int Release() { return std::exchange(descriptor, -1); }

private:
    int descriptor;
};

class File {
public:
    File(int folder, const fs::path& filePath, int flags)
        : path(filePath),
          descriptor(openat(folder, filePath.filename().c_str(), flags | O_CLOEXEC | O_NOFOLLOW, 0644)) {
        if (descriptor.Get() < 0) FailOn(path, errno);
    }

    void WriteAll(std::string_view bytes) const {
        while (!bytes.empty()) {
            const ssize_t count = write(descriptor.Get(), bytes.data(), bytes.size());
            if (count < 0 && errno != EINTR) FailOn(path, errno);
            if (count > 0) bytes.remove_prefix(count);
        }
    }

    void Sync() const { SyncDescriptor(descriptor.Get(), path); }

    /// A file system that cannot sync says so with EINVAL.
    static void SyncDescriptor(int descriptor, const fs::path& path) {
        if (fsync(descriptor) != 0 && errno != EINVAL) FailOn(path, errno);
    }

private:
    fs::path path;
    Descriptor descriptor;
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
/// into it survives a crash of the system. Used for the data folder itself, which may be a link.
void MakeFolders(const fs::path& folder) {
    std::error_code error;
    if (folder.empty() || fs::is_directory(folder, error)) return;
    MakeFolders(folder.parent_path());
    if (!fs::create_directory(folder, error)) {
        // The reason that the folder could not be made, not the absence that follows from it.
        std::error_code ignored;
        if (error) FailOn(folder, error.value());
        if (!fs::is_directory(folder, ignored)) FailOn(folder, ENOTDIR);
    }
    const fs::path parent = folder.has_parent_path() ? folder.parent_path() : ".";
    const Descriptor opened(open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (opened.Get() < 0) FailOn(parent, errno);
    File::SyncDescriptor(opened.Get(), parent);
}

/// The folder `relative` inside the data folder, reached one name at a time so that no link below the data
/// folder is followed, whatever it names. With `make`, what is missing is made, each new folder recorded in
/// its parent; without, a folder that is missing gives one that is not open.
Descriptor OpenFolder(const fs::path& relative, bool make) {
    const fs::path top = Folder();
    if (make) MakeFolders(top);
    Descriptor folder(open(top.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.Get() < 0 && errno == ENOENT && !make) return folder;
    if (folder.Get() < 0) FailOn(top, errno);
    fs::path reached = top;
    for (const fs::path& part : relative) {
        if (part == ".") continue;
        reached /= part;
        constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
        int inner = openat(folder.Get(), part.c_str(), kFolderFlags);
        if (inner < 0 && errno == ENOENT && make) {
            if (mkdirat(folder.Get(), part.c_str(), 0755) != 0 && errno != EEXIST) FailOn(reached, errno);
            File::SyncDescriptor(folder.Get(), reached.parent_path());
            inner = openat(folder.Get(), part.c_str(), kFolderFlags);
        }
        // However the system reports a link here, it is named as one; anything else that is no folder, as
        // such.
        if (inner < 0 && errno == ENOTDIR) {
            struct stat status {};
            if (fstatat(folder.Get(), part.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 &&
                S_ISLNK(status.st_mode))
                errno = ELOOP;
            else
                errno = ENOTDIR;
        }
        if (inner < 0 && errno == ENOENT && !make) return Descriptor(-1);
        if (inner < 0) FailOn(reached, errno);
        folder = Descriptor(inner);
    }
    return folder;
}

/// The folder that holds `name`, and its path.
std::pair<Descriptor, fs::path> FolderOf(std::string_view name, bool make) {
    const fs::path path = PathOf(name);
    const fs::path relative = fs::path(name).lexically_normal();
    return {OpenFolder(relative.parent_path(), make), path};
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
    try {
        const auto [folder, path] = FolderOf(name, false);
        struct stat status {};
        return folder.IsOpen() &&
               fstatat(folder.Get(), path.filename().c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0;
    } catch (const Error&) {
        return false;
    }
}

std::string ReadBytes(std::string_view name, std::size_t largest) {
    const auto [folder, path] = FolderOf(name, false);
    if (!folder.IsOpen()) FailOn(path, ENOENT);
    // Not blocking, so that opening a pipe with no writer returns at once, to be refused as no regular file.
    const int file = openat(folder.Get(), path.filename().c_str(),
                            O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW);
    if (file < 0) FailOn(path, errno);
    return ReadOpenedFile(file, path, largest);
}

std::string ReadText(std::string_view name) {
    const std::string bytes = ReadBytes(name);
    if (bytes.starts_with("\xff\xfe") || bytes.starts_with("\xfe\xff")) {
        return FromUtf16(std::string_view(bytes).substr(2), bytes[0] == '\xfe');
    }
    return bytes.substr(bytes.starts_with("\xef\xbb\xbf") ? 3 : 0);
}

void Write(std::string_view name, std::string_view bytes) {
    const auto [folder, path] = FolderOf(name, true);
    const fs::path draft = fmt::format("{}{}", path.string(), kDraftEnding);
    const int at = folder.Get();
    // Whatever stands at the draft's name is a leftover, or was put there: a link would make the write land
    // where it points, and a pipe would hold it up for good. It goes, and the draft is made new.
    if (unlinkat(at, draft.filename().c_str(), 0) != 0 && errno != ENOENT) FailOn(draft, errno);
    try {
        const File file(at, draft, O_WRONLY | O_CREAT | O_EXCL);
        Reached("opened");
        file.WriteAll(bytes);
        Reached("written");
        file.Sync();
        Reached("synced");
        if (renameat(at, draft.filename().c_str(), at, path.filename().c_str()) != 0) FailOn(path, errno);
        Reached("renamed");
    } catch (const Error&) {
        unlinkat(at, draft.filename().c_str(), 0);
        throw;
    }
    // The new file is in place and reads back; only its survival of a crash of the system is in doubt.
    try {
        File::SyncDescriptor(at, path.parent_path());
    } catch (const Error& failure) {
        log::Warning("{} was written, but its folder could not be synced: {}", path.string(), failure.what());
    }
    Reached("folder synced");
}

void Delete(std::string_view name) {
    const auto [folder, path] = FolderOf(name, false);
    if (!folder.IsOpen()) return;
    if (unlinkat(folder.Get(), path.filename().c_str(), 0) != 0 && errno != ENOENT) FailOn(path, errno);
}

void Rename(std::string_view name, std::string_view newName) {
    const auto [from, fromPath] = FolderOf(name, false);
    const auto [to, toPath] = FolderOf(newName, false);
    if (!from.IsOpen() || !to.IsOpen()) FailOn(from.IsOpen() ? toPath : fromPath, ENOENT);
    if (renameat(from.Get(), fromPath.filename().c_str(), to.Get(), toPath.filename().c_str()) != 0)
        FailOn(fromPath, errno);
}

std::vector<std::string> List(std::string_view folder) {
    std::vector<std::string> names;
    PathOf(folder);
    Descriptor opened(-1);
    try {
        opened = OpenFolder(fs::path(folder).lexically_normal(), false);
    } catch (const Error&) {
        return names;
    }
    DIR* entries = opened.IsOpen() ? fdopendir(opened.Get()) : nullptr;
    if (!entries) return names;
    opened.Release();
    while (const dirent* entry = readdir(entries)) {
        const std::string fileName = entry->d_name;
        struct stat status {};
        if (fstatat(dirfd(entries), entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(status.st_mode) && !fileName.ends_with(kDraftEnding))
            names.push_back(fileName);
    }
    closedir(entries);
    std::ranges::sort(names);
    return names;
}

void WatchWriteSteps(std::function<void(std::string_view step)> watcher) {
    stepWatcher = std::move(watcher);
}

}  // namespace headlong::UserFiles
