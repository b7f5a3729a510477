/*
 * Collects reset functions as OnStartup objects are constructed, and runs them in that order.
 */
#include "engine/base/startup.hpp"

#include <vector>

namespace headlong {
namespace {

std::vector<void (*)()>& Resets() {
    // Local to the function, so it exists before the first registration, whichever file's statics
    // are initialised first.
    static std::vector<void (*)()> resets;
    return resets;
}

}  // namespace

OnStartup::OnStartup(void (*reset)()) {
    Resets().push_back(reset);
}

void OnStartup::RunAll() {
    for (const auto reset : Resets()) reset();
}

}  // namespace headlong
