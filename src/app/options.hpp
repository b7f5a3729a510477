#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace headlong {

/// What the command line asks for; `--help` explains each.
struct Options {
    std::string scene;
    std::optional<int> character;
    std::filesystem::path dataFolder;
    std::filesystem::path content;
    std::filesystem::path input;
    std::filesystem::path screenshot;
    std::filesystem::path trace;
    std::filesystem::path recordAudio;
    std::optional<std::int64_t> frames;
    std::optional<int> fps;
    std::optional<std::uint64_t> seed;
    bool headless = false;
    bool stats = false;
    bool strict = false;
    bool checkContent = false;
    bool listScenes = false;

    /// Empty when there is nothing more to do, as after `--help`. Fails for a bad option.
    static std::optional<Options> Parse(int argc, char** argv);
};

}  // namespace headlong
