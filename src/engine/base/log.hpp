/*
 * Formats log messages and passes them to Write with their level. Info, Warning and Error finish
 * formatting before Write takes its lock. A Capture diverts the messages into its own lines for as
 * long as it lives.
 */
#pragma once

#include <fmt/format.h>

#include <string>
#include <string_view>
#include <vector>

namespace headlong::log {

enum class Level { Info, Warning, Error };

void Write(Level level, std::string_view message);

// The format string is checked against the argument types at compile time, so it must be a
// constant.
template <class... Args>
void Info(fmt::format_string<Args...> format, Args&&... args) {
    Write(Level::Info, fmt::format(format, std::forward<Args>(args)...));
}

template <class... Args>
void Warning(fmt::format_string<Args...> format, Args&&... args) {
    Write(Level::Warning, fmt::format(format, std::forward<Args>(args)...));
}

template <class... Args>
void Error(fmt::format_string<Args...> format, Args&&... args) {
    Write(Level::Error, fmt::format(format, std::forward<Args>(args)...));
}

/// While one exists, the log goes to it instead of to standard error.
class Capture {
public:
    struct Line {
        Level level;
        std::string message;
    };

    Capture();
    ~Capture();
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;

    /// How many lines contain `text`.
    int Count(std::string_view text) const;

    std::vector<Line> lines;

private:
    // The capture that this one displaced, or null; the destructor reinstates it.
    Capture* previous;
};

}  // namespace headlong::log
