#pragma once

#include <exception>
#include <source_location>

#include "engine/base/log.hpp"
#include "engine/content/value_type.hpp"

namespace headlong {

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
