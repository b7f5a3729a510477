/*
 * Reads a whole script of key presses into a multimap keyed by frame, then feeds the input system
 * the presses filed under whichever frame it is asked for. A mistake in the file fails the
 * constructor.
 */
#include "app/input_script.hpp"

#include <fmt/format.h>

#include <sstream>

#include "engine/base/fault.hpp"
#include "engine/input/input.hpp"
#include "engine/platform/file_reading.hpp"
#include "game/input/key_code_conversions.hpp"

namespace headlong {

InputScript::InputScript(const std::filesystem::path& file) {
    std::istringstream lines;
    try {
        lines.str(ReadRegularFile(file));
    } catch (const FileError& failure) {
        Fail(fmt::format("cannot read the input file {}", failure.what()));
    }
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
        ++number;
        // On a line of nothing but blanks the search gives npos, and npos + 1 wraps to 0, so the
        // whole line is erased.
        line.erase(line.find_last_not_of(" \t\r") + 1);
        if (line.empty() || line.starts_with('#')) continue;

        std::istringstream words(line);
        std::int64_t frame = -1;
        std::string action;
        std::string name;
        if (!std::getline(words >> frame >> action >> std::ws, name) || frame < 0 ||
            (action != "down" && action != "up")) {
            Fail(fmt::format("{}:{}: expected 'FRAME down KEY' or 'FRAME up KEY'", file.string(), number));
        }
        const std::optional<KeyCode> key = KeyCodeConversions::Find(name);
        if (!key) Fail(fmt::format("{}:{}: unknown key '{}'", file.string(), number, name));
        presses.insert({frame, {*key, action == "down"}});
    }
}

void InputScript::Feed(std::int64_t frame) const {
    // A multimap keeps equal keys in the order of insertion, so presses of one frame are fed in
    // file order.
    for (auto [press, end] = presses.equal_range(frame); press != end; ++press) {
        Input::Feed::Key(press->second.key, press->second.down);
    }
}

}  // namespace headlong
