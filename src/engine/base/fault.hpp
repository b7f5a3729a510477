#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

namespace headlong {

/// A mistake in an object or in content. The engine catches it at the end of the step that raised it.
class Fault : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Ends the step of the object that is running.
[[noreturn]] void Fail(const std::string& message);
[[noreturn]] void FailEmptyReference(const char* function);
[[noreturn]] void FailIndex(std::ptrdiff_t index, std::size_t count);

/// Logs a fault, once for each distinct message, and carries on. It fails a test or a strict run.
void ReportFault(const std::string& message);

/// Runs `step`, and reports the fault that ends it, if one does.
template <class Step>
void ReportingFaults(Step&& step) {
    try {
        step();
    } catch (const std::exception& fault) {
        ReportFault(fault.what());
    }
}

/// The distinct faults reported so far, oldest first.
const std::vector<std::string>& ReportedFaults();
void ForgetFaults();

}  // namespace headlong
