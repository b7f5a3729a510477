#pragma once

#include <cstdint>
#include <filesystem>
#include <map>

#include "engine/input/key_code.hpp"

namespace headlong {

/// Key presses from a file, a line each: `FRAME down KEY` or `FRAME up KEY`. Frames count from 0, and keys
/// are named as in the bindings file. Empty lines, and lines that start with #, are skipped.
class InputScript {
public:
    InputScript() = default;
    /// Fails with the file and line of the first mistake.
    explicit InputScript(const std::filesystem::path& file);

    void Feed(std::int64_t frame) const;

private:
    struct Press {
        KeyCode key;
        bool down;
    };

    std::multimap<std::int64_t, Press> presses;
};

}  // namespace headlong
