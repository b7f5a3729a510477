#pragma once

#include <fmt/format.h>

#include <exception>
#include <source_location>
#include <stdexcept>

#include "engine/base/log.hpp"
#include "engine/content/value_type.hpp"
#include "engine/platform/user_files.hpp"

namespace headlong {

/// A file that was read whole but holds no sense, as opposed to one that could not be read or written.
class DamagedFile : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// What `parse` makes of the text of one of the player's files. Whatever it refuses is thrown again as a
/// `DamagedFile` that names the file.
template <class Parse>
auto ParsedUserFile(std::string_view name, Parse parse) {
    const std::string text = UserFiles::ReadText(name);
    try {
        return parse(text);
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
