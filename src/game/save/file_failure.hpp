#pragma once

#include <fmt/format.h>

#include <exception>
#include <source_location>
#include <stdexcept>
#include <type_traits>

#include "engine/base/log.hpp"
#include "engine/content/value_type.hpp"
#include "engine/platform/user_files.hpp"
#include "game/save/player_data.hpp"

namespace headlong {

/// A file that was read whole but holds no sense, as opposed to one that could not be read or written.
class DamagedFile : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The player's files besides the game itself (`SlotData::unsavedProgress`) that could not be written since
/// the save strip last looked, so that the player is told.
struct UnsavedFiles {
    static inline bool photo = false;
    static inline bool settings = false;  ///< The settings or the bindings.
};

/// What `parse` makes of the text of one of the player's files. Whatever it refuses is thrown again as a
/// `DamagedFile` that names the file.
/// A parse that also takes a `SetRight` tells in one warning what it set right.
template <class Parse>
auto ParsedUserFile(std::string_view name, Parse parse) {
    const std::string text = UserFiles::ReadText(name);
    try {
        if constexpr (std::is_invocable_v<Parse, std::string_view, SetRight&>) {
            SetRight notes;
            auto parsed = parse(text, notes);
            if (!notes.Empty()) {
                log::Warning("{}: {}. The game goes on with these, and saves them so",
                             UserFiles::PathOf(name).string(), notes.ToString());
            }
            return parsed;
        } else {
            return parse(text);
        }
    } catch (const std::exception& problem) {
        throw DamagedFile(fmt::format("{}: {}", UserFiles::PathOf(name).string(), problem.what()));
    }
}

/// Runs a file operation, and returns whether it went through. `activity` is such as "saving global data".
template <class Operation>
bool LoggingFailure(std::string_view activity, Operation operation,
                    std::source_location caller = std::source_location::current()) {
    try {
        operation();
        return true;
    } catch (const std::exception& failure) {
        log::Error("An exception of type '{}' has been caught when {}!\nMessage: {}\nStack Trace: {}",
                   ReadableName(typeid(failure)), activity, failure.what(), caller.function_name());
        return false;
    }
}

}  // namespace headlong
