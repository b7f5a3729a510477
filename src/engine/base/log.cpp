/*
 * Sends each message either to the innermost Capture or to a console logger on standard error. One
 * mutex guards the choice of target and the writing. Captures nest by each remembering the one
 * before it.
 */
#include "engine/base/log.hpp"

#include <spdlog/logger.h>
#include <spdlog/sinks/stdout_color_sinks.h>

#include <algorithm>
#include <mutex>
#include <utility>

namespace headlong::log {
namespace {

std::mutex mutex;
Capture* capture = nullptr;

spdlog::logger& Console() {
    // Built at the first message that reaches the console. The sink does no locking of its own, so
    // it may only be used while Write holds the mutex.
    static spdlog::logger console = [] {
        spdlog::logger logger("headlong", std::make_shared<spdlog::sinks::stderr_color_sink_st>());
        logger.set_pattern("%^%l%$: %v");
        return logger;
    }();
    return console;
}

spdlog::level::level_enum ConsoleLevel(Level level) {
    switch (level) {
        case Level::Info: return spdlog::level::info;
        case Level::Warning: return spdlog::level::warn;
        case Level::Error: break;
    }
    return spdlog::level::err;
}

}  // namespace

void Write(Level level, std::string_view message) {
    const std::scoped_lock lock(mutex);
    if (capture) {
        capture->lines.push_back({level, std::string(message)});
    } else {
        Console().log(ConsoleLevel(level), message);
    }
}

Capture::Capture() {
    const std::scoped_lock lock(mutex);
    previous = std::exchange(capture, this);
}

Capture::~Capture() {
    const std::scoped_lock lock(mutex);
    // Puts back the capture that was current before, so captures must end in the reverse order of
    // their creation.
    capture = previous;
}

int Capture::Count(std::string_view text) const {
    const auto mentionsText = [&](const Line& line) { return line.message.find(text) != std::string::npos; };
    return static_cast<int>(std::ranges::count_if(lines, mentionsText));
}

}  // namespace headlong::log
