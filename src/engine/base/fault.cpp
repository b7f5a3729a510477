/*
 * Words and throws faults, and remembers those that were reported. The Fail functions only throw;
 * ReportFault, which ReportingFaults calls with what it caught, stores and logs a message. The two
 * containers hold the same messages and must be filled and cleared together.
 */
#include "engine/base/fault.hpp"

#include <algorithm>
#include <string_view>
#include <unordered_set>

#include "engine/base/log.hpp"

namespace headlong {
namespace {

std::vector<std::string> reported;
std::unordered_set<std::string> reportedBefore;  ///< The same, to tell a repeat at once among many.

/// Picks the type out of a function signature such as "T& Ref<T>::operator*() [with T = headlong::Camera]".
std::string_view TemplateArgumentIn(std::string_view signature) {
    constexpr std::string_view kMarker = "T = ";
    constexpr std::string_view kNamespace = "headlong::";
    const size_t marker = signature.find(kMarker);
    if (marker == std::string_view::npos) return "object";
    signature.remove_prefix(marker + kMarker.size());
    if (signature.starts_with(kNamespace)) signature.remove_prefix(kNamespace.size());
    // Ends the name at the first ';' or ']', so "[with T = headlong::Camera]" gives "Camera".
    return signature.substr(0, signature.find_first_of(";]"));
}

}  // namespace

void Fail(const std::string& message) {
    throw Fault(message);
}

void FailEmptyReference(const char* function) {
    Fail(fmt::format("used an empty reference to {}", TemplateArgumentIn(function)));
}

void FailIndex(std::ptrdiff_t index, std::size_t count) {
    Fail(fmt::format("index {} is outside an array of {}", index, count));
}

void ReportFault(const std::string& message) {
    // insert returns false for a message already held, so a fault that recurs every frame is
    // logged once until ForgetFaults.
    if (!reportedBefore.insert(message).second) return;
    reported.push_back(message);
    log::Write(log::Level::Error, message);
}

// This is the live list: later faults extend it and ForgetFaults empties it.
const std::vector<std::string>& ReportedFaults() {
    return reported;
}

void ForgetFaults() {
    reported.clear();
    reportedBefore.clear();
}

}  // namespace headlong
