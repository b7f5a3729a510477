/*
 * Turns the command line into an Options value. Parse binds the options to members together with
 * checks that CLI11 runs as it parses, so a folder that cannot be written to is refused here. The
 * seed alone is first taken as text, and is converted once the parsing has succeeded. Help and
 * version requests print their answer and yield no options, while mistakes fail with a pointer to
 * the help.
 */
#include "app/options.hpp"

#include <fmt/format.h>
#include <linux/magic.h>
#include <sys/statfs.h>
#include <sys/statvfs.h>
#include <CLI/CLI.hpp>

#include <charconv>
#include <filesystem>

#include "engine/base/fault.hpp"
#include "engine/platform/display.hpp"

namespace headlong {
namespace {

/// CLI11 takes "-1" as the largest seed, and a seed past the largest as another one, without a word.
std::uint64_t SeedFrom(std::string_view text) {
    std::uint64_t seed = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seed);
    // from_chars stops at the first character that is no digit: '12x' gives 12 with `end` short of
    // the text, which only the last test catches. '-1' and a number past the maximum set `error`
    // instead.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        Fail(fmt::format("--seed: expected a whole number from 0 to {}, not '{}' (see --help)",
                         std::numeric_limits<std::uint64_t>::max(), text));
    }
    return seed;
}

// CLI11 takes an empty answer as acceptance, and any other as the reason for refusal.
std::string NotEmpty(const std::string& value) {
    return value.empty() ? "cannot be empty" : "";
}

/// Whether the folder belongs to one of the kernel's own file systems, which show its state as files and take
/// no new ones, whatever the permissions say.
bool IsTheSystemsOwn(const std::filesystem::path& folder) {
    struct statfs system {};
    if (statfs(folder.c_str(), &system) != 0) return false;
    constexpr long kCgroup2 = 0x63677270;
    constexpr long kBpf = 0xcafe4a11;
    for (const long kind : {long{PROC_SUPER_MAGIC}, long{SYSFS_MAGIC}, long{DEVPTS_SUPER_MAGIC},
                            long{CGROUP_SUPER_MAGIC}, kCgroup2, long{DEBUGFS_MAGIC}, long{SECURITYFS_MAGIC},
                            long{TRACEFS_MAGIC}, kBpf, long{PSTOREFS_MAGIC}, long{EFIVARFS_MAGIC}}) {
        if (static_cast<long>(system.f_type) == kind) return true;
    }
    return false;
}

/// A folder, or a path at which one can be made, where files can be written: the nearest part of it that is
/// there is a folder of an ordinary file system that is not read-only.
std::string FolderOrNothing(const std::string& path) {
    namespace fs = std::filesystem;
    if (path.empty()) return "cannot be empty";
    std::error_code error;
    fs::path there = fs::absolute(path, error);
    // Climbs to the nearest part that exists: with only /data there, /data/a/b ends at /data.
    // symlink_status does not follow links, so a dangling link stops the climb and is then refused
    // as no folder. The root has no relative path, which ends the loop.
    while (there.has_relative_path() && !fs::exists(fs::symlink_status(there, error)))
        there = there.parent_path();
    if (!fs::is_directory(there, error)) return fmt::format("{} is not a folder", there.string());
    struct statvfs volume {};
    if (IsTheSystemsOwn(there) || (statvfs(there.c_str(), &volume) == 0 && (volume.f_flag & ST_RDONLY)))
        return fmt::format("{} cannot hold files", there.string());
    return "";
}

}  // namespace

std::optional<Options> Options::Parse(int argc, char** argv) {
    // CLI11 writes through references to these locals, so both must outlive the call to parse.
    Options options;
    std::optional<std::string> seed;
    CLI::App app("Headlong, a fast action platformer.", "headlong");
    app.set_version_flag("--version", "Headlong " + std::string(Program::Version()));
    // An empty name is refused because Run reads an empty scene as the option not being given.
    app.add_option("--scene", options.scene, "Start in this scene, in demo mode, so that no slot is written")
        ->check(NotEmpty);
    app.add_option("--character", options.character, "Start as this hero, in demo mode")
        ->check(CLI::Range(0, 4));
    app.add_option("--data-dir", options.dataFolder,
                   "Keep saves, settings, bindings and album in this folder")
        ->check(FolderOrNothing);
    app.add_option("--content", options.content, "Use this content folder")->check(NotEmpty);
    app.add_flag("--headless", options.headless, "No window, no sound and no waiting");
    app.add_option(
        "--record-audio", options.recordAudio,
        "Write what would be heard to this WAV file in place of playing it, the same on any machine");
    app.add_option("--frames", options.frames, "Stop after this many frames")
        ->check(CLI::Range(1, 2'000'000'000));
    app.add_option("--fps", options.fps, "Make every frame exactly 1/N s long")->check(CLI::Range(15, 1000));
    app.add_option("--seed", seed, "Seed the random source");
    app.add_option("--input", options.input,
                   "Press keys from this file: lines of 'FRAME down KEY' or 'FRAME up KEY'");
    app.add_option("--screenshot", options.screenshot, "Write the last frame to this PNG file");
    app.add_option("--trace", options.trace, "Write a line of JSON for each frame to this file");
    app.add_flag("--stats", options.stats, "Print a line of JSON with timings at the end");
    app.add_flag("--strict", options.strict,
                 "End with a failure at the first error in an object or in content");
    app.add_flag("--check-content", options.checkContent, "Load all content and report every mistake");
    app.add_flag("--list-scenes", options.listScenes, "Print the name of each scene");
    try {
        app.parse(argc, argv);
    } catch (const CLI::Success& request) {
        // CLI11 throws for --help and --version too, and exit prints the text asked for. Success
        // derives from ParseError, so this handler must come first, or a request for help would
        // end as a mistake.
        app.exit(request);
        return std::nullopt;
    } catch (const CLI::ParseError& mistake) {
        Fail(std::string(mistake.what()) + " (see --help)");
    }
    if (seed) options.seed = SeedFrom(*seed);
    return options;
}

}  // namespace headlong
